#include <gtest/gtest.h>

#include "core/SnippetWrap.h"

namespace {

std::string narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

std::u16string wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

TEST(SnippetOverSelection, TagPairsWrapTheSelectionOthersReplaceIt) {
    struct Case {
        const char* snippet;
        int back;
        const char* selected;
        const char* text;  // what replaces the selection
        int resultBack;
    };
    const Case cases[] = {
        // The palette's and popup menu's pairs: wrapped, caret after the end tag.
        {"<B></B>", 4, "Wort", "<B>Wort</B>", 0},
        {"<I></I>", 4, "Wort", "<I>Wort</I>", 0},
        {"<U></U>", 4, "Wort", "<U>Wort</U>", 0},
        {"<P></P>", 4, "Wort", "<P>Wort</P>", 0},
        {"<CENTER></CENTER>", 9, "Wort", "<CENTER>Wort</CENTER>", 0},
        {"<UL></UL>", 5, "Wort", "<UL>Wort</UL>", 0},
        {"<LI></LI>", 5, "Wort", "<LI>Wort</LI>", 0},
        {"<H1></H1>", 5, "Titel", "<H1>Titel</H1>", 0},
        {"<H2 ALIGN=\"center\"></H2>", 5, "Titel", "<H2 ALIGN=\"center\">Titel</H2>", 0},
        {"<PRE></PRE>", 6, "a  b", "<PRE>a  b</PRE>", 0},
        {"<SCRIPT Language=\"JavaScript\"></SCRIPT>", 9, "x=1;",
         "<SCRIPT Language=\"JavaScript\">x=1;</SCRIPT>", 0},
        // The caret in the start tag, and a blank placeholder for the text.
        {"<FONT FACE=\"\" SIZE=\"\" COLOR=\"\"></FONT>", 26, "Wort",
         "<FONT FACE=\"\" SIZE=\"\" COLOR=\"\">Wort</FONT>", 0},
        {"<A HREF=\"\" TARGET=\"\"> </A>", 17, "Link", "<A HREF=\"\" TARGET=\"\">Link</A>", 0},
        {"<A NAME=\"oben\"></A>", 4, "Oben", "<A NAME=\"oben\">Oben</A>", 0},
        // Line breaks of the selection go in as they are.
        {"<B></B>", 4, "a\r\nb", "<B>a\r\nb</B>", 0},
        // End tag in another letter case; a ">" inside quotes.
        {"<b></B>", 4, "x", "<b>x</B>", 0},
        {"<A TITLE=\"a>b\"></A>", 4, "x", "<A TITLE=\"a>b\">x</A>", 0},
        // Not a pair, or the caret not inside it: the selection is replaced.
        {"<BR>", 0, "Wort", "<BR>", 0},
        {"<HR>", 0, "Wort", "<HR>", 0},
        {"<META NAME=\"\" CONTENT=\"\">", 0, "Wort", "<META NAME=\"\" CONTENT=\"\">", 0},
        {"<IMG SRC=\"\" ALT=\"\" BORDER=>", 17, "Wort", "<IMG SRC=\"\" ALT=\"\" BORDER=>", 17},
        {"<!---->", 3, "Wort", "<!---->", 3},
        {"<B></B>", 0, "Wort", "<B></B>", 0},                    // caret after the pair
        {"<B></B>", 2, "Wort", "<B></B>", 2},                    // caret inside the end tag
        {"<B></B>", 7, "Wort", "<B></B>", 7},                    // caret before the pair
        {"<H1>Kapitel</H1>", 5, "Wort", "<H1>Kapitel</H1>", 5},  // text of its own
        {"<B></I>", 4, "Wort", "<B></I>", 4},                    // names differ
        {"<B><I></I></B>", 8, "Wort", "<B><I></I></B>", 8},      // more than one pair
        {"<BX></B>", 4, "Wort", "<BX></B>", 4},
        {"<B ></BR>", 5, "Wort", "<B ></BR>", 5},
        {"< B></B>", 4, "Wort", "< B></B>", 4},
        {"<A HREF=\"></A>", 4, "Wort", "<A HREF=\"></A>", 4},  // quote never closed
        {"<FORM ACTION=\"\">\r\n</FORM>\r\n", 9, "Wort", "<FORM ACTION=\"\">\r\n</FORM>\r\n", 9},
        {"<B>\r\n</B>", 4, "Wort", "<B>\r\n</B>", 4},
        {"&auml", 0, "Wort", "&auml", 0},
        // Without a selection every snippet goes in as it is.
        {"<B></B>", 4, "", "<B></B>", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snippet);
        const core::SnippetInsertion r =
            core::snippetOverSelection(wide(c.snippet), c.back, wide(c.selected));
        EXPECT_EQ(narrow(r.text), c.text);
        EXPECT_EQ(r.back, c.resultBack);
    }
}

TEST(SnippetOverSelection, KeepsCharactersBeyondAscii) {
    const std::u16string selected = u"Gr\u00FC\u00DFe \u20AC \U0001F600";
    const core::SnippetInsertion r = core::snippetOverSelection(u"<B></B>", 4, selected);
    EXPECT_TRUE(r.text == u"<B>" + selected + u"</B>");
}

}  // namespace
