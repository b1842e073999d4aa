/*
 * Builds the HTML text of lists, tables and frame tags from plain field structs. A generator
 * typically assembles its opening tag attribute by attribute, appends whole lines through
 * addLine() and returns the text with a fixed back count. The functions share no state and can be
 * called in any order. Field texts go in as they are, so markup in an item or cell stays markup.
 */
#include "core/ListTableFrame.h"

#include <algorithm>

#include "core/TagPieces.h"

namespace core {

namespace {

using namespace tagpieces;

void addLine(std::string& text, std::string_view line) {
    text += line;
    text += kCrLf;
}

// The order must match kNumberingStyles, whose item index comes in. Index 0 and one out of range,
// such as -1, both give no attribute. The returned view refers to a string literal, so it outlives
// the local array.
std::string_view numberingPiece(int index) {
    constexpr std::array<std::string_view, 6> pieces = {"",        " TYPE=A", " TYPE=a",
                                                        " TYPE=I", " TYPE=i", " TYPE=1"};
    return index >= 0 && index < static_cast<int>(pieces.size())
               ? pieces[static_cast<std::size_t>(index)]
               : std::string_view();
}

// The same scheme in the order of kBulletStyles. Each piece that is not empty brings its own
// leading space, so it can be appended directly to the tag.
std::string_view bulletPiece(int index) {
    constexpr std::array<std::string_view, 4> pieces = {"", " TYPE=\"disc\"", " TYPE=\"circle\"",
                                                        " TYPE=\"square\""};
    return index >= 0 && index < static_cast<int>(pieces.size())
               ? pieces[static_cast<std::size_t>(index)]
               : std::string_view();
}

}  // namespace

ListKind listKindFromText(std::string_view text) {
    // Works because kListKinds and ListKind share one order: "Menu list" stands at index 2, which
    // is ListKind::Menu.
    for (std::size_t i = 0; i < kListKinds.size(); ++i) {
        if (kListKinds[i] == text) {
            return static_cast<ListKind>(i);
        }
    }
    return ListKind::Ordered;
}

Snippet listTag(const ListFields& f) {
    constexpr std::array<std::string_view, 5> names = {"OL", "UL", "MENU", "DIR", "DL"};
    const auto kindIndex = static_cast<std::size_t>(f.kind);
    const std::string_view name = kindIndex < names.size() ? names[kindIndex] : names[0];
    std::string open = "<" + std::string(name);
    if (f.compact) {
        open += " COMPACT";
    }
    if (f.kind == ListKind::Ordered) {
        open += numberingPiece(f.numbering);
        if (!f.start.empty()) {
            quoted(open, "START", f.start);
        }
    } else if (f.kind == ListKind::Unordered) {
        open += bulletPiece(f.bullet);
    }
    open += '>';

    std::string text;
    addLine(text, open);
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        std::string_view tag = "LI";
        if (f.kind == ListKind::Definition) {
            // Pairs go by position: items 0 and 1 give DT and DD, item 2 starts the next pair. An
            // empty item still counts; skipping it would swap the roles of those after it.
            tag = i % 2 == 0 ? "DT" : "DD";
        }
        std::string item =
            "<" + std::string(tag) + ">" + f.items[i] + "</" + std::string(tag) + ">";
        addLine(text, item);
    }
    addLine(text, "</" + std::string(name) + ">");
    return {std::move(text), 1};
}

Snippet tableTag(const TableFields& f) {
    std::string table = "<TABLE";
    // Tested before the percent sign is added: "Keine%" would no longer equal "Keine", and an
    // empty width would become "%".
    if (!f.width.empty() && !isKeine(f.width)) {
        unquoted(table, "WIDTH", f.widthPercent ? f.width + '%' : f.width);
    }
    unquotedChoice(table, "ALIGN", f.align);
    if (f.border) {
        unquoted(table, "BORDER", std::to_string(f.borderWidth));
    }
    unquoted(table, "CELLPADDING", f.cellPadding);
    unquoted(table, "CELLSPACING", f.cellSpacing);
    unquotedChoice(table, "BGCOLOR", f.bgColour);
    unquotedChoice(table, "RULES", f.rules);
    table += '>';

    std::string text;
    addLine(text, table);
    if (!f.caption.empty()) {
        std::string caption = "<CAPTION";
        unquotedChoice(caption, "ALIGN", f.captionAlign);
        caption += '>';
        caption += f.caption;
        caption += "</CAPTION>";
        addLine(text, caption);
    }
    std::string cellOpen = "<TD";
    if (!f.cellColour.empty() && !isKeine(f.cellColour)) {
        quoted(cellOpen, "BGCOLOR", f.cellColour);
    }
    cellOpen += '>';
    for (const auto& row : f.cells) {
        std::string line = "<TR>";
        for (const std::string& cell : row) {
            line += cellOpen;
            line += cell;
            line += "</TD>";
        }
        line += "</TR>";
        addLine(text, line);
    }
    addLine(text, "</TABLE>");
    return {std::move(text), 1};
}

std::vector<std::vector<std::string>> resizeGrid(const std::vector<std::vector<std::string>>& old,
                                                 int rows, int columns) {
    // Raised to 1 before the cast, since a negative int would turn into a huge size.
    const auto r = static_cast<std::size_t>(std::max(rows, 1));
    const auto c = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::vector<std::string>> grid(r, std::vector<std::string>(c));
    for (std::size_t i = 0; i < std::min(r, old.size()); ++i) {
        // Each old row is measured by itself, as rows may differ in length. From 3 x 3 to 2 x 5,
        // two rows keep their three texts and get two empty cells.
        for (std::size_t j = 0; j < std::min(c, old[i].size()); ++j) {
            grid[i][j] = old[i][j];
        }
    }
    return grid;
}

int gridLineWidth(bool border, int borderWidth) {
    return border ? borderWidth : 0;
}

Snippet framesetTag(const FramesetFields& f) {
    std::string open = "<FRAMESET";
    unquoted(open, "FRAMEBORDER", f.border);
    quoted(open, f.columns ? "COLS" : "ROWS", f.distribution);
    open += '>';
    std::string text;
    addLine(text, open);
    addLine(text, "");
    addLine(text, "</FRAMESET>");
    // The closing tag's 11 characters and its CR LF make 13, and one more reaches the empty line.
    // A change to the closing line needs a new count.
    return {std::move(text), 14};
}

std::string_view distributionLabel(bool columns) {
    return columns ? "Spalten:" : "Zeilen:";
}

Snippet frameTag(const FrameFields& f) {
    std::string line = "<FRAME";
    if (!f.name.empty()) {
        quoted(line, "NAME", f.name);
    }
    constexpr std::array<std::string_view, 3> scrolling = {"YES", "NO", "AUTO"};
    // An index outside 0 to 2, such as -1, falls back to AUTO, and the array is not read with it.
    quoted(line, "SCROLLING",
           f.scrolling >= 0 && f.scrolling < 3 ? scrolling[static_cast<std::size_t>(f.scrolling)]
                                               : scrolling[2]);
    if (!f.source.empty()) {
        quoted(line, "SRC", f.source);
    }
    if (!f.marginWidth.empty()) {
        quoted(line, "MARGINWIDTH", f.marginWidth);
    }
    if (!f.marginHeight.empty()) {
        quoted(line, "MARGINHEIGHT", f.marginHeight);
    }
    if (f.noResize) {
        line += " NORESIZE";
    }
    line += '>';
    std::string text;
    addLine(text, line);
    return {std::move(text), 1};
}

Snippet noframesTag(const NoframesFields& f) {
    std::string text;
    addLine(text, "<NOFRAMES>" + f.text + "</NOFRAMES>");
    return {std::move(text), 1};
}

}  // namespace core
