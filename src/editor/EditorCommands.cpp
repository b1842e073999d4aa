#include "editor/EditorCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QShortcut>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "core/FileError.h"
#include "core/SnippetWrap.h"
#include "editor/TFindDialog.h"
#include "editor/TForm3.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// Routes the editor's own clipboard, undo and redo keys (Ctrl+C/X/V/Z/Y, and
// the Shift+Insert family) through the handlers of the tool panel and the
// menu, so that they use the program's clipboard and update the marker and
// the buttons the same way.
class EditorKeys : public QObject {
  public:
    EditorKeys(EditorCommands* commands, QObject* parent) : QObject(parent), commands_(commands) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        void (EditorCommands::*handler)() = nullptr;
        if (key->matches(QKeySequence::Copy)) {
            handler = &EditorCommands::SpeedButton1Click;
        } else if (key->matches(QKeySequence::Cut)) {
            handler = &EditorCommands::SpeedButton5Click;
        } else if (key->matches(QKeySequence::Paste)) {
            handler = &EditorCommands::SpeedButton2Click;
        } else if (key->matches(QKeySequence::Undo)) {
            handler = &EditorCommands::SpeedButton8Click;
        } else if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            // Ctrl+Y redoes as the editor's own Ctrl+Shift+Z does, on every
            // desktop.
            handler = &EditorCommands::Redo1Click;
        }
        if (handler == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim the key for the editor, then act on its key press.
            event->accept();
            return true;
        }
        (commands_->*handler)();
        return true;
    }

  private:
    EditorCommands* commands_;
};

std::u16string_view utf16(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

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
    try {
        editor.saveToFile(path);
        return true;
    } catch (const core::FileError& e) {
        ShowFileError(e);
        return false;
    }
}

}  // namespace

EditorCommands::EditorCommands(Shell& shell, EditorControls& c, QWidget* page, TForm3& palette)
    : QObject(page), shell_(shell), c_(c) {
    connect(c.Cut1, &QAction::triggered, this, &EditorCommands::SpeedButton5Click);
    connect(c.Paste1, &QAction::triggered, this, &EditorCommands::SpeedButton2Click);
    connect(c.Copy1, &QAction::triggered, this, &EditorCommands::SpeedButton1Click);
    connect(c.Undo1, &QAction::triggered, this, &EditorCommands::SpeedButton8Click);

    // The tag items of the popup menu run the palette's handlers.
    const std::pair<QAction*, void (TForm3::*)()> paletteItems[] = {
        {c.Bold1, &TForm3::SpeedButton7Click},       {c.Italic1, &TForm3::SpeedButton9Click},
        {c.Underline1, &TForm3::SpeedButton13Click}, {c.Break1, &TForm3::SpeedButton4Click},
        {c.Center1, &TForm3::SpeedButton5Click},     {c.Font1, &TForm3::SpeedButton1Click},
        {c.Image2, &TForm3::SpeedButton11Click},     {c.Link1, &TForm3::SpeedButton8Click},
        {c.Paragraph1, &TForm3::SpeedButton2Click},  {c.Script1, &TForm3::SpeedButton16Click},
    };
    for (const auto& [item, handler] : paletteItems) {
        connect(item, &QAction::triggered, &palette, handler);
    }

    // The menu toggles the tick itself; a direct call of Zeilenumbruch1Click
    // toggles it too. Either way the views follow the tick; a view that is
    // built later takes the tick then.
    connect(c.Zeilenumbruch1, &QAction::toggled, this, [this](bool on) {
        applyWordWrap(shell_.editor(), on);
        applyWordWrap(shell_.convertedView(), on);
    });
    connect(c.EditorFont1, &QAction::triggered, this, &EditorCommands::EditorFont1Click);
    connect(c.AndereCodierungOeffnen1, &QAction::triggered, this,
            &EditorCommands::AndereCodierungOeffnen1Click);
    connect(c.AndereCodierungSpeichern1, &QAction::triggered, this,
            &EditorCommands::AndereCodierungSpeichern1Click);
    UpdateEncodingItems();

    FindDialog1 = new TFindDialog(shell_.mainWindow());
    connect(FindDialog1, &TFindDialog::find, this, &EditorCommands::FindDialog1Find);

    // Keyboard commands of the editor page (the keys that work on every
    // page are the main window's menu items).
    auto shortcut = [this, page](const QKeySequence& keys, auto&& action) {
        auto* s = new QShortcut(keys, page);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Find, [this] { SpeedButton14Click(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] {
        if (FindDialog1->FindText().isEmpty()) {
            SpeedButton14Click();
        } else {
            FindDialog1Find();
        }
    });
}

void EditorCommands::connectPage() {
    EditorControls& c = c_;
    connect(c.SpeedButton9, &QToolButton::clicked, this, &EditorCommands::SpeedButton9Click);
    connect(c.SpeedButton15, &QToolButton::clicked, this, &EditorCommands::SpeedButton15Click);
    connect(c.SpeedButton3, &QToolButton::clicked, this, &EditorCommands::SpeedButton3Click);
    connect(c.SpeedButton4, &QToolButton::clicked, this, &EditorCommands::SpeedButton4Click);
    connect(c.SpeedButton5, &QToolButton::clicked, this, &EditorCommands::SpeedButton5Click);
    connect(c.SpeedButton1, &QToolButton::clicked, this, &EditorCommands::SpeedButton1Click);
    connect(c.SpeedButton2, &QToolButton::clicked, this, &EditorCommands::SpeedButton2Click);
    connect(c.SpeedButton8, &QToolButton::clicked, this, &EditorCommands::SpeedButton8Click);
    connect(c.SpeedButton14, &QToolButton::clicked, this, &EditorCommands::SpeedButton14Click);
    connect(c.SpeedButton12, &QToolButton::clicked, this, &EditorCommands::SpeedButton12Click);
    connect(c.SpeedButton13, &QToolButton::clicked, this, &EditorCommands::SpeedButton13Click);

    applyWordWrap(c.RichEdit1, c.Zeilenumbruch1->isChecked());
    connect(c.RichEdit1, &TRichEdit::changed, this, &EditorCommands::RichEdit1Change);
    connect(c.RichEdit1, &TRichEdit::keyReleased, this, &EditorCommands::RichEdit1KeyUp);
    connect(c.RichEdit1, &TRichEdit::mousePressed, this, &EditorCommands::RichEdit1MouseDown);
    // A selection made by dragging the mouse, by the keyboard or by a
    // command: copy and cut follow it at once.
    connect(c.RichEdit1, &QPlainTextEdit::selectionChanged, this, &EditorCommands::UpdateCopyCut);
    connect(c.RichEdit1, &TRichEdit::formatChanged, this, &EditorCommands::UpdateEncodingItems);
    c.RichEdit1->onKeyPress = [this](QChar& key) { RichEdit1KeyPress(key); };
    c.RichEdit1->installEventFilter(new EditorKeys(this, c.RichEdit1));
}

// --- document commands ----------------------------------------------------------

void EditorCommands::SpeedButton9Click() {
    MainState& state = shell_.state();
    if (state.Modified()) {
        MsgResult answer =
            ShowMessage(QStringLiteral("Ihre noch nicht gesicherten Daten gehen "
                                       "verloren!\r\rWirklich neues Dokument "
                                       "anfangen?"),
                        kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    shell_.ClearLog();
    shell_.ClearConvertedView();
    if (TRichEdit* editor = shell_.editor()) {
        editor->Clear();
    }
    state.documentCleared();
    shell_.EnableDocumentTools(false);
    shell_.setOriginalCaption(QString());
    shell_.setConvertedCaption(QString());
    shell_.setStatusText(QStringLiteral("Neue Datei angelegt"));
    c_.SpeedButton15->setEnabled(false);
}

bool EditorCommands::SpeedButton15Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return false;
    }
    MainState& state = shell_.state();
    if (state.OriginalFile.isEmpty()) {
        // A document without a name can only be saved under a new one.
        return SpeedButton3Click();
    }
    if (!writeEditorText(*editor, state.OriginalFile)) {
        return false;
    }
    state.clearModified();
    return true;
}

bool EditorCommands::SpeedButton3Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return false;
    }
    MainState& state = shell_.state();
    FileDialogRequest& dialog = shell_.saveDialog();
    FileDialogRequest request = dialog;
    request.kind = FileDialogRequest::Kind::Save;
    request.fileName =
        state.OriginalFile.isEmpty() ? QString() : QFileInfo(state.OriginalFile).fileName();
    request.defaultExt.clear();
    dialog.fileName = request.fileName;
    std::optional<FileDialogResult> chosen = ChooseFileOnce(request, state.OriginalFile);
    if (!chosen || chosen->path.isEmpty()) {
        return false;
    }
    dialog.filterIndex = chosen->filterIndex;
    const QString path = chosen->path;
    if (QFileInfo::exists(path)) {
        MsgResult answer = ShowMessage(QStringLiteral("Datei überschreiben?"), kCaption,
                                       MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            ShowMessage(QStringLiteral("Datei nicht gesichert!"), kCaption, MsgIcon::Warning);
            return false;
        }
    }
    if (!writeEditorText(*editor, path)) {
        return false;
    }
    shell_.EnableDocumentTools(true);
    state.documentSaved(path);
    shell_.setOriginalCaption(path);
    shell_.setStatusText(path + QStringLiteral(" gespeichert"));
    c_.SpeedButton15->setEnabled(true);
    return true;
}

void EditorCommands::Speichern1Click() {
    if (c_.SpeedButton15->isEnabled()) {
        SpeedButton15Click();
    } else {
        SpeedButton3Click();
    }
}

bool EditorCommands::MayDiscardChanges() {
    if (!shell_.state().Modified()) {
        return true;
    }
    switch (ShowMessage(QStringLiteral("Die Änderungen am aktuellen Dokument wurden noch nicht "
                                       "gespeichert. Jetzt speichern?"),
                        QStringLiteral("Ostrel Quillora Pro"), MsgIcon::Question,
                        MsgButtons::YesNoCancel, MsgResult::Cancel)) {
        case MsgResult::Yes:
            return SpeedButton15Click();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

// --- encodings --------------------------------------------------------------------

namespace {

TRichEdit::Encoding otherEncoding(TRichEdit::Encoding e) {
    return e == TRichEdit::Encoding::Utf8 ? TRichEdit::Encoding::Windows1252
                                          : TRichEdit::Encoding::Utf8;
}

}  // namespace

void EditorCommands::UpdateEncodingItems() {
    // Before the editor page is built the text is a new document.
    const TRichEdit::Encoding current = c_.EditorPage.Built() && shell_.editor() != nullptr
                                            ? shell_.editor()->encoding()
                                            : TRichEdit::Encoding::Windows1252;
    const QString other = TRichEdit::encodingName(otherEncoding(current));
    c_.AndereCodierungOeffnen1->setText(QStringLiteral("Als %1 neu ö&ffnen").arg(other));
    c_.AndereCodierungSpeichern1->setText(QStringLiteral("Als %1 s&peichern").arg(other));
    c_.AndereCodierungOeffnen1->setEnabled(!shell_.state().OriginalFile.isEmpty());
}

void EditorCommands::AndereCodierungOeffnen1Click() {
    TRichEdit* editor = shell_.editor();
    MainState& state = shell_.state();
    if (editor == nullptr || state.OriginalFile.isEmpty()) {
        return;
    }
    if (!shell_.MayDiscardDocument()) {
        return;
    }
    const TRichEdit::Encoding other = otherEncoding(editor->encoding());
    try {
        editor->loadFromFile(state.OriginalFile, other);
    } catch (const core::FileError& e) {
        // The editor keeps its text; a save above may have written it.
        ShowFileError(e);
        return;
    }
    state.clearModified();
    shell_.setStatusText(state.OriginalFile + QStringLiteral(" als ") +
                         TRichEdit::encodingName(other) + QStringLiteral(" geöffnet"));
    UpdateCaretInfo();
}

bool EditorCommands::AndereCodierungSpeichern1Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return false;
    }
    const TRichEdit::Format before = editor->format();
    editor->setEncoding(otherEncoding(before.encoding));
    if (!SpeedButton15Click()) {
        editor->setEncoding(before.encoding, before.byteOrderMark);
        return false;
    }
    return true;
}

// Prints the text over the printable area of each page: the pages and the
// number of copies chosen in the print dialog, every page when no range was
// chosen. Long lines are always wrapped on paper, also while the editor
// does not wrap them, so that nothing is cut off at the page edge.
void EditorCommands::SpeedButton4Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    QPrinter printer;
    printer.setDocName(QStringLiteral("Ostrel Quillo"));
    if (!platform().printDialog(printer)) {
        return;
    }
    std::unique_ptr<QTextDocument> doc(editor->document()->clone());
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setMargin(0);
    doc->rootFrame()->setFrameFormat(frame);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    doc->setPageSize(page);

    const int pageCount = std::max(1, doc->pageCount());
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(pageCount, std::max(first, printer.toPage()));
    }
    if (first > last) {
        return;  // the chosen pages lie beyond the text
    }
    // The copies are made here: not every print system makes them itself.
    const int copies = std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    printer.setCopyCount(1);
    std::vector<int> pages;
    for (int c = 0; c < (collate ? copies : 1); ++c) {
        for (int p = first; p <= last; ++p) {
            for (int k = 0; k < (collate ? 1 : copies); ++k) {
                pages.push_back(p);
            }
        }
    }
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return;  // the printer could not be started; the platform has said so
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        const QRectF view(0, (pages[i] - 1) * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

void EditorCommands::SpeedButton5Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr || editor->SelLength() == 0) {
        return;
    }
    platform().setClipboardText(editor->SelText());
    editor->insertAtCaret(QString());
}

void EditorCommands::SpeedButton1Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr || editor->SelLength() == 0) {
        return;
    }
    platform().setClipboardText(editor->SelText());
}

void EditorCommands::SpeedButton2Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    QString text = platform().clipboardText();
    if (!text.isEmpty()) {
        editor->insertAtCaret(text);
    }
}

void EditorCommands::SpeedButton8Click() {
    if (TRichEdit* editor = shell_.editor()) {
        editor->Undo();
    }
}

void EditorCommands::Redo1Click() {
    if (TRichEdit* editor = shell_.editor()) {
        editor->redo();
    }
}

void EditorCommands::RichEdit1Change() {
    shell_.state().setModified();
    UpdateCaretInfo();
}

void EditorCommands::UpdateCaretInfo() {
    TRichEdit* editor = shell_.editor();
    if (shell_.state().Closing || editor == nullptr) {
        return;
    }
    const int pos = editor->SelStart();
    const int line = editor->lineFromPos(pos);
    const int start = editor->lineStart(line);
    c_.Label6->setCaption(
        QString::asprintf("Zeile: %3d   Spalte: %3d ", line + 1, pos - start + 1));
    UpdateCopyCut();
}

void EditorCommands::UpdateCopyCut() {
    TRichEdit* editor = shell_.editor();
    if (shell_.state().Closing || editor == nullptr) {
        return;
    }
    const bool selected = editor->textCursor().hasSelection();
    c_.SpeedButton1->setEnabled(selected);
    c_.SpeedButton5->setEnabled(selected);
    c_.Copy1->setEnabled(selected);
    c_.Cut1->setEnabled(selected);
}

void EditorCommands::Zeilenumbruch1Click() {
    c_.Zeilenumbruch1->setChecked(!c_.Zeilenumbruch1->isChecked());
}

void EditorCommands::EditorFont1Click() {
    std::optional<FontChoice> chosen =
        platform().fontDialog(QStringLiteral("Schriftart"), c_.FontDialog1);
    if (!chosen) {
        return;
    }
    c_.FontDialog1 = *chosen;
    applyFont(shell_.editor(), c_.FontDialog1);
    applyFont(shell_.convertedView(), c_.FontDialog1);
}

// --- snippet insertion ------------------------------------------------------------

// Puts text on the clipboard and inserts it at the caret, replacing the
// selection (a tag pair wraps it instead); then the focus and the caret
// move back as the caller asks.
void EditorCommands::pasteSnippet(const QString& text, int backCount, bool moveFocus) {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    platform().setClipboardText(text);
    // The text goes in as it was handed over, not read back from the
    // clipboard: another program may have taken the clipboard meanwhile.
    if (editor->textCursor().hasSelection() &&
        core::snippetWrapsSelection(utf16(text), backCount)) {
        const QString selected = editor->SelText();
        const core::SnippetInsertion wrapped =
            core::snippetOverSelection(utf16(text), backCount, utf16(selected));
        editor->insertAtCaret(QString::fromStdU16String(wrapped.text));
        backCount = wrapped.back;
    } else {
        editor->insertAtCaret(text);
    }
    if (moveFocus) {
        shell_.focusEditor();
    }
    if (backCount > 0) {
        editor->setSelStart(std::max(0, editor->SelStart() - backCount));
        UpdateCaretInfo();
    }
}

void EditorCommands::InsertSnippet(TEdit* carrier, const QString& snippet, int backCount,
                                   bool moveFocus) {
    carrier->setText(snippet);
    carrier->selectAll();
    // The snippet itself goes on: a one-line edit may hold less than a
    // long snippet.
    pasteSnippet(snippet, backCount, moveFocus);
}

void EditorCommands::InsertSnippet(TMemo* carrier, int backCount, bool moveFocus) {
    pasteSnippet(carrier->Text(), backCount, moveFocus);
}

// --- typing aids --------------------------------------------------------------------

void EditorCommands::SpeedButton12Click() {
    shell_.state().AutoConvertOn = c_.SpeedButton12->isChecked();
}

bool EditorCommands::RichEdit1KeyPress(QChar& key) {
    if (!shell_.state().AutoConvertOn) {
        return false;
    }
    const std::string_view text = core::autoConvertText(key.unicode());
    if (text.empty()) {
        return false;
    }
    // The key itself then types the entity's ";" (Enter stays Enter).
    if (key != QLatin1Char('\r') && key != QLatin1Char('\n')) {
        key = QLatin1Char(';');
    }
    InsertSnippet(c_.Edit1, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                  0, false);
    return true;
}

void EditorCommands::SpeedButton13Click() {
    // One reading of the clock, so that date and time belong together.
    QDateTime t = platform().now();
    InsertSnippet(c_.Edit1,
                  QStringLiteral("Letzte Änderung: ") + Platform::shortDateText(t) +
                      QLatin1Char(',') + Platform::longTimeText(t) + QLatin1Char(' '),
                  0, false);
}

void EditorCommands::SpeedButton14Click() {
    FindDialog1->Execute();
    // A big text is copied for searching while the user types the find
    // text, once the dialog is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (TRichEdit* editor = shell_.editor();
            editor != nullptr && editor->textLength() > 1 << 16) {
            editor->prepareSearch();
        }
    });
}

// One search step from the caret to the end of the text. The match is
// selected and shown; the next step goes on after it. The keyboard focus
// stays where it is, so that Enter in the find dialog finds the next match.
void EditorCommands::FindDialog1Find() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    const QString needle = FindDialog1->FindText();
    if (needle.isEmpty()) {
        return;
    }
    // The search starts at the selection's start, or after the match that
    // the last step selected.
    int from = editor->SelStart();
    if (lastMatch_.start == from && lastMatch_.length == editor->SelLength() &&
        lastMatch_.length > 0) {
        from += lastMatch_.length;
    }
    lastMatch_ = {};
    const int found = editor->findInRange(needle, from, editor->textLength());
    if (found < 0) {
        editor->setSelStart(from);
        UpdateCaretInfo();
        ShowMessage(QStringLiteral("Keine weitere Übereinstimmungen gefunden."),
                    QStringLiteral("Ostrel Quillora Pro"), MsgIcon::Information);
        return;
    }
    // The length in text positions: a line break of the find text counts two.
    const int length = static_cast<int>(needle.size());
    editor->setSelection(found, length);
    editor->ensureCursorVisible();
    lastMatch_ = {found, editor->SelLength()};
    UpdateCaretInfo();
}

void EditorCommands::RichEdit1KeyUp() {
    UpdateCaretInfo();
}

void EditorCommands::RichEdit1MouseDown() {
    UpdateCaretInfo();
}
