/*
 * Paints a margin of line numbers beside the editor's text, one per visible block, and marks the
 * caret's. visibleRows walks the same block geometry as the editor, and paintEvent draws what it
 * returns. setLineNumbers creates the margin on first use and ties it to the editor's signals for
 * block count, scrolling and caret; placeLineNumbers then reserves the width that preferredWidth
 * works out.
 */
#include "platform/LineNumberArea.h"

#include "platform/TRichEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

LineNumberArea::LineNumberArea(TRichEdit* edit) : QWidget(edit), edit_(edit) {
    setObjectName(QStringLiteral("LineNumbers"));
    setAutoFillBackground(false);
}

int LineNumberArea::preferredWidth() const {
    int digits = 1;
    // Each division drops a digit: 1234 goes through 123 and 12 to 1, giving 4.
    for (int n = std::max(1, edit_->blockCount()); n >= 10; n /= 10) {
        ++digits;
    }
    // At least three digits, so that the text does not jump at lines 10 and 100.
    digits = std::max(digits, 3);
    return 8 + edit_->fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

QColor LineNumberArea::caretBackground() {
    return QColor(0xD8, 0xE4, 0xF8);
}

std::vector<LineNumberArea::Row> LineNumberArea::visibleRows() const {
    std::vector<Row> rows;
    QTextBlock block = edit_->firstVisibleBlock();
    if (!block.isValid()) {
        return rows;
    }
    const int caretBlock = edit_->textCursor().blockNumber();
    // The viewport and this margin share their top edge.
    qreal top = edit_->blockBoundingGeometry(block).translated(edit_->contentOffset()).top();
    const int bottom = edit_->viewport()->height();
    while (block.isValid() && top <= bottom) {
        // A hidden block adds no height but keeps its number, so the numbers shown may skip.
        if (block.isVisible()) {
            rows.push_back(
                {block.blockNumber() + 1, qRound(top), block.blockNumber() == caretBlock});
            top += edit_->blockBoundingRect(block).height();
        }
        block = block.next();
    }
    return rows;
}

void LineNumberArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    p.setFont(edit_->font());
    const int lineHeight = edit_->fontMetrics().height();
    const QColor normal = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor caret = palette().color(QPalette::WindowText);
    for (const Row& row : visibleRows()) {
        const QRect r(0, row.top, width() - 4, lineHeight);
        if (row.caret) {
            p.fillRect(QRect(0, row.top, width(), lineHeight), caretBackground());
            QFont bold = edit_->font();
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(caret);
        } else {
            // Set again for each row, as the caret's row may have left the bold font behind.
            p.setFont(edit_->font());
            p.setPen(normal);
        }
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString::number(row.number));
    }
}

void TRichEdit::setLineNumbers(bool on) {
    if (on == lineNumbers()) {
        return;
    }
    // The signals are connected only on creation, so switching off and on does not double them.
    // Switching off before that returns above, so the pointer is set from here on.
    if (on && lineNumberArea_ == nullptr) {
        lineNumberArea_ = new LineNumberArea(this);
        connect(this, &QPlainTextEdit::blockCountChanged, lineNumberArea_,
                [this] { placeLineNumbers(); });
        connect(this, &QPlainTextEdit::updateRequest, lineNumberArea_,
                [this](const QRect& rect, int dy) {
                    if (dy != 0) {
                        lineNumberArea_->scroll(0, dy);
                    } else {
                        lineNumberArea_->update(0, rect.y(), lineNumberArea_->width(),
                                                rect.height());
                    }
                });
        // The caret's mark moves with the caret.
        connect(this, &QPlainTextEdit::cursorPositionChanged, lineNumberArea_,
                [this] { lineNumberArea_->update(); });
    }
    lineNumberArea_->setVisible(on);
    // Must follow setVisible, since the width depends on lineNumbers(), which reads the hidden
    // flag.
    placeLineNumbers();
}

bool TRichEdit::lineNumbers() const {
    // isHidden rather than isVisible, so the margin counts as on even while the editor's window is
    // not yet shown.
    return lineNumberArea_ != nullptr && !lineNumberArea_->isHidden();
}

void TRichEdit::placeLineNumbers() {
    const int width = lineNumbers() ? lineNumberArea_->preferredWidth() : 0;
    // New margins resize the viewport, so they are set only on a change, such as when 999 lines
    // become 1000.
    if (viewportMargins().left() != width) {
        setViewportMargins(width, 0, 0, 0);
    }
    if (lineNumberArea_ != nullptr) {
        const QRect r = contentsRect();
        lineNumberArea_->setGeometry(QRect(r.left(), r.top(), width, r.height()));
    }
}
