/*
 * Builds a small window of tag buttons and turns clicks into text at the editor's caret.
 * BuildControls creates the buttons from one table and ties each to its handler. The handlers for
 * tags only choose a snippet and a step back, and insertTag sends both to the shell together with
 * Edit1, so the controls must exist before a snippet goes out. The handler for a new document
 * works on the editor itself, after a question.
 */
#include "editor/TForm3.h"

#include <QCloseEvent>
#include <QGridLayout>

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

}  // namespace

// NewDocumentBack depends on the end of this text: "</BODY>", "</HTML>" and their two line ends of
// two characters make 7 + 2 + 7 + 2 = 18. A change from "</BODY>" on needs a new number there.
const QString TForm3::NewDocumentTemplate = QStringLiteral(
    "<HTML>\r\n"
    " <HEAD>\r\n"
    "  <META NAME=\"DESCRIPTION\" CONTENT=\"\">\r\n"
    "  <META NAME=\"KEYWORDS\" CONTENT=\"\">\r\n"
    "  <TITLE> </TITLE>\r\n"
    " </HEAD>\r\n"
    " <BODY BACKGROUND=\"\" VLINK=\"\" HLINK=\"\">\r\n"
    " </BODY>\r\n"
    "</HTML>\r\n");

TForm3::TForm3(Shell& shell, QWidget* parent)
    : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      shell_(shell) {
    // A click on the palette must not make it the active window: the
    // keyboard stays with the editor, so that typing goes on there after a
    // tag went in (the window system activates a window on its own time,
    // after the click was handled, which no focus move in the handler can
    // undo).
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("HTML <Tags>"));
    setProperty("helpContext", 10);
}

void TForm3::BuildControls() {
    // Edit1 is a child of the window but stays out of the grid, so it takes no room among the
    // buttons.
    Edit1 = MakeControl<TEdit>(this, "Edit1");
    Edit1->setVisible(false);
    Edit1->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    // Each row keeps the address of a member pointer, so that the loop can fill the fields of the
    // class. The order of the rows alone decides where a button lands.
    struct Button {
        TSpeedButton** member;
        const char* name;
        QString caption;
        QString hint;
        void (TForm3::*handler)();
    };
    // Row by row, the left-column button first.
    const Button buttons[] = {
        {&SpeedButton4, "SpeedButton4", QStringLiteral("<BR>"), QStringLiteral("Zeilenumbruch"),
         &TForm3::SpeedButton4Click},
        {&SpeedButton2, "SpeedButton2", QStringLiteral("<P>"), QStringLiteral("Absatz"),
         &TForm3::SpeedButton2Click},
        {&SpeedButton7, "SpeedButton7", QStringLiteral("<B>"), QStringLiteral("Fette Schrift"),
         &TForm3::SpeedButton7Click},
        {&SpeedButton9, "SpeedButton9", QStringLiteral("<I>"), QStringLiteral("Kursive Schrift"),
         &TForm3::SpeedButton9Click},
        {&SpeedButton13, "SpeedButton13", QStringLiteral("<U>"),
         QStringLiteral("Unterstrichene Schrift"), &TForm3::SpeedButton13Click},
        {&SpeedButton1, "SpeedButton1", QStringLiteral("<FONT>"),
         QStringLiteral("Schriftart ändern"), &TForm3::SpeedButton1Click},
        {&SpeedButton5, "SpeedButton5", QStringLiteral("<CENTER>"),
         QStringLiteral("Schrift zentrieren"), &TForm3::SpeedButton5Click},
        {&SpeedButton6, "SpeedButton6", QStringLiteral("<HR>"), QStringLiteral("Trennlinie"),
         &TForm3::SpeedButton6Click},
        {&SpeedButton15, "SpeedButton15", QStringLiteral("<UL>"),
         QStringLiteral("Aufzählung (einfach)"), &TForm3::SpeedButton15Click},
        {&SpeedButton14, "SpeedButton14", QStringLiteral("<LI>"),
         QStringLiteral("Aufzählungseintrag"), &TForm3::SpeedButton14Click},
        {&SpeedButton11, "SpeedButton11", QStringLiteral("<IMG>"), QStringLiteral("Bild"),
         &TForm3::SpeedButton11Click},
        {&SpeedButton8, "SpeedButton8", QStringLiteral("<A HREF>"), QStringLiteral("Hyperlink"),
         &TForm3::SpeedButton8Click},
        {&SpeedButton12, "SpeedButton12", QStringLiteral("<META>"), QStringLiteral("Meta"),
         &TForm3::SpeedButton12Click},
        {&SpeedButton10, "SpeedButton10", QStringLiteral("<!-- -->"), QStringLiteral("Kommentar"),
         &TForm3::SpeedButton10Click},
        {&SpeedButton16, "SpeedButton16", QStringLiteral("<SCRIPT>"), QStringLiteral("JavaScript"),
         &TForm3::SpeedButton16Click},
        {&SpeedButton3, "SpeedButton3", QStringLiteral("<NEU...>"),
         QStringLiteral("Neues HTML-Dokument anlegen"), &TForm3::SpeedButton3Click},
    };
    int i = 0;
    for (const Button& b : buttons) {
        auto* button = MakeControl<TSpeedButton>(this, b.name);
        button->setCaption(b.caption);
        button->setHint(b.hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(76);
        connect(button, &QToolButton::clicked, this, b.handler);
        // The division gives the row and the remainder the column: entry 2, "<B>", goes to row 1,
        // column 0, and entry 15, "<NEU...>", to row 7, column 1.
        grid->addWidget(button, i / 2, i % 2);
        *b.member = button;
        ++i;
    }
    // This has to follow the loop, because the size hint comes from the layout and counts just the
    // buttons already added. Two columns of at least 76 pixels, the gap and the margins need 157
    // pixels or more.
    setFixedSize(sizeHint());
}

// Edit1 is nullptr until the controls are built, hence EnsureBuilt before it is passed on.
// backCount is counted from the end of the snippet; 0 stands for the place behind it.
void TForm3::insertTag(const QString& snippet, int backCount) {
    // The editor's context menu inserts tags while the palette is hidden.
    EnsureBuilt();
    shell_.InsertSnippet(Edit1, snippet, backCount);
}

void TForm3::SpeedButton4Click() {
    insertTag(QStringLiteral("<BR>"), 0);
}

void TForm3::SpeedButton2Click() {
    // The 4 is the length of "</P>", so the count ends between the two tags. The other plain pairs
    // follow the same rule, such as 9 for "</CENTER>".
    insertTag(QStringLiteral("<P></P>"), 4);
}

void TForm3::SpeedButton7Click() {
    insertTag(QStringLiteral("<B></B>"), 4);
}

void TForm3::SpeedButton9Click() {
    insertTag(QStringLiteral("<I></I>"), 4);
}

void TForm3::SpeedButton13Click() {
    insertTag(QStringLiteral("<U></U>"), 4);
}

void TForm3::SpeedButton1Click() {
    // Counted from the end: "</FONT>" 7, ">" 1, COLOR with its blank 9, SIZE with its blank 8 and
    // one quote make 26, which lands between the quotes of FACE.
    insertTag(QStringLiteral("<FONT FACE=\"\" SIZE=\"\" COLOR=\"\"></FONT>"), 26);
}

void TForm3::SpeedButton5Click() {
    insertTag(QStringLiteral("<CENTER></CENTER>"), 9);
}

void TForm3::SpeedButton6Click() {
    insertTag(QStringLiteral("<HR>"), 0);
}

void TForm3::SpeedButton15Click() {
    insertTag(QStringLiteral("<UL></UL>"), 5);
}

void TForm3::SpeedButton14Click() {
    insertTag(QStringLiteral("<LI></LI>"), 5);
}

void TForm3::SpeedButton11Click() {
    // BORDER with its blank and ">" takes 9, ALT with its blank 7 and one quote 1: 17 lands
    // between the quotes of SRC.
    insertTag(QStringLiteral("<IMG SRC=\"\" ALT=\"\" BORDER=>"), 17);
}

void TForm3::SpeedButton8Click() {
    // The blank and "</A>" take 5, ">" 1, TARGET with its blank 10 and one quote 1: 17 lands
    // between the quotes of HREF.
    insertTag(QStringLiteral("<A HREF=\"\" TARGET=\"\"> </A>"), 17);
}

void TForm3::SpeedButton12Click() {
    insertTag(QStringLiteral("<META NAME=\"\" CONTENT=\"\">"), 0);
}

void TForm3::SpeedButton10Click() {
    insertTag(QStringLiteral("<!---->"), 3);
}

void TForm3::SpeedButton16Click() {
    insertTag(QStringLiteral("<SCRIPT Language=\"JavaScript\"></SCRIPT>"), 9);
}

// Replaces the editor's text with the page skeleton, without the clipboard.
// The document keeps its name, so a later save writes the skeleton there.
void TForm3::SpeedButton3Click() {
    // The question comes on each click, whether the text was changed or not.
    MsgResult answer = ShowMessage(
        QStringLiteral("Alle noch nicht gespeicherte Änderungen im aktuellen Dokument gehen "
                       "verloren!\r\rMöchten Sie dies wirklich?"),
        kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    // Fetched only after the message box has closed, so no editor pointer is held while it is
    // open.
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    if (answer == MsgResult::Yes) {
        editor->Clear();
        editor->insertAtCaret(NewDocumentTemplate);
        // The subtraction counts on the caret standing behind the inserted template, which is the
        // whole text after Clear.
        editor->setSelStart(editor->SelStart() - NewDocumentBack);
        shell_.UpdateCaretInfo();
    }
    // Reached after No as well, so that typing can go on in either case.
    shell_.focusEditor();
}

// Returning false here would make closeEvent ignore the event, and Qt then keeps the window open.
bool TForm3::FormCloseQuery() {
    return true;
}

void TForm3::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}
