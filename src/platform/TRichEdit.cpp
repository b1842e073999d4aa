#include "platform/TRichEdit.h"

#include "core/Cp1252.h"
#include "core/AtomicFile.h"
#include "core/ByteScan.h"
#include "core/FileError.h"
#include "platform/FileNames.h"
#include "platform/HtmlHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// Files larger than this are refused: positions are int, and the widget needs
// several times the file size in memory.
constexpr std::size_t kMaxFileBytes = std::size_t(512) * 1024 * 1024;

// Blocks longer than this are never measured character by character: their
// lines are always counted (a line that long does not fit into any width).
constexpr int kMaxMeasuredBlock = 2000;

// Idle-time line checking leaves blocks longer than this to an explicit
// request, so that an idle step never stalls the program on one huge line.
constexpr int kMaxIdleBlock = 20000;
constexpr int kIdleSliceMs = 8;

std::string nativePath(const QString& path) {
    return FileNameBytes(path).toStdString();
}

// The text with each block separator replaced by CR LF.
QString withCrLf(const QString& raw) {
    QString out;
    out.reserve(raw.size() + raw.count(QChar(kParagraphSeparator)));
    for (QChar c : raw) {
        if (c.unicode() == kParagraphSeparator) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// Characters the widget may render in a way that per-character advances do
// not predict (controls, combining marks, surrogates, scripts outside
// Windows-1252): blocks holding them are laid out instead of measured.
bool measurable(char16_t c) {
    if (c == u'\t') {
        return true;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return false;
    }
    return core::cp1252::fromUnicode(c) >= 0;
}

bool isEnterKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// Number of lines a text takes in a QTextLayout of the given font, options
// and line width: the same steps the widget's layout takes for a block.
int countWrappedLines(const QString& text, const QFont& font, const QTextOption& option,
                      qreal width) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    int lines = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Keeps the line counts that the document stores per block right for word
// wrap, without the widget laying out every block.
//
// After a load, a width or font change, the widget's layout holds a count of
// one line for every block it has not laid out yet. A block whose text is
// clearly narrower than the line width is one line indeed. For the others
// the lines are counted with a text layout of the same text, font, options
// and width as the widget's own, on several threads at once; the count is
// stored in the block, the layout itself is not kept.
//
// Blocks are checked from the start up to a frontier, so a query costs only
// the blocks not checked before; edits before the frontier are recorded as
// small dirty ranges and checked at the next query (the widget has laid out
// the edited block by then, or cleared it). The document's own per-block
// counts then give line numbers in O(log n).
class TRichEdit::LineIndex {
  public:
    explicit LineIndex(TRichEdit* edit) : edit_(edit) {
        idle_.setSingleShot(true);
        idle_.setInterval(0);
        QObject::connect(&idle_, &QTimer::timeout, edit, [this] { idleStep(); });
        dirty_.reserve(kMaxDirty + 1);
        // Helper threads for counting lines; they keep their fonts loaded
        // between batches and end after a minute without work.
        pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 0, 15));
        pool_.setExpiryTimeout(60000);
    }

    // Every block must be checked again.
    void invalidate() {
        frontier_ = 0;
        dirty_.clear();
        keyValid_ = false;
        scheduleIdle();
    }

    void scheduleIdle() {
        if (edit_->wordWrap() && edit_->isVisible() && !idle_.isActive()) {
            idle_.start();
        }
    }

    // Document text [pos, pos + removed) became `added` characters. Called
    // before the widget's layout has handled the change: the affected blocks
    // are only recorded here and checked at the next query.
    void contentsChange(int pos, int removed, int added) {
        if (!edit_->wordWrap()) {
            return;
        }
        const int delta = added - removed;
        auto mapPos = [&](int x) {
            if (x < pos) {
                return x;
            }
            return x >= pos + removed ? x + delta : pos;
        };
        for (auto& r : dirty_) {
            r.first = mapPos(r.first);
            r.second = mapPos(r.second);
        }
        if (pos < frontier_) {
            if (pos + removed < frontier_) {
                frontier_ += delta;
                dirty_.emplace_back(pos, pos + added);
            } else {
                frontier_ = edit_->document()->findBlock(pos).position();
            }
        }
        // Keep the list short: merge overlapping ranges, drop those the
        // frontier covers anyway.
        std::sort(dirty_.begin(), dirty_.end());
        std::size_t out = 0;
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            const auto r = dirty_[i];
            if (r.first >= frontier_) {
                continue;
            }
            if (out > 0 && r.first <= dirty_[out - 1].second + 1) {
                dirty_[out - 1].second = std::max(dirty_[out - 1].second, r.second);
            } else {
                dirty_[out++] = r;
            }
        }
        dirty_.resize(out);
        if (dirty_.size() > kMaxDirty) {
            frontier_ = edit_->document()->findBlock(dirty_.front().first).position();
            dirty_.clear();
        }
        if (frontier_ < edit_->document()->characterCount()) {
            scheduleIdle();
        }
    }

    // Makes the line counts of all blocks up to and including `upTo` right
    // (of all blocks when upTo is not valid).
    void ensureThrough(const QTextBlock& upTo) {
        checkKey();
        QTextDocument* doc = edit_->document();
        for (const auto& r : dirty_) {
            QTextBlock b = doc->findBlock(r.first);
            int p = b.position();
            while (b.isValid() && p <= r.second) {
                verify(b, true);
                p += b.length();
                b = b.next();
            }
        }
        dirty_.clear();
        const int limit = upTo.isValid() ? upTo.position() : std::numeric_limits<int>::max();
        advance(limit, false);
        flush();
    }

    // Whether every block before b and b itself have been checked.
    bool checkedThrough(const QTextBlock& b) const {
        return keyValid_ && dirty_.empty() && b.position() < frontier_;
    }

  private:
    static constexpr std::size_t kMaxDirty = 32;
    // Blocks gathered before their lines are counted on the threads.
    static constexpr std::size_t kBatchBlocks = 4096;
    static constexpr std::size_t kIdleBatchBlocks = 64;
    // Walks over more text than this read it from one copy of the text.
    static constexpr int kSnapshotChars = 1 << 20;

    // Checks blocks from the frontier while their start is <= limit. In idle
    // mode, stops after a time slice or at a huge block; returns whether the
    // frontier reached the end.
    bool advance(int limit, bool idle) {
        QTextDocument* doc = edit_->document();
        QTextBlock b = doc->findBlock(frontier_);
        if (!b.isValid()) {
            // Everything has been checked.
            frontier_ = doc->characterCount();
            return true;
        }
        QElapsedTimer clock;
        clock.start();
        int p = b.position();
        int n = 0;
        // A long walk reads the text from one copy of the whole text rather
        // than block by block.
        QString snapshot;
        if (!idle && std::min(limit, doc->characterCount()) - p > kSnapshotChars) {
            snapshot = doc->toRawText();
        }
        while (b.isValid() && p <= limit) {
            if (idle) {
                if (b.length() > kMaxIdleBlock && b.layout()->lineCount() == 0) {
                    break;
                }
                if (pending_.size() >= kIdleBatchBlocks ||
                    ((++n & 63) == 0 && clock.elapsed() >= kIdleSliceMs)) {
                    break;
                }
            }
            verify(
                b, false,
                snapshot.isNull() ? QStringView() : QStringView(snapshot).mid(p, b.length() - 1));
            p += b.length();
            b = b.next();
        }
        flush();
        frontier_ = b.isValid() ? p : doc->characterCount();
        return !b.isValid();
    }

    void idleStep() {
        if (!edit_->wordWrap() || !edit_->isVisible()) {
            return;
        }
        checkKey();
        QTextDocument* doc = edit_->document();
        if (frontier_ >= doc->characterCount()) {
            return;
        }
        const int before = frontier_;
        bool done = advance(std::numeric_limits<int>::max(), true);
        flush();
        if (!done && frontier_ != before) {
            idle_.start();
        }
    }

    // Drops all results when the width, the font or the text options differ
    // from those the counts were made for.
    void checkKey() {
        QTextDocument* doc = edit_->document();
        const double width = lineWidth();
        const QFont font = doc->defaultFont();
        const QTextOption option = doc->defaultTextOption();
        if (keyValid_ && width == width_ && font == font_ &&
            option.tabStopDistance() == option_.tabStopDistance() &&
            option.wrapMode() == option_.wrapMode() && option.flags() == option_.flags()) {
            return;
        }
        frontier_ = 0;
        dirty_.clear();
        advances_.assign(0x10000, -1.0f);
        keyValid_ = true;
        width_ = width;
        font_ = font;
        option_ = option;
        metrics_ = std::make_unique<QFontMetricsF>(font);
        // Shaped text can be a little wider than the sum of the advances of
        // its characters (rounding, overhang of the last glyph): keep clear
        // of the edge by more than that.
        const double slack = 4.0 + std::abs(std::min(0.0, metrics_->minLeftBearing())) +
                             std::abs(std::min(0.0, metrics_->minRightBearing())) + 0.01 * width;
        limit_ = width - slack;
    }

    // The width the widget's layout gives every line, read from the first
    // block (laid out if necessary).
    double lineWidth() {
        QTextBlock first = edit_->document()->firstBlock();
        layout()->ensureBlockLayout(first);
        QTextLayout* tl = first.layout();
        return tl->lineCount() > 0 ? tl->lineAt(0).width() : 0.0;
    }

    QPlainTextDocumentLayout* layout() const {
        return static_cast<QPlainTextDocumentLayout*>(edit_->document()->documentLayout());
    }

    float advanceOf(char16_t c) {
        float a = advances_[c];
        if (a < 0) {
            if (!measurable(c)) {
                a = std::numeric_limits<float>::infinity();
            } else if (c == u'\t') {
                a = static_cast<float>(option_.tabStopDistance());
            } else {
                a = static_cast<float>(metrics_->horizontalAdvance(QChar(c)));
            }
            advances_[c] = a;
        }
        return a;
    }

    // Whether a block's text is surely one line.
    bool fitsOneLine(QStringView text) {
        if (text.isEmpty()) {
            return true;
        }
        if (text.size() > kMaxMeasuredBlock) {
            return false;
        }
        double sum = 0;
        for (QChar c : text) {
            sum += advanceOf(c.unicode());
            if (sum > limit_) {
                return false;
            }
        }
        return true;
    }

    // Makes the block's line count right, or queues it for counting. A
    // block the widget has laid out already keeps its count; asking for the
    // layout is done only where the widget is likely to have one (edited
    // blocks, huge blocks), since it creates a layout object otherwise.
    // `text` is the block's text when the caller has it at hand.
    void verify(QTextBlock b, bool edited, QStringView text = {}) {
        QString own;
        const int len = b.length() - 1;
        if (text.isNull() && len > 0 && len <= kMaxMeasuredBlock) {
            own = b.text();
            text = own;
        }
        if (len <= 0 || (len <= kMaxMeasuredBlock && fitsOneLine(text))) {
            if (b.lineCount() != 1) {
                b.setLineCount(1);
                countsChanged_ = true;
            }
            return;
        }
        const bool huge = len > kMaxMeasuredBlock;
        if ((edited || huge) && b.layout()->lineCount() > 0) {
            return;
        }
        if (own.isNull()) {
            // Either a view into the caller's copy, which outlives the batch,
            // or the block's own text.
            if (text.isNull()) {
                own = b.text();
            } else {
                pending_.push_back({b, QString(), text, 0});
                flushIfFull();
                return;
            }
        }
        pending_.push_back({b, std::move(own), QStringView(), 0});
        flushIfFull();
    }

    void flushIfFull() {
        if (pending_.size() >= kBatchBlocks) {
            flush();
        }
    }

    // Counts the lines of the queued blocks, spread over the processor's
    // cores, and stores the counts.
    void flush() {
        if (!pending_.empty()) {
            // This thread takes part; the helpers stop when the queue is
            // empty, and the counts are stored only after all have finished.
            const std::size_t count = pending_.size();
            const int helpers = static_cast<int>(
                std::min<std::size_t>(static_cast<std::size_t>(pool_.maxThreadCount()), count - 1));
            std::atomic<std::size_t> next{0};
            QSemaphore finished;
            auto work = [&, font = font_, option = option_, width = width_] {
                for (std::size_t i = next++; i < count; i = next++) {
                    Pending& p = pending_[i];
                    p.lines = countWrappedLines(p.text.isNull() ? p.view.toString() : p.text, font,
                                                option, width);
                }
            };
            for (int i = 0; i < helpers; ++i) {
                pool_.start([&] {
                    work();
                    finished.release();
                });
            }
            work();
            finished.acquire(helpers);
            for (auto& p : pending_) {
                if (p.block.lineCount() != p.lines) {
                    p.block.setLineCount(p.lines);
                    countsChanged_ = true;
                }
            }
            pending_.clear();
        }
        // The widget sizes its scroll bar from the document's line count.
        if (countsChanged_) {
            countsChanged_ = false;
            QAbstractTextDocumentLayout* l = layout();
            emit l->documentSizeChanged(l->documentSize());
        }
    }

    struct Pending {
        QTextBlock block;
        QString text;      // the block's text, or null when
        QStringView view;  // this is a view into a copy of the whole text
        int lines;
    };

    TRichEdit* edit_;
    int frontier_ = 0;  // document position: blocks that start before it are right
    std::vector<std::pair<int, int>> dirty_;  // changed document ranges before the frontier
    std::vector<Pending> pending_;
    bool keyValid_ = false;
    double width_ = 0;
    QFont font_;
    QTextOption option_;
    double limit_ = 0;
    std::unique_ptr<QFontMetricsF> metrics_;
    std::vector<float> advances_;
    bool countsChanged_ = false;
    QTimer idle_;
    QThreadPool pool_;
};

TRichEdit::TRichEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      lines_(std::make_unique<LineIndex>(this)),
      highlighter_(std::make_unique<HtmlHighlighter>(this)) {
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::textChanged, this, &TRichEdit::changed);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int pos, int removed, int added) {
                lastBlock_.number = -1;
                // Once the text changes, whatever the way, the loaded
                // bytes are no longer its bytes.
                if (haveLoadedBytes_ && !settingText_) {
                    haveLoadedBytes_ = false;
                    loadedBytes_ = std::string();
                }
                if (rawTextValid_) {
                    rawTextValid_ = false;
                    rawText_ = QString();
                }
                lines_->contentsChange(pos, removed, added);
                highlighter_->contentsChange(pos);
            });
    // The layout throws all block layouts away when the width changes; it
    // then announces an update of everything with this exact rectangle.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            [this](const QRectF& r) {
                if (r == QRectF(0., 0., 1000000000., 1000000000.)) {
                    lines_->invalidate();
                }
            });
    setWordWrap(true);
}

TRichEdit::~TRichEdit() {
    // The base class may still touch the document while it is destroyed:
    // nothing of this class may run then.
    disconnect(document(), nullptr, this, nullptr);
    disconnect(document()->documentLayout(), nullptr, this, nullptr);
    disconnect(this, &QPlainTextEdit::textChanged, this, &TRichEdit::changed);
}

// --- Text positions -------------------------------------------------------

int TRichEdit::blockTextStart(int n) const {
    return document()->findBlockByNumber(n).position() + n;
}

int TRichEdit::blockOfTextPos(int textPos) const {
    int lo = 0;
    int hi = document()->blockCount() - 1;
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (blockTextStart(mid) <= textPos) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

int TRichEdit::textLength() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

void TRichEdit::remember(const QTextBlock& b, int number) const {
    lastBlock_ = {number, b.position(), b.length(), !b.next().isValid()};
}

int TRichEdit::toTextPos(int docPos) const {
    const QTextDocument* doc = document();
    docPos = std::clamp(docPos, 0, doc->characterCount() - 1);
    const BlockSpan& c = lastBlock_;
    if (c.number >= 0 && docPos >= c.position && docPos < c.position + c.length) {
        return docPos + c.number;
    }
    const QTextBlock b = doc->findBlock(docPos);
    const int n = b.blockNumber();
    remember(b, n);
    return docPos + n;
}

int TRichEdit::toDocPos(int textPos) const {
    textPos = std::clamp(textPos, 0, textLength());
    // Usually the block of the last conversion (the caret's block).
    const BlockSpan& c = lastBlock_;
    int offset = textPos - (c.position + c.number);
    if (c.number >= 0 && offset >= 0 && offset <= c.length - (c.last ? 1 : 0)) {
        return c.position + std::min(offset, c.length - 1);
    }
    const int n = blockOfTextPos(textPos);
    const QTextBlock b = document()->findBlockByNumber(n);
    remember(b, n);
    // An offset past the block's text lies between CR and LF: end of line.
    offset = std::min(textPos - (b.position() + n), b.length() - 1);
    return b.position() + offset;
}

QString TRichEdit::Text() const {
    return withCrLf(document()->toRawText());
}

// --- Selection -------------------------------------------------------------

int TRichEdit::SelStart() const {
    return toTextPos(textCursor().selectionStart());
}

int TRichEdit::SelLength() const {
    const QTextCursor c = textCursor();
    return toTextPos(c.selectionEnd()) - toTextPos(c.selectionStart());
}

void TRichEdit::setSelection(int start, int length) {
    QTextCursor c = textCursor();
    c.setPosition(toDocPos(start));
    c.setPosition(toDocPos(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TRichEdit::setSelStart(int pos) {
    setSelection(pos, 0);
}

void TRichEdit::setSelLength(int len) {
    setSelection(SelStart(), len);
}

void TRichEdit::SelectAll() {
    selectAll();
}

QString TRichEdit::SelText() const {
    return withCrLf(textCursor().selectedText());
}

void TRichEdit::insertAtCaret(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            t += QLatin1Char('\n');
        } else if (c == kLineSeparator || c == kParagraphSeparator) {
            t += QLatin1Char('\n');
        } else {
            t += QChar(c);
        }
    }
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertText(t);
    c.endEditBlock();
    setTextCursor(c);
}

// --- Load and save ---------------------------------------------------------

namespace {

// The style of the first line break in bytes; CR LF when there is none.
TRichEdit::LineBreak firstLineBreak(std::string_view bytes) {
    const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t lfAt =
        lf == nullptr ? bytes.size()
                      : static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
    const void* cr = std::memchr(bytes.data(), '\r', lfAt);
    if (cr == nullptr) {
        return lf == nullptr ? TRichEdit::LineBreak::CrLf : TRichEdit::LineBreak::Lf;
    }
    const std::size_t crAt = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
    return crAt + 1 == lfAt ? TRichEdit::LineBreak::CrLf : TRichEdit::LineBreak::Cr;
}

std::string_view lineBreakBytes(TRichEdit::LineBreak style) {
    switch (style) {
        case TRichEdit::LineBreak::Lf:
            return "\n";
        case TRichEdit::LineBreak::Cr:
            return "\r";
        case TRichEdit::LineBreak::CrLf:
            break;
    }
    return "\r\n";
}

// Whether the head of a page declares UTF-8: "charset" followed by "=",
// blanks or quotes and "utf-8" (or "utf8"), in any case, within the first
// 4 KB (where the head's meta element stands).
bool declaresUtf8(std::string_view bytes) {
    std::string head(bytes.substr(0, 4096));
    std::transform(head.begin(), head.end(), head.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const std::string_view h = head;
    for (std::size_t at = h.find("charset"); at != std::string_view::npos;
         at = h.find("charset", at + 1)) {
        std::size_t i = at + 7;
        while (i < h.size() && (h[i] == ' ' || h[i] == '=' || h[i] == '"' || h[i] == '\'')) {
            ++i;
        }
        const std::string_view rest = h.substr(i);
        if (rest.substr(0, 5) == "utf-8" || rest.substr(0, 4) == "utf8") {
            return true;
        }
    }
    return false;
}

QString decodeCp1252(std::string_view bytes) {
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[static_cast<std::size_t>(b)] = core::cp1252::toUnicode(static_cast<unsigned char>(b));
        }
        return t;
    }();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = table[static_cast<unsigned char>(bytes[i])];
    }
    return text;
}

}  // namespace

void TRichEdit::setDocumentText(const QString& text) {
    settingText_ = true;
    setPlainText(text);
    settingText_ = false;
}

void TRichEdit::setFormat(const Format& format) {
    if (format == format_) {
        return;
    }
    format_ = format;
    emit formatChanged();
}

void TRichEdit::setEncoding(Encoding encoding, bool byteOrderMark) {
    Format f = format_;
    f.encoding = encoding;
    f.byteOrderMark = encoding == Encoding::Utf8 && byteOrderMark;
    setFormat(f);
}

QString TRichEdit::encodingName(Encoding encoding) {
    const std::string_view name = core::encodingName(encoding);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void TRichEdit::loadFromBytes(std::string_view bytes) {
    haveLoadedBytes_ = false;
    loadedBytes_ = std::string();
    setDocumentText(decodeCp1252(bytes));
    setFormat(Format{});
}

void TRichEdit::loadFileBytes(std::string bytes, std::optional<Encoding> encoding) {
    Format f;
    f.lineBreak = firstLineBreak(bytes);
    // Detected UTF-8 without a byte-order mark is valid throughout.
    bool valid = false;
    if (encoding) {
        f.encoding = *encoding;
    } else {
        const core::DetectedEncoding detected = core::detectEncoding(bytes);
        f.encoding = detected.encoding;
        valid = detected.encoding == Encoding::Utf8 && !detected.bom;
        // A page of ASCII alone reads the same in both encodings; when it
        // declares UTF-8, what is typed into it is written in UTF-8 too.
        if (f.encoding == Encoding::Windows1252 && declaresUtf8(bytes) &&
            core::bytescan::findHigh(bytes.data(), bytes.data() + bytes.size()) ==
                bytes.data() + bytes.size()) {
            f.encoding = Encoding::Utf8;
            valid = true;
        }
    }
    std::string_view body = bytes;
    QString text;
    if (f.encoding == Encoding::Utf8) {
        if (body.substr(0, core::kUtf8Bom.size()) == core::kUtf8Bom) {
            f.byteOrderMark = true;
            body.remove_prefix(core::kUtf8Bom.size());
        }
        // In UTF-8 that is not valid throughout (a byte-order mark before
        // Windows-1252 text, UTF-8 chosen by hand) a byte outside a valid
        // sequence stands for its Windows-1252 character, so nothing is lost.
        if (valid || core::utf8::isValid(body)) {
            text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
        } else {
            const std::u16string u = core::utf8::decode(body);
            text = QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
        }
    } else {
        text = decodeCp1252(body);
    }
    setDocumentText(text);
    text = QString();
    loadedBytes_ = std::move(bytes);
    loadedFormat_ = f;
    haveLoadedBytes_ = true;
    setFormat(f);
}

void TRichEdit::loadFromFile(const QString& path, std::optional<Encoding> encoding) {
    const std::string name = nativePath(path);
    // Without waiting: a pipe with no writer must not block the program
    // before it is refused below.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw core::FileError::fromErrno(errno, name);
    }
    std::string bytes;
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            throw core::FileError::fromErrno(errno, name);
        }
        if (S_ISDIR(st.st_mode)) {
            throw core::FileError::fromErrno(EISDIR, name);
        }
        // Only regular files: a device or a pipe may never end.
        if (!S_ISREG(st.st_mode)) {
            throw core::FileError::notRegular(name);
        }
        if (st.st_size > 0) {
            bytes.reserve(
                std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMaxFileBytes + 1));
        }
        char buf[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw core::FileError::fromErrno(errno, name);
            }
            if (got == 0) {
                break;
            }
            bytes.append(buf, static_cast<std::size_t>(got));
            if (bytes.size() > kMaxFileBytes) {
                throw core::FileError::fromErrno(EFBIG, name);
            }
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    loadFileBytes(std::move(bytes), encoding);
}

std::string TRichEdit::textBytes() const {
    if (haveLoadedBytes_ && loadedFormat_ == format_ && !document()->isModified()) {
        return loadedBytes_;
    }
    const QString raw = document()->toRawText();
    const auto* data = reinterpret_cast<const char16_t*>(raw.constData());
    const std::u16string_view all(data, static_cast<std::size_t>(raw.size()));
    const std::string_view lineBreak = lineBreakBytes(format_.lineBreak);
    const bool utf8 = format_.encoding == Encoding::Utf8;
    std::string out;
    out.reserve(all.size() + static_cast<std::size_t>(document()->blockCount()));
    if (utf8 && format_.byteOrderMark) {
        out += core::kUtf8Bom;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t sep = all.find(kParagraphSeparator, start);
        const std::u16string_view line = all.substr(start, sep - start);
        if (utf8) {
            const QByteArray b =
                QStringView(line.data(), static_cast<qsizetype>(line.size())).toUtf8();
            out.append(b.constData(), static_cast<std::size_t>(b.size()));
        } else {
            out += core::cp1252::encode(line);
        }
        if (sep == std::u16string_view::npos) {
            break;
        }
        out += lineBreak;
        start = sep + 1;
    }
    return out;
}

void TRichEdit::saveToFile(const QString& path) const {
    // The one writer of every file: a temporary file beside the target that
    // replaces it only when complete, with the same error texts as the tools.
    const std::string bytes = textBytes();
    core::AtomicFile file(nativePath(path));
    file.write(bytes);
    file.commit();
}

// --- Displayed lines -------------------------------------------------------

int TRichEdit::lineCount() const {
    const QTextDocument* doc = document();
    const bool lastEmpty = doc->lastBlock().length() <= 1;
    if (!wordWrap()) {
        return doc->blockCount() - (lastEmpty ? 1 : 0);
    }
    lines_->ensureThrough(QTextBlock());
    return doc->lineCount() - (lastEmpty ? 1 : 0);
}

const QTextLayout* TRichEdit::blockLayout(const QTextBlock& block) const {
    static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(block);
    return block.layout();
}

int TRichEdit::lineFromPos(int textPos) const {
    // An empty text is one line; the line index need not be set up for it
    // (the caret display asks while the window is being shown).
    if (document()->isEmpty()) {
        return 0;
    }
    const int docPos = toDocPos(textPos);
    const QTextBlock b = document()->findBlock(docPos);
    if (!wordWrap()) {
        return b.blockNumber();
    }
    lines_->ensureThrough(b);
    if (b.lineCount() <= 1) {
        return b.firstLineNumber();
    }
    const QTextLayout* tl = blockLayout(b);
    const int lines = tl->lineCount();
    // The last line that starts at or before the position.
    const int offset = docPos - b.position();
    int lo = 0;
    int hi = lines - 1;
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (tl->lineAt(mid).textStart() <= offset) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return b.firstLineNumber() + lo;
}

int TRichEdit::lineStart(int line) const {
    if (line < 0) {
        return -1;
    }
    const QTextDocument* doc = document();
    if (doc->isEmpty()) {
        return line == 0 ? 0 : -1;
    }
    if (!wordWrap()) {
        if (line >= doc->blockCount()) {
            return -1;
        }
        return blockTextStart(line);
    }
    // Check blocks up to the one that seems to hold the line until it is
    // among the checked ones; every round moves the frontier on.
    QTextBlock b = doc->findBlockByLineNumber(line);
    while (!b.isValid() || !lines_->checkedThrough(b)) {
        const bool all = !b.isValid();
        lines_->ensureThrough(b);
        b = doc->findBlockByLineNumber(line);
        if (all) {
            if (!b.isValid()) {
                return -1;
            }
            break;
        }
    }
    const int inBlock = line - b.firstLineNumber();
    int offset = 0;
    if (inBlock > 0) {
        const QTextLayout* tl = blockLayout(b);
        if (inBlock >= tl->lineCount()) {
            return -1;
        }
        offset = tl->lineAt(inBlock).textStart();
    }
    return b.position() + offset + b.blockNumber();
}

// --- Appearance ------------------------------------------------------------

void TRichEdit::setWordWrap(bool on) {
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lines_->invalidate();
}

void TRichEdit::setEditorFont(const QFont& font) {
    setFont(font);
    lines_->invalidate();
}

void TRichEdit::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

bool TRichEdit::CanUndo() const {
    return document()->isUndoAvailable();
}

void TRichEdit::Undo() {
    undo();
}

void TRichEdit::Clear() {
    haveLoadedBytes_ = false;
    loadedBytes_ = std::string();
    clear();
    setFormat(Format{});
}

// --- Find ------------------------------------------------------------------

namespace {

// The first index from `from` on where needle stands in hay, compared as
// QString's case-insensitive search compares (every UTF-16 unit case-folded),
// or -1. Most of the text is ASCII: the scan looks at eight places at a time
// for one where the first three units can start a match (each one of the
// ASCII spellings of the needle's unit, or any unit beyond ASCII, which is
// then checked one by one), so that a search through a big page costs
// little more than reading it.
char16_t folded(char16_t c) {
    return QChar(c).toCaseFolded().unicode();
}

qsizetype caseBlindIndexOf(QStringView hay, QStringView needle, qsizetype from) {
    const qsizetype n = needle.size();
    if (n == 0 || from < 0 || hay.size() - from < n) {
        return -1;
    }
    // The ASCII spellings of a folded unit (at most two; 0xFFFF: none).
    struct Spellings {
        char16_t folded;
        char16_t ascii[2] = {0xFFFF, 0xFFFF};
    };
    auto spellings = [](char16_t unit) {
        Spellings sp{folded(unit)};
        int count = 0;
        for (char16_t c = 0; c < 0x80 && count < 2; ++c) {
            if (folded(c) == sp.folded) {
                sp.ascii[count++] = c;
            }
        }
        return sp;
    };
    const Spellings first = spellings(needle.at(0).unicode());
    const Spellings second = spellings(needle.at(n > 1 ? 1 : 0).unicode());
    const Spellings third = spellings(needle.at(n > 2 ? 2 : 0).unicode());
    const char16_t* data = hay.utf16();
    const qsizetype last = hay.size() - n;  // the last index a match can start at
    const Spellings end = spellings(needle.at(n - 1).unicode());
    auto matchesAt = [&](qsizetype i) {
        // The last unit first: a cheap look that rules out most places.
        const char16_t c = data[i + n - 1];
        if (c < 0x80 && c != end.ascii[0] && c != end.ascii[1]) {
            return false;
        }
        return hay.mid(i, n).compare(needle, Qt::CaseInsensitive) == 0;
    };
    qsizetype i = from;
#if defined(__SSE2__)
    // Every unit of the eight that can be one spelling of sp.
    auto can = [](__m128i v, const Spellings& sp) {
        const __m128i beyond = _mm_andnot_si128(
            _mm_cmpeq_epi16(_mm_srli_epi16(v, 7), _mm_setzero_si128()), _mm_set1_epi16(-1));
        return _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(sp.ascii[0]))),
                         _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(sp.ascii[1])))),
            beyond);
    };
    // With fewer units the second and third looks are the first again.
    const qsizetype shift2 = n > 1 ? 1 : 0;
    const qsizetype shift3 = n > 2 ? 2 : 0;
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + shift2));
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + shift3));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_and_si128(can(v, first), can(w, second)), can(x, third))));
        while (mask != 0) {
            const qsizetype at = i + __builtin_ctz(mask) / 2;
            if (matchesAt(at)) {
                return at;
            }
            mask &= mask - 1;
            mask &= mask - 1;  // both bytes of the unit
        }
    }
#endif
    for (; i <= last; ++i) {
        if (folded(data[i]) == first.folded && matchesAt(i)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// Near the start the range's text is assembled block by block (a match a
// few lines on is found at once); beyond that the search runs over the
// document's raw text, copied once and kept until the text changes.
int TRichEdit::findInRange(const QString& needle, int fromPos, int toPos) const {
    const int length = textLength();
    fromPos = std::clamp(fromPos, 0, length);
    toPos = std::clamp(toPos, 0, length);
    if (needle.isEmpty() || toPos - fromPos < needle.size()) {
        return -1;
    }
    constexpr int kNear = 1 << 16;
    const int nearTo = toPos - fromPos > kNear ? fromPos + kNear : toPos;
    const int hit = findBlockwise(needle, fromPos, nearTo);
    // In the raw text a line break is one block separator: a find text with
    // line-break characters is looked for block by block all the way.
    if (hit >= 0 || nearTo == toPos) {
        return hit;
    }
    if (needle.contains(QLatin1Char('\r')) || needle.contains(QLatin1Char('\n'))) {
        return findBlockwise(needle, nearTo - int(needle.size()) + 1, toPos);
    }
    // Matches that start before nearTo but end after it were not found yet.
    return findInRawText(needle, std::max(fromPos, nearTo - int(needle.size()) + 1), toPos);
}

void TRichEdit::prepareSearch() const {
    if (!rawTextValid_) {
        rawText_ = document()->toRawText();
        rawTextValid_ = true;
    }
}

int TRichEdit::findInRawText(const QString& needle, int fromPos, int toPos) const {
    prepareSearch();
    const qsizetype at = caseBlindIndexOf(rawText_, needle, toDocPos(fromPos));
    if (at < 0) {
        return -1;
    }
    const int start = toTextPos(int(at));
    return start + needle.size() <= toPos ? start : -1;
}

int TRichEdit::findBlockwise(const QString& needle, int fromPos, int toPos) const {
    if (toPos - fromPos < needle.size()) {
        return -1;
    }
    // The range's text is assembled block by block and searched in chunks,
    // so a match near the start is found without copying the whole range.
    constexpr qsizetype kChunk = 1 << 16;
    const qsizetype keep = needle.size() - 1;
    const int first = blockOfTextPos(fromPos);
    QTextBlock b = document()->findBlockByNumber(first);
    int blockStart = b.position() + first;  // text position of the block
    QString buf;
    int bufStart = fromPos;  // text position of buf[0]
    qsizetype searchFrom = 0;
    while (b.isValid() && blockStart < toPos) {
        QString piece = b.text();
        const bool last = !b.next().isValid();
        if (!last) {
            piece += QLatin1String("\r\n");
        }
        const int skip = std::max(0, bufStart + int(buf.size()) - blockStart);
        const int take = std::min<int>(int(piece.size()) - skip, toPos - (blockStart + skip));
        if (take > 0) {
            buf += QStringView(piece).mid(skip, take);
        }
        blockStart += int(piece.size());
        b = b.next();
        const bool done = !b.isValid() || blockStart >= toPos;
        if (buf.size() - searchFrom >= kChunk || done) {
            const qsizetype hit = caseBlindIndexOf(buf, needle, searchFrom);
            if (hit >= 0) {
                return bufStart + int(hit);
            }
            if (buf.size() > keep) {
                bufStart += int(buf.size() - keep);
                buf = buf.right(keep);
            }
            searchFrom = 0;
        }
    }
    return -1;
}

// --- Events ----------------------------------------------------------------

void TRichEdit::typeChar(QKeyEvent* original, QChar ch) {
    if (ch == QLatin1Char('\r')) {
        // A plain Enter: Shift+Enter would insert a soft line break, which a
        // text of lines cannot hold.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        original != nullptr && original->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&enter);
    } else if (ch == QLatin1Char('\t')) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QPlainTextEdit::keyPressEvent(&tab);
    } else {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch),
                      original != nullptr && original->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&key);
    }
}

void TRichEdit::keyPressEvent(QKeyEvent* event) {
    // What the key types: Enter as '\r', otherwise the event's text when it
    // consists of printable characters or a tab.
    QString typed;
    const bool enter = isEnterKey(event);
    if (enter) {
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            typed = QStringLiteral("\r");
        }
    } else if (event->modifiers() != Qt::ControlModifier &&
               event->modifiers() != (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Ctrl and Ctrl+Shift make shortcuts, not characters (AltGr, which
        // comes as Ctrl+Alt on some systems, does type).
        typed = event->text();
        for (QChar c : typed) {
            if (c != QLatin1Char('\t') && (c.unicode() < 0x20 || c.unicode() == 0x7F)) {
                typed.clear();
                break;
            }
        }
    }
    if (typed.isEmpty() || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool shiftedEnter = enter && (event->modifiers() & Qt::ShiftModifier);
    if (typed.size() == 1) {
        QChar ch = typed.at(0);
        if (onKeyPress) {
            onKeyPress(ch);
        }
        if (ch == typed.at(0) && !shiftedEnter) {
            QPlainTextEdit::keyPressEvent(event);
        } else if (!ch.isNull()) {
            typeChar(event, ch);
        }
        event->accept();
        return;
    }
    for (QChar c : typed) {
        QChar ch = c;
        if (onKeyPress) {
            onKeyPress(ch);
        }
        if (!ch.isNull()) {
            typeChar(event, ch);
        }
    }
    event->accept();
}

void TRichEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    bool plain = onKeyPress && !isReadOnly() && !commit.isEmpty() &&
                 event->preeditString().isEmpty() && event->replacementLength() == 0;
    for (QChar c : commit) {
        plain = plain && c.unicode() >= 0x20 && c.unicode() != 0x7F;
    }
    if (!plain) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters are typed characters too.
    for (QChar c : commit) {
        QChar ch = c;
        onKeyPress(ch);
        if (ch.isNull()) {
            continue;
        }
        if (ch == QLatin1Char('\r')) {
            typeChar(nullptr, ch);
        } else {
            QInputMethodEvent one;
            one.setCommitString(QString(ch));
            QPlainTextEdit::inputMethodEvent(&one);
        }
    }
    event->accept();
}

void TRichEdit::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    emit keyReleased(event);
}

void TRichEdit::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    emit mousePressed(event);
}

void TRichEdit::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        insertAtCaret(source->text());
    } else {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

void TRichEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeLineNumbers();
    lines_->scheduleIdle();
}

void TRichEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        lines_->invalidate();
        placeLineNumbers();
    }
}

void TRichEdit::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    highlighter_->paint(event->rect());
}
