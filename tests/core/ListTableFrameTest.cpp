/*
 * Checks the builders that turn the fields of a list, a table or a frame into HTML text. They take
 * plain structs, whose defaults are tested with {}, and return a Snippet: its text ends in CR LF,
 * and its back is the caret's distance from the end of that text. Tables of cases pair the fields
 * with the expected lines, which crlfLines joins. The choice of a list kind and the resizing of a
 * cell grid are checked as well, and two framesets are compared with golden files.
 */
#include "core/ListTableFrame.h"

#include <gtest/gtest.h>

#include "Golden.h"

using core::ListKind;
using core::Snippet;
using Lines = std::vector<std::string>;

namespace {

// The last line gets its CR LF too: {"a", "b"} becomes "a\r\nb\r\n". An expected text built here
// thus also pins the break at the end.
std::string crlfLines(const Lines& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\r\n";
    }
    return text;
}

TEST(ListTag, OpeningLineByKind) {
    struct Case {
        const char* name;
        // Set with designated initialisers, which C++ accepts only in the order the fields are
        // declared. A new case must keep that order; fields left out keep their defaults.
        core::ListFields f;
        const char* open;
        const char* close;
    };
    // Numbering values 1 to 5 give TYPE A, a, I, i and 1, and bullet values 1 to 3 give disc,
    // circle and square. A value of -1, nothing selected, writes no TYPE, just like the default.
    // TYPE is unquoted for numbering but quoted for bullets.
    const Case cases[] = {
        {"ordered", {}, "<OL>", "</OL>"},
        {"ordered compact roman start",
         {.kind = ListKind::Ordered, .compact = true, .numbering = 4, .start = "3"},
         "<OL COMPACT TYPE=i START=\"3\">",
         "</OL>"},
        {"capital letters", {.numbering = 1}, "<OL TYPE=A>", "</OL>"},
        {"small letters", {.numbering = 2}, "<OL TYPE=a>", "</OL>"},
        {"large roman", {.numbering = 3}, "<OL TYPE=I>", "</OL>"},
        {"arabic", {.numbering = 5}, "<OL TYPE=1>", "</OL>"},
        {"no numbering selected", {.numbering = -1}, "<OL>", "</OL>"},
        {"unordered", {.kind = ListKind::Unordered}, "<UL>", "</UL>"},
        {"disc", {.kind = ListKind::Unordered, .bullet = 1}, "<UL TYPE=\"disc\">", "</UL>"},
        {"circle compact",
         {.kind = ListKind::Unordered, .compact = true, .bullet = 2},
         "<UL COMPACT TYPE=\"circle\">",
         "</UL>"},
        {"square", {.kind = ListKind::Unordered, .bullet = 3}, "<UL TYPE=\"square\">", "</UL>"},
        {"no bullet selected", {.kind = ListKind::Unordered, .bullet = -1}, "<UL>", "</UL>"},
        // Numbering and start belong to the ordered list only, bullets to the
        // unordered one.
        {"unordered ignores numbering and start",
         {.kind = ListKind::Unordered, .numbering = 1, .start = "5"},
         "<UL>",
         "</UL>"},
        {"ordered ignores bullets", {.kind = ListKind::Ordered, .bullet = 2}, "<OL>", "</OL>"},
        {"menu",
         {.kind = ListKind::Menu, .compact = true, .numbering = 1, .bullet = 1},
         "<MENU COMPACT>",
         "</MENU>"},
        {"directory", {.kind = ListKind::Directory}, "<DIR>", "</DIR>"},
        {"definition", {.kind = ListKind::Definition, .compact = true}, "<DL COMPACT>", "</DL>"},
    };
    for (const Case& c : cases) {
        // A list without items is its opening and closing lines.
        EXPECT_EQ(core::listTag(c.f), (Snippet{crlfLines({c.open, c.close}), 1})) << c.name;
    }
}

// In a definition list the position decides the tag: even indexes become DT, odd ones DD, so "a",
// "b", "c" gives term, definition, term. An empty item must keep its place, or the terms and
// definitions after it would swap. Item text goes in as HTML, without escaping.
TEST(ListTag, ItemLines) {
    struct Case {
        const char* name;
        ListKind kind;
        Lines items;
        Lines lines;
    };
    const Case cases[] = {
        {"ordered",
         ListKind::Ordered,
         {"eins", "", "drei"},
         {"<OL>", "<LI>eins</LI>", "<LI></LI>", "<LI>drei</LI>", "</OL>"}},
        {"menu", ListKind::Menu, {"a"}, {"<MENU>", "<LI>a</LI>", "</MENU>"}},
        {"directory", ListKind::Directory, {"a"}, {"<DIR>", "<LI>a</LI>", "</DIR>"}},
        {"definition four",
         ListKind::Definition,
         {"WWW", "World Wide Web", "FTP", "File"},
         {"<DL>", "<DT>WWW</DT>", "<DD>World Wide Web</DD>", "<DT>FTP</DT>", "<DD>File</DD>",
          "</DL>"}},
        {"definition three ends on a term",
         ListKind::Definition,
         {"a", "b", "c"},
         {"<DL>", "<DT>a</DT>", "<DD>b</DD>", "<DT>c</DT>", "</DL>"}},
        {"definition empty lines count",
         ListKind::Definition,
         {"", "b"},
         {"<DL>", "<DT></DT>", "<DD>b</DD>", "</DL>"}},
        {"items unchanged",
         ListKind::Unordered,
         {"<B>\"x\"</B>"},
         {"<UL>", "<LI><B>\"x\"</B></LI>", "</UL>"}},
    };
    for (const Case& c : cases) {
        core::ListFields f;
        f.kind = c.kind;
        f.items = c.items;
        EXPECT_EQ(core::listTag(f).text, crlfLines(c.lines)) << c.name;
    }
}

// The match is exact, including case: "Definition list" is found, while "definition list" falls
// back to Ordered, as do an empty and an unknown text.
TEST(ListTag, KindFromComboText) {
    const std::pair<const char*, ListKind> cases[] = {
        {"Ordered List", ListKind::Ordered},
        {"Un-ordered List", ListKind::Unordered},
        {"Menu list", ListKind::Menu},
        {"Directory list", ListKind::Directory},
        {"Definition list", ListKind::Definition},
        {"definition list", ListKind::Ordered},
        {"", ListKind::Ordered},
        {"Tabelle", ListKind::Ordered},
    };
    for (const auto& [text, kind] : cases) {
        EXPECT_EQ(core::listKindFromText(text), kind) << text;
    }
}

TEST(TableTag, TableLine) {
    struct Case {
        const char* name;
        core::TableFields f;
        const char* line;
    };
    // Attributes come in a fixed order: WIDTH, ALIGN, BORDER, CELLPADDING, CELLSPACING, BGCOLOR,
    // RULES. An empty string drops its attribute, and the percent sign needs a width to follow:
    // "50" gives 50%, while "" and "Keine" give no WIDTH at all. BORDER is on by default, so cases
    // about other attributes switch it off. The cell colour in the last case leaves no trace,
    // since it belongs to the cells and there are none.
    const Case cases[] = {
        {"defaults: border 1", {}, "<TABLE BORDER=1>"},
        {"no border", {.border = false}, "<TABLE>"},
        {"border width", {.borderWidth = 7}, "<TABLE BORDER=7>"},
        {"no border ignores the width", {.border = false, .borderWidth = 7}, "<TABLE>"},
        {"width Keine with percent",
         {.width = "Keine", .widthPercent = true, .border = false},
         "<TABLE>"},
        {"width 50 percent",
         {.width = "50", .widthPercent = true, .border = false},
         "<TABLE WIDTH=50%>"},
        {"width pixels", {.width = "400", .border = false}, "<TABLE WIDTH=400>"},
        {"empty width with percent",
         {.width = "", .widthPercent = true, .border = false},
         "<TABLE>"},
        {"align", {.align = "center", .border = false}, "<TABLE ALIGN=center>"},
        {"empty align", {.align = "", .border = false}, "<TABLE>"},
        {"padding and spacing",
         {.cellPadding = "2", .cellSpacing = "3", .border = false},
         "<TABLE CELLPADDING=2 CELLSPACING=3>"},
        {"background colour unquoted", {.bgColour = "RED", .border = false}, "<TABLE BGCOLOR=RED>"},
        // An empty unquoted value would swallow the next attribute.
        {"empty background colour",
         {.bgColour = "", .rules = "Rows", .border = false},
         "<TABLE RULES=Rows>"},
        {"empty rules", {.rules = "", .border = false}, "<TABLE>"},
        {"everything",
         {.bgColour = "GRAY",
          .cellColour = "WHITE",
          .cellPadding = "4",
          .width = "80",
          .widthPercent = true,
          .align = "left",
          .cellSpacing = "0",
          .rules = "Cols",
          .borderWidth = 2},
         "<TABLE WIDTH=80% ALIGN=left BORDER=2 CELLPADDING=4 CELLSPACING=0 BGCOLOR=GRAY "
         "RULES=Cols>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::tableTag(c.f).text, crlfLines({c.line, "</TABLE>"})) << c.name;
    }
}

// The caption comes before the rows, and each row is one line with its cells side by side. An
// empty cell still gets its TD pair, or the cells after it would move one column to the left. An
// alignment without caption text writes nothing.
TEST(TableTag, CaptionAndCells) {
    struct Case {
        const char* name;
        core::TableFields f;
        Lines lines;
    };
    const Case cases[] = {
        {"two rows of three",
         {.border = false, .cells = {{"a", "b", "c"}, {"d", "", "f"}}},
         {"<TABLE>", "<TR><TD>a</TD><TD>b</TD><TD>c</TD></TR>",
          "<TR><TD>d</TD><TD></TD><TD>f</TD></TR>", "</TABLE>"}},
        {"caption",
         {.caption = "Preise", .border = false, .cells = {{"x"}}},
         {"<TABLE>", "<CAPTION>Preise</CAPTION>", "<TR><TD>x</TD></TR>", "</TABLE>"}},
        {"caption aligned",
         {.caption = "Preise", .captionAlign = "bottom", .border = false},
         {"<TABLE>", "<CAPTION ALIGN=bottom>Preise</CAPTION>", "</TABLE>"}},
        {"caption empty alignment",
         {.caption = "P", .captionAlign = "", .border = false},
         {"<TABLE>", "<CAPTION>P</CAPTION>", "</TABLE>"}},
        {"alignment without caption",
         {.captionAlign = "top", .border = false},
         {"<TABLE>", "</TABLE>"}},
        {"cell colour quoted",
         {.cellColour = "YELLOW", .border = false, .cells = {{"a", "b"}}},
         {"<TABLE>", "<TR><TD BGCOLOR=\"YELLOW\">a</TD><TD BGCOLOR=\"YELLOW\">b</TD></TR>",
          "</TABLE>"}},
        {"empty cell colour",
         {.cellColour = "", .border = false, .cells = {{"a"}}},
         {"<TABLE>", "<TR><TD>a</TD></TR>", "</TABLE>"}},
    };
    for (const Case& c : cases) {
        const Snippet s = core::tableTag(c.f);
        EXPECT_EQ(s.text, crlfLines(c.lines)) << c.name;
        // Counted from the end, the caret does not depend on how many rows or captions come before
        // the closing line.
        EXPECT_EQ(s.back, 1) << c.name;
    }
}

// Cells keep their row and column; added ones are empty, and those outside the new size are
// dropped. Sizes below 1 are raised to 1, so 0 by -4 leaves the single cell "a".
TEST(TableGrid, ResizeKeepsTheCellsInsideTheNewSize) {
    const std::vector<Lines> old = {{"a", "b"}, {"c", "d"}};
    struct Case {
        int rows, columns;
        std::vector<Lines> grid;
    };
    const Case cases[] = {
        {2, 2, {{"a", "b"}, {"c", "d"}}},
        {1, 1, {{"a"}}},
        {3, 3, {{"a", "b", ""}, {"c", "d", ""}, {"", "", ""}}},
        {2, 1, {{"a"}, {"c"}}},
        {0, -4, {{"a"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::resizeGrid(old, c.rows, c.columns), c.grid) << c.rows << "x" << c.columns;
    }
    // Without a border the width is 0 whatever number is set, in line with the table tag, which
    // then has no BORDER.
    EXPECT_EQ(core::gridLineWidth(true, 5), 5);
    EXPECT_EQ(core::gridLineWidth(false, 5), 0);
}

TEST(Frames, FramesetGolden) {
    const Snippet rows = core::framesetTag({});
    EXPECT_EQ(rows.text, testsupport::golden("frameset_rows.htm"));
    EXPECT_EQ(rows.back, 14);
    // The caret stands on the empty middle line: 14 back from the end falls
    // inside that line's CR LF, which the editor puts before the CR.
    EXPECT_EQ(rows.text.substr(rows.text.size() - 14), "\n</FRAMESET>\r\n");

    // The opening line differs, but the end is the same, so back stays 14: 1 for the LF of the
    // empty line, 11 for the closing tag and 2 for its CR LF.
    const Snippet cols =
        core::framesetTag({.columns = true, .distribution = "20%,*", .border = "0"});
    EXPECT_EQ(cols.text, testsupport::golden("frameset_cols.htm"));
    EXPECT_EQ(cols.back, 14);

    // Unlike the empty table attributes, an empty distribution still writes its attribute, with
    // empty quotes.
    EXPECT_EQ(core::framesetTag({.columns = true}).text,
              "<FRAMESET COLS=\"\">\r\n\r\n</FRAMESET>\r\n");
    EXPECT_EQ(core::distributionLabel(true), "Spalten:");
    EXPECT_EQ(core::distributionLabel(false), "Zeilen:");
}

TEST(Frames, FrameLine) {
    struct Case {
        const char* name;
        core::FrameFields f;
        const char* line;
    };
    // The scrolling field is an index: 0 is YES and 1 is NO, while the default and -1 both give
    // AUTO, so 0 must not be taken for nothing selected. NAME, SRC and the margins are left out
    // when not set. The margins are text, so "0" counts as a value and is written.
    const Case cases[] = {
        {"defaults", {}, "<FRAME SCROLLING=\"AUTO\">"},
        {"yes", {.scrolling = 0}, "<FRAME SCROLLING=\"YES\">"},
        {"no", {.scrolling = 1}, "<FRAME SCROLLING=\"NO\">"},
        {"nothing selected", {.scrolling = -1}, "<FRAME SCROLLING=\"AUTO\">"},
        {"everything",
         {.name = "links",
          .source = "menu.htm",
          .scrolling = 1,
          .marginWidth = "5",
          .marginHeight = "6",
          .noResize = true},
         "<FRAME NAME=\"links\" SCROLLING=\"NO\" SRC=\"menu.htm\" MARGINWIDTH=\"5\" "
         "MARGINHEIGHT=\"6\" NORESIZE>"},
        {"margin height only",
         {.marginHeight = "0"},
         "<FRAME SCROLLING=\"AUTO\" MARGINHEIGHT=\"0\">"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::frameTag(c.f), (Snippet{crlfLines({c.line}), 1})) << c.name;
    }
}

// Both tags and the text share one line, and the pair is written even when the text is empty.
TEST(Frames, NoframesElement) {
    EXPECT_EQ(core::noframesTag({"Ihr Browser kann keine Frames."}),
              (Snippet{"<NOFRAMES>Ihr Browser kann keine Frames.</NOFRAMES>\r\n", 1}));
    EXPECT_EQ(core::noframesTag({}), (Snippet{"<NOFRAMES></NOFRAMES>\r\n", 1}));
}

}  // namespace
