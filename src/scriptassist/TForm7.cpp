/*
 * Generates code for a page element from the fields the user fills in, and keeps a library of
 * named script snippets. The table Pages ties each page button to its title, notebook page and
 * tag-box rule; EnterPage switches by it and CurrentPage reads the choice back from the pressed
 * button. On insert, fields gathers the inputs, including the memos of TForm8 and TForm9,
 * core::script::compose turns them into lines, and these travel through the hidden Memo1 to the
 * shell. The library methods work through core::ScriptLibrary and reload ComboBox4 after a
 * successful change.
 */
#include "scriptassist/TForm7.h"

#include <QCloseEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FileError.h"
#include "core/ScriptLibrary.h"
#include "platform/Cp1252Text.h"
#include "platform/Platform.h"
#include "scriptassist/TForm13.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm8.h"
#include "scriptassist/TForm9.h"

using core::script::Page;

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora Pro");

// The help topic of the Form page; the rest of the window has the window's.
constexpr int kFormHelpContext = 9;

// Converts line by line and keeps empty lines, so entry i of the result is line i of the memo.
core::script::Lines bytesOf(const QStringList& lines) {
    core::script::Lines out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& l : lines) {
        out.push_back(ToCp1252(l));
    }
    return out;
}

// The exception text is read in the system's local 8-bit encoding, unlike the snippet data, which
// is Windows-1252.
void ShowLibraryError(const std::exception& e) {
    ShowMessage(QString::fromLocal8Bit(e.what()), kCaption, MsgIcon::Error);
}

// Just an explicit Yes counts; whatever else the message box returns means no.
bool Confirm(const QString& question) {
    return ShowMessage(question, kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No) ==
           MsgResult::Yes;
}

}  // namespace

// The rows stand in the order of the buttons in Panel1, while the fifth value is the page's place
// in Notebook1, which follows the newPage calls in BuildControls: Form is the first row but
// notebook page 9. A new page needs a row here, a matching newPage call and a larger array size.
// Form must stay the first row, because info falls back to it.
const std::array<TForm7::PageInfo, 14> TForm7::Pages = {{
    {&TForm7::SpeedButton8, "SpeedButton8", "Form", " - Form", 9, Page::Form, false},
    {&TForm7::SpeedButton6, "SpeedButton6", "Text", " - Text", 0, Page::Text, false},
    {&TForm7::SpeedButton7, "SpeedButton7", "Textarea", " - Text (mehrzeilig)", 1, Page::Textarea,
     false},
    {&TForm7::SpeedButton3, "SpeedButton3", "Select", " - Combobox", 2, Page::Select, false},
    {&TForm7::SpeedButton4, "SpeedButton4", "Password", " - Password", 3, Page::Password, false},
    {&TForm7::SpeedButton5, "SpeedButton5", "Radiobutton", " - Radiobutton", 4, Page::Radiobutton,
     false},
    {&TForm7::SpeedButton2, "SpeedButton2", "Checkbox", " - Checkbox", 5, Page::Checkbox, false},
    {&TForm7::SpeedButton1, "SpeedButton1", "Button", " - Button", 6, Page::Button, false},
    {&TForm7::SpeedButton9, "SpeedButton9", "Submit", " - Submit", 7, Page::Submit, false},
    {&TForm7::SpeedButton10, "SpeedButton10", "Reset", " - Reset", 8, Page::Reset, false},
    {&TForm7::SpeedButton19, "SpeedButton19", "Hidden", " - Hidden", 13, Page::Hidden, false},
    {&TForm7::SpeedButton13, "SpeedButton13", "Text in Statusbar", " - Statusbar", 10,
     Page::Statusbar, true},
    {&TForm7::SpeedButton15, "SpeedButton15", "Dialogboxen", " - Dialoge", 12, Page::Dialogs, true},
    {&TForm7::SpeedButton14, "SpeedButton14", "JavaScriptbausteine", " - JavaScriptbausteine", 11,
     Page::Snippets, true},
}};

// The shell and the four dialogs are held by reference and not owned, so they must outlive this
// window.
TForm7::TForm7(Shell& shell, TForm8& form8, TForm9& form9, TForm13& form13, TForm15& form15,
               QWidget* parent)
    : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      BaseCaption(QStringLiteral("JavaScript")),
      shell_(shell),
      form8_(form8),
      form9_(form9),
      form13_(form13),
      form15_(form15) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(BaseCaption);
    setProperty("helpContext", 12);
}

void TForm7::BuildControls() {
    // Memo1 is a buffer for Button1Click and not part of the visible window, so it is hidden and
    // put in no layout.
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->setVisible(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // Left: the page buttons, one exclusive group, and the info picture.
    Panel1 = MakeControl<QWidget>(this, "Panel1");
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    for (const PageInfo& p : Pages) {
        auto* b = MakeControl<TSpeedButton>(Panel1, p.name);
        // CurrentPage relies on this exclusive group: it takes the first checked button it meets,
        // so no two may be checked together.
        b->setGroupIndex(1);
        b->setCaption(QString::fromUtf8(p.hint));
        b->setHint(QString::fromUtf8(p.hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Stores the button in the member the row points to. SpeedButton8 and the other page
        // buttons are null until this loop has run, and the end of this method already uses
        // SpeedButton8.
        this->*p.button = b;
        const Page page = p.page;
        connect(b, &QToolButton::clicked, this, [this, page] { EnterPage(page); });
        column->addWidget(b);
    }
    column->addSpacing(8);
    Image1 = MakeControl<TSpeedButton>(Panel1, "Image1");
    Image1->setCaption(QStringLiteral("i"));
    Image1->setHint(QStringLiteral("Infos zu den Feldern"));
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &QToolButton::clicked, this, &TForm7::Image1Click);
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    column->addStretch(1);
    top->addWidget(Panel1);

    // Right: one notebook page per element, in the notebook's order.
    Notebook1 = MakeControl<TNotebook>(this, "Notebook1");
    top->addWidget(Notebook1, 1);
    QFormLayout* form = nullptr;
    QWidget* page = nullptr;
    // Opens a new notebook page and points page and form at it. The helpers below capture both by
    // reference, so a control lands on the page opened last, and moving a call past a newPage line
    // moves its control to another page.
    auto newPage = [&](const char* name) {
        page = Notebook1->addPage(QString::fromLatin1(name));
        form = new QFormLayout(page);
    };
    auto edit = [&](TEdit*& e, const char* name, const char* label) {
        e = MakeControl<TEdit>(page, name);
        form->addRow(QString::fromUtf8(label), e);
    };
    auto combo = [&](TComboBox*& c, const char* name, const char* label, bool editable,
                     const QStringList& items) {
        c = new TComboBox(editable, page);
        c->setObjectName(QString::fromLatin1(name));
        c->setItems(items);
        // An empty list has no entry 0 to select.
        if (!items.isEmpty()) {
            c->setCurrentIndex(0);
        }
        form->addRow(QString::fromUtf8(label), c);
    };
    auto check = [&](TCheckBox*& c, const char* name, const char* caption) {
        c = MakeControl<TCheckBox>(page, name, QString::fromUtf8(caption));
        form->addRow(QString(), c);
    };
    auto dialogButton = [&](TSpeedButton*& b, const char* name, const char* label,
                            const char* hint) {
        b = MakeControl<TSpeedButton>(page, name);
        b->setCaption(QStringLiteral("..."));
        b->setHint(QString::fromUtf8(hint));
        form->addRow(QString::fromUtf8(label), b);
    };

    // The order of the newPage calls from here on fixes the page numbers that Pages refers to.
    // Inserting a page in between shifts all later numbers.
    newPage("Default");  // 0: Text
    edit(Edit16, "Edit16", "Name:");
    edit(Edit17, "Edit17", "Value:");
    edit(Edit18, "Edit18", "Size:");
    edit(Edit19, "Edit19", "onBlur:");
    edit(Edit20, "Edit20", "onChange:");
    edit(edit21, "edit21", "onFocus:");
    edit(edit22, "edit22", "onSelect:");

    newPage("Textarea");  // 1
    edit(Edit4, "Edit4", "Name:");
    edit(Edit5, "Edit5", "Rows:");
    edit(Edit6, "Edit6", "Cols:");
    combo(ComboBox1, "ComboBox1", "Wrap:", true,
          {QStringLiteral("off"), QStringLiteral("virtual"), QStringLiteral("physical")});
    edit(edit7, "edit7", "onBlur:");
    edit(edit8, "edit8", "onChange:");
    edit(edit9, "edit9", "onFocus:");
    edit(edit10, "edit10", "onSelect:");
    dialogButton(SpeedButton11, "SpeedButton11", "Text:", "Default-Text festlegen");

    newPage("Select");  // 2
    edit(Edit11, "Edit11", "Name:");
    edit(Edit12, "Edit12", "Size:");
    check(CheckBox1, "CheckBox1", "Multiple");
    edit(Edit13, "Edit13", "onBlur:");
    edit(Edit14, "Edit14", "onChange:");
    edit(Edit15, "Edit15", "onFocus:");
    dialogButton(SpeedButton12, "SpeedButton12", "Options:", "Boxinhalt festlegen");
    form->addRow(MakeControl<TLabel>(page, "Label13",
                                     QStringLiteral("Wenn Size=1 dann Combobox sonst Listbox.")));

    newPage("Password");  // 3
    edit(Edit42, "Edit42", "Name:");
    edit(Edit43, "Edit43", "Value:");
    edit(Edit44, "Edit44", "Size:");

    newPage("Radiobutton");  // 4
    edit(Edit23, "Edit23", "Name:");
    edit(Edit24, "Edit24", "Value:");
    check(CheckBox2, "CheckBox2", "Checked");
    edit(Edit25, "Edit25", "onClick:");
    edit(Edit26, "Edit26", "Text:");

    newPage("Checkbox");  // 5
    edit(Edit27, "Edit27", "Name:");
    edit(Edit28, "Edit28", "Value:");
    check(CheckBox3, "CheckBox3", "Checked");
    edit(Edit29, "Edit29", "onClick:");
    edit(Edit30, "Edit30", "Text:");

    newPage("Button");  // 6
    edit(Edit1, "Edit1", "Name:");
    edit(Edit2, "Edit2", "Value:");
    edit(Edit3, "Edit3", "onClick:");

    newPage("Submit");  // 7
    edit(Edit31, "Edit31", "Name:");
    edit(Edit32, "Edit32", "Value:");
    edit(Edit33, "Edit33", "onClick:");

    newPage("Reset");  // 8
    edit(Edit34, "Edit34", "Name:");
    edit(Edit35, "Edit35", "Value:");
    edit(edit36, "edit36", "onClick:");

    newPage("Form");  // 9
    page->setProperty("helpContext", kFormHelpContext);
    edit(Edit37, "Edit37", "Name:");
    edit(Edit38, "Edit38", "Target:");
    edit(Edit39, "Edit39", "Action");
    // clear_inputs puts the same text back after emptying the fields, so a change here belongs
    // there too.
    Edit39->setText(QStringLiteral("http://"));
    combo(ComboBox2, "ComboBox2", "Method:", true, {QStringLiteral("GET"), QStringLiteral("POST")});
    combo(ComboBox3, "ComboBox3", "Enctype:", true,
          {QStringLiteral("application/x-www-form-urlencoded"),
           QStringLiteral("multipart/form-data")});
    edit(Edit40, "Edit40", "onSubmit:");

    newPage("Statusbar");  // 10
    edit(Edit41, "Edit41", "Text für Statusbar:");

    newPage("Scripts");  // 11
    // This box starts without entries; LoadScriptNames fills it from the library.
    ComboBox4 = new TComboBox(true, page);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // Names are matched exactly: no completion that would change the text.
    ComboBox4->setCompleter(nullptr);
    form->addRow(QStringLiteral("Scriptname:"), ComboBox4);
    Memo2 = MakeControl<TMemo>(page, "Memo2");
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("Scriptbaustein:"), Memo2);
    auto* tools = new QHBoxLayout;
    // Unlike the helpers above, this one puts its button into the shared row tools, which becomes
    // a single row of the form.
    auto tool = [&](TSpeedButton*& b, const char* name, const QString& caption, const char* hint) {
        b = MakeControl<TSpeedButton>(page, name);
        b->setCaption(caption);
        b->setHint(QString::fromUtf8(hint));
        tools->addWidget(b);
    };
    tool(SpeedButton16, "SpeedButton16", QStringLiteral("Neu"), "JavaScriptbaustein hinzufügen");
    tool(SpeedButton17, "SpeedButton17", QStringLiteral("Löschen"), "JavaScriptbaustein löschen");
    tool(SpeedButton18, "SpeedButton18", QStringLiteral("Ändern"), "JavaScriptbaustein ändern");
    tools->addStretch(1);
    form->addRow(QStringLiteral("Scriptverwaltung:"), tools);
    // activated and textEdited report what the user does, not changes made by the program. Filling
    // the list or selecting an entry in code therefore loads no snippet, and such code calls
    // ComboBox4Change itself.
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Change(); });
    connect(ComboBox4->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox4Change(); });
    connect(SpeedButton16, &QToolButton::clicked, this, &TForm7::SpeedButton16Click);
    connect(SpeedButton17, &QToolButton::clicked, this, &TForm7::SpeedButton17Click);
    connect(SpeedButton18, &QToolButton::clicked, this, &TForm7::SpeedButton18Click);

    newPage("Dialoge");  // 12
    combo(ComboBox5, "ComboBox5", "Dialog Art:", false,
          {QStringLiteral("Alert"), QStringLiteral("Confirm"), QStringLiteral("Prompt")});
    edit(Edit45, "Edit45", "Text für Dialogbox:");

    newPage("Hidden");  // 13
    edit(Edit46, "Edit46", "Name:");
    edit(Edit47, "Edit47", "Value:");

    // Below: the script-tag box and the three buttons.
    CheckBox5 = MakeControl<TCheckBox>(this, "CheckBox5",
                                       QStringLiteral("<SCRIPT></SCRIPT>-Tags einfügen"));
    outer->addWidget(CheckBox5);
    auto* row = new QHBoxLayout;
    Button1 = MakeControl<TButton>(this, "Button1", QStringLiteral("&Einfügen"));
    Button1->setHint(QStringLiteral("Script-Code in den Editor einfügen"));
    Button1->setDefault(true);
    Button3 = MakeControl<TButton>(this, "Button3", QStringLiteral("&Verstecken"));
    Button3->setHint(
        QStringLiteral("Dialog verstecken. Alle Ihre Eingaben im Dialog bleiben erhalten"));
    Button2 = MakeControl<TButton>(this, "Button2", QStringLiteral("&Schließen"));
    Button2->setHint(QStringLiteral("Dialog schlließen und alle Ihre Eingaben im Dialog löschen"));
    row->addWidget(Button1);
    row->addWidget(Button3);
    row->addWidget(Button2);
    outer->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm7::SpeedButton11Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm7::SpeedButton12Click);

    // The state after creation: the Form page, the tag box cleared.
    SpeedButton8->setDown(true);
    Notebook1->setCurrentIndex(info(Page::Form).notebookPage);
    setWindowTitle(BaseCaption + QString::fromUtf8(info(Page::Form).suffix));
    alert_for_script_tag();
}

// Finds the row by a linear search and falls back to the Form row for a page that is not in the
// table. The reference points into the static table, so it stays valid after the call.
const TForm7::PageInfo& TForm7::info(Page page) const {
    for (const PageInfo& p : Pages) {
        if (p.page == page) {
            return p;
        }
    }
    return Pages[0];
}

// The checked button is the record of the current page; no second variable has to be kept in step
// with it. Before the controls exist the answer is Form, the page the window starts with.
Page TForm7::CurrentPage() const {
    if (ControlsBuilt()) {
        for (const PageInfo& p : Pages) {
            if ((this->*p.button)->isChecked()) {
                return p.page;
            }
        }
    }
    return Page::Form;
}

void TForm7::EnterPage(Page page) {
    EnsureBuilt();
    const PageInfo& p = info(page);
    // A click on the button that is down keeps it down; so does the program.
    (this->*p.button)->setDown(true);
    // The tag box is set afresh on every entry, even when the same button is clicked again: on
    // Statusbar, Dialogs and Snippets it comes back ticked although the user had cleared it.
    if (p.scriptTags) {
        script_tag_ok();
    } else {
        alert_for_script_tag();
    }
    setWindowTitle(BaseCaption + QString::fromUtf8(p.suffix));
    Notebook1->setCurrentIndex(p.notebookPage);
    // Entering a page puts its combo boxes back to the first entry, while the edits keep their
    // text. With "POST" chosen, another click on the Form button brings back "GET".
    switch (page) {
        case Page::Textarea:
            ComboBox1->setCurrentIndex(0);
            break;
        case Page::Form:
            ComboBox2->setCurrentIndex(0);
            ComboBox3->setCurrentIndex(0);
            break;
        case Page::Dialogs:
            ComboBox5->setCurrentIndex(0);
            break;
        case Page::Snippets:
            if (ComboBox4->count() > 0) {
                ComboBox4->setCurrentIndex(0);
            }
            ComboBox4->setFocus();
            // Selecting entry 0 in code does not trigger the load, so it is called here. With an
            // empty list it still clears Memo2 first.
            ComboBox4Change();
            break;
        default:
            break;
    }
}

// The box is cleared as well as disabled, because Button1Click passes its state to compose whether
// it is enabled or not.
void TForm7::alert_for_script_tag() {
    CheckBox5->setEnabled(false);
    CheckBox5->setChecked(false);
}

void TForm7::script_tag_ok() {
    CheckBox5->setEnabled(true);
    CheckBox5->setChecked(true);
}

// The list clear_inputs goes through. A new edit has to be entered here, or it keeps its text when
// the inputs are cleared. The pointers are null before BuildControls, so callers build first.
std::vector<TEdit*> TForm7::edits() const {
    return {Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  edit7,  edit8,  edit9,  edit10,
            Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20,
            edit21, edit22, Edit23, Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit30,
            Edit31, Edit32, Edit33, Edit34, Edit35, edit36, Edit37, Edit38, Edit39, Edit40,
            Edit41, Edit42, Edit43, Edit44, Edit45, Edit46, Edit47};
}

// All three windows are built first, because their memos and edits are used below even if the user
// has never opened them. ComboBox5 and Memo2 are not touched here; EnterPage resets them when
// their pages are entered.
void TForm7::clear_inputs() {
    EnsureBuilt();
    form8_.EnsureBuilt();
    form9_.EnsureBuilt();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    SpeedButton8->setDown(true);
    Notebook1->setCurrentIndex(info(Page::Form).notebookPage);
    setWindowTitle(BaseCaption + QString::fromUtf8(info(Page::Form).suffix));
    form8_.Memo1->LinesClear();
    form9_.Memo1->LinesClear();
    form9_.Memo2->LinesClear();
    form9_.Memo3->LinesClear();
    for (TEdit* e : edits()) {
        e->clear();
    }
    // Must follow the loop, because Edit39 is in edits() and has just been emptied.
    Edit39->setText(QStringLiteral("http://"));
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    alert_for_script_tag();
}

void TForm7::assistant_closed() {
    // The main window's bindings release the toggle SpeedButton10 after
    // every close as well.
    shell_.state().ScriptAssistantShown = 0;
}

// Button2, Button3 and the window's own close button all end up here, so the shown flag is reset
// in one place. Accepting the event hides the window and leaves the inputs as they are.
void TForm7::closeEvent(QCloseEvent* e) {
    assistant_closed();
    e->accept();
}

void TForm7::keyPressEvent(QKeyEvent* e) {
    // The Enter key of the number pad carries the keypad modifier.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (ControlsBuilt() && mods == Qt::NoModifier) {
        // Escape takes the way of "&Verstecken", so the inputs are kept, unlike with Button2.
        if (e->key() == Qt::Key_Escape) {
            Button3->click();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // A focused button takes Enter itself; elsewhere "&Einfügen" is
            // the default button.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            (focused != nullptr && focused->isEnabled() ? focused : Button1)->click();
            return;
        }
    }
    // Other keys, and Enter or Escape together with Shift, Ctrl or Alt, get the default handling.
    QWidget::keyPressEvent(e);
}

void TForm7::Button3Click() {
    close();
}

void TForm7::Button2Click() {
    // Also empties the memos of TForm8 and TForm9, so their texts do not turn up in the next
    // generated element.
    clear_inputs();
    close();
}

void TForm7::SpeedButton11Click() {
    // The dialog's result is not looked at: the text stays in form8_.Memo1, and fields reads it
    // from there on insert.
    platform().runModal(form8_);
}

void TForm7::SpeedButton12Click() {
    platform().runModal(form9_);
}

void TForm7::Image1Click() {
    platform().runModal(form13_);
}

// --- the generator ------------------------------------------------------------------

core::script::Fields TForm7::fields() const {
    // Reads the inputs of all pages, not just the current one; compose is given the page
    // separately. This window's controls must already exist, since this const method builds those
    // of the other two forms but not its own. Where values are listed in braces, they are matched
    // by position, so their order must follow the members of the core::script structures.
    auto t = [](const QLineEdit* e) { return ToCp1252(e->text()); };
    auto c = [](const QComboBox* b) { return ToCp1252(b->currentText()); };
    form8_.EnsureBuilt();
    form9_.EnsureBuilt();
    core::script::Fields f;
    f.form = {t(Edit37), t(Edit38), t(Edit39), c(ComboBox2), c(ComboBox3), t(Edit40)};
    f.text = {t(Edit16), t(Edit17), t(Edit18), t(Edit19), t(Edit20), t(edit21), t(edit22)};
    f.textarea = {t(Edit4),     t(Edit5),  t(Edit6),
                  c(ComboBox1), t(edit7),  t(edit8),
                  t(edit9),     t(edit10), bytesOf(form8_.Memo1->Lines())};
    f.select.name = t(Edit11);
    f.select.size = t(Edit12);
    f.select.multiple = CheckBox1->isChecked();
    f.select.onBlur = t(Edit13);
    f.select.onChange = t(Edit14);
    f.select.onFocus = t(Edit15);
    // TForm9 holds the options in three memos, one each for the values, the selected marks and the
    // texts.
    f.select.values = bytesOf(form9_.Memo1->Lines());
    f.select.selected = bytesOf(form9_.Memo2->Lines());
    f.select.texts = bytesOf(form9_.Memo3->Lines());
    f.password = {t(Edit42), t(Edit43), t(Edit44)};
    f.radio = {t(Edit23), t(Edit24), CheckBox2->isChecked(), t(Edit25), t(Edit26)};
    f.checkbox = {t(Edit27), t(Edit28), CheckBox3->isChecked(), t(Edit29), t(Edit30)};
    f.button = {t(Edit1), t(Edit2), t(Edit3)};
    f.submit = {t(Edit31), t(Edit32), t(Edit33)};
    f.reset = {t(Edit34), t(Edit35), t(edit36)};
    f.hidden = {t(Edit46), t(Edit47)};
    f.status = t(Edit41);
    f.dialog = {c(ComboBox5), t(Edit45)};
    f.snippet = bytesOf(Memo2->Lines());
    return f;
}

void TForm7::Button1Click() {
    EnsureBuilt();
    const core::script::Output out =
        core::script::compose(CurrentPage(), fields(), CheckBox5->isChecked());
    // Without this the lines of the previous insert would be sent again in front of the new ones.
    Memo1->LinesClear();
    for (const std::string& line : out.lines) {
        Memo1->LinesAdd(FromCp1252(line));
    }
    // With nothing generated the editor is left untouched.
    if (Memo1->LineCount() == 0) {
        return;
    }
    shell_.InsertSnippet(Memo1, out.backCount);
}

// --- the script library ---------------------------------------------------------------

std::string TForm7::libraryFolder() const {
    // Paths take the platform's file name encoding, whereas script names and texts are converted
    // to Windows-1252.
    return QFile::encodeName(shell_.state().ProgramDir).toStdString();
}

// Gives the snippet as one byte string with CR LF between the lines and none added at the end: the
// lines "a" and "b" become "a", CR LF, "b". toRawText marks line ends with the paragraph
// separator, which Windows-1252 lacks, so it must be replaced before the conversion. Unlike
// toPlainText it leaves non-breaking spaces as they are.
std::string TForm7::snippetText() const {
    QString raw = Memo2->document()->toRawText();
    raw.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    return ToCp1252(raw);
}

// ensureIndex comes first so that readIndex has an index to read. A core::FileError is not caught
// here but left to the caller, as LoadScriptNames does with its message.
QStringList TForm7::ScriptNames(const QString& programDir) {
    const core::ScriptLibrary library(QFile::encodeName(programDir).toStdString());
    library.ensureIndex();
    const std::vector<std::string> names = core::sortedScriptNames(library.readIndex());
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& n : names) {
        items << FromCp1252(n);
    }
    return items;
}

void TForm7::ShowScriptNames(TComboBox* list, const QStringList& names) {
    list->setItems(names);
    // An empty library leaves the list without a selection.
    if (!names.isEmpty()) {
        list->setCurrentIndex(0);
    }
}

void TForm7::LoadScriptNames() {
    EnsureBuilt();
    // The box is emptied before the library is read, so after an error it shows no names from an
    // earlier load.
    ComboBox4->setItems({});
    QStringList names;
    try {
        names = ScriptNames(shell_.state().ProgramDir);
    } catch (const core::FileError& e) {
        ShowLibraryError(e);
        return;
    }
    ShowScriptNames(ComboBox4, names);
}

// Loads the snippet whose name stands in ComboBox4. Memo2 is cleared first, so it stays empty when
// the name is unknown or the read fails. While the user types, this runs on every change of the
// name: typing "menu" makes four lookups. For a new snippet the name therefore has to be entered
// before the text.
void TForm7::ComboBox4Change() {
    EnsureBuilt();
    Memo2->LinesClear();
    try {
        const core::ScriptLibrary library(libraryFolder());
        if (auto text = library.loadText(ToCp1252(ComboBox4->currentText()))) {
            Memo2->setLinesText(FromCp1252(*text));
        }
    } catch (const core::FileError& e) {
        ShowLibraryError(e);
    }
}

// Adds the text in Memo2 under the name in ComboBox4. The name is checked before the dialog opens,
// so the user is not asked for a file in vain. A free name with a text goes on to TForm15, a free
// name without text or an empty one brings the request for input, and a taken name is reported.
void TForm7::SpeedButton16Click() {
    EnsureBuilt();
    const QString name = ComboBox4->currentText();
    const core::ScriptLibrary library(libraryFolder());
    bool taken = false;
    try {
        taken = library.nameTaken(ToCp1252(name));
    } catch (const core::FileError& e) {
        ShowLibraryError(e);
        return;
    }
    if (!name.isEmpty() && Memo2->LineCount() > 0 && !taken) {
        // Label1 and Edit1 of the dialog are null until it is built, and ProgramDir must be set
        // before it runs, because its OK button looks for existing files there.
        form15_.EnsureBuilt();
        form15_.Label1->setCaption(name);
        form15_.ProgramDir = shell_.state().ProgramDir;
        // Cancelling returns before anything is written and leaves name and text in place for
        // another try.
        if (platform().runModal(form15_) != ModalResult::OK) {
            return;
        }
        try {
            // Edit1 can still be read here, since closing the dialog hides it without destroying
            // its controls.
            library.add(ToCp1252(name), ToCp1252(form15_.Edit1->text()), snippetText());
        } catch (const core::FileError& e) {
            ShowLibraryError(e);
            return;
        }
        // Reloading selects the first name, not the one just added, so the text has to be loaded
        // to match. If "menu" is added and "alert" heads the list, the box shows "alert", and
        // without the second call Memo2 would still hold the text of "menu".
        LoadScriptNames();
        ComboBox4Change();
    } else if (!taken) {
        ShowMessage(QStringLiteral("Bitte Script-Name und Script-Baustein eingeben!"), kCaption,
                    MsgIcon::Warning);
    } else {
        ShowMessage(QStringLiteral("Script-Name existiert bereits!"), kCaption, MsgIcon::Warning);
        ComboBox4->setFocus();
    }
}

// Replaces the stored text of the named snippet with the content of Memo2. An empty name ends the
// method without a message, after the question has been answered.
void TForm7::SpeedButton18Click() {
    EnsureBuilt();
    if (!Confirm(QStringLiteral("Scriptbaustein wirklich ändern?"))) {
        return;
    }
    const QString name = ComboBox4->currentText();
    if (name.isEmpty()) {
        return;
    }
    try {
        core::ScriptLibrary(libraryFolder()).change(ToCp1252(name), snippetText());
    } catch (const core::FileError& e) {
        // Returning before the reload keeps the edited text in Memo2, so the user can try again
        // after an error.
        ShowLibraryError(e);
        return;
    }
    LoadScriptNames();
    ComboBox4Change();
}

// Works like SpeedButton18Click, but needs just the name; Memo2 is not read.
void TForm7::SpeedButton17Click() {
    EnsureBuilt();
    if (!Confirm(QStringLiteral("Scriptbaustein wirklich löschen?"))) {
        return;
    }
    const QString name = ComboBox4->currentText();
    if (name.isEmpty()) {
        return;
    }
    try {
        core::ScriptLibrary(libraryFolder()).remove(ToCp1252(name));
    } catch (const core::FileError& e) {
        ShowLibraryError(e);
        return;
    }
    // The removed name is gone from the reloaded list, and Memo2 still shows its text until
    // ComboBox4Change replaces it with that of the entry now selected.
    LoadScriptNames();
    ComboBox4Change();
}
