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
    for (int i = 0; i < 5000; ++i) {
        longFile += "<p>Text ohne den Tag</p>\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string tag;
        bool found;
    };
    const Case cases[] = {
        {"plain", "<HTML>", "<HTML>", true},
        {"lower case", "<html>\r\n<head>", "<HTML>", true},
        {"mixed case tag given", "<HTML>", "<hTmL>", true},
        {"attribute", "<HTML LANG=de>", "<HTML>", false},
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
        {"Ctrl-Z ends the file", "x\x1a<HTML>", "<HTML>", false},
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
    EXPECT_TRUE(core::checkForAnyTag(p, {"<HTML>", "<FRAMESET>", "<BR>"}));
    EXPECT_FALSE(core::checkForAnyTag(p, {"<HTML>", "<FRAMESET>"}));
}

TEST(CheckForTag, MissingFileIsRefusedNotFatal) {
    TempDir dir;
    try {
        Check_For_Tag(dir.file("nope.htm"), "<HTML>");
        ADD_FAILURE();
    } catch (const core::ToolError& e) {
        EXPECT_STREQ(e.what(), "Runerror: Datei nicht gefunden! (Check_For_Tag)");
    }
    EXPECT_THROW(Check_For_Tag(dir.file("nope/x.htm"), "<HTML>"), core::ToolError);
    EXPECT_THROW(Check_For_Tag(dir.path().string(), "<HTML>"), core::FileError);
}
