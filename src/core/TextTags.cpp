/*
 * Builds HTML elements from the fields of the Tag assistant's pages, each with the distance the
 * caret moves back. Page builders assemble one line piece by piece and finish in einfuegen, which
 * adds the line break and takes the distance from insertBackCount. Text formats, headings and the
 * marquee skip that step: their snippets have no line break added and carry their own distance.
 * Field values are written as they are, without escaping, so a double quote in a quoted field ends
 * the attribute early.
 */
#include "core/TextTags.h"

#include "core/EditorRules.h"
#include "core/TagPieces.h"

namespace core {

namespace {

using namespace tagpieces;

// Bytes outside a to z stay as they are, so Windows-1252 umlauts are not changed.
std::string upperAscii(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return u;
}

// The added CR LF also keeps these snippets from counting as a tag pair in snippetWrapsSelection,
// so they replace a selection instead of wrapping it.
Snippet einfuegen(std::string line, TagPage page) {
    line += kCrLf;
    return {std::move(line), insertBackCount(page)};
}

}  // namespace

// The distances include the two characters of the CR LF. Font: "</FONT>" is 7, plus 2 gives 9;
// paragraph and anchor: "</P>" and "</A>" are 4, plus 2 gives 6. The caret thus lands right before
// the end tag, and a change to how those lines end must change the number too.
int insertBackCount(TagPage page, FramesTab framesTab) {
    switch (page) {
        case TagPage::Font:
            return 9;
        case TagPage::Paragraph:
        case TagPage::Anchor:
            return 6;
        case TagPage::NewDocument:
            return 18;
        case TagPage::Frames:
            return framesTab == FramesTab::Frameset ? 14 : 1;
        default:
            return 1;
    }
}

// These two pages have no case of their own in insertBackCount; their snippets come from
// textFormatSnippet and headingSnippet.
bool insertEnabled(TagPage page) {
    return page != TagPage::TextFormats && page != TagPage::Headings;
}

Snippet noPageInsert() {
    return einfuegen({}, TagPage::None);
}

Snippet imageTag(const ImageFields& f) {
    std::string line = "<IMG SRC=\"" + f.file + '"';
    // The empty test is needed because quoted would write ALIGN="", while unquoted drops empty
    // values by itself. "Keine" is tested before the upper-casing, since isKeine matches that
    // exact spelling only.
    if (!f.align.empty() && !isKeine(f.align)) {
        quoted(line, "ALIGN", upperAscii(f.align));
    }
    if (!f.alt.empty()) {
        quoted(line, "ALT", f.alt);
    }
    unquoted(line, "WIDTH", f.width);
    unquoted(line, "HEIGHT", f.height);
    unquoted(line, "BORDER", f.border);
    unquoted(line, "VSPACE", f.vspace);
    unquoted(line, "HSPACE", f.hspace);
    if (!f.lowsrc.empty()) {
        quoted(line, "LOWSRC", f.lowsrc);
    }
    if (!isKeine(f.imageMap)) {
        line += ' ';
        line += f.imageMap;
    }
    line += '>';
    return einfuegen(std::move(line), TagPage::Image);
}

// The anchor case leaves the switch for the shared return at the end, so the function returns a
// value on every path.
LinkKindView linkKindView(LinkKind kind) {
    switch (kind) {
        case LinkKind::Url:
            return {"URL:", true, false};
        case LinkKind::File:
            return {"URL oder Dateiname:", false, true};
        case LinkKind::Anchor:
            break;
    }
    return {"Anker:", false, false};
}

Snippet linkTag(const LinkFields& f) {
    std::string line = "<A HREF=\"";
    // The "#" is put in front here, so the address holds the bare anchor name: "top" becomes
    // HREF="#top".
    if (f.kind == LinkKind::Anchor) {
        line += '#';
    }
    line += f.address;
    line += '"';
    // This field's word for no target is "Keins", not the "Keine" that isKeine knows, so the
    // helper would not recognise it.
    if (f.target != "Keins") {
        quoted(line, "TARGET", f.target);
    }
    if (!f.onMouseOver.empty()) {
        quoted(line, "onMouseOver", f.onMouseOver);
    }
    line += '>';
    line += f.description;
    line += "</A>";
    return einfuegen(std::move(line), TagPage::Link);
}

Snippet fontTag(const FontFields& f) {
    std::string line = "<FONT";
    unquoted(line, "SIZE", f.size);
    quoted(line, "COLOR", f.colour);
    line += " FACE=\"";
    line += f.face1;
    // Empty alternatives are skipped together with their comma: Arial, an empty second field and
    // Helvetica give FACE="Arial,Helvetica".
    for (const std::string* face : {&f.face2, &f.face3, &f.face4}) {
        if (!face->empty()) {
            line += ',';
            line += *face;
        }
    }
    line += "\"></FONT>";
    return einfuegen(std::move(line), TagPage::Font);
}

Snippet ruleTag(const RuleFields& f) {
    std::string line = "<HR";
    unquoted(line, "SIZE", f.size);
    // Without this test an empty width with the percent option would become "%", which unquoted no
    // longer sees as empty. A width of 50 gives WIDTH=50% or WIDTH=50.
    if (!f.width.empty()) {
        unquoted(line, "WIDTH", f.widthPercent ? f.width + '%' : f.width);
    }
    if (!isKeine(f.align)) {
        quoted(line, "ALIGN", f.align);
    }
    if (f.noShade) {
        line += " NOSHADE";
    }
    line += '>';
    return einfuegen(std::move(line), TagPage::Rule);
}

Snippet paragraphTag(const ParagraphFields& f) {
    std::string line = "<P";
    if (!isKeine(f.align)) {
        quoted(line, "ALIGN", f.align);
    }
    if (!isKeine(f.clear)) {
        quoted(line, "CLEAR", f.clear);
    }
    if (f.noWrap) {
        line += " NOWRAP";
    }
    line += "></P>";
    return einfuegen(std::move(line), TagPage::Paragraph);
}

Snippet anchorTag(const AnchorFields& f) {
    return einfuegen("<A NAME=\"" + f.name + "\"></A>", TagPage::Anchor);
}

void addToAnchorList(std::vector<std::string>& list, const AnchorFields& f) {
    // Only empty names are held back; a name added twice appears twice.
    if (!f.name.empty()) {
        list.push_back(f.name);
    }
}

// The last number of a row is the length of its end tag, 7 for "</CODE>", which puts the caret
// between the tags. The marquee row has no text because marqueeTag builds that element from its
// fields. The literal with \xDF is split because a hex escape runs on over hex digits and would
// swallow the following "e".
const std::array<TextFormatButton, 19> kTextFormatButtons = {{
    {"SpeedButton11", "Kombinierte Textformatierungen:", "Code", "Quellcode", "<CODE></CODE>", 7},
    {"SpeedButton3", "", "Citation", "Zitat", "<CITE></CITE>", 7},
    {"SpeedButton22", "", "Defining Instance", "Definition", "<DFN></DFN>", 6},
    {"SpeedButton26", "", "Emphasis", "Emphatisch", "<EM></EM>", 5},
    {"SpeedButton23", "", "Keyboard", "Terminal", "<KBD></KBD>", 6},
    {"SpeedButton24", "", "Sample", "Beispiel", "<SAMP></SAMP>", 7},
    {"SpeedButton25", "", "Strong Emphasis", "Wichtig", "<STRONG></STRONG>", 9},
    {"SpeedButton34", "", "Variable", "Variable", "<VAR></VAR>", 6},
    {"SpeedButton28", "Absatzformatierungen:", "Blockquote", "Textzitat",
     "<BLOCKQUOTE></BLOCKQUOTE>", 13},
    {"SpeedButton27", "", "Preformated", "Vorformatiert", "<PRE></PRE>", 6},
    {"SpeedButton29", "Textformatierungen:", "Big",
     "Gro\xDF"
     "e Schrift",
     "<BIG></BIG>", 6},
    {"SpeedButton38", "", "Small", "Kleine Schrift", "<SMALL></SMALL>", 8},
    {"SpeedButton39", "", "Strikethrough", "Durchgestrichene Schrift", "<STRIKE></STRIKE>", 9},
    {"SpeedButton40", "", "Subscript", "Tiefgestellter Schrift", "<SUB></SUB>", 6},
    {"SpeedButton41", "", "Superscript", "Hochgestellter Schrift", "<SUP></SUP>", 6},
    {"SpeedButton42", "", "Typewriter", "Shreibmaschinenschrift", "<TT></TT>", 5},
    {"SpeedButton35", "Internetadresse:", "Address", "Internetadresse", "<ADDRESS></ADDRESS>", 10},
    {"SpeedButton30", "Spezial:", "Blink", "Blinkende Schrift (Netscape)", "<BLINK></BLINK>", 8},
    {"SpeedButton43", "", "Marquee...", "Laufschrift (IE)", "", 10},
}};

Snippet textFormatSnippet(const TextFormatButton& b) {
    return {std::string(b.text), b.back};
}

// Rows must stay in order from H1 to H6, since headingSnippet uses the size as the index. The
// opening parts lack their ">", so they are not usable as tags on their own.
const std::array<HeadingButton, 6> kHeadingButtons = {{
    {"SpeedButton37",
     "Gr\xF6\xDF"
     "e 1",
     "<H1", "</H1>"},
    {"SpeedButton44",
     "Gr\xF6\xDF"
     "e 2",
     "<H2", "</H2>"},
    {"SpeedButton45",
     "Gr\xF6\xDF"
     "e 3",
     "<H3", "</H3>"},
    {"SpeedButton46",
     "Gr\xF6\xDF"
     "e 4",
     "<H4", "</H4>"},
    {"SpeedButton47",
     "Gr\xF6\xDF"
     "e 5",
     "<H5", "</H5>"},
    {"SpeedButton48",
     "Gr\xF6\xDF"
     "e 6",
     "<H6", "</H6>"},
}};

Snippet headingSnippet(const HeadingFields& f) {
    // Guards the array access: size 3 reads row 2, "<H3", while 0 or 7 gives an empty snippet with
    // back 0.
    if (f.size < 1 || f.size > static_cast<int>(kHeadingButtons.size())) {
        return {};
    }
    const HeadingButton& b = kHeadingButtons[static_cast<std::size_t>(f.size - 1)];
    return {headingTag(b.open, f.align, f.text, b.close), kHeadingBack};
}

std::vector<std::string> marqueeLoopList() {
    // marqueeTag compares against this same word, so both places have to change together.
    std::vector<std::string> items = {"Unendlich"};
    for (int i = 1; i <= 20; ++i) {
        items.push_back(std::to_string(i));
    }
    return items;
}

Snippet marqueeTag(const MarqueeFields& f) {
    std::string line = "<MARQUEE";
    if (!isKeine(f.align)) {
        quoted(line, "ALIGN", f.align);
    }
    // "Keine" must be ruled out before the percent sign is added, or it would be written as
    // "Keine%".
    if (!isKeine(f.height) && !f.height.empty()) {
        unquoted(line, "HEIGHT", f.heightPercent ? f.height + '%' : f.height);
    }
    if (!isKeine(f.width) && !f.width.empty()) {
        unquoted(line, "WIDTH", f.widthPercent ? f.width + '%' : f.width);
    }
    unquoted(line, "SCROLLAMOUNT", f.scrollAmount);
    if (!isKeine(f.behavior) && !f.behavior.empty()) {
        line += "  BEHAVIOR=";
        line += f.behavior;
    }
    unquoted(line, "SCROLLDELAY", f.scrollDelay);
    if (!isKeine(f.direction)) {
        quoted(line, "DIRECTION", f.direction);
    }
    // The background colour, quoted like every colour the assistant writes.
    if (!isKeine(f.bgColour) && !f.bgColour.empty()) {
        quoted(line, "BGCOLOR", f.bgColour);
    }
    unquoted(line, "HSPACE", f.hspace);
    unquoted(line, "VSPACE", f.vspace);
    // The endless choice is translated to INFINITE; a number such as 3 is written as LOOP=3, and
    // an empty field writes no attribute.
    if (f.loop == "Unendlich") {
        line += "  LOOP=INFINITE";
    } else {
        unquoted(line, "LOOP", f.loop);
    }
    line += '>';
    line += f.text;
    line += "</MARQUEE>";
    // 10 is the length of "</MARQUEE>", so the caret stands directly after the text; no line break
    // is added that would have to be counted.
    return {std::move(line), 10};
}

}  // namespace core
