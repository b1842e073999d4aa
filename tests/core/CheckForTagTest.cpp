/*
 * These tests pin down when a tag counts as present in a file, through Check_For_Tag for one tag,
 * checkForAnyTag for a list and TagFinder for text handed over in blocks. Most are tables of small
 * files with the expected answer, each written to a temporary folder and searched. The rows fix
 * how letters fold, how line breaks inside a tag are dropped, where a name ends and how long a
 * collected tag may grow. Files that cannot be read must raise an exception rather than count as
 * "not found".
 */
#include "core/CheckForTag.h"

#include <gtest/gtest.h>

#include "core/FileError.h"
#include "core/ToolError.h"
#include "support/TempDir.h"

using core::Check_For_Tag;
using testsupport::TempDir;

TEST(CheckForTag, Matches) {
    const std::string tag49 = "<" + std::string(49, 'A') + ">";  // 51 characters
    const std::string tag50 = "<" + std::string(50, 'A') + ">";  // 52 characters
    std::string longFile;
    // Each line has 26 bytes, so the tag in the long file comes after 130,000 bytes that hold
    // other tags only.
    for (int i = 0; i < 5000; ++i) {
        longFile += "<p>Text ohne den Tag</p>\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string tag;
        bool found;
    };
    // Text is collected from a "<" up to the next ">", and a "<" in between is just another
    // character: "<<HTML>" is compared whole and fails. Forty x and "<HTML>" make 47 characters,
    // still one tag, while sixty x pass the limit of 51, so the collecting is given up and the
    // next "<" starts afresh.
    const Case cases[] = {
        {"plain", "<HTML>", "<HTML>", true},
        {"lower case", "<html>\r\n<head>", "<HTML>", true},
        {"mixed case tag given", "<HTML>", "<hTmL>", true},
        {"attribute", "<HTML LANG=de>", "<HTML>", true},
        {"blank after <", "< HTML>", "<HTML>", false},
        {"broken over lines is joined", "x <HT\r\nML> y", "<HTML>", true},
        {"broken with LF only", "<HT\nML>", "<HTML>", true},
        {"second < is collected", "<<HTML>", "<HTML>", false},
        {"after a stray <", "< a <b> <HTML>", "<HTML>", true},
        {"empty file", "", "<HTML>", false},
        {"no < at all", "Nur Text.\r\n", "<HTML>", false},
        {"on the last line of a long file", longFile + "<HTML>", "<HTML>", true},
        {"51 characters can match", tag49, tag49, true},
        {"52 characters cannot", tag50, tag50, false},
        {"after a too long tag", "<" + std::string(60, 'x') + "<HTML>", "<HTML>", true},
        {"inside a too long tag", "<" + std::string(40, 'x') + "<HTML>", "<HTML>", false},
        {"only letters a-z fold", "<\xE4>", "<\xC4>", false},
        {"Ctrl-Z inside is a character", "x\x1a<HTML>", "<HTML>", true},
        {"Ctrl-Z as the last byte", "<HTML>\x1a", "<HTML>", true},
        {"NUL bytes", std::string("\0<BR>\0", 6), "<BR>", true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("f.htm", c.bytes);
        EXPECT_EQ(Check_For_Tag(p, c.tag), c.found) << c.name;
    }
}

TEST(CheckForTag, AnyOfSeveral) {
    TempDir dir;
    auto p = dir.write("f.txt", "a <br> b");
    // Only the last tag of the list is in the file, and in small letters, so the search may not
    // stop at the first tag that is missing.
    EXPECT_TRUE(core::checkForAnyTag(p, {"<HTML>", "<FRAMESET>", "<BR>"}));
    EXPECT_FALSE(core::checkForAnyTag(p, {"<HTML>", "<FRAMESET>"}));
}

TEST(CheckForTag, MissingFileIsRefusedNotFatal) {
    TempDir dir;
    try {
        Check_For_Tag(dir.file("nope.htm"), "<HTML>");
        // Reached only when nothing was thrown; without it a silent return would pass the test.
        ADD_FAILURE();
    } catch (const core::ToolError& e) {
        EXPECT_STREQ(e.what(), "Runerror: Datei nicht gefunden! (Check_For_Tag)");
    }
    EXPECT_THROW(Check_For_Tag(dir.file("nope/x.htm"), "<HTML>"), core::ToolError);
    // A folder exists but cannot be read as a file, so it raises FileError and not the "nicht
    // gefunden" of a missing name.
    EXPECT_THROW(Check_For_Tag(dir.path().string(), "<HTML>"), core::FileError);
}

// A start tag with attributes: its name followed by a blank, a tab or a "/".
TEST(CheckForTag, TagsWithAttributes) {
    std::string html200 = "<html lang=\"de\" xmlns=\"http://www.w3.org/1999/xhtml\" data-x=\"";
    // Padding to 199 characters and the closing ">" make exactly 200, far over the 51 a collected
    // tag may have. It must still match, because the blank after the name settles it early.
    html200 += std::string(199 - html200.size(), 'x') + ">";
    ASSERT_EQ(html200.size(), 200u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* tag;
        bool found;
    };
    // A line break is dropped and separates nothing: "<HTML\r\nLANG=de>" reads as "<HTMLLANG=de>",
    // a longer name, and fails. A blank, tab or "/" right after the name is enough, so "<HTML
    // LANG" matches even though no ">" follows.
    const Case cases[] = {
        {"language", "<HTML LANG=de>", "<HTML>", true},
        {"200 characters", "x\r\n" + html200 + "\r\n<head>", "<HTML>", true},
        {"tab", "<html\tlang=de>", "<HTML>", true},
        {"slash", "<HTML/>", "<HTML>", true},
        {"two blanks", "<HTML  >", "<HTML>", true},
        {"head with profile", "<HEAD PROFILE=\"http://x.de/\">", "<HEAD>", true},
        {"longer name", "<HTMLX>", "<HTML>", false},
        {"header is no head", "<HEADER>", "<HEAD>", false},
        {"blank after <", "< HTML>", "<HTML>", false},
        {"line break is no blank", "<HTML\r\nLANG=de>", "<HTML>", false},
        {"name broken over lines", "<HT\r\nML LANG=de>", "<HTML>", true},
        {"still open at the end", "Text <HTML LANG", "<HTML>", true},
        {"line break with attributes", "<br clear=\"all\">", "<BR>", true},
        {"empty line break", "a<br/>b", "<BR>", true},
        {"other tag", "<BRX>", "<BR>", false},
        {"frameset", "<FRAMESET COLS=\"50%,50%\">", "<FRAMESET>", true},
        {"inside a tag", "<x <HTML LANG=de>", "<HTML>", false},
        {"after a too long tag", "<" + std::string(60, 'x') + "<html lang=de>", "<HTML>", true},
        {"other characters do not separate", "<HTML=de>", "<HTML>", false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("f.htm", c.bytes);
        EXPECT_EQ(Check_For_Tag(p, c.tag), c.found) << c.name;
    }
}

// The search fed in blocks of any size finds what the file search finds.
TEST(CheckForTag, FinderFedInPieces) {
    const std::string text = "a <b>\r\n<BR\r\n CLEAR=all> c";
    // The cut runs through all 26 places in the 25 bytes, both ends included, so one block may be
    // empty. Cuts inside "<BR" or between CR and LF show that a half-collected tag is kept from
    // one feed to the next.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        core::TagFinder f{"<HTML>", "<BR>"};
        f.feed(text.data(), text.data() + cut);
        f.feed(text.data() + cut, text.data() + text.size());
        EXPECT_TRUE(f.found()) << cut;
    }
    core::TagFinder f{"<HTML>"};
    f.feed(text.data(), text.data() + text.size());
    EXPECT_FALSE(f.found());
}
