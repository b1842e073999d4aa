#pragma once
// HTML colours for the editor control, drawn over what the widget painted,
// for the visible lines only.
//
// The widget's block layouts are never given formats: a format change
// would lay out the block again (a long minified line on every keystroke)
// and formatting a whole page at load would cost as much as the load. The
// colours change nothing but the text colour, so the characters stay where
// the widget put them; a coloured piece is cleared and its glyphs drawn
// again in its colour.
//
// The lexer's state at the end of each block is kept in the block's user
// state for the blocks before a frontier; an edit moves the frontier back
// to the edited block, and a paint lexes from the frontier up to the first
// visible block, then the visible blocks themselves.

#include "core/HtmlLexer.h"

#include <QColor>
#include <QRect>
#include <QTextBlock>

#include <vector>

class TRichEdit;
class QPainter;

class HtmlHighlighter {
  public:
    explicit HtmlHighlighter(TRichEdit* edit);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // The text changed at document position pos.
    void contentsChange(int pos);

    // Draws the colours into the viewport's area `rect` (viewport
    // coordinates), after the widget has painted it.
    void paint(const QRect& rect);

    // A coloured piece of one displayed line: characters [start, end) of
    // the block, inside line `line` of its layout.
    struct Piece {
        int block;
        int line;
        int start;
        int end;
        core::html::Kind kind;
    };
    // The pieces that paint(rect) draws (selected text keeps the colours of
    // the selection and is left out).
    std::vector<Piece> visiblePieces(const QRect& rect);

    static QColor colorOf(core::html::Kind kind);

  private:
    // The lexer state at the start of a block.
    core::html::State stateBefore(const QTextBlock& block);
    void storeEnd(const QTextBlock& block, core::html::State state);

    TRichEdit* edit_;
    bool enabled_ = true;
    // Blocks with a number below this hold their end state.
    int frontier_ = 0;
    std::vector<core::html::Span> spans_;
};
