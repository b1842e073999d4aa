#include "app/FileAndEditMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/TForm1.h"
#include "platform/Pictures.h"

namespace {

using Page = Shell::Page;

// A command of the "Datei" or "Bearbeiten" menu. Each runs the handler of
// the tool button or menu item that offers it already.
struct KeyCommand {
    enum Menu { File, Edit, Existing };
    Menu menu;
    bool separatorBefore;  // the item starts a group of its menu
    const char* name;      // object name of the menu item
    const char* caption;   // UTF-8
    QKeySequence keys;
    // The keys work on every page of the main window. Otherwise they are
    // the editor's own keys (they work while it has the focus) and the menu
    // only shows them.
    bool everyPage;
    void (*run)(TForm1&);
    const char* button;  // the tool button whose hint shows the keys
    // The item is enabled while this item of the editor's popup menu is.
    QAction* EditorControls::*follows;
    // A menu item of the program's own menus that gets the keys (menu
    // Existing).
    QAction* TForm1::*existing;
};

// The editor commands act on the editor's text: its page comes up first.
void onEditorPage(TForm1& f) {
    if (f.currentPage() != Page::Editor) {
        f.ShowPage(Page::Editor);
    }
}

const std::vector<KeyCommand>& keyCommands() {
    using K = KeyCommand;
    static const std::vector<KeyCommand> commands = {
        {K::File, false, "Neu1", "&Neu", QKeySequence(Qt::CTRL | Qt::Key_N), true,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton9Click();
         },
         "SpeedButton9", nullptr, nullptr},
        {K::File, false, "Oeffnen1", "Ö&ffnen...", QKeySequence(Qt::CTRL | Qt::Key_O), true,
         [](TForm1& f) { f.Tools->ToolButton1Click(); }, "ToolButton3", nullptr, nullptr},
        {K::File, true, "Speichern1", "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S), true,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->Speichern1Click();
         },
         "SpeedButton15", nullptr, nullptr},
        {K::File, false, "SpeichernUnter1", "Speichern &unter...",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton3Click();
         },
         "SpeedButton3", nullptr, nullptr},
        {K::File, true, "Drucken1", "&Drucken...", QKeySequence(Qt::CTRL | Qt::Key_P), true,
         [](TForm1& f) { f.Editor->SpeedButton4Click(); }, "SpeedButton4", nullptr, nullptr},
        {K::Existing, false, "Beenden1", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), true, nullptr,
         "ToolButton1", nullptr, &TForm1::Beenden1},

        {K::Edit, false, "Rueckgaengig1", "&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton8Click();
         },
         "SpeedButton8", nullptr, nullptr},
        {K::Edit, false, "Redo1", "&Wiederherstellen", QKeySequence(Qt::CTRL | Qt::Key_Y), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->Redo1Click();
         },
         nullptr, nullptr, nullptr},
        {K::Edit, true, "Ausschneiden1", "&Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton5Click();
         },
         "SpeedButton5", &EditorControls::Cut1, nullptr},
        {K::Edit, false, "Kopieren1", "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton1Click();
         },
         "SpeedButton1", &EditorControls::Copy1, nullptr},
        {K::Edit, false, "Einfuegen1", "&Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton2Click();
         },
         "SpeedButton2", nullptr, nullptr},
        {K::Edit, true, "Suchen1", "&Suchen...", QKeySequence(Qt::CTRL | Qt::Key_F), false,
         [](TForm1& f) {
             onEditorPage(f);
             f.Editor->SpeedButton14Click();
         },
         "SpeedButton14", nullptr, nullptr},
        // F1 shows the help topic of the focused control (its own key filter);
        // the menu names the key beside the help's contents.
        {K::Existing, false, "Inhalt2", nullptr, QKeySequence(Qt::Key_F1), false, nullptr, nullptr,
         nullptr, &TForm1::Inhalt2},
    };
    return commands;
}

// The freedesktop names of the tool buttons' standard pictures.
struct ThemePictureName {
    const char* button;
    const char* icon;
};
constexpr ThemePictureName kThemePictures[] = {
    {"ToolButton1", "application-exit"},   {"ToolButton3", "document-open"},
    {"startbrowserbutton", "web-browser"}, {"winexplorerbutton", "system-file-manager"},
    {"Hinweisbutton", "help-contents"},    {"SpeedButton3", "document-save-as"},
    {"SpeedButton15", "document-save"},    {"SpeedButton9", "document-new"},
    {"SpeedButton2", "edit-paste"},        {"SpeedButton1", "edit-copy"},
    {"SpeedButton5", "edit-cut"},          {"SpeedButton8", "edit-undo"},
    {"SpeedButton14", "edit-find"},        {"SpeedButton4", "document-print"},
};

}  // namespace

QKeySequence ToolButtonKeys(const QString& objectName) {
    for (const KeyCommand& c : keyCommands()) {
        if (c.button != nullptr && objectName == QLatin1String(c.button)) {
            return c.keys;
        }
    }
    return {};
}

void SetToolButtonHint(QWidget* button, const QString& hint) {
    SetHint(button, hint);
    const QKeySequence keys = ToolButtonKeys(button->objectName());
    if (!keys.isEmpty()) {
        button->setToolTip(hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
    }
}

QIcon ToolButtonPicture(const QString& objectName, const QString& glyph, const QColor& tile) {
    for (const ThemePictureName& p : kThemePictures) {
        if (objectName == QLatin1String(p.button)) {
            return ThemePicture(QString::fromLatin1(p.icon), glyph, tile);
        }
    }
    return GlyphPicture(glyph, tile);
}

void TForm1::AddFileAndEditMenus() {
    QMenuBar* bar = menuBar();
    QAction* before = bar->actions().isEmpty() ? nullptr : bar->actions().constFirst();
    Datei1 = new QMenu(QStringLiteral("&Datei"), bar);
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Bearbeiten1 = new QMenu(QStringLiteral("&Bearbeiten"), bar);
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    bar->insertMenu(before, Datei1);
    bar->insertMenu(before, Bearbeiten1);

    for (const KeyCommand& c : keyCommands()) {
        QAction* a = nullptr;
        if (c.menu == KeyCommand::Existing) {
            a = this->*c.existing;
        } else {
            QMenu* menu = c.menu == KeyCommand::File ? Datei1 : Bearbeiten1;
            if (c.separatorBefore) {
                menu->addSeparator();
            }
            a = new QAction(QString::fromUtf8(c.caption), this);
            a->setObjectName(QString::fromLatin1(c.name));
            menu->addAction(a);
            connect(a, &QAction::triggered, this, [this, run = c.run] { run(*this); });
            if (c.follows != nullptr) {
                QAction* popupItem = this->*c.follows;
                a->setEnabled(popupItem->isEnabled());
                connect(popupItem, &QAction::enabledChanged, a, &QAction::setEnabled);
            }
        }
        a->setShortcut(c.keys);
        // Keys that the menu only shows get the widget context: a menu bar's
        // menu never has the focus, so they never fire from the menu.
        a->setShortcutContext(c.everyPage ? Qt::WindowShortcut : Qt::WidgetShortcut);
    }
    // "Datei" ends with the program's end, as in other programs.
    Datei1->addSeparator();
    Datei1->addAction(Beenden1);
}
