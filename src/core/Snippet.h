#pragma once
// A generated piece of HTML and where the caret goes after it is inserted.
//
//   text  Windows-1252 bytes, inserted as they are; a line break is CR LF
//   back  characters the caret moves back from the end of the inserted text,
//         counted in editor positions (a line break CR LF counts as two)
//
// The Tag assistant's "Einfügen" inserts a multi-line text (every line
// followed by CR LF); its page buttons insert one line without a line break.

#include <string>
#include <string_view>

namespace core {

struct Snippet {
    std::string text{};
    int back = 0;

    bool operator==(const Snippet&) const = default;
};

inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace core
