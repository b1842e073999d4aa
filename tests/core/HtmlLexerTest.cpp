#include <gtest/gtest.h>

#include "core/HtmlLexer.h"

#include <ostream>
#include <string>
#include <vector>

namespace core::html {
void PrintTo(const Span& s, std::ostream* os) {
    *os << "{" << s.start << ", " << s.length << ", " << int(s.kind) << "}";
}
}  // namespace core::html

namespace {

using core::html::Kind;
using core::html::Span;

// One letter per character: the kind of span it lies in, '.' for text.
char letter(Kind k) {
    switch (k) {
        case Kind::Tag:
            return 't';
        case Kind::AttrName:
            return 'n';
        case Kind::AttrValue:
            return 'v';
        case Kind::Entity:
            return 'e';
        case Kind::Comment:
            return 'c';
        case Kind::Doctype:
            return 'd';
        case Kind::Script:
            return 's';
        case Kind::Style:
            return 'y';
    }
    return '?';
}

std::u16string u16(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Lexes the lines one after the other, each from the state the one before
// ended in, and marks every character of each line.
std::vector<std::string> marks(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    core::html::State state = core::html::kStartState;
    for (const std::string& line : lines) {
        std::vector<Span> spans;
        const std::u16string text = u16(line);
        state = core::html::lexLine(text, state, &spans);
        std::string m(line.size(), '.');
        std::size_t last = 0;
        for (const Span& s : spans) {
            EXPECT_GE(s.start, last) << "spans out of order or overlapping in: " << line;
            EXPECT_LE(s.start + s.length, line.size()) << line;
            EXPECT_GT(s.length, 0u) << line;
            for (std::size_t i = s.start; i < s.start + s.length && i < m.size(); ++i) {
                m[i] = letter(s.kind);
            }
            last = s.start + s.length;
        }
        result.push_back(m);
    }
    return result;
}

struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

TEST(HtmlLexer, SpansOfLines) {
    const Case cases[] = {
        // Plain text, tags with and without attributes.
        {{"Hallo Welt"}, {".........."}},
        {{"<B>fett</B>"}, {"ttt....tttt"}},
        {{"<A HREF=\"x.htm\">a</A>"}, {"tt.nnnn.vvvvvvvt.tttt"}},
        {{"<img src='a.gif' alt=Bild />"}, {"tttt.nnn.vvvvvvv.nnn.vvvv.tt"}},
        {{"<TD NOWRAP>"}, {"ttt.nnnnnnt"}},
        {{"<a href = \"x\">"}, {"tt.nnnn...vvvt"}},
        // Entities, also without the semicolon; a lone "&" is text.
        {{"&auml;&#228;&#xE4;&szlig x & y"}, {"eeeeeeeeeeeeeeeeeeeeeeee......"}},
        {{"a &# b &; c"}, {"..........."}},
        // "<" that starts no tag.
        {{"a < b <= c <3"}, {"............."}},
        // Comments and declarations.
        {{"x<!-- c -->y"}, {".cccccccccc."}},
        {{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"}, {std::string(50, 'd')}},
        {{"<?xml version=\"1.0\"?><p>"}, {"dddddddddddddddddddddttt"}},
        // A comment over three lines.
        {{"a <!-- eins", "zwei", "drei --> <P>"}, {"..ccccccccc", "cccc", "cccccccc.ttt"}},
        // A tag broken over lines, a quoted value broken over lines.
        {{"<A", "  HREF=\"a", "b.htm\">x</A>"}, {"tt", "..nnnn.vv", "vvvvvvt.tttt"}},
        {{"<IMG SRC=", "bild.gif>"}, {"tttt.nnn.", "vvvvvvvvt"}},
        // Script and style blocks, also over lines and with attributes.
        {{"<script>if (a<b) x();</script>"}, {"ttttttttsssssssssssssttttttttt"}},
        {{"<SCRIPT LANGUAGE=\"JavaScript\">", "var s = \"<b>\";", "</SCRIPT>"},
         {"ttttttt.nnnnnnnn.vvvvvvvvvvvvt", "ssssssssssssss", "ttttttttt"}},
        {{"<style>", "p { color: red }</style><p>"}, {"ttttttt", "yyyyyyyyyyyyyyyyttttttttttt"}},
        // A closing script tag ends only a script block; "</scripts" does not.
        {{"<script>a</scripts>b</script>"}, {"ttttttttssssssssssssttttttttt"}},
        {{"</script>x"}, {"ttttttttt."}},
        // A self-closed script element is closed.
        {{"<script src=a.js />x"}, {"ttttttt.nnn.vvvv.tt."}},
        // A tag left open before a new one.
        {{"<a href=\"x\" <b>"}, {"tt.nnnn.vvv.ttt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(marks(c.lines), c.expected) << c.lines.front();
    }
}

TEST(HtmlLexer, OnlySpansOverlappingTheShownRange) {
    const std::u16string line = u"<a>x</a><b>y</b>";
    std::vector<Span> spans;
    core::html::lexLine(line, core::html::kStartState, &spans, 5, 9);
    // "</a" (4..7), ">" (7..8) and "<b" (8..10) overlap 5..9; nothing else
    // is given, and the spans are not cut.
    const std::vector<Span> expected = {{4, 3, Kind::Tag}, {7, 1, Kind::Tag}, {8, 2, Kind::Tag}};
    EXPECT_EQ(spans, expected);
    // The state at the end is the same whatever is shown.
    EXPECT_EQ(core::html::lexLine(u"<!-- x", core::html::kStartState, nullptr),
              core::html::lexLine(u"<!-- x", core::html::kStartState, &spans, 0, 1));
}

TEST(HtmlLexer, StatesOfLineEnds) {
    using core::html::kStartState;
    using core::html::lexLine;
    // Every line that ends outside any construct ends in the start state.
    for (const char16_t* line : {u"", u"text", u"<p>a</p>", u"<!-- x -->", u"</style>"}) {
        EXPECT_EQ(lexLine(line, kStartState, nullptr), kStartState);
    }
    // Unfinished constructs end in states of their own.
    const std::u16string open[] = {u"<!-- x",   u"<a",      u"<a href=\"x",
                                   u"<script>", u"<style>", u"<!DOCTYPE"};
    std::vector<core::html::State> states;
    for (const auto& line : open) {
        states.push_back(lexLine(line, kStartState, nullptr));
        EXPECT_NE(states.back(), kStartState);
    }
    // A state the lexer never returns is read as the start state.
    EXPECT_EQ(lexLine(u"x", 15, nullptr), kStartState);
}

}  // namespace
