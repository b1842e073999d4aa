// HTML colours and the line-number margin of the editor control.

#include "platform/HtmlHighlighter.h"
#include "platform/LineNumberArea.h"
#include "platform/TRichEdit.h"

#include "support/AppFixture.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using core::html::Kind;
using Piece = HtmlHighlighter::Piece;

class Views : public ::testing::Test {
  protected:
    void SetUp() override {
        ed.setEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        ed.resize(500, 300);
        ed.show();
        QApplication::processEvents();
    }
    void load(const std::string& text) {
        ed.loadFromBytes(text);
        QApplication::processEvents();
    }
    // The coloured pieces of block n as (start, end, kind), in order.
    std::vector<std::tuple<int, int, Kind>> piecesOf(int block) {
        std::vector<std::tuple<int, int, Kind>> out;
        for (const Piece& p : ed.htmlHighlighter()->visiblePieces(ed.viewport()->rect())) {
            if (p.block == block) {
                out.emplace_back(p.start, p.end, p.kind);
            }
        }
        return out;
    }
    // The kinds shown in the visible part of block n.
    std::set<Kind> kindsOf(int block) {
        std::set<Kind> kinds;
        for (const auto& [start, end, kind] : piecesOf(block)) {
            kinds.insert(kind);
        }
        return kinds;
    }
    // The rectangle of characters [from, to) of block n in the viewport.
    QRect charRect(int block, int from, int to) {
        QTextCursor c(ed.document()->findBlockByNumber(block));
        c.setPosition(c.block().position() + from);
        const QRect a = ed.cursorRect(c);
        c.setPosition(c.block().position() + to);
        const QRect b = ed.cursorRect(c);
        return QRect(QPoint(a.left() + 1, a.top()), QPoint(b.left() - 1, b.bottom()));
    }
    // Whether any pixel of the painted viewport inside r has colour c.
    bool painted(const QRect& r, const QColor& c) {
        const QImage img = ed.viewport()->grab().toImage();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (img.pixelColor(x, y).rgb() == c.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }
    // The room left of the viewport.
    int margin() const { return ed.viewport()->x() - ed.contentsRect().left(); }
    TRichEdit ed;
};

TEST_F(Views, ColoursTheVisibleHtmlAndDrawsThem) {
    load("<A HREF=\"x.htm\">Text &amp; mehr</A>");
    const std::vector<std::tuple<int, int, Kind>> expected = {
        {0, 2, Kind::Tag},   {3, 7, Kind::AttrName}, {8, 15, Kind::AttrValue},
        {15, 16, Kind::Tag}, {21, 26, Kind::Entity}, {31, 34, Kind::Tag},
        {34, 35, Kind::Tag},
    };
    EXPECT_EQ(piecesOf(0), expected);
    // The colours reach the screen: the tag in its colour, the text not in it.
    const QColor tag = HtmlHighlighter::colorOf(Kind::Tag);
    EXPECT_TRUE(painted(charRect(0, 0, 2), tag));
    EXPECT_TRUE(painted(charRect(0, 3, 7), HtmlHighlighter::colorOf(Kind::AttrName)));
    EXPECT_FALSE(painted(charRect(0, 16, 20), tag));

    // Off: no colours at all; on again: the same colours.
    ed.setHighlighting(false);
    EXPECT_FALSE(ed.highlighting());
    EXPECT_TRUE(piecesOf(0).empty());
    EXPECT_FALSE(painted(charRect(0, 0, 2), tag));
    ed.setHighlighting(true);
    EXPECT_EQ(piecesOf(0), expected);
    EXPECT_TRUE(painted(charRect(0, 0, 2), tag));
}

TEST_F(Views, SelectedTextKeepsTheSelectionColours) {
    load("<TABLE BORDER=1>");
    ed.setSelection(2, 3);  // "ABL"
    const std::vector<std::tuple<int, int, Kind>> expected = {{0, 2, Kind::Tag},
                                                              {5, 6, Kind::Tag},
                                                              {7, 13, Kind::AttrName},
                                                              {14, 15, Kind::AttrValue},
                                                              {15, 16, Kind::Tag}};
    EXPECT_EQ(piecesOf(0), expected);
}

TEST_F(Views, AnEditRecoloursTheLinesAfterIt) {
    load("<P>\n<!-- a\nb\nc -->\n<B>");
    EXPECT_EQ(kindsOf(2), std::set<Kind>{Kind::Comment});
    EXPECT_EQ(kindsOf(4), std::set<Kind>{Kind::Tag});
    // Closing the comment on its first line makes the next lines text.
    ed.setSelStart(ed.lineStart(1) + 6);
    ed.insertAtCaret("-->");
    EXPECT_TRUE(kindsOf(2).empty());
    EXPECT_EQ(kindsOf(3), std::set<Kind>{});
    EXPECT_EQ(kindsOf(4), std::set<Kind>{Kind::Tag});
    // Undo opens it again.
    ed.Undo();
    EXPECT_EQ(kindsOf(2), std::set<Kind>{Kind::Comment});
}

// Records the parts of a widget that are painted.
class PaintedRegion : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    QRegion region;
};

TEST_F(Views, OpeningACommentRepaintsTheShownLinesBelow) {
    load("<P>\n<B>\n<I>\n<U>");
    EXPECT_EQ(kindsOf(3), std::set<Kind>{Kind::Tag});
    PaintedRegion painted;
    ed.viewport()->installEventFilter(&painted);
    // Typing into the first line repaints that line; the lines that turn
    // into the comment must be painted again too, not keep their old colours.
    ed.setSelStart(0);
    ed.insertAtCaret("<!--");
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    ed.viewport()->removeEventFilter(&painted);
    EXPECT_EQ(kindsOf(3), std::set<Kind>{Kind::Comment});
    for (int block = 1; block <= 3; ++block) {
        EXPECT_TRUE(painted.region.contains(charRect(block, 0, 3).center())) << block;
    }
}

TEST_F(Views, ColoursFarDownFollowTheLinesAboveAfterEdits) {
    // A script block opened on the first line, lines far below inside it.
    std::string text = "<SCRIPT>\n";
    for (int i = 0; i < 3000; ++i) {
        text += "x = " + std::to_string(i) + ";\n";
    }
    load(text);
    ed.verticalScrollBar()->setValue(ed.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int far = ed.cursorForPosition(QPoint(0, 0)).blockNumber();
    ASSERT_GT(far, 2000);
    EXPECT_EQ(kindsOf(far), std::set<Kind>{Kind::Script});
    // Closing the block at the top, while the end is shown.
    QTextCursor c(ed.document()->findBlockByNumber(1));
    c.insertText(QStringLiteral("</SCRIPT>"));
    QApplication::processEvents();
    EXPECT_TRUE(kindsOf(far).empty());
    c.insertText(QStringLiteral("<!--"));
    EXPECT_EQ(kindsOf(far), std::set<Kind>{Kind::Comment});
}

TEST_F(Views, OnALongLineOnlyTheShownPartIsColoured) {
    std::string line;
    while (line.size() < 200000) {
        line += "<a href=\"/p\">x</a>";
    }
    for (bool wrap : {false, true}) {
        ed.setWordWrap(wrap);
        load(line);
        const auto pieces = piecesOf(0);
        ASSERT_FALSE(pieces.empty()) << wrap;
        EXPECT_EQ(std::get<0>(pieces.front()), 0) << wrap;
        // A few screens' worth of characters at most.
        EXPECT_LT(std::get<1>(pieces.back()), 20000) << wrap;
    }
    // Scrolled to the end of the line, its end is coloured.
    ed.setWordWrap(false);
    load(line);
    ed.setSelStart(ed.textLength());
    ed.ensureCursorVisible();
    QApplication::processEvents();
    const auto pieces = piecesOf(0);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(std::get<1>(pieces.back()), int(line.size()));
    EXPECT_GT(std::get<0>(pieces.front()), 100000);
}

TEST_F(Views, LineNumbersShowTheVisibleLinesAndMarkTheCaretLine) {
    EXPECT_FALSE(ed.lineNumbers());
    EXPECT_EQ(margin(), 0);
    // Line 2 wraps into several displayed lines and still has one number.
    load("eins\n" + std::string(300, 'w') + " " + std::string(300, 'v') + "\ndrei\nvier");
    ed.setLineNumbers(true);
    QApplication::processEvents();
    ASSERT_NE(ed.lineNumberArea(), nullptr);
    EXPECT_TRUE(ed.lineNumbers());
    EXPECT_GT(ed.lineNumberArea()->width(), 0);
    EXPECT_EQ(margin(), ed.lineNumberArea()->width());
    std::vector<int> numbers;
    std::vector<int> caret;
    auto read = [&] {
        numbers.clear();
        caret.clear();
        for (const auto& row : ed.lineNumberArea()->visibleRows()) {
            numbers.push_back(row.number);
            if (row.caret) {
                caret.push_back(row.number);
            }
        }
    };
    read();
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(caret, std::vector<int>{1});
    const auto rows = ed.lineNumberArea()->visibleRows();
    const int lineHeight = rows[1].top - rows[0].top;
    EXPECT_GT(rows[2].top - rows[1].top, 2 * lineHeight);  // the wrapped line
    // Each row sits at its line in the text.
    for (const auto& row : rows) {
        QTextCursor c(ed.document()->findBlockByNumber(row.number - 1));
        EXPECT_EQ(row.top, ed.cursorRect(c).top() - (ed.cursorRect(c).height() - lineHeight) / 2)
            << row.number;
    }
    ed.setSelStart(ed.lineStart(ed.lineFromPos(ed.textLength())));
    read();
    EXPECT_EQ(caret, std::vector<int>{4});

    ed.setLineNumbers(false);
    EXPECT_FALSE(ed.lineNumbers());
    EXPECT_EQ(margin(), 0);
    ed.setLineNumbers(true);
    EXPECT_EQ(margin(), ed.lineNumberArea()->width());
}

TEST_F(Views, LineNumbersOfAScrolledBigTextAndTheirWidth) {
    ed.setLineNumbers(true);
    load("a\nb\nc");
    const int narrow = ed.lineNumberArea()->width();
    std::string text;
    for (int i = 0; i < 120000; ++i) {
        text += "<P>Zeile</P>\n";
    }
    load(text);
    // Six digits need more room than three, and a bigger font more room still.
    const int wide = ed.lineNumberArea()->width();
    EXPECT_GT(wide, narrow);
    ed.setEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 20));
    EXPECT_GT(ed.lineNumberArea()->width(), wide);
    EXPECT_EQ(margin(), ed.lineNumberArea()->width());
    ed.verticalScrollBar()->setValue(ed.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const auto rows = ed.lineNumberArea()->visibleRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().number, ed.cursorForPosition(QPoint(0, 0)).blockNumber() + 1);
    EXPECT_GT(rows.front().number, 50000);
    // Only about a screen of rows.
    EXPECT_LT(rows.size(), 40u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, rows[i - 1].number + 1);
    }
}

// The view menu of the main window.
class ViewMenu : public AppFixture {};

TEST_F(ViewMenu, TurnsColoursAndLineNumbersOffAndOn) {
    TRichEdit* editor = Form1->RichEdit1;
    TRichEdit* converted = Form1->RichEdit2;
    EXPECT_TRUE(Form1->Hervorheben1->isChecked());
    EXPECT_TRUE(Form1->Zeilennummern1->isChecked());
    EXPECT_TRUE(editor->highlighting());
    EXPECT_TRUE(converted->highlighting());
    EXPECT_TRUE(editor->lineNumbers());
    EXPECT_FALSE(converted->lineNumbers());

    Form1->Hervorheben1->trigger();
    EXPECT_FALSE(editor->highlighting());
    EXPECT_FALSE(converted->highlighting());
    EXPECT_TRUE(editor->lineNumbers());
    Form1->Zeilennummern1->trigger();
    EXPECT_FALSE(editor->lineNumbers());
    EXPECT_FALSE(editor->highlighting());

    Form1->Hervorheben1->trigger();
    Form1->Zeilennummern1->trigger();
    EXPECT_TRUE(editor->highlighting());
    EXPECT_TRUE(converted->highlighting());
    EXPECT_TRUE(editor->lineNumbers());
}

}  // namespace
