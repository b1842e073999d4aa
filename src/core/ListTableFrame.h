#pragma once
// The Tag assistant's generators of several lines: lists (page "2"),
// tables (page "8") and the frames page ("11": frameset, frame, the text for
// browsers without frames). Each snippet is the whole text "Einfügen"
// inserts, every line followed by CR LF, with its back count.
//
// Fields are the texts their controls hold (Windows-1252), written
// unchanged. "Keine" leaves an attribute out (exact comparison). An
// attribute written without quotes is left out when its value is empty.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Snippet.h"

namespace core {

// --- list ---------------------------------------------------------------------------

// ComboBox6's items; ListKind is the item index.
inline constexpr std::array<std::string_view, 5> kListKinds = {
    "Ordered List", "Un-ordered List", "Menu list", "Directory list", "Definition list"};
enum class ListKind { Ordered = 0, Unordered = 1, Menu = 2, Directory = 3, Definition = 4 };

// The kind whose name is exactly text; an unknown text gives the ordered
// list, the kind the page opens with.
ListKind listKindFromText(std::string_view text);

// ListBox1's items (numbering of an ordered list) and ListBox2's (bullets).
inline constexpr std::array<std::string_view, 6> kNumberingStyles = {"Normal",
                                                                     "Capital Letters",
                                                                     "Small Letters",
                                                                     "Large Roman Numerals",
                                                                     "Small Roman Numerals",
                                                                     "Arabic Numerals"};
inline constexpr std::array<std::string_view, 4> kBulletStyles = {"Normal", "Disc", "Circle",
                                                                  "Square"};

struct ListFields {
    ListKind kind = ListKind::Ordered;
    bool compact = false;              // CheckBox3
    int numbering = 0;                 // ListBox1 item index; -1: none selected
    std::string start{};               // Edit20
    int bullet = 0;                    // ListBox2 item index; -1: none selected
    std::vector<std::string> items{};  // lines of Memo2, empty lines included
};
// Opening line, one line per item (<LI>, or <DT>/<DD> alternating for a
// definition list, starting with a term), closing line; back 1.
Snippet listTag(const ListFields& f);

// --- table --------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 3> kCaptionAlignList = {"Keine", "bottom", "top"};
inline constexpr std::array<std::string_view, 11> kTableWidthList = {
    "Keine", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
inline constexpr std::array<std::string_view, 13> kTableAlignList = {
    "Keine",  "absbottom", "absmiddle", "baseline", "bleedleft", "bleedright", "bottom",
    "center", "left",      "middle",    "right",    "text",      "top"};
inline constexpr std::array<std::string_view, 3> kTableRulesList = {"Keine", "Rows", "Cols"};

struct TableFields {
    std::string caption{};               // Edit27
    std::string captionAlign = "Keine";  // ComboBox16
    std::string bgColour = "Keine";      // ComboBox12
    std::string cellColour = "Keine";    // ComboBox15
    std::string cellPadding{};           // Edit30
    std::string width = "Keine";         // ComboBox13
    bool widthPercent = false;           // CheckBox5
    std::string align = "Keine";         // ComboBox14
    std::string cellSpacing{};           // Edit31
    std::string rules = "Keine";         // ComboBox17
    bool border = true;                  // CheckBox4 "Rand"
    int borderWidth = 1;                 // SpinEdit3
    // The grid's data rows (the header row left out), top to bottom, each
    // row's cells left to right, in the grid's current order.
    std::vector<std::vector<std::string>> cells{};
};
// Table line, caption line (when a caption is given), one line per row,
// "</TABLE>"; back 1.
Snippet tableTag(const TableFields& f);

// The grid of rows x columns data cells (a value below 1 counts as 1) that
// keeps the texts of old inside the new size; new cells are empty.
std::vector<std::vector<std::string>> resizeGrid(const std::vector<std::vector<std::string>>& old,
                                                 int rows, int columns);

// The grid's line width for the border fields: 0 without border, else the
// border width.
int gridLineWidth(bool border, int borderWidth);

// --- frames -------------------------------------------------------------------------

struct FramesetFields {
    bool columns = false;        // RadioGroup2: false "Zeilen" (ROWS), true "Spalten" (COLS)
    std::string distribution{};  // Edit29, written also when empty
    std::string border{};        // Edit32 (FRAMEBORDER)
};
// "<FRAMESET ...>", an empty line, "</FRAMESET>"; back 14, on the empty line.
Snippet framesetTag(const FramesetFields& f);

// The label of the distribution field for RadioGroup2.
std::string_view distributionLabel(bool columns);  // "Spalten:" or "Zeilen:"

// RadioGroup3's items and what they write.
inline constexpr std::array<std::string_view, 3> kScrollingList = {"Ja", "Nein", "Auto"};

struct FrameFields {
    std::string name{};          // Edit33
    std::string source{};        // Edit34
    int scrolling = 2;           // RadioGroup3 index: 0 "Ja", 1 "Nein", 2 "Auto" (other: "Auto")
    std::string marginWidth{};   // Edit36 "Randbreite:" (MARGINWIDTH)
    std::string marginHeight{};  // Edit35 "Randhöhe:" (MARGINHEIGHT)
    bool noResize = false;       // CheckBox7
};
Snippet frameTag(const FrameFields& f);  // one line; back 1

struct NoframesFields {
    std::string text{};  // Edit37
};
// "<NOFRAMES>" + text + "</NOFRAMES>"; back 1.
Snippet noframesTag(const NoframesFields& f);

}  // namespace core
