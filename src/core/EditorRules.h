#pragma once
// Small rules of the editor and its assistants, shared by the windows:
//
//   slashPath(path)              every backslash becomes a forward slash,
//                                nothing else changes (for paths that go into
//                                HTML attributes)
//   kColourList                  the colour names the colour boxes offer
//   autoConvertText(ch)          what autoconvert types for a key: "<BR>"
//                                before Enter (CR or LF), the entity without
//                                its ";" for the seven German letters, else
//                                empty (the key is typed as it is)
//   headingTag(open, align, text, close)
//                                a heading: the opening piece, ALIGN="align"
//                                unless align is "Keine", ">", the text and
//                                the closing piece; the caret goes
//                                kHeadingBack characters back, before the
//                                closing piece
//
// Texts are bytes (Windows-1252 or UTF-8): the rules touch ASCII only.

#include <array>
#include <string>
#include <string_view>

namespace core {

std::string slashPath(std::string_view path);

inline constexpr std::array<std::string_view, 13> kColourList = {
    "AQUA", "BLACK",  "BLUE", "BROWN", "CYAN",  "GRAY",  "GREEN",
    "NAVY", "PURPLE", "RED",  "TEAL",  "WHITE", "YELLOW"};

// ch is a UTF-16 code unit of the typed key.
std::string_view autoConvertText(char16_t ch);

inline constexpr int kHeadingBack = 5;
std::string headingTag(std::string_view open, std::string_view align, std::string_view text,
                       std::string_view close);

}  // namespace core
