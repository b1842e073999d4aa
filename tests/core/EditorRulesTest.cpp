/*
 * Checks small text rules of the editor with tables of inputs and exact results: slashes in paths,
 * the text put in for a typed character, heading tags, the colour list and the project status. The
 * functions take all they need as arguments, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "core/EditorRules.h"
#include "core/ProjectStatus.h"

namespace {

TEST(SlashPath, ReplacesEveryBackslashOnly) {
    // The literals with UTF-8 bytes are split before "cher", because "c" is a hex digit and would
    // otherwise be read as part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Bilder\\a b.gif", "C:/Bilder/a b.gif"},
        {"/home/x/y.gif", "/home/x/y.gif"},
        {"", ""},
        {"\\\\server\\share\\", "//server/share/"},
        // UTF-8 letters stay as they are.
        {"C:\\B\xC3\xBC"
         "cher\\x.gif",
         "C:/B\xC3\xBC"
         "cher/x.gif"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(core::slashPath(in), out) << in;
    }
}

TEST(AutoConvert, TheSevenLettersAndEnter) {
    // An empty text means that the character has no replacement. The entities here end without a
    // semicolon, unlike those of ConvertChar.
    const std::pair<char16_t, const char*> cases[] = {
        {u'\r', "<BR>"}, {u'\n', "<BR>"}, {0xE4, "&auml"}, {0xC4, "&Auml"},  {0xF6, "&ouml"},
        {0xD6, "&Ouml"}, {0xFC, "&uuml"}, {0xDC, "&Uuml"}, {0xDF, "&szlig"}, {u'a', ""},
        {0xE9, ""},      {u'&', ""},      {u'<', ""},      {0x20AC, ""},     {u'\t', ""},
    };
    for (const auto& [ch, text] : cases) {
        EXPECT_EQ(core::autoConvertText(ch), text) << int(ch);
    }
}

TEST(HeadingTag, AlignmentUnlessKeine) {
    struct Case {
        const char* align;
        const char* text;
        const char* tag;
    };
    const Case cases[] = {
        {"Keine", "Kapitel", "<H2>Kapitel</H2>"},
        {"center", "Kapitel", "<H2 ALIGN=\"center\">Kapitel</H2>"},
        {"", "", "<H2 ALIGN=\"\"></H2>"},
        // The comparison is exact: another spelling is an alignment.
        {"keine", "x", "<H2 ALIGN=\"keine\">x</H2>"},
    };
    for (const Case& c : cases) {
        // The opening part comes without its ">", since the alignment has to fit in before it.
        EXPECT_EQ(core::headingTag("<H2", c.align, c.text, "</H2>"), c.tag) << c.align;
    }
    EXPECT_EQ(core::kHeadingBack, 5);
}

TEST(ColourList, ThirteenNamesInOrder) {
    // Asserted first, because the checks below read entry 11 and the last one.
    ASSERT_EQ(core::kColourList.size(), 13u);
    EXPECT_EQ(core::kColourList.front(), "AQUA");
    EXPECT_EQ(core::kColourList[11], "WHITE");
    EXPECT_EQ(core::kColourList.back(), "YELLOW");
}

TEST(ProjectStatus, DisplayTextsAndTheCloseQuestion) {
    EXPECT_EQ(core::projectStatusText(core::ProjectStatus::None), "-");
    EXPECT_EQ(core::projectStatusText(core::ProjectStatus::Saved), "Gespeichert");
    EXPECT_EQ(core::projectStatusText(core::ProjectStatus::Modified), "Ge\xE4ndert");
    EXPECT_FALSE(core::projectNeedsSaving(core::ProjectStatus::None));
    EXPECT_FALSE(core::projectNeedsSaving(core::ProjectStatus::Saved));
    EXPECT_TRUE(core::projectNeedsSaving(core::ProjectStatus::Modified));
}

}  // namespace
