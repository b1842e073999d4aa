/*
 * Lexes the shown blocks into coloured pieces and repaints just those glyphs over the finished
 * widget text. paint asks visiblePieces for the pieces, which come ordered by block, then line,
 * then start, and walks the blocks again in the same order to draw them. visiblePieces takes its
 * first lexer state from stateBefore and hands each later end state to storeEnd, so the frontier
 * grows without gaps. contentsChange has to run for an edit before the next paint, or states from
 * the old text would be reused. paint needs an active paint event of the viewport.
 */
#include "platform/HtmlHighlighter.h"

#include "platform/TRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {

std::u16string_view view(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size())};
}

// The glyphs of characters [from, to) of a displayed line, asked for once:
// each question costs a walk over the whole line, which on a long minified
// line is far more than the few pieces shown. When every character has one
// glyph, left to right (no ligatures, marks or surrogates), the glyphs of a
// piece are cut out of these; otherwise each piece asks the line itself.
class LineGlyphs {
  public:
    // Each early return leaves usable_ false, which sends runsOf to the line itself. Apart from
    // marks, the character test lets through what lies below U+0590 and in U+2000..U+21FF.
    LineGlyphs(const QTextLine& line, const QString& text, int from, int to) : from_(from) {
        for (int i = from; i < to; ++i) {
            const QChar c = text.at(i);
            const char16_t u = c.unicode();
            if (c.isSurrogate() || c.isMark() || (u >= 0x0590 && (u < 0x2000 || u >= 0x2200))) {
                return;
            }
        }
        runs_ = line.glyphRuns(from, to - from);
        qsizetype count = 0;
        qreal x = std::numeric_limits<qreal>::lowest();
        for (int r = 0; r < runs_.size(); ++r) {
            if (runs_[r].isRightToLeft()) {
                return;
            }
            const QList<QPointF> positions = runs_[r].positions();
            for (qsizetype g = 0; g < positions.size(); ++g) {
                // owner_ is indexed by character offset, so the glyphs must come in reading order;
                // an x that steps back would pair characters with the wrong glyphs.
                if (positions[g].x() < x) {
                    return;
                }
                x = positions[g].x();
                owner_.push_back({r, g});
            }
            count += positions.size();
        }
        // A ligature leaves fewer glyphs than characters, and then offsets into owner_ no longer
        // stand for characters.
        usable_ = count == to - from;
    }

    // start and end must lie within the constructor's [from, to). With from_ 10 and runs of 5 and
    // 7 glyphs, the piece [13, 17) gives i = 3 and stop = 7: glyphs 3 and 4 of run 0, then glyphs
    // 0 and 1 of run 1.
    QList<QGlyphRun> runsOf(const QTextLine& line, int start, int end) const {
        if (!usable_) {
            return line.glyphRuns(start, end - start);
        }
        QList<QGlyphRun> out;
        int i = start - from_;
        const int stop = end - from_;
        while (i < stop) {
            const int r = owner_[std::size_t(i)].run;
            const qsizetype first = owner_[std::size_t(i)].glyph;
            int j = i;
            while (j < stop && owner_[std::size_t(j)].run == r) {
                ++j;
            }
            QGlyphRun part = runs_[r];
            part.setGlyphIndexes(runs_[r].glyphIndexes().mid(first, j - i));
            part.setPositions(runs_[r].positions().mid(first, j - i));
            out.push_back(part);
            i = j;
        }
        return out;
    }

  private:
    struct Owner {
        int run;
        qsizetype glyph;
    };
    int from_;
    bool usable_ = false;
    QList<QGlyphRun> runs_;
    std::vector<Owner> owner_;
};

// Displayed lines up to this length are coloured whole.
constexpr int kWholeLine = 1000;

}  // namespace

HtmlHighlighter::HtmlHighlighter(TRichEdit* edit) : edit_(edit) {}

void HtmlHighlighter::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    // States were not kept while off.
    frontier_ = 0;
    edit_->viewport()->update();
}

// A block's end state depends only on text up to its end, so blocks before the edited one keep
// theirs. With frontier_ 40 and an edit in block 12 the frontier drops to 12, and block 12 itself
// is lexed again.
void HtmlHighlighter::contentsChange(int pos) {
    if (frontier_ > 0) {
        frontier_ = std::min(frontier_, edit_->document()->findBlock(pos).blockNumber());
        // findBlock gives an invalid block, numbered -1, for a position outside the document.
        frontier_ = std::max(frontier_, 0);
    }
}

QColor HtmlHighlighter::colorOf(core::html::Kind kind) {
    using core::html::Kind;
    switch (kind) {
        case Kind::Tag:
            return QColor(0x00, 0x00, 0xA0);
        case Kind::AttrName:
            return QColor(0xA0, 0x40, 0x00);
        case Kind::AttrValue:
            return QColor(0x00, 0x80, 0x00);
        case Kind::Entity:
            return QColor(0xC0, 0x00, 0x00);
        case Kind::Comment:
            return QColor(0x80, 0x80, 0x80);
        case Kind::Doctype:
            return QColor(0x80, 0x00, 0x80);
        case Kind::Script:
            return QColor(0x80, 0x50, 0x20);
        case Kind::Style:
            return QColor(0x00, 0x80, 0x80);
    }
    return {};
}

// With frontier_ 3 and block 7, lexing starts from the end state of block 2, runs through blocks 3
// to 6 and leaves frontier_ at 7. Only the states matter here, so lexLine gets nullptr for the
// spans. A jump far down a document pays for the blocks in between once, until an edit above them.
core::html::State HtmlHighlighter::stateBefore(const QTextBlock& block) {
    const int n = block.blockNumber();
    if (n <= 0) {
        return core::html::kStartState;
    }
    QTextDocument* doc = edit_->document();
    if (n - 1 < frontier_) {
        return doc->findBlockByNumber(n - 1).userState();
    }
    // Lex the blocks between the frontier and this one.
    core::html::State state = core::html::kStartState;
    QTextBlock b = doc->findBlockByNumber(frontier_);
    if (frontier_ > 0) {
        state = b.previous().userState();
    }
    while (b.isValid() && b.blockNumber() < n) {
        state = core::html::lexLine(view(b.text()), state, nullptr);
        b.setUserState(state);
        b = b.next();
    }
    frontier_ = n;
    return state;
}

// The copy is a handle to the same block, so setUserState reaches the document. The frontier moves
// only when the block lies right at it; moving it for a block further down would put unlexed
// blocks below the frontier.
void HtmlHighlighter::storeEnd(const QTextBlock& block, core::html::State state) {
    QTextBlock b = block;
    b.setUserState(state);
    if (block.blockNumber() == frontier_) {
        frontier_ = block.blockNumber() + 1;
    }
}

std::vector<HtmlHighlighter::Piece> HtmlHighlighter::visiblePieces(const QRect& rect) {
    std::vector<Piece> pieces;
    QTextBlock block = edit_->firstVisibleBlock();
    if (!enabled_ || !block.isValid()) {
        return pieces;
    }
    const QTextCursor cursor = edit_->textCursor();
    const int selStart = cursor.selectionStart();
    const int selEnd = cursor.selectionEnd();
    const QPointF offset = edit_->contentOffset();
    qreal top = edit_->blockBoundingGeometry(block).translated(offset).top();
    core::html::State state = stateBefore(block);
    // Whether the end state of a block looked at differs from the one it
    // had: the lines below the rectangle then show old colours.
    bool endChanged = false;
    // The comparison has to come before storeEnd, which overwrites the old state.
    auto storeAndCompare = [&](const QTextBlock& b) {
        endChanged = endChanged || b.userState() != state;
        storeEnd(b, state);
    };
    while (block.isValid() && top <= rect.bottom()) {
        const qreal height = edit_->blockBoundingRect(block).height();
        QTextLayout* layout = block.layout();
        const QString text = block.text();
        // Blocks that are hidden or above the rectangle yield no pieces but are still lexed, since
        // the state has to pass through them to the next block.
        if (!block.isVisible() || top + height < rect.top() || layout == nullptr ||
            layout->lineCount() == 0) {
            state = core::html::lexLine(view(text), state, nullptr);
            storeAndCompare(block);
            top += block.isVisible() ? height : 0;
            block = block.next();
            continue;
        }
        // The visible characters of each visible line.
        const QPointF origin = QPointF(offset.x(), top) + layout->position();
        struct Shown {
            int line;
            int from;
            int to;
        };
        std::vector<Shown> shown;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal y = origin.y() + line.y();
            if (y > rect.bottom()) {
                break;
            }
            if (y + line.height() < rect.top()) {
                continue;
            }
            int from = line.textStart();
            int to = line.textStart() + line.textLength();
            // A long line (no word wrap) is cut to what the width shows; the
            // first such question makes the layout work out character
            // boundaries of the whole block, which a short line does not need.
            if (line.textLength() > kWholeLine) {
                // One character of slack on either side keeps the characters that the rectangle's
                // edges cut through.
                from = std::max(
                    from,
                    line.xToCursor(rect.left() - origin.x(), QTextLine::CursorOnCharacter) - 1);
                to = std::min(to, line.xToCursor(rect.right() + 1 - origin.x(),
                                                 QTextLine::CursorOnCharacter) +
                                      1);
            }
            if (from < to) {
                shown.push_back({i, from, to});
            }
        }
        spans_.clear();
        // The window runs from the first shown character of the block to the last, so that the
        // lexer knows which part of a long line is wanted.
        const std::size_t lo = shown.empty() ? 0 : static_cast<std::size_t>(shown.front().from);
        const std::size_t hi = shown.empty() ? 0 : static_cast<std::size_t>(shown.back().to);
        state = core::html::lexLine(view(text), state, &spans_, lo, hi);
        storeAndCompare(block);
        const int blockPos = block.position();
        // The selection in block offsets, empty when it misses the block: for a block at position
        // 100 with 20 characters, a selection from 90 to 105 gives sa = 0 and sb = 5.
        const int sa = std::clamp(selStart - blockPos, 0, int(text.size()));
        const int sb = std::clamp(selEnd - blockPos, 0, int(text.size()));
        // A piece [2, 12) with [5, 8) selected is split into [2, 5) and [8, 12); a piece wholly
        // inside the selection vanishes.
        auto add = [&](int line, int a, int b, core::html::Kind kind) {
            // Selected characters keep the selection's colours.
            if (sa < sb) {
                if (a < sa) {
                    pieces.push_back({block.blockNumber(), line, a, std::min(b, sa), kind});
                }
                a = std::max(a, sb);
            }
            if (a < b) {
                pieces.push_back({block.blockNumber(), line, a, b, kind});
            }
        };
        // This relies on spans in ascending order. The lines ascend too, so first never has to go
        // back. A span that wraps is kept for the next line: [90, 130) over a break at 100 gives
        // [90, 100) and [100, 130).
        std::size_t first = 0;
        for (const Shown& s : shown) {
            while (first < spans_.size() &&
                   spans_[first].start + spans_[first].length <= std::size_t(s.from)) {
                ++first;
            }
            for (std::size_t k = first; k < spans_.size(); ++k) {
                const core::html::Span& sp = spans_[k];
                if (sp.start >= std::size_t(s.to)) {
                    break;
                }
                add(s.line, std::max(int(sp.start), s.from),
                    std::min(int(sp.start + sp.length), s.to), sp.kind);
            }
        }
        top += height;
        block = block.next();
    }
    // An edit repaints only its own lines; when it changed the state they end
    // in (a comment opened or closed), the shown lines below are painted
    // again, after this paint.
    const int bottom = edit_->viewport()->height();
    if (endChanged && block.isValid() && rect.bottom() < bottom) {
        QWidget* viewport = edit_->viewport();
        const QRect below(0, rect.bottom() + 1, viewport->width(), bottom - rect.bottom());
        // With viewport as the context object, the queued call is dropped if the viewport is gone
        // by then.
        QMetaObject::invokeMethod(
            viewport, [viewport, below] { viewport->update(below); }, Qt::QueuedConnection);
    }
    return pieces;
}

void HtmlHighlighter::paint(const QRect& rect) {
    const std::vector<Piece> pieces = visiblePieces(rect);
    if (pieces.empty()) {
        return;
    }
    QPainter p(edit_->viewport());
    p.setClipRect(rect);
    const QBrush base = edit_->palette().base();
    const QPointF offset = edit_->contentOffset();
    const QAbstractTextDocumentLayout::PaintContext context = edit_->getPaintContext();
    // The widget draws the caret only where it can be moved by keyboard.
    const bool caretShown =
        !edit_->isReadOnly() || (edit_->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTextBlock block = edit_->firstVisibleBlock();
    qreal top = edit_->blockBoundingGeometry(block).translated(offset).top();
    // k runs once through the pieces while the block walk catches up with it; this works because
    // both start at the first visible block and go downwards.
    std::size_t k = 0;
    while (block.isValid() && k < pieces.size()) {
        const qreal height = block.isVisible() ? edit_->blockBoundingRect(block).height() : 0;
        if (block.blockNumber() < pieces[k].block) {
            top += height;
            block = block.next();
            continue;
        }
        QTextLayout* layout = block.layout();
        const QPointF corner(offset.x(), top);
        const QPointF origin = corner + layout->position();
        const QString text = block.text();
        while (k < pieces.size() && pieces[k].block == block.blockNumber()) {
            // The pieces of one displayed line.
            std::size_t last = k;
            while (last < pieces.size() && pieces[last].block == pieces[k].block &&
                   pieces[last].line == pieces[k].line) {
                ++last;
            }
            const QTextLine line = layout->lineAt(pieces[k].line);
            // The range from the first piece's start to the last one's end covers all pieces of
            // this line, as runsOf requires.
            const LineGlyphs glyphs(line, text, pieces[k].start, pieces[last - 1].end);
            for (; k < last; ++k) {
                const Piece& piece = pieces[k];
                const QList<QGlyphRun> runs = glyphs.runsOf(line, piece.start, piece.end);
                // The extremes start reversed, so a piece without glyphs keeps x1 >= x2 and is
                // skipped.
                qreal x1 = std::numeric_limits<qreal>::max();
                qreal x2 = std::numeric_limits<qreal>::lowest();
                for (const QGlyphRun& run : runs) {
                    const QList<QPointF> positions = run.positions();
                    const QList<QPointF> advances =
                        run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
                    for (qsizetype g = 0; g < positions.size() && g < advances.size(); ++g) {
                        x1 = std::min(x1, positions[g].x());
                        x2 = std::max(x2, positions[g].x() + advances[g].x());
                    }
                }
                if (x1 >= x2) {
                    continue;
                }
                // Without this fill the widget's own glyphs would show through at the antialiased
                // edges of the coloured ones.
                p.fillRect(QRectF(origin.x() + x1, origin.y() + line.y(), x2 - x1, line.height()),
                           base);
                p.setPen(colorOf(piece.kind));
                for (const QGlyphRun& run : runs) {
                    // Glyph positions already include the line's place in the layout, so only
                    // origin is added here, while the rectangle above needs line.y() as well.
                    p.drawGlyphRun(origin, run);
                }
            }
        }
        // The caret may stand at the edge of a piece that was cleared.
        const int cpos = context.cursorPosition - block.position();
        // block.length() counts the block separator, so the caret after the last character is
        // still accepted: five characters give length 6 and cpos up to 5. A negative
        // cursorPosition means there is no caret to draw.
        if (caretShown && context.cursorPosition >= 0 && cpos >= 0 && cpos < block.length()) {
            p.setPen(context.palette.text().color());
            // drawCursor adds the layout's position itself, so it gets corner instead of origin.
            layout->drawCursor(&p, corner, cpos, edit_->cursorWidth());
        }
        top += height;
        block = block.next();
    }
}

void TRichEdit::setHighlighting(bool on) {
    highlighter_->setEnabled(on);
}

bool TRichEdit::highlighting() const {
    return highlighter_->enabled();
}
