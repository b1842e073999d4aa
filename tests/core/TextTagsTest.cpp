/*
 * Pins down the exact text and caret position that the core tag builders produce from dialog
 * fields. Most tests share one shape: a table pairs a field struct with the expected HTML, a
 * builder turns the struct into a Snippet, and both its text and its back count are compared. The
 * back count runs from the end of the text, so it covers the closing tag and any CR LF after it.
 * Image, link, font, rule and paragraph tables leave out the line break and add it with
 * einfuegen(); headings, format buttons and marquees are compared without one.
 */
#include "core/TextTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/EditorRules.h"

using core::Snippet;

namespace {

// The line as "Einfügen" inserts it: followed by CR LF.
std::string einfuegen(const std::string& line) {
    return line + "\r\n";
}

// Where the caret stands after the insertion: the text before it.
std::string beforeCaret(const Snippet& s) {
    return s.text.substr(0, s.text.size() - static_cast<std::size_t>(s.back));
}

TEST(InsertBackCount, ByPageAndFramesTab) {
    using core::FramesTab;
    using core::TagPage;
    // The tab is varied for the Frames page alone, where Frameset expects 14 and the other two
    // tabs 1. The remaining rows pass Frameset just to fill the argument.
    struct Case {
        TagPage page;
        FramesTab tab;
        int back;
    };
    const Case cases[] = {
        {TagPage::Font, FramesTab::Frameset, 9},
        {TagPage::Paragraph, FramesTab::Frameset, 6},
        {TagPage::NewDocument, FramesTab::Frameset, 18},
        {TagPage::Frames, FramesTab::Frameset, 14},
        {TagPage::Frames, FramesTab::Frame, 1},
        {TagPage::Frames, FramesTab::Noframe, 1},
        {TagPage::Anchor, FramesTab::Frameset, 6},
        {TagPage::Image, FramesTab::Frameset, 1},
        {TagPage::Link, FramesTab::Frameset, 1},
        {TagPage::Rule, FramesTab::Frameset, 1},
        {TagPage::List, FramesTab::Frameset, 1},
        {TagPage::Table, FramesTab::Frameset, 1},
        {TagPage::None, FramesTab::Frameset, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::insertBackCount(c.page, c.tab), c.back) << int(c.page) << int(c.tab);
    }
}

TEST(InsertBackCount, InsertIsDisabledOnlyOnTheButtonPages) {
    // This walks the numeric values of TagPage, so reordering the enumerators changes which pages
    // 6 and 9 stand for, and a page added after 12 needs a higher bound.
    for (int p = 0; p <= 12; ++p) {
        const auto page = static_cast<core::TagPage>(p);
        EXPECT_EQ(core::insertEnabled(page), p != 6 && p != 9) << p;
    }
}

TEST(InsertBackCount, NoPageInsertsOneLineBreakWithTheCaretBeforeIt) {
    EXPECT_EQ(core::noPageInsert(), (Snippet{"\r\n", 1}));
}

TEST(ImageTag, PiecesInOrder) {
    struct Case {
        const char* name;
        core::ImageFields f;
        const char* line;
    };
    // Fields not named in a row keep the defaults of ImageFields, so each row shows the effect of
    // the named ones only. Designated initialisers must follow the declaration order of the
    // struct. Texts such as ALT are expected in quotes, sizes such as WIDTH=10 without, and the
    // image map text is copied in as a complete attribute.
    const Case cases[] = {
        {"only a file", {.file = "a.gif"}, "<IMG SRC=\"a.gif\">"},
        {"empty file", {}, "<IMG SRC=\"\">"},
        {"alignment in capitals",
         {.file = "a.gif", .align = "TextTop"},
         "<IMG SRC=\"a.gif\" ALIGN=\"TEXTTOP\">"},
        {"Keine writes no alignment", {.file = "a.gif", .align = "Keine"}, "<IMG SRC=\"a.gif\">"},
        {"no item selected", {.file = "a.gif", .align = ""}, "<IMG SRC=\"a.gif\">"},
        {"everything",
         {.file = "C:/B/a.gif",
          .align = "AbsMiddle",
          .alt = "Ein Bild",
          .width = "10",
          .height = "20",
          .border = "0",
          .vspace = "3",
          .hspace = "4",
          .lowsrc = "lo.gif",
          .imageMap = "USEMAP=\"\""},
         "<IMG SRC=\"C:/B/a.gif\" ALIGN=\"ABSMIDDLE\" ALT=\"Ein Bild\" WIDTH=10 HEIGHT=20 "
         "BORDER=0 VSPACE=3 HSPACE=4 LOWSRC=\"lo.gif\" USEMAP=\"\">"},
        {"typed image map goes in unchanged",
         {.file = "a", .imageMap = "USEMAP=\"#karte\""},
         "<IMG SRC=\"a\" USEMAP=\"#karte\">"},
        {"ISMAP item", {.file = "a", .imageMap = "ISMAP=\"\""}, "<IMG SRC=\"a\" ISMAP=\"\">"},
        // An empty image map text is not "Keine": the blank is written.
        {"empty image map", {.file = "a", .imageMap = ""}, "<IMG SRC=\"a\" >"},
        {"quotes are not escaped",
         {.file = "a\"b", .alt = "<x>"},
         "<IMG SRC=\"a\"b\" ALT=\"<x>\">"},
        {"border 0 is written", {.file = "a", .border = "0"}, "<IMG SRC=\"a\" BORDER=0>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::imageTag(c.f);
        // The whole text is compared, so a missing or doubled line break fails as well as a wrong
        // attribute.
        EXPECT_EQ(s.text, einfuegen(c.line)) << c.name;
        EXPECT_EQ(s.back, 1) << c.name;
    }
}

TEST(ImageTag, AlignmentListIsUpperCasedAsAWhole) {
    const char* upper[] = {"LEFT",      "RIGHT",    "TOP",    "TEXTTOP",  "MIDDLE",
                           "ABSMIDDLE", "BASELINE", "BOTTOM", "ABSBOTTOM"};
    // This has to stop the test on a mismatch: the loop below indexes upper with i - 1, and a list
    // longer than 10 would read past its nine entries.
    ASSERT_EQ(core::kImageAlignList.size(), 10u);
    EXPECT_EQ(core::kImageAlignList[0], "Keine");
    // Starts at 1 because entry 0, "Keine", stands for no alignment and has no upper-case partner;
    // list entry 1 therefore pairs with upper[0], "LEFT".
    for (std::size_t i = 1; i < core::kImageAlignList.size(); ++i) {
        core::ImageFields f{.file = "x", .align = std::string(core::kImageAlignList[i])};
        EXPECT_EQ(core::imageTag(f).text,
                  einfuegen(std::string("<IMG SRC=\"x\" ALIGN=\"") + upper[i - 1] + "\">"));
    }
}

TEST(LinkTag, PiecesInOrder) {
    using core::LinkKind;
    struct Case {
        const char* name;
        core::LinkFields f;
        const char* line;
    };
    // The kind changes the address only for an anchor, which gets a "#" in front: "oben" becomes
    // HREF="#oben". The word for no target is "Keins", not the "Keine" used for images, and an
    // empty target is still written as TARGET="". The target keeps its letter case, unlike the
    // image alignment.
    const Case cases[] = {
        {"empty", {}, "<A HREF=\"\"></A>"},
        {"url",
         {.kind = LinkKind::Url, .address = "http://x.de", .description = "X"},
         "<A HREF=\"http://x.de\">X</A>"},
        {"file",
         {.kind = LinkKind::File, .address = "C:/a.htm", .description = "A"},
         "<A HREF=\"C:/a.htm\">A</A>"},
        {"anchor",
         {.kind = LinkKind::Anchor, .address = "oben", .description = "Nach oben"},
         "<A HREF=\"#oben\">Nach oben</A>"},
        {"target in its own case",
         {.address = "a", .target = "_Blank"},
         "<A HREF=\"a\" TARGET=\"_Blank\"></A>"},
        {"Keins writes no target", {.address = "a", .target = "Keins"}, "<A HREF=\"a\"></A>"},
        {"Keine is a target",
         {.address = "a", .target = "Keine"},
         "<A HREF=\"a\" TARGET=\"Keine\"></A>"},
        {"empty target is quoted",
         {.address = "a", .target = ""},
         "<A HREF=\"a\" TARGET=\"\"></A>"},
        {"mouse over",
         {.address = "a", .description = "d", .target = "_Top", .onMouseOver = "zeige()"},
         "<A HREF=\"a\" TARGET=\"_Top\" onMouseOver=\"zeige()\">d</A>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::linkTag(c.f);
        EXPECT_EQ(s.text, einfuegen(c.line)) << c.name;
        EXPECT_EQ(s.back, 1) << c.name;
    }
}

TEST(LinkTag, KindView) {
    struct Case {
        core::LinkKind kind;
        const char* label;
        bool urlAssistant;
        bool fileBrowse;
    };
    // At most one helper is on for a kind: the URL assistant for Url, the file browser for File,
    // and neither for Anchor.
    const Case cases[] = {
        {core::LinkKind::Url, "URL:", true, false},
        {core::LinkKind::File, "URL oder Dateiname:", false, true},
        {core::LinkKind::Anchor, "Anker:", false, false},
    };
    for (const Case& c : cases) {
        const core::LinkKindView v = core::linkKindView(c.kind);
        EXPECT_EQ(v.label, c.label);
        EXPECT_EQ(v.urlAssistant, c.urlAssistant) << c.label;
        EXPECT_EQ(v.fileBrowse, c.fileBrowse) << c.label;
    }
}

TEST(FontTag, PiecesInOrder) {
    struct Case {
        const char* name;
        core::FontFields f;
        const char* line;
    };
    // The colour defaults to BLACK and is written even when empty, because its quotes keep the tag
    // readable. A later face brings its own comma if it is not empty: "A" and "C" with a gap
    // between them give "A,C", and a second choice alone gives ",Helvetica".
    const Case cases[] = {
        // An empty size is left out: "SIZE= COLOR=..." would lose the colour.
        {"only the colour", {}, "<FONT COLOR=\"BLACK\" FACE=\"\"></FONT>"},
        {"size", {.size = "12", .colour = "RED"}, "<FONT SIZE=12 COLOR=\"RED\" FACE=\"\"></FONT>"},
        {"empty colour stays quoted",
         {.size = "3", .colour = ""},
         "<FONT SIZE=3 COLOR=\"\" FACE=\"\"></FONT>"},
        {"first choice",
         {.colour = "BLUE", .face1 = "Arial"},
         "<FONT COLOR=\"BLUE\" FACE=\"Arial\"></FONT>"},
        {"all four choices",
         {.size = "10",
          .colour = "NAVY",
          .face1 = "Arial",
          .face2 = "Helvetica",
          .face3 = "Verdana",
          .face4 = "sans-serif"},
         "<FONT SIZE=10 COLOR=\"NAVY\" FACE=\"Arial,Helvetica,Verdana,sans-serif\"></FONT>"},
        {"only the second choice",
         {.face2 = "Helvetica"},
         "<FONT COLOR=\"BLACK\" FACE=\",Helvetica\"></FONT>"},
        {"a gap in the choices",
         {.face1 = "A", .face3 = "C"},
         "<FONT COLOR=\"BLACK\" FACE=\"A,C\"></FONT>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::fontTag(c.f);
        EXPECT_EQ(s.text, einfuegen(c.line)) << c.name;
        EXPECT_EQ(s.back, 9) << c.name;
        // Confirms that 9 is the right distance: "</FONT>" has 7 characters and CR LF 2, so the
        // text before the caret must end with the start tag's last quote and bracket.
        EXPECT_EQ(beforeCaret(s).substr(beforeCaret(s).size() - 2), "\">") << c.name;
    }
}

TEST(RuleTag, PiecesInOrder) {
    struct Case {
        const char* name;
        core::RuleFields f;
        const char* line;
    };
    // The percent flag only adds a sign to a width that is written: "50" gives WIDTH=50%, while
    // the flag alone leaves a plain <HR>. The default alignment writes nothing, whereas an empty
    // string gives ALIGN="", so the two must stay distinguishable.
    const Case cases[] = {
        {"plain", {}, "<HR>"},
        {"size", {.size = "2"}, "<HR SIZE=2>"},
        {"width", {.width = "300"}, "<HR WIDTH=300>"},
        {"width in percent", {.width = "50", .widthPercent = true}, "<HR WIDTH=50%>"},
        {"percent without width", {.widthPercent = true}, "<HR>"},
        {"alignment as listed", {.align = "Left"}, "<HR ALIGN=\"Left\">"},
        {"empty alignment is quoted", {.align = ""}, "<HR ALIGN=\"\">"},
        {"no shade", {.noShade = true}, "<HR NOSHADE>"},
        {"everything",
         {.size = "4", .width = "80", .widthPercent = true, .align = "Middle", .noShade = true},
         "<HR SIZE=4 WIDTH=80% ALIGN=\"Middle\" NOSHADE>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::ruleTag(c.f);
        EXPECT_EQ(s.text, einfuegen(c.line)) << c.name;
        EXPECT_EQ(s.back, 1) << c.name;
    }
}

TEST(ParagraphTag, PiecesInOrder) {
    struct Case {
        core::ParagraphFields f;
        const char* line;
    };
    // Alignment and clear follow the same rule as in the other dialogs: left at the default they
    // are omitted, set to an empty string they appear with empty quotes.
    const Case cases[] = {
        {{}, "<P></P>"},
        {{.align = "center"}, "<P ALIGN=\"center\"></P>"},
        {{.clear = "all"}, "<P CLEAR=\"all\"></P>"},
        {{.noWrap = true}, "<P NOWRAP></P>"},
        {{.align = "justify", .clear = "left", .noWrap = true},
         "<P ALIGN=\"justify\" CLEAR=\"left\" NOWRAP></P>"},
        {{.align = "", .clear = ""}, "<P ALIGN=\"\" CLEAR=\"\"></P>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::paragraphTag(c.f);
        EXPECT_EQ(s.text, einfuegen(c.line)) << c.line;
        // The count stays 6 whatever attributes are set, since only "</P>" (4) and CR LF (2)
        // follow the caret.
        EXPECT_EQ(s.back, 6);
        EXPECT_EQ(s.text.substr(s.text.size() - 6), "</P>\r\n");
    }
}

TEST(AnchorTag, LineAndAnchorList) {
    EXPECT_EQ(core::anchorTag({"oben"}), (Snippet{"<A NAME=\"oben\"></A>\r\n", 6}));
    EXPECT_EQ(core::anchorTag({""}), (Snippet{"<A NAME=\"\"></A>\r\n", 6}));

    // An empty name adds nothing, though anchorTag still builds a tag for it. Duplicates are kept
    // and the order is that of insertion, so three calls turn one entry into three.
    std::vector<std::string> list = {"unten"};
    core::addToAnchorList(list, {"oben"});
    core::addToAnchorList(list, {""});
    core::addToAnchorList(list, {"oben"});
    EXPECT_EQ(list, (std::vector<std::string>{"unten", "oben", "oben"}));
}

TEST(TextFormats, EveryButtonInsertsAnEmptyPairWithTheCaretBetween) {
    std::set<std::string_view> names;
    for (const core::TextFormatButton& b : core::kTextFormatButtons) {
        // insert() returns false in second when the name is already in the set, which reports a
        // duplicate button.
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        // This button is checked by caption and count only; its 10 equals the length of
        // "</MARQUEE>". Its name is already in the set by now, so it counts among the 19 below.
        if (b.name == "SpeedButton43") {
            EXPECT_EQ(b.caption, "Marquee...");
            EXPECT_EQ(b.back, 10);
            continue;
        }
        const Snippet s = core::textFormatSnippet(b);
        // "<X></X>": the caret goes back over the closing tag.
        const std::size_t close = s.text.find("</");
        ASSERT_NE(close, std::string::npos) << b.name;
        // For "<CODE></CODE>" the text has 13 characters and "</" is found at 6, which makes back
        // 7.
        EXPECT_EQ(s.back, static_cast<int>(s.text.size() - close)) << b.name;
        // Compares what follows "</" with what follows "<", each including its ">": "CODE>" on
        // both sides. A pair with different names, or with text between the tags, would fail.
        EXPECT_EQ(s.text.substr(close + 2), s.text.substr(1, close - 1)) << b.name;
    }
    EXPECT_EQ(names.size(), 19u);
}

TEST(TextFormats, SomeButtonsByName) {
    struct Case {
        const char* name;
        const char* text;
        int back;
    };
    const Case cases[] = {
        {"SpeedButton11", "<CODE></CODE>", 7},
        {"SpeedButton25", "<STRONG></STRONG>", 9},
        {"SpeedButton28", "<BLOCKQUOTE></BLOCKQUOTE>", 13},
        {"SpeedButton27", "<PRE></PRE>", 6},
        {"SpeedButton42", "<TT></TT>", 5},
        {"SpeedButton35", "<ADDRESS></ADDRESS>", 10},
        {"SpeedButton30", "<BLINK></BLINK>", 8},
    };
    for (const Case& c : cases) {
        // The lookup goes by name, so the order of the button table is free to change.
        const auto* b =
            std::find_if(core::kTextFormatButtons.begin(), core::kTextFormatButtons.end(),
                         [&](const auto& x) { return x.name == c.name; });
        // Must abort the test, as the end iterator may not be dereferenced in the next check.
        ASSERT_NE(b, core::kTextFormatButtons.end()) << c.name;
        EXPECT_EQ(core::textFormatSnippet(*b), (Snippet{c.text, c.back})) << c.name;
    }
}

TEST(HeadingSnippet, SixSizesAlignmentUnlessKeine) {
    struct Case {
        core::HeadingFields f;
        Snippet s;
    };
    // Sizes 1 to 6 are valid; 0 and 7 yield an empty snippet with back 0, so nothing is inserted
    // and the caret stays. Otherwise back is 5, the length of "</H1>", with no line break to
    // count. "Keine" drops the alignment, while an empty one is written as ALIGN="".
    const Case cases[] = {
        {{.size = 1, .align = "Keine", .text = "Titel"}, {"<H1>Titel</H1>", 5}},
        {{.size = 2, .align = "Keine", .text = ""}, {"<H2></H2>", 5}},
        {{.size = 3, .align = "center", .text = "x"}, {"<H3 ALIGN=\"center\">x</H3>", 5}},
        {{.size = 4, .align = "", .text = "x"}, {"<H4 ALIGN=\"\">x</H4>", 5}},
        {{.size = 5, .align = "right", .text = "x"}, {"<H5 ALIGN=\"right\">x</H5>", 5}},
        {{.size = 6, .align = "Keine", .text = "x"}, {"<H6>x</H6>", 5}},
        {{.size = 0, .align = "Keine", .text = "x"}, {"", 0}},
        {{.size = 7, .align = "Keine", .text = "x"}, {"", 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::headingSnippet(c.f), c.s) << c.f.size;
    }
    // The array counts from 0, so size 6 is found at index 5.
    EXPECT_EQ(core::kHeadingButtons[1].name, "SpeedButton44");
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" would become part of it. The two umlaut-range letters are single bytes here, not
    // UTF-8 sequences.
    EXPECT_EQ(core::kHeadingButtons[5].caption,
              "Gr\xF6\xDF"
              "e 6");
}

TEST(MarqueeTag, PiecesInOrder) {
    struct Case {
        const char* name;
        core::MarqueeFields f;
        const char* line;
    };
    // Blanks are part of the expected text: LOOP=INFINITE and BEHAVIOR= have two in front, a typed
    // loop such as LOOP=3 only one. Percent is added only to a size that is written, so "Keine" or
    // an empty height drops both. Empty quoted values stay as ALIGN="", and the attributes come
    // out in an order different from that of the fields.
    const Case cases[] = {
        {"defaults", {.text = "Hallo"}, "<MARQUEE  LOOP=INFINITE>Hallo</MARQUEE>"},
        {"height in percent",
         {.height = "50", .heightPercent = true},
         "<MARQUEE HEIGHT=50%  LOOP=INFINITE></MARQUEE>"},
        {"percent with Keine height",
         {.height = "Keine", .heightPercent = true},
         "<MARQUEE  LOOP=INFINITE></MARQUEE>"},
        {"percent with Keine width",
         {.width = "Keine", .widthPercent = true},
         "<MARQUEE  LOOP=INFINITE></MARQUEE>"},
        // Typed empty sizes, behaviour and loop are unquoted: left out.
        {"empty unquoted values",
         {.behavior = "", .height = "", .heightPercent = true, .width = "", .loop = ""},
         "<MARQUEE></MARQUEE>"},
        {"loop count", {.loop = "3"}, "<MARQUEE LOOP=3></MARQUEE>"},
        {"empty quoted values",
         {.align = "", .direction = ""},
         "<MARQUEE ALIGN=\"\" DIRECTION=\"\"  LOOP=INFINITE></MARQUEE>"},
        {"background colour",
         {.bgColour = "AQUA"},
         "<MARQUEE BGCOLOR=\"AQUA\"  LOOP=INFINITE></MARQUEE>"},
        {"everything",
         {.text = "News",
          .align = "Top",
          .behavior = "Slide",
          .height = "20",
          .width = "100",
          .widthPercent = true,
          .direction = "Right",
          .bgColour = "YELLOW",
          .hspace = "5",
          .vspace = "6",
          .scrollAmount = "7",
          .loop = "20",
          .scrollDelay = "90"},
         "<MARQUEE ALIGN=\"Top\" HEIGHT=20 WIDTH=100% SCROLLAMOUNT=7  BEHAVIOR=Slide "
         "SCROLLDELAY=90 DIRECTION=\"Right\" BGCOLOR=\"YELLOW\" HSPACE=5 VSPACE=6 "
         "LOOP=20>News</MARQUEE>"},
    };
    for (const Case& c : cases) {
        const Snippet s = core::marqueeTag(c.f);
        // Compared without einfuegen(), as this tag ends at "</MARQUEE>"; that is why back is 10
        // and not 12.
        EXPECT_EQ(s.text, c.line) << c.name;
        EXPECT_EQ(s.back, 10) << c.name;
        EXPECT_EQ(s.text.substr(s.text.size() - 10), "</MARQUEE>") << c.name;
    }
}

TEST(MarqueeTag, LoopListHasUnendlichThenOneToTwenty) {
    const auto items = core::marqueeLoopList();
    // Stops the test before front() and items[1], which need a filled list. The 21 entries are
    // "Unendlich" and the numbers 1 to 20, so a number's index equals its value.
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items.front(), "Unendlich");
    EXPECT_EQ(items[1], "1");
    EXPECT_EQ(items.back(), "20");
}

}  // namespace
