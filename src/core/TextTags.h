#pragma once
// The Tag assistant's generators of one line: image, link, font, rule,
// paragraph and anchor (inserted by "Einfügen"), the text format buttons,
// headings and the marquee (inserted at once by their buttons).
//
// Every field is the text its control holds, Windows-1252 bytes, written
// unchanged: nothing is checked or escaped. A choice field whose text is
// "Keine" ("Keins" for the link target) leaves its attribute out; the
// comparison is exact and case-sensitive.
//
// An attribute written without quotes (SIZE=, WIDTH=, HEIGHT=, BORDER=,
// BEHAVIOR=, LOOP= ...) is left out when its value would be empty: an
// unquoted empty value makes a browser take the next attribute as the
// value. Quoted attributes are written also with an empty value.
//
// "Einfügen" snippets end with CR LF (the line as the memo carrier holds
// it) and carry the back count of their page (insertBackCount). The button
// snippets (text formats, headings, marquee) have no line break.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Snippet.h"

namespace core {

// --- item lists ----------------------------------------------------------------------

// Alignment of images and rules; "Keine" first.
inline constexpr std::array<std::string_view, 10> kImageAlignList = {
    "Keine",  "Left",      "Right",    "Top",    "TextTop",
    "Middle", "AbsMiddle", "BaseLine", "Bottom", "AbsBottom"};

// The image map field's items.
inline constexpr std::array<std::string_view, 3> kImageMapList = {"Keine", "USEMAP=\"\"",
                                                                  "ISMAP=\"\""};

// The link target field's items; "Keins" writes no TARGET.
inline constexpr std::array<std::string_view, 5> kLinkTargetList = {"Keins", "_Blank", "_Parent",
                                                                    "_Self", "_Top"};

inline constexpr std::array<std::string_view, 5> kHeadingAlignList = {"Keine", "center", "justify",
                                                                      "left", "right"};
inline constexpr std::array<std::string_view, 6> kParagraphAlignList = {
    "Keine", "center", "indent", "justify", "left", "right"};
inline constexpr std::array<std::string_view, 4> kParagraphClearList = {"Keine", "all", "left",
                                                                        "right"};

// --- "Einfügen": which page, which back count ---------------------------------------

// Pages of the notebook by their names "1" to "12"; 0 is "no page open".
enum class TagPage {
    None = 0,
    Image = 1,
    List = 2,
    Link = 3,
    Font = 4,
    Rule = 5,
    TextFormats = 6,
    NewDocument = 7,
    Table = 8,
    Headings = 9,
    Paragraph = 10,
    Frames = 11,
    Anchor = 12,
};

// Tabs of the frames page.
enum class FramesTab { Frameset = 0, Frame = 1, Noframe = 2 };

// How far "Einfügen" moves the caret back: font 9, paragraph 6, new
// document 18, frames with the tab "Frameset" 14, anchor 6, every other
// page (and none) 1. The generators' snippets carry the same count.
int insertBackCount(TagPage page, FramesTab framesTab = FramesTab::Frameset);

// Whether "Einfügen" is enabled on a page: not on the text formats and the
// headings, whose own buttons insert.
bool insertEnabled(TagPage page);

// "Einfügen" with no page open: one line break.
Snippet noPageInsert();

// --- image (page "1") ---------------------------------------------------------------

struct ImageFields {
    std::string file{};              // Edit1
    std::string align{};             // ComboBox1, the selected item; "Keine" or empty: none
    std::string alt{};               // Edit2
    std::string width{};             // Edit3
    std::string height{};            // Edit4
    std::string border{};            // Edit5
    std::string vspace{};            // Edit6
    std::string hspace{};            // edit7
    std::string lowsrc{};            // Edit8
    std::string imageMap = "Keine";  // text of ComboBox2, written after a blank
};
// "<IMG SRC=\"file\"" ALIGN (item in capitals) ALT WIDTH HEIGHT BORDER VSPACE
// HSPACE LOWSRC, " " + image map, ">"; back 1.
Snippet imageTag(const ImageFields& f);

// --- link (page "3") ----------------------------------------------------------------

// RadioGroup1's items, in order.
enum class LinkKind { Url = 0, File = 1, Anchor = 2 };

struct LinkFields {
    LinkKind kind = LinkKind::Url;
    std::string address{};         // text of ComboBox21
    std::string description{};     // Edit11
    std::string target = "Keins";  // text of ComboBox3
    std::string onMouseOver{};     // Edit17
};
// What a link kind shows: the address label (Label11) and which of the two
// buttons beside the address is visible and enabled.
struct LinkKindView {
    std::string_view label;  // "URL:", "URL oder Dateiname:", "Anker:"
    bool urlAssistant;       // SpeedButton14
    bool fileBrowse;         // SpeedButton51
};
LinkKindView linkKindView(LinkKind kind);

// "<A HREF=\"" ("#" for an anchor) address "\"" TARGET onMouseOver
// ">" description "</A>"; back 1.
Snippet linkTag(const LinkFields& f);

// --- font (page "4") ----------------------------------------------------------------

struct FontFields {
    std::string size{};            // Edit12
    std::string colour = "BLACK";  // text of ComboBox4
    std::string face1{};           // Edit13
    std::string face2{};           // Edit14
    std::string face3{};           // Edit15
    std::string face4{};           // Edit16
};
// "<FONT" SIZE (left out when empty) " COLOR=\"colour\" FACE=\"" face1
// (",face2" ",face3" ",face4" when not empty) "\"></FONT>"; back 9,
// between "\">" and "</FONT>".
Snippet fontTag(const FontFields& f);

// --- horizontal rule (page "5") -----------------------------------------------------

struct RuleFields {
    std::string size{};           // Edit18
    std::string width{};          // Edit19
    bool widthPercent = false;    // CheckBox1
    std::string align = "Keine";  // text of ComboBox5, written as listed
    bool noShade = false;         // CheckBox2
};
Snippet ruleTag(const RuleFields& f);  // back 1

// --- paragraph (page "10") ----------------------------------------------------------

struct ParagraphFields {
    std::string align = "Keine";  // text of ComboBox19
    std::string clear = "Keine";  // text of ComboBox20
    bool noWrap = false;          // CheckBox6
};
Snippet paragraphTag(const ParagraphFields& f);  // back 6, between ">" and "</P>"

// --- anchor (page "12") -------------------------------------------------------------

struct AnchorFields {
    std::string name{};  // Edit38
};
Snippet anchorTag(const AnchorFields& f);  // back 6, between ">" and "</A>"

// The anchor list (drop-down items of the link address): a named anchor is
// appended, also when the list holds it already; an empty name adds nothing.
void addToAnchorList(std::vector<std::string>& list, const AnchorFields& f);

// --- text formats (page "6") --------------------------------------------------------

// One button of the text format page. Texts in Windows-1252. text is the
// empty tag pair the button inserts and back the length of its closing tag;
// the marquee button (text empty) inserts marqueeTag's line instead.
struct TextFormatButton {
    std::string_view name;   // control name, "SpeedButton11"
    std::string_view group;  // group box caption; empty: same group as before
    std::string_view caption;
    std::string_view hint;
    std::string_view text;
    int back;
};
extern const std::array<TextFormatButton, 19> kTextFormatButtons;

// The snippet of a text format button (not the marquee).
Snippet textFormatSnippet(const TextFormatButton& b);

// --- headings (page "9") ------------------------------------------------------------

struct HeadingButton {
    std::string_view name;     // "SpeedButton37"
    std::string_view caption;  // "Größe 1" (Windows-1252)
    std::string_view open;     // "<H1"
    std::string_view close;    // "</H1>"
};
extern const std::array<HeadingButton, 6> kHeadingButtons;

struct HeadingFields {
    int size = 1;                 // 1 to 6, the button pressed
    std::string align = "Keine";  // text of ComboBox18
    std::string text{};           // Edit28
};
// The opening piece, ALIGN="align" unless "Keine", ">", the text and the
// closing piece; back 5, before the closing piece. A size outside 1 to 6
// gives an empty snippet.
Snippet headingSnippet(const HeadingFields& f);

// --- marquee (dialog of page "6") ---------------------------------------------------

inline constexpr std::array<std::string_view, 4> kMarqueeAlignList = {"Keine", "Bottom", "Middle",
                                                                      "Top"};
inline constexpr std::array<std::string_view, 4> kMarqueeBehaviorList = {"Keine", "Scroll", "Slide",
                                                                         "Alternate"};
inline constexpr std::array<std::string_view, 11> kMarqueeSizeList = {
    "Keine", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
inline constexpr std::array<std::string_view, 3> kMarqueeDirectionList = {"Keine", "Left", "Right"};
// "Unendlich", then "1" to "20".
std::vector<std::string> marqueeLoopList();

struct MarqueeFields {
    std::string text{};               // Edit1, the scrolling text
    std::string align = "Keine";      // ComboBox1
    std::string behavior = "Keine";   // ComboBox2
    std::string height = "Keine";     // ComboBox5
    bool heightPercent = false;       // CheckBox1
    std::string width = "Keine";      // ComboBox7
    bool widthPercent = false;        // CheckBox2
    std::string direction = "Keine";  // ComboBox3
    std::string bgColour = "Keine";   // ComboBox4
    std::string hspace{};             // Edit4
    std::string vspace{};             // Edit5
    std::string scrollAmount{};       // Edit6
    std::string loop = "Unendlich";   // ComboBox6
    std::string scrollDelay{};        // Edit2
};
// back 10, between the scrolling text and "</MARQUEE>".
Snippet marqueeTag(const MarqueeFields& f);

}  // namespace core
