#pragma once
// The editor control of the program: a plain-text editor over QPlainTextEdit
// with the text model of a Windows rich-edit control.
//
// Positions ("text positions") count a line break as two characters, CR and
// LF, in selection starts, selection lengths and caret moves. Inside the
// widget a line break is one character (a block separator), so
//     text position = document position + number of the block.
// A text position that falls between the CR and the LF of a line break stands
// for the end of that line (the caret before the CR).
//
// Lines ("displayed lines") are the lines as shown: with word wrap on, a
// long line that the widget wraps counts as several lines. The widget lays
// out blocks lazily, so the line counts of blocks that were never shown are
// checked here on demand (see lineCount()); a block that clearly fits into
// the width is one line without being laid out.

#include <QPlainTextEdit>
#include <QString>

#include "core/Encoding.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QKeyEvent;
class QMouseEvent;
class QInputMethodEvent;
class QMimeData;
class QTextBlock;
class QTextLayout;
class HtmlHighlighter;
class LineNumberArea;

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TRichEdit(QWidget* parent = nullptr);
    ~TRichEdit() override;

    // --- Text positions -------------------------------------------------
    // Text position of a document position (clamped to the text).
    int toTextPos(int docPos) const;
    // Document position of a text position (clamped to the text); a position
    // between CR and LF maps to the end of its line.
    int toDocPos(int textPos) const;
    // Length of the whole text in text positions (line breaks count two).
    int textLength() const;
    // The whole text with "\r\n" line breaks.
    QString Text() const;

    // --- Selection ------------------------------------------------------
    // Start of the selection (the caret when nothing is selected).
    int SelStart() const;
    // Puts the caret at pos with an empty selection.
    void setSelStart(int pos);
    int SelLength() const;
    // Selects len characters from SelStart() on (the caret at the end).
    void setSelLength(int len);
    void setSelection(int start, int length);
    void SelectAll();
    // The selected text with "\r\n" line breaks.
    QString SelText() const;

    // Replaces the selection by text, the caret after it. Every CR LF, CR,
    // LF (and Unicode line or paragraph separator) becomes one line break.
    // One undo step and one change signal.
    void insertAtCaret(const QString& text);

    // --- Load and save --------------------------------------------------
    // How the text is written: its character encoding and its line breaks.
    using Encoding = core::TextEncoding;
    enum class LineBreak { CrLf, Lf, Cr };
    struct Format {
        Encoding encoding = Encoding::Windows1252;
        bool byteOrderMark = false;  // UTF-8 only: the file starts with EF BB BF
        LineBreak lineBreak = LineBreak::CrLf;
        bool operator==(const Format&) const = default;
    };
    // The format of the text: that of the file it was loaded from; for a
    // new or cleared text Windows-1252 with CR LF.
    Format format() const { return format_; }
    Encoding encoding() const { return format_.encoding; }
    // Changes the encoding the text is written in (the text stays as it is);
    // the byte-order mark is written only for UTF-8. Emits formatChanged()
    // when anything changes.
    void setEncoding(Encoding encoding, bool byteOrderMark = false);
    // "UTF-8" or "Windows-1252".
    static QString encodingName(Encoding encoding);

    // Replaces the text by Windows-1252 bytes; CR LF, CR and LF each end a
    // line, every other byte is kept. Emits changed() once and clears the
    // undo history. The format becomes Windows-1252 with CR LF.
    void loadFromBytes(std::string_view cp1252);
    // Replaces the text by the bytes of a file: decoded in the encoding
    // given, or else in the encoding the bytes are detected to have (a UTF-8
    // byte-order mark is taken off and remembered); the line breaks are
    // written back as the file's first line break was (CR LF when it has
    // none). As long as the text is not edited and the format not changed,
    // textBytes() gives these bytes back unchanged.
    void loadFileBytes(std::string bytes, std::optional<Encoding> encoding = std::nullopt);
    // Loads a file as loadFileBytes() does; throws core::FileError (system
    // message and path) when it cannot be read, is missing or is a folder.
    // The text is unchanged then.
    void loadFromFile(const QString& path, std::optional<Encoding> encoding = std::nullopt);
    // The whole text as bytes in the text's format. In Windows-1252
    // characters that it cannot hold become numeric character references
    // ("&#8364;"). An unedited loaded file gives its own bytes.
    std::string textBytes() const;
    // Writes textBytes() to path through a temporary file that replaces the
    // old file only when complete; throws core::FileError, leaving the old
    // file as it was.
    void saveToFile(const QString& path) const;

    // --- Displayed lines ------------------------------------------------
    // Number of displayed lines; an empty last line does not count.
    int lineCount() const;
    // Index (from 0) of the displayed line that holds a text position.
    int lineFromPos(int textPos) const;
    // Text position of the first character of a displayed line, or -1 when
    // there is no such line.
    int lineStart(int line) const;

    // --- Appearance -----------------------------------------------------
    // On: wrap at word boundaries (or anywhere when a word is too long),
    // vertical scroll bar only. Off: no wrap, both scroll bars.
    void setWordWrap(bool on);
    bool wordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    // The whole text in this font.
    void setEditorFont(const QFont& font);
    void setTextColor(const QColor& color);

    // HTML colours (on by default) and the line-number margin (off by
    // default); see HtmlHighlighter.h and LineNumberArea.h.
    void setHighlighting(bool on);
    bool highlighting() const;
    void setLineNumbers(bool on);
    bool lineNumbers() const;
    HtmlHighlighter* htmlHighlighter() const { return highlighter_.get(); }
    LineNumberArea* lineNumberArea() const { return lineNumberArea_; }

    bool CanUndo() const;
    void Undo();
    // Empties the text; the format becomes that of a new document.
    void Clear();

    // Text position of the first match of needle (not case-sensitive) that
    // lies completely inside [fromPos, toPos), or -1. Line breaks inside the
    // range are the two characters "\r\n". A search far into a big text
    // keeps a copy of the text until the next change.
    int findInRange(const QString& needle, int fromPos, int toPos) const;
    // Makes that copy now, ahead of a search (when the find dialog opens).
    void prepareSearch() const;

    // Called for every character typed on the keyboard (Enter as '\r', Tab as
    // '\t') before the editor inserts it. The hook may insert text itself and
    // may change the character; the editor then handles the key as it is
    // afterwards ('\r' breaks the line, a null character drops the key).
    // Text that is pasted, inserted or loaded never passes through it.
    std::function<void(QChar& ch)> onKeyPress;

  signals:
    // Every change of the text, whatever its source.
    void changed();
    // The format (encoding, byte-order mark, line breaks) changed.
    void formatChanged();
    void keyReleased(QKeyEvent* event);
    // After the editor has moved the caret to the click.
    void mousePressed(QMouseEvent* event);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    friend class HtmlHighlighter;
    friend class LineNumberArea;
    // Sizes the line-number margin and the viewport beside it.
    void placeLineNumbers();

    class LineIndex;

    int findBlockwise(const QString& needle, int fromPos, int toPos) const;
    int findInRawText(const QString& needle, int fromPos, int toPos) const;

    // Start of block number n in text positions.
    int blockTextStart(int n) const;
    // Number of the block that holds a text position.
    int blockOfTextPos(int textPos) const;
    void typeChar(QKeyEvent* original, QChar ch);
    // The widget's layout of a block, laid out if it was not.
    const QTextLayout* blockLayout(const QTextBlock& block) const;

    // The block of the last position conversion, forgotten at every change.
    struct BlockSpan {
        int number = -1;
        int position = 0;
        int length = 0;
        bool last = false;
    };
    void remember(const QTextBlock& b, int number) const;

    // Sets the text from decoded characters (line breaks as CR, LF or CR LF).
    void setDocumentText(const QString& text);
    void setFormat(const Format& format);

    mutable BlockSpan lastBlock_;
    Format format_;
    // The bytes of the loaded file, written back while the text is not
    // edited and the format is the one they were read in.
    std::string loadedBytes_;
    Format loadedFormat_;
    bool haveLoadedBytes_ = false;
    bool settingText_ = false;  // setDocumentText() is replacing the text
    // The document's raw text, kept from a search until the text changes.
    mutable QString rawText_;
    mutable bool rawTextValid_ = false;
    std::unique_ptr<LineIndex> lines_;
    std::unique_ptr<HtmlHighlighter> highlighter_;
    LineNumberArea* lineNumberArea_ = nullptr;
};
