// The main window's keys, its "Datei" and "Bearbeiten" menus, the keys in
// the tool buttons' hints and the tool buttons' pictures.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>

#include "app/FileAndEditMenus.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "editor/EditorFixture.h"
#include "editor/TFindDialog.h"
#include "launch/THelpViewer.h"
#include "platform/Pictures.h"

namespace {

using Page = Shell::Page;
using testsupport::readFile;

// Where a key goes on each page: the control that has the focus there.
QWidget* focusOn(Page page) {
    // There is no default branch, so a compiler that checks enum switches can point out a page
    // added later. The log page leaves the switch and gets its control from the last line, which
    // also gives every path a return value.
    switch (page) {
        case Page::Tools:
            return Form1->ComboBox1;
        case Page::Editor:
            return Form1->RichEdit1;
        case Page::Converted:
            return Form1->RichEdit2;
        case Page::Log:
            break;
    }
    return Form1->Memo1;
}

// The name goes into failure messages and also into file names, for example "s-tools.htm" in the
// save test, so the names must differ and contain only characters allowed there.
const char* pageName(Page page) {
    switch (page) {
        case Page::Tools:
            return "tools";
        case Page::Editor:
            return "editor";
        case Page::Converted:
            return "converted";
        case Page::Log:
            break;
    }
    return "log";
}

// Icons have no comparison of their own. Drawing them at one fixed size gives images that can be
// compared pixel by pixel.
QImage picture(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}

}  // namespace

// A test calls showPage first and press after it: press sends the key straight to the page's
// control but neither changes the page nor moves the focus. The fake platform records dialogs and
// messages, and its answers are set before the key is pressed, because the command runs to its end
// inside press.
class Keyboard : public EditorFixture {
  protected:
    // The main window shown and active on the page, the focus in its control.
    void showPage(Page page) {
        Form1->show();
        // A widget gets the focus only in the active window, and a hidden one not until it is
        // shown. Hence the order: show, activate, change the page, then set the focus.
        QApplication::setActiveWindow(Form1);
        Form1->ShowPage(page);
        focusOn(page)->setFocus();
    }
    void press(Page page, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(focusOn(page), key, modifiers);
    }
};

// --- keys that work on every page ------------------------------------------------

TEST_F(Keyboard, OpenKeyAsksForTheDocumentOnEveryPage) {
    for (Page page : {Page::Tools, Page::Editor, Page::Converted, Page::Log}) {
        // The list grows with each dialog, so it is emptied to let the count below stand for this
        // page alone.
        fake.fileDialogs.clear();
        showPage(page);
        fake.cancelFile();
        press(page, Qt::Key_O);
        // Stops the test if no dialog came, since the next lines read the first entry.
        ASSERT_EQ(fake.fileDialogs.size(), 1u) << pageName(page);
        EXPECT_EQ(fake.fileDialogs[0].kind, FileDialogRequest::Kind::Open) << pageName(page);
        EXPECT_EQ(fake.fileDialogs[0].title, "Datei öffnen - Ostrel Quillora");
    }
}

TEST_F(Keyboard, SaveKeysSaveFromEveryPageOnTheEditorPage) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool named;  // the document has a name and the save button is enabled
        bool dialog;
    };
    // The first two rows use the same key: with a name it must write without asking, without one
    // it must ask. The third row has a name and still must ask.
    const Case cases[] = {
        {Qt::ControlModifier, true, false},                     // save
        {Qt::ControlModifier, false, true},                     // no name yet: save as
        {Qt::ControlModifier | Qt::ShiftModifier, true, true},  // save as
    };
    for (const Case& c : cases) {
        for (Page page : {Page::Tools, Page::Converted, Page::Log, Page::Editor}) {
            SCOPED_TRACE(pageName(page));
            SCOPED_TRACE(c.modifiers.toInt());
            fake.fileDialogs.clear();
            showPage(page);
            load("text");
            // The text goes in at the start of the loaded "text", which gives the "neu text"
            // expected in the file, and it makes the document modified.
            editor()->insertAtCaret(QStringLiteral("neu "));
            ASSERT_EQ(marker(), "*");
            const QString target = path(std::string("s-") + pageName(page) + ".htm");
            // The name and the button are set by hand in step, in place of really opening or
            // saving a document first.
            Form1->state().OriginalFile = c.named ? target : QString();
            Form1->SpeedButton15->setEnabled(c.named);
            if (c.dialog) {
                fake.answerFile(target);
            }
            press(page, Qt::Key_S, c.modifiers);
            EXPECT_EQ(fake.fileDialogs.size(), c.dialog ? 1u : 0u);
            if (c.dialog) {
                EXPECT_EQ(fake.fileDialogs[0].kind, FileDialogRequest::Kind::Save);
            }
            EXPECT_EQ(Form1->currentPage(), Page::Editor);
            // The same path is checked in every row: a plain save writes to OriginalFile, and a
            // save with a dialog writes to the answered file, both of which are the target.
            EXPECT_EQ(readFile(target.toStdString()), "neu text");
            EXPECT_EQ(marker(), "");
            // The file name depends on the page only, so the next row uses it again. A file left
            // behind already holds "neu text" and would hide a save that wrote nothing.
            QFile::remove(target);
        }
    }
}

TEST_F(Keyboard, NewKeyStartsANewDocumentOnTheEditorPage) {
    for (Page page : {Page::Tools, Page::Log, Page::Editor}) {
        SCOPED_TRACE(pageName(page));
        fake.messageBoxes.clear();
        showPage(page);
        load("alt");
        // Loading alone does not stand for unsaved work here; this mark is what makes the command
        // ask.
        Form1->state().setModified();
        fake.answerMessage(MsgResult::No);
        press(page, Qt::Key_N);
        ASSERT_EQ(fake.messageBoxes.size(), 1u) << "unsaved text: the question comes first";
        EXPECT_TRUE(fake.messageBoxes[0].text.startsWith("Ihre noch nicht gesicherten Daten"));
        EXPECT_EQ(text(), "alt") << "No keeps the text";
        // The command changes to the editor page even when the answer is No.
        EXPECT_EQ(Form1->currentPage(), Page::Editor);

        // Second round, now with nothing unsaved. The page is shown again because the first key
        // press moved to the editor.
        Form1->state().clearModified();
        showPage(page);
        press(page, Qt::Key_N);
        EXPECT_EQ(text(), "");
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Neue Datei angelegt");
        EXPECT_EQ(Form1->currentPage(), Page::Editor);
    }
}

TEST_F(Keyboard, PrintKeyOpensThePrintDialogOnEveryPage) {
    for (Page page : {Page::Tools, Page::Editor, Page::Log}) {
        SCOPED_TRACE(pageName(page));
        showPage(page);
        int asked = 0;
        // The handler counts its calls and returns false, so the test goes no further than the
        // request for the dialog.
        fake.answerPrint([&asked](QPrinter&) {
            ++asked;
            return false;
        });
        press(page, Qt::Key_P);
        EXPECT_EQ(asked, 1);
        // Unlike the save and new keys, printing must leave the current page as it is.
        EXPECT_EQ(Form1->currentPage(), page);
    }
}

TEST_F(Keyboard, QuitKeyEndsTheProgramAfterTheCloseQuestions) {
    showPage(Page::Log);
    Form1->state().setModified();
    fake.answerMessage(MsgResult::No);
    press(Page::Log, Qt::Key_Q);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_TRUE(fake.messageBoxes[0].text.endsWith("Programm wirklich beenden?"));
    EXPECT_TRUE(Form1->isVisible()) << "No keeps the program";
    EXPECT_FALSE(Form1->state().Closing);

    Form1->state().clearModified();
    showPage(Page::Tools);
    press(Page::Tools, Qt::Key_Q);
    // The list was not cleared since the first half, so a count that is still 1 means that no
    // second question was asked.
    EXPECT_EQ(fake.messageBoxes.size(), 1u) << "nothing unsaved: no question";
    EXPECT_TRUE(Form1->state().Closing);
    EXPECT_FALSE(Form1->isVisible());
}

// F1 still shows the topic of the focused control, although the help menu
// names the key.
TEST_F(Keyboard, HelpKeyShowsTheFocusedControlsTopicOnEveryPage) {
    for (Page page : {Page::Tools, Page::Editor, Page::Log}) {
        SCOPED_TRACE(pageName(page));
        fake.help.clear();
        showPage(page);
        // The modifier has to be named, because press adds Ctrl by default.
        press(page, Qt::Key_F1, Qt::NoModifier);
        ASSERT_EQ(fake.help.size(), 1u);
        EXPECT_EQ(fake.help[0].kind, HelpRequest::Kind::Context);
        // The expected topic is worked out from the focused control, so the test does not depend
        // on particular topic numbers.
        EXPECT_EQ(fake.help[0].context, HelpContextFor(focusOn(page)));
    }
}

// The keys of the editor stay the editor's: on another page they leave the
// editor's text alone.
TEST_F(Keyboard, EditorKeysWorkOnlyInTheEditor) {
    showPage(Page::Editor);
    load("abc");
    // With all text selected and "neu" on the clipboard, a cut that reached the editor would leave
    // "" and a paste would leave "neu". The unchanged "abc" therefore shows that neither arrived.
    editor()->selectAll();
    fake.clipboard = "neu";
    showPage(Page::Tools);
    for (Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y}) {
        QTest::keyClick(Form1->Button6, key, Qt::ControlModifier);
    }
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(Form1->currentPage(), Page::Tools);
    EXPECT_FALSE(Form1->Editor->FindDialog1->isVisible());
}

// --- redo -------------------------------------------------------------------------

TEST_F(Keyboard, CtrlYRedoesAsCtrlShiftZDoes) {
    for (Qt::KeyboardModifiers redo :
         {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(redo.toInt());
        showEditor();
        load("");
        type("ab");
        // One undo takes back both typed letters, so a single redo is enough to bring "ab" back.
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(text(), "");
        // Removes the mark left by typing and undoing, so that the "*" below can come only from
        // the redo.
        Form1->state().clearModified();
        // The loop varies only the modifiers, and the key follows from them: Ctrl alone goes with
        // Y, Ctrl+Shift with Z.
        QTest::keyClick(editor(), redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
        EXPECT_EQ(text(), "ab");
        EXPECT_EQ(marker(), "*") << "a redo changes the text";
        // With the redo list used up, the key must not fall through as typed text, which would
        // give "aby".
        QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(text(), "ab") << "nothing more to redo, nothing typed";
    }
}

// --- the menus ---------------------------------------------------------------------

TEST_F(Keyboard, FileAndEditMenusComeFirstAndShowTheKeys) {
    QStringList menus;
    for (QAction* a : Form1->menuBar()->actions()) {
        menus << a->text();
    }
    // The comparison covers the order as well as the captions, with the "&" that marks each menu's
    // access key.
    EXPECT_EQ(menus, QStringList({"&Datei", "&Bearbeiten", "&Programm", "&Ansicht", "&Hilfe"}));

    struct Item {
        QMenu* menu;
        const char* caption;
        const char* keys;
    };
    // "&Beenden" stands in two menus with the same key, so each row names its menu and the search
    // stays inside it.
    const Item items[] = {
        {Form1->Datei1, "&Neu", "Strg+N"},
        {Form1->Datei1, "Ö&ffnen...", "Strg+O"},
        {Form1->Datei1, "&Speichern", "Strg+S"},
        {Form1->Datei1, "Speichern &unter...", "Strg+Umschalt+S"},
        {Form1->Datei1, "&Drucken...", "Strg+P"},
        {Form1->Datei1, "&Beenden", "Strg+Q"},
        {Form1->Bearbeiten1, "&Rückgängig", "Strg+Z"},
        {Form1->Bearbeiten1, "&Wiederherstellen", "Strg+Y"},
        {Form1->Bearbeiten1, "&Ausschneiden", "Strg+X"},
        {Form1->Bearbeiten1, "&Kopieren", "Strg+C"},
        {Form1->Bearbeiten1, "&Einfügen", "Strg+V"},
        {Form1->Bearbeiten1, "&Suchen...", "Strg+F"},
        {Form1->Programm1, "&Beenden", "Strg+Q"},
        {Form1->Hilfe1, "&Inhalt", "F1"},
    };
    for (const Item& item : items) {
        QAction* found = nullptr;
        for (QAction* a : item.menu->actions()) {
            if (a->text() == QString::fromUtf8(item.caption)) {
                found = a;
            }
        }
        // Has to stop the test, as the next line uses the pointer.
        ASSERT_NE(found, nullptr) << item.caption;
        // The native form uses the key names shown to the user, so Ctrl+N is compared as "Strg+N".
        EXPECT_EQ(found->shortcut().toString(QKeySequence::NativeText), item.keys) << item.caption;
    }
    EXPECT_FALSE(Form1->EditorPage.Built()) << "the menus leave the editor page unbuilt";
}

// A menu item runs the button's command, on the editor page.
TEST_F(Keyboard, EditMenuItemsRunTheEditorCommandsOnTheEditorPage) {
    showPage(Page::Editor);
    load("abc");
    // Items are looked up by object name, which is independent of the visible caption.
    auto item = [](const char* name) {
        return Form1->findChild<QAction*>(QString::fromLatin1(name));
    };
    EXPECT_FALSE(item("Ausschneiden1")->isEnabled()) << "no selection";
    EXPECT_FALSE(item("Kopieren1")->isEnabled());
    editor()->selectAll();
    EXPECT_TRUE(item("Ausschneiden1")->isEnabled()) << "follows the cut button";
    EXPECT_TRUE(item("Kopieren1")->isEnabled());

    // Leaves the editor page, so that the check after the cut shows that the item itself brought
    // it back.
    Form1->ShowPage(Page::Log);
    item("Ausschneiden1")->trigger();
    EXPECT_EQ(Form1->currentPage(), Page::Editor);
    EXPECT_EQ(fake.clipboard, "abc");
    EXPECT_EQ(text(), "");
    // The cut removed the selected text, so there is nothing left to copy and the item is disabled
    // again.
    EXPECT_FALSE(item("Kopieren1")->isEnabled());

    Form1->ShowPage(Page::Tools);
    // Undo and redo act on the cut made above: the text goes from "" to "abc" and back to "".
    item("Rueckgaengig1")->trigger();
    EXPECT_EQ(text(), "abc");
    item("Redo1")->trigger();
    EXPECT_EQ(text(), "");
    // Replaces the "abc" that the cut put there. The text is empty at this point, so the paste
    // must give exactly "xy".
    fake.clipboard = "xy";
    item("Einfuegen1")->trigger();
    EXPECT_EQ(text(), "xy");
    Form1->ShowPage(Page::Tools);
    item("Suchen1")->trigger();
    EXPECT_EQ(Form1->currentPage(), Page::Editor);
    EXPECT_TRUE(Form1->Editor->FindDialog1->isVisible());
    Form1->Editor->FindDialog1->close();
}

// --- hints and pictures -----------------------------------------------------------------

TEST_F(Keyboard, ToolButtonHintsEndWithTheirKeys) {
    // The hints are compared as whole strings, including the double space in "Datei  öffnen". The
    // last two buttons have no key and so no brackets at the end.
    const std::pair<TSpeedButton*, const char*> hints[] = {
        {Form1->ToolButton1, "Programm beenden (Strg+Q)"},
        {Form1->ToolButton3, "Datei  öffnen (Strg+O)"},
        {Form1->SpeedButton3, "Datei speichern unter (Strg+Umschalt+S)"},
        {Form1->SpeedButton15, "Datei speichern (Strg+S)"},
        {Form1->SpeedButton9, "Neues Dokument anlegen (Strg+N)"},
        {Form1->SpeedButton2, "Von Clipboard kopieren (Strg+V)"},
        {Form1->SpeedButton1, "Kopiere zum Clipboard (Strg+C)"},
        {Form1->SpeedButton5, "Ausschneiden (Strg+X)"},
        {Form1->SpeedButton8, "Rückgängig (Strg+Z)"},
        {Form1->SpeedButton14, "Text suchen (Strg+F)"},
        {Form1->SpeedButton4, "Dokument drucken (Strg+P)"},
        {Form1->SpeedButton13, "Datum+Uhrzeit einfügen"},
        {Form1->startbrowserbutton, "Starte Browser"},
    };
    for (const auto& [button, hint] : hints) {
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint)) << button->objectName().toStdString();
    }
    EXPECT_EQ(Form1->SpeedButton15->accessibleName(), "Datei speichern") << "the name has no keys";
}

TEST_F(Keyboard, ToolButtonsShowTheThemesPictures) {
    const std::pair<TSpeedButton*, const char*> pictures[] = {
        {Form1->ToolButton1, "application-exit"},   {Form1->ToolButton3, "document-open"},
        {Form1->startbrowserbutton, "web-browser"}, {Form1->Hinweisbutton, "help-contents"},
        {Form1->SpeedButton3, "document-save-as"},  {Form1->SpeedButton15, "document-save"},
        {Form1->SpeedButton9, "document-new"},      {Form1->SpeedButton2, "edit-paste"},
        {Form1->SpeedButton1, "edit-copy"},         {Form1->SpeedButton5, "edit-cut"},
        {Form1->SpeedButton8, "edit-undo"},         {Form1->SpeedButton14, "edit-find"},
        {Form1->SpeedButton4, "document-print"},
    };
    for (const auto& [button, name] : pictures) {
        // An icon taken from the theme reports the name it was asked for, while one drawn by the
        // program reports an empty name. The test therefore needs the theme to be installed.
        EXPECT_EQ(button->icon().name(), name)
            << button->objectName().toStdString() << " (is the icon theme " << kIconTheme
            << " installed?)";
    }
    // The commands without a standard picture keep the program's own.
    for (TSpeedButton* own : {Form1->SpeedButton12.get(), Form1->SpeedButton13.get(),
                              Form1->SpeedButton7.get(), Form1->SpeedButton6}) {
        // An empty name alone would also fit a button without any picture, so the next line checks
        // that there is one.
        EXPECT_TRUE(own->icon().name().isEmpty()) << own->objectName().toStdString();
        EXPECT_FALSE(own->icon().isNull()) << own->objectName().toStdString();
    }
}

TEST_F(Keyboard, ThemePictureFallsBackToTheGlyph) {
    const QColor tile(40, 90, 160);
    // The made-up name cannot be found in the theme, so the letter on the coloured tile must come
    // back, equal in every pixel to a directly drawn one.
    QIcon missing = ThemePicture("quillora-no-such-picture", "S", tile);
    EXPECT_TRUE(missing.name().isEmpty());
    EXPECT_EQ(picture(missing), picture(GlyphPicture("S", tile)));

    QIcon present = ThemePicture("document-save", "S", tile);
    EXPECT_EQ(present.name(), "document-save");
    // Letter and colour are the same as in the fallback, so a difference can come only from the
    // theme's picture.
    EXPECT_NE(picture(present), picture(GlyphPicture("S", tile)));
    // Here the picture is looked up by the button's object name. SpeedButton13 has no entry in the
    // theme, so its letters are drawn.
    EXPECT_EQ(picture(ToolButtonPicture("SpeedButton13", "Da", tile)),
              picture(GlyphPicture("Da", tile)))
        << "a button without a standard picture";
}
