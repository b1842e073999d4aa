/*
 * Checks the text that core::pageSkeleton builds from a PageFields: three whole pages against
 * golden texts, then single lines for small sets of fields. Golden also checks Snippet::back, the
 * distance from the end of the text to the caret. The OptionalLines cases pull one line out with
 * lineStarting, so a change elsewhere in the page does not fail them. An expected "" there means
 * that the line is left out.
 */
#include "core/PageSkeleton.h"

#include <gtest/gtest.h>

#include "Golden.h"

using core::PageFields;
using testsupport::golden;

namespace {

// The line of a skeleton that begins with prefix, or "" when there is none.
std::string lineStarting(const std::string& text, const std::string& prefix) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        // rfind with position 0 looks for prefix at the very start of the line, so "<BODY" finds
        // the start tag but not "</BODY>". The first hit wins.
        if (line.rfind(prefix, 0) == 0) {
            return line;
        }
        at = end + 2;
    }
    return {};
}

TEST(PageSkeleton, Golden) {
    PageFields full;
    full.title = "Meine Seite";
    full.bgColour = "AQUA";  // a background picture suppresses it
    full.textColour = "BLACK";
    full.linkColour = "BLUE";
    full.vlinkColour = "PURPLE";
    full.alinkColour = "RED";
    full.isIndex = true;
    full.indexFile = "C:/Index/stichwort.db";
    full.music = "C:/Musik/hallo.mid";
    full.repeatMusic = true;
    full.author = "Anna Muster";
    full.keywords = "Garten, Blumen";
    full.description = "Ein Garten";
    full.base = "http://www.example.org/";
    full.onLoad = "start()";
    full.background = "bilder/grund.gif";

    // Colours left alone here, such as linkColour, keep the default, which writes no attribute. An
    // empty string is a different value and does get written.
    PageFields colours;
    colours.title = "Farben";
    colours.bgColour = "WHITE";
    colours.textColour = "";         // not "Keine": written, quoted
    colours.alinkColour = "Keine!";  // the comparison is exact
    colours.isIndex = true;
    colours.music = "/home/anna/musik.wav";

    const std::pair<const char*, PageFields> cases[] = {
        {"page_empty.htm", PageFields{}},
        {"page_full.htm", full},
        {"page_colours.htm", colours},
    };
    for (const auto& [file, fields] : cases) {
        const core::Snippet s = core::pageSkeleton(fields);
        EXPECT_EQ(s.text, golden(file)) << file;
        // 18 counts both closing lines with their breaks: 7 + 2 for "</BODY>" and 7 + 2 for
        // "</HTML>".
        EXPECT_EQ(s.back, 18) << file;
        // The caret stands at the start of the "</BODY>" line.
        EXPECT_EQ(s.text.substr(s.text.size() - 18), "</BODY>\r\n</HTML>\r\n") << file;
    }
}

TEST(PageSkeleton, EmptyPageIsEightLinesTitledTitelQuestionMark) {
    const std::string text = core::pageSkeleton({}).text;
    std::size_t lines = 0;
    // Counts line breaks. The search goes on 2 characters further so that the same CR LF is not
    // found twice.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 8u);
    EXPECT_EQ(lineStarting(text, "<TITLE>"), "<TITLE>Titel?</TITLE>");
    EXPECT_EQ(core::pageTitle(""), "Titel?");
    // The question mark belongs to what an empty title turns into; a typed "Titel" stays as it is.
    EXPECT_EQ(core::pageTitle("Titel"), "Titel");
}

TEST(PageSkeleton, OptionalLines) {
    struct Case {
        const char* name;
        PageFields f;
        const char* prefix;
        const char* line;  // "" when the line is left out
    };
    const Case cases[] = {
        {"index without database", {.isIndex = true}, "<isindex", "<isindex>"},
        {"index with database",
         {.isIndex = true, .indexFile = "i.db"},
         "<isindex",
         "<isindex href=\"i.db\">"},
        // The window empties the database field when the box is unchecked;
        // a left-over name alone writes nothing.
        {"database without index", {.indexFile = "i.db"}, "<isindex", ""},
        {"music", {.music = "a.mid"}, "<bgsound", "<bgsound src=\"a.mid\">"},
        {"music repeated",
         {.music = "a.mid", .repeatMusic = true},
         "<bgsound",
         "<bgsound src=\"a.mid\" loop=\"infinite\">"},
        {"repeat without music", {.repeatMusic = true}, "<bgsound", ""},
        {"author",
         {.author = "A"},
         "<META NAME=\"Author\"",
         "<META NAME=\"Author\" CONTENT=\"A\">"},
        {"no author", {}, "<META NAME=\"Author\"", ""},
        {"base", {.base = "http://x/"}, "<BASE", "<BASE HREF=\"http://x/\">"},
        {"background colour", {.bgColour = "TEAL"}, "<BODY", "<BODY BGCOLOR=\"TEAL\">"},
        {"picture suppresses colour",
         {.bgColour = "TEAL", .background = "b.gif"},
         "<BODY",
         "<BODY BACKGROUND=\"b.gif\">"},
        {"every colour",
         {.bgColour = "WHITE",
          .textColour = "BLACK",
          .linkColour = "BLUE",
          .vlinkColour = "NAVY",
          .alinkColour = "RED"},
         "<BODY",
         "<BODY BGCOLOR=\"WHITE\" TEXT=\"BLACK\" LINK=\"BLUE\" VLINK=\"NAVY\" ALINK=\"RED\">"},
        {"onload", {.onLoad = "init()"}, "<BODY", "<BODY onload=\"init()\">"},
        {"title written as typed", {.title = "A & <B>"}, "<TITLE>", "<TITLE>A & <B></TITLE>"},
    };
    for (const Case& c : cases) {
        // line is a const char* but is compared by content, because the other side is a
        // std::string. A prefix that is not found gives "", which matches the rows whose line is
        // left out.
        EXPECT_EQ(lineStarting(core::pageSkeleton(c.f).text, c.prefix), c.line) << c.name;
    }
}

}  // namespace
