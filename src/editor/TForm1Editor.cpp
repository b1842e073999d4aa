// The editor page: document commands, snippet insertion and typing aids.
#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QShortcut>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <limits>
#include <memory>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "core/FileError.h"
#include "editor/TFindDialog.h"
#include "editor/TForm3.h"
#include "tagassist/TForm11.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");
// The text of status bar panel 2 is itself the record of unsaved changes: RichEdit1Change writes
// this marker, saving and New empty the panel, and New compares against it before discarding text.
// Changing the panel's text for another purpose would break that question.
const QString kMarker = QStringLiteral("*");

// Routes the editor's own clipboard and undo keys (Ctrl+C/X/V/Z, and the
// Shift+Insert family) through the tool-panel handlers, so that they use the
// program's clipboard and update the marker and the buttons the same way.
class EditorKeys : public QObject {
  public:
    EditorKeys(TForm1* form, QObject* parent) : QObject(parent), form_(form) {}

    // A handled key passes through here twice: first as ShortcutOverride, which is only accepted,
    // then as KeyPress, which runs the handler. Running it on both events would paste or undo
    // twice.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        void (TForm1::*handler)() = nullptr;
        if (key->matches(QKeySequence::Copy)) {
            handler = &TForm1::SpeedButton1Click;
        } else if (key->matches(QKeySequence::Cut)) {
            handler = &TForm1::SpeedButton5Click;
        } else if (key->matches(QKeySequence::Paste)) {
            handler = &TForm1::SpeedButton2Click;
        } else if (key->matches(QKeySequence::Undo)) {
            handler = &TForm1::SpeedButton8Click;
        }
        // Other keys go to the base filter, which returns false, so the editor handles them as
        // usual.
        if (handler == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        // Accepting the override makes Qt deliver the key as a normal key press to the editor
        // instead of triggering a shortcut bound to the same keys.
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim the key for the editor, then act on its key press.
            event->accept();
            return true;
        }
        (form_->*handler)();
        // Returning true keeps the press from the editor; otherwise its built-in command would run
        // after the handler as well.
        return true;
    }

  private:
    // Not owned. The filter itself is a child of RichEdit1 and is destroyed with it.
    TForm1* form_;
};

void applyWordWrap(TRichEdit* view, bool on) {
    if (view != nullptr) {
        view->setWordWrap(on);
    }
}

void applyFont(TRichEdit* view, const FontChoice& choice) {
    if (view != nullptr) {
        view->setEditorFont(choice.font);
        view->setTextColor(choice.color);
    }
}

// Writes the editor's text to path; the old file is replaced only by a
// complete new one. On failure the system's message is shown and false
// returned, with everything left as it was.
bool writeEditorText(const TRichEdit& editor, const QString& path) {
    // Only core::FileError becomes a message; other exceptions reach the caller. Callers clear the
    // marker or take over a new name only after true, so a failed save still counts as unsaved.
    try {
        editor.saveToFile(path);
        return true;
    } catch (const core::FileError& e) {
        ShowFileError(e);
        return false;
    }
}

// The cast has no runtime check. It holds because connectEditor stores a TFindDialog in
// FindDialog1, so nothing else may be assigned there.
TFindDialog* findDialog(QDialog* d) {
    return static_cast<TFindDialog*>(d);
}

}  // namespace

// Wires the page's controls, menu items, keys and find dialog to their handlers. The controls and
// actions must already exist, and it must run only once per form: a second run would connect each
// signal again, so that one click on paste would insert the text twice.
void TForm1::connectEditor() {
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TForm1::SpeedButton14Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TForm1::SpeedButton13Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::ToolButton4Click);

    connect(Cut1, &QAction::triggered, this, &TForm1::SpeedButton5Click);
    connect(Paste1, &QAction::triggered, this, &TForm1::SpeedButton2Click);
    connect(Copy1, &QAction::triggered, this, &TForm1::SpeedButton1Click);
    connect(Undo1, &QAction::triggered, this, &TForm1::SpeedButton8Click);

    // The tag items run the palette's handlers and the Tag assistant's
    // generators; those windows are created after this one, so they are
    // looked up when an item is chosen.
    const std::pair<QAction*, void (TForm3::*)()> paletteItems[] = {
        {Bold1, &TForm3::SpeedButton7Click},       {Italic1, &TForm3::SpeedButton9Click},
        {Underline1, &TForm3::SpeedButton13Click}, {Break1, &TForm3::SpeedButton4Click},
        {Center1, &TForm3::SpeedButton5Click},     {Font1, &TForm3::SpeedButton1Click},
        {Image2, &TForm3::SpeedButton11Click},     {Link1, &TForm3::SpeedButton8Click},
        {Paragraph1, &TForm3::SpeedButton2Click},  {Script1, &TForm3::SpeedButton16Click},
    };
    for (const auto& [item, handler] : paletteItems) {
        // The member pointer is copied into the lambda because the loop variable is gone by the
        // time the item is chosen.
        connect(item, &QAction::triggered, this, [h = handler] { (Form3->*h)(); });
    }
    const std::pair<QAction*, void (TForm11::*)()> headingItems[] = {
        {Heading11, &TForm11::SpeedButton37Click},
        {Heading21, &TForm11::SpeedButton44Click},
        {Heading31, &TForm11::SpeedButton45Click},
    };
    for (const auto& [item, handler] : headingItems) {
        connect(item, &QAction::triggered, this, [h = handler] {
            // The combo box is set before the generator runs, so that an earlier choice in the Tag
            // assistant is not still in place when a heading is picked from this menu.
            Form11->ComboBox18->setText(QStringLiteral("Keine"));
            (Form11->*h)();
        });
    }
    connect(Pr1, &QAction::triggered, this, [] { Form11->SpeedButton27Click(); });

    // The menu toggles the tick itself; a direct call of Zeilenumbruch1Click
    // toggles it too. Either way the views follow the tick.
    connect(Zeilenumbruch1, &QAction::toggled, this, [this](bool on) {
        applyWordWrap(RichEdit1, on);
        applyWordWrap(RichEdit2, on);
    });
    // toggled reports only later changes of the tick, so its present state is applied once here.
    applyWordWrap(RichEdit1, Zeilenumbruch1->isChecked());
    applyWordWrap(RichEdit2, Zeilenumbruch1->isChecked());
    connect(EditorFont1, &QAction::triggered, this, &TForm1::EditorFont1Click);

    connect(RichEdit1, &TRichEdit::changed, this, &TForm1::RichEdit1Change);
    connect(RichEdit1, &TRichEdit::keyReleased, this, &TForm1::RichEdit1KeyUp);
    connect(RichEdit1, &TRichEdit::mousePressed, this, &TForm1::RichEdit1MouseDown);
    // The key is passed by reference, so RichEdit1KeyPress can replace the character that the
    // editor goes on to type. Its return value is not used here.
    RichEdit1->onKeyPress = [this](QChar& key) { RichEdit1KeyPress(key); };
    RichEdit1->installEventFilter(new EditorKeys(this, RichEdit1));

    auto* dialog = new TFindDialog(this);
    FindDialog1 = dialog;
    connect(dialog, &TFindDialog::find, this, &TForm1::FindDialog1Find);

    // Keyboard commands of the editor page.
    auto shortcut = [this](const QKeySequence& keys, auto&& action) {
        auto* s = new QShortcut(keys, TabSheet2);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    // The save button's enabled state chooses the command: New disables it, and a successful save
    // as enables it again.
    shortcut(QKeySequence::Save, [this] {
        if (SpeedButton15->isEnabled()) {
            SpeedButton15Click();
        } else {
            SpeedButton3Click();
        }
    });
    shortcut(QKeySequence::Find, [this] { SpeedButton14Click(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] {
        // FindText is also empty while the dialog's controls are not built yet, so the first F3
        // opens the dialog instead of searching for nothing.
        if (findDialog(FindDialog1)->FindText().isEmpty()) {
            SpeedButton14Click();
        } else {
            FindDialog1Find();
        }
    });
}

// --- document commands ----------------------------------------------------------

void TForm1::SpeedButton9Click() {
    // The question appears only while the marker is set, and No is the default, so a hasty Enter
    // keeps the text.
    if (StatusBar1->PanelText(2) == kMarker) {
        MsgResult answer =
            ShowMessage(QStringLiteral("Ihre noch nicht gesicherten Daten gehen "
                                       "verloren!\r\rWirklich neues Dokument "
                                       "anfangen?"),
                        kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    OriginalFile.clear();
    ConvertedFile.clear();
    Memo1->LinesClear();
    if (RichEdit2 != nullptr) {
        RichEdit2->Clear();
    }
    if (RichEdit1 != nullptr) {
        RichEdit1->Clear();
    }
    // These buttons stay off until SpeedButton3Click has written the new document to a file.
    for (TButton* b : {Button1, Button2, Button4, Button5}) {
        b->setEnabled(false);
    }
    // This has to come after the editor is cleared: a change signal from Clear runs
    // RichEdit1Change, which would set the marker again on the empty document.
    StatusBar1->setPanelText(2, QString());
    Label3->setCaption(QString());
    Label5->setCaption(QString());
    StatusBar1->setPanelText(3, QStringLiteral("Neue Datei angelegt"));
    SpeedButton15->setEnabled(false);
}

void TForm1::SpeedButton15Click() {
    if (RichEdit1 == nullptr) {
        return;
    }
    if (OriginalFile.isEmpty()) {
        // A document without a name can only be saved under a new one.
        SpeedButton3Click();
        return;
    }
    // The marker goes only after a successful write. After a failure it stays, and New still asks
    // before dropping the text.
    if (writeEditorText(*RichEdit1, OriginalFile)) {
        StatusBar1->setPanelText(2, QString());
    }
}

void TForm1::SpeedButton3Click() {
    if (RichEdit1 == nullptr) {
        return;
    }
    // The dialog gets a copy of the stored settings. The suggested file name is written back to
    // SaveDialog1 before the dialog opens, so it stays after a cancel; the filter index is taken
    // over only once a file was chosen.
    FileDialogRequest request = SaveDialog1;
    request.kind = FileDialogRequest::Kind::Save;
    request.fileName = OriginalFile.isEmpty() ? QString() : QFileInfo(OriginalFile).fileName();
    request.defaultExt.clear();
    SaveDialog1.fileName = request.fileName;
    std::optional<FileDialogResult> chosen = platform().fileDialog(request);
    // A result with an empty path counts as a cancel.
    if (!chosen || chosen->path.isEmpty()) {
        return;
    }
    SaveDialog1.filterIndex = chosen->filterIndex;
    const QString path = chosen->path;
    // The question also comes up when the chosen file is the current document's own. Any answer
    // but Yes ends the command without reopening the dialog, and name, marker and buttons stay as
    // they were.
    if (QFileInfo::exists(path)) {
        MsgResult answer = ShowMessage(QStringLiteral("Datei überschreiben?"), kCaption,
                                       MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            ShowMessage(QStringLiteral("Datei nicht gesichert!"), kCaption, MsgIcon::Warning);
            return;
        }
    }
    if (!writeEditorText(*RichEdit1, path)) {
        return;
    }
    for (TButton* b : {Button1, Button2, Button4, Button5}) {
        b->setEnabled(true);
    }
    // The name changes only after the write succeeded, so OriginalFile never points to a path
    // where this save failed. From here on the plain save writes to the new path.
    OriginalFile = path;
    Label3->setCaption(path);
    StatusBar1->setPanelText(2, QString());
    StatusBar1->setPanelText(3, path + QStringLiteral(" gespeichert"));
    SpeedButton15->setEnabled(true);
}

// Prints the whole text over the printable area of each page. Long lines
// are always wrapped on paper, also while the editor does not wrap them, so
// that nothing is cut off at the page edge.
void TForm1::SpeedButton4Click() {
    if (RichEdit1 == nullptr) {
        return;
    }
    QPrinter printer;
    printer.setDocName(QStringLiteral("Ostrel Quillo"));
    if (!platform().printDialog(printer)) {
        return;
    }
    // Printing works on a clone, because the wrap mode, margin and page size set below would
    // otherwise change the document shown in the editor.
    std::unique_ptr<QTextDocument> doc(RichEdit1->document()->clone());
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    // With the printer as paint device, the layout measures fonts at the printer's resolution. The
    // page size below is in the same device pixels; mixing it with screen metrics would put line
    // and page breaks in the wrong places.
    doc->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    // The page size is already the printable area, so a frame margin would narrow the text a
    // second time.
    frame.setMargin(0);
    doc->rootFrame()->setFrameFormat(frame);
    doc->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    doc->print(&printer);
}

// Cut is a copy followed by inserting an empty text, which replaces the selection with nothing.
// Without a selection it returns early, so the clipboard is not overwritten with an empty text.
void TForm1::SpeedButton5Click() {
    if (RichEdit1 == nullptr || RichEdit1->SelLength() == 0) {
        return;
    }
    platform().setClipboardText(RichEdit1->SelText());
    RichEdit1->insertAtCaret(QString());
}

void TForm1::SpeedButton1Click() {
    if (RichEdit1 == nullptr || RichEdit1->SelLength() == 0) {
        return;
    }
    platform().setClipboardText(RichEdit1->SelText());
}

void TForm1::SpeedButton2Click() {
    if (RichEdit1 == nullptr) {
        return;
    }
    QString text = platform().clipboardText();
    // An empty clipboard text must not reach insertAtCaret: as in the cut above, it would delete
    // the selection.
    if (!text.isEmpty()) {
        RichEdit1->insertAtCaret(text);
    }
}

// Nothing here clears the marker, so the document still counts as changed when undo brings back
// the saved text.
void TForm1::SpeedButton8Click() {
    if (RichEdit1 != nullptr) {
        RichEdit1->Undo();
    }
}

// Runs on each change signal of the editor, whether the change came from typing, a snippet or a
// command. Code that replaces the text and wants it to count as unmodified has to empty panel 2
// afterwards.
void TForm1::RichEdit1Change() {
    StatusBar1->setPanelText(2, kMarker);
    UpdateCaretInfo();
}

void TForm1::UpdateCaretInfo() {
    // While the form is closing, a late signal from the editor must not touch the label and
    // buttons.
    if (Closing || RichEdit1 == nullptr) {
        return;
    }
    const int pos = RichEdit1->SelStart();
    const int line = RichEdit1->lineFromPos(pos);
    const int start = RichEdit1->lineStart(line);
    Label6->setCaption(QString::asprintf("Zeile: %3d   Spalte: %3d ", line + 1, pos - start + 1));
    const bool selected = RichEdit1->SelLength() > 0;
    SpeedButton1->setEnabled(selected);
    SpeedButton5->setEnabled(selected);
    Copy1->setEnabled(selected);
    Cut1->setEnabled(selected);
}

// Only flips the tick; the toggled handler set up in connectEditor then applies the wrap to both
// views. Setting the wrap here too would do the work twice.
void TForm1::Zeilenumbruch1Click() {
    Zeilenumbruch1->setChecked(!Zeilenumbruch1->isChecked());
}

void TForm1::EditorFont1Click() {
    std::optional<FontChoice> chosen =
        platform().fontDialog(QStringLiteral("Schriftart"), FontDialog1);
    if (!chosen) {
        return;
    }
    // The choice is kept so that the next font dialog opens with it. A cancel returns before this
    // and changes neither the stored font nor the views.
    FontDialog1 = *chosen;
    applyFont(RichEdit1, FontDialog1);
    applyFont(RichEdit2, FontDialog1);
}

// --- snippet insertion ------------------------------------------------------------

namespace {

// Puts text on the clipboard and inserts it at the caret, replacing the
// selection; then the focus and the caret move back as the caller asks.
void pasteSnippet(TForm1& form, const QString& text, int backCount, bool moveFocus) {
    TRichEdit* editor = form.RichEdit1;
    if (editor == nullptr) {
        return;
    }
    platform().setClipboardText(text);
    // The text goes in as it was handed over, not read back from the
    // clipboard: another program may have taken the clipboard meanwhile.
    editor->insertAtCaret(text);
    // The call may come from the palette or an assistant window, so this form is activated before
    // its editor can take the keyboard focus.
    if (moveFocus) {
        form.activateWindow();
        editor->setFocus();
    }
    if (backCount > 0) {
        // The caret stands behind the inserted text and goes back by backCount. "<B></B>" inserted
        // at 10 leaves it at 17; with a backCount of 4 it lands on 13, between the two tags. The
        // lower bound of 0 covers a count larger than the position. Moving the caret changes no
        // text, so the label is updated explicitly.
        editor->setSelStart(std::max(0, editor->SelStart() - backCount));
        form.UpdateCaretInfo();
    }
}

}  // namespace

// The carrier is left holding the snippet, fully selected, but the inserted text does not depend
// on what it kept.
void TForm1::InsertSnippet(TEdit* carrier, const QString& snippet, int backCount, bool moveFocus) {
    carrier->setText(snippet);
    carrier->selectAll();
    // The snippet itself goes on: a one-line edit may hold less than a
    // long snippet.
    pasteSnippet(*this, snippet, backCount, moveFocus);
}

// Here the memo is the source: its whole text is inserted, so the caller has to fill it first.
void TForm1::InsertSnippet(TMemo* carrier, int backCount, bool moveFocus) {
    pasteSnippet(*this, carrier->Text(), backCount, moveFocus);
}

// QuickTagsShown, not the window's real visibility, decides between closing and showing. Code that
// opens or closes the palette another way has to keep it in step, or the next click does the
// opposite of what is seen.
void TForm1::ToolButton4Click() {
    if (QuickTagsShown != 0) {
        Form3->close();
        QuickTagsShown = 0;
    } else {
        Form3->show();
        QuickTagsShown = 1;
    }
}

// --- typing aids --------------------------------------------------------------------

void TForm1::SpeedButton12Click() {
    AutoConvertOn = SpeedButton12->Down();
}

// Inserts the replacement before the editor handles the key, then lets the key finish the job.
// Typing "ä" inserts "&auml" and turns the key into ";", which gives "&auml;". Enter inserts
// "<BR>" and then breaks the line as usual. With autoconvert off, or for other characters, key and
// text stay untouched.
bool TForm1::RichEdit1KeyPress(QChar& key) {
    if (!AutoConvertOn) {
        return false;
    }
    QString text;
    switch (key.unicode()) {
        case '\r':
        case '\n':
            text = QStringLiteral("<BR>");
            break;
        case 0xE4:
            text = QStringLiteral("&auml");
            break;
        case 0xC4:
            text = QStringLiteral("&Auml");
            break;
        case 0xF6:
            text = QStringLiteral("&ouml");
            break;
        case 0xD6:
            text = QStringLiteral("&Ouml");
            break;
        case 0xFC:
            text = QStringLiteral("&uuml");
            break;
        case 0xDC:
            text = QStringLiteral("&Uuml");
            break;
        case 0xDF:
            text = QStringLiteral("&szlig");
            break;
        default:
            return false;
    }
    // The key itself then types the entity's ";" (Enter stays Enter).
    if (key != QLatin1Char('\r') && key != QLatin1Char('\n')) {
        key = QLatin1Char(';');
    }
    // The user is typing in the editor already, so the focus stays where it is, and the caret
    // remains behind the insertion for the key that follows.
    InsertSnippet(Edit1, text, 0, false);
    return true;
}

void TForm1::SpeedButton13Click() {
    // One reading of the clock, so that date and time belong together.
    QDateTime t = platform().now();
    // The text ends in a space and backCount is 0, so typing continues right behind the time.
    InsertSnippet(Edit1,
                  QStringLiteral("Letzte Änderung: ") + Platform::shortDateText(t) +
                      QLatin1Char(',') + Platform::longTimeText(t) + QLatin1Char(' '),
                  0, false);
}

void TForm1::SpeedButton14Click() {
    findDialog(FindDialog1)->Execute();
}

void TForm1::FindDialog1Find() {
    if (RichEdit1 == nullptr) {
        return;
    }
    const QString needle = findDialog(FindDialog1)->FindText();
    if (needle.isEmpty()) {
        return;
    }
    RichEdit1->setSelStart(RichEdit1->SelStart());
    const int from = RichEdit1->SelStart();
    // The sum is formed in 64 bits and cut to the int maximum when passed on. With 30,000,000
    // lines the product alone is 3,000,000,000, more than a 32-bit int holds.
    const qint64 to = from + qint64(100) * RichEdit1->lineCount();
    const int found = RichEdit1->findInRange(
        needle, from, static_cast<int>(std::min<qint64>(to, std::numeric_limits<int>::max())));
    // The editor gets the focus only where it can be seen.
    if (RichEdit1->isVisible()) {
        activateWindow();
        RichEdit1->setFocus();
    }
    // A negative result means no match. The search does not start over from the top, and the caret
    // is not moved on.
    if (found < 0) {
        ShowMessage(QStringLiteral("Keine weitere Übereinstimmungen gefunden."),
                    QStringLiteral("Ostrel Quillora Pro"), MsgIcon::Information);
        UpdateCaretInfo();
        return;
    }
    RichEdit1->setSelStart(found);
    // The caret ends behind the match, and the next search starts from there. A match of 5
    // characters at 120 leaves it at 125, so repeated F3 moves on instead of finding the same
    // place again.
    RichEdit1->setSelStart(found + static_cast<int>(needle.size()));
    UpdateCaretInfo();
}

// Arrow keys move the caret without changing the text, so no change signal comes; the label and
// the copy and cut buttons are brought up to date on key release instead.
void TForm1::RichEdit1KeyUp() {
    UpdateCaretInfo();
}

void TForm1::RichEdit1MouseDown() {
    UpdateCaretInfo();
}
