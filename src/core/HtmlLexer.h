#pragma once
// Colouring of HTML source line by line: which characters of a line belong
// to a tag, an attribute name, an attribute value, an entity, a comment, a
// declaration (<!DOCTYPE ...>, <?xml ...?>) or the contents of a <script> or
// <style> block. Everything else is plain text and gets no span.
//
// A line is lexed from the state the line before it ended in (a comment, a
// tag or a quoted value can go on over several lines), and the state the
// line ends in is returned, so an editor can keep one state per line and
// re-lex a changed line and its successors only.
//
// Characters are UTF-16 units, as the editor holds its text; the lexer only
// looks at ASCII characters, so it never splits a character in two.

#include <cstddef>
#include <string_view>
#include <vector>

namespace core::html {

enum class Kind : unsigned char {
    Tag,        // "<", "</", the name, ">" and "/>"
    AttrName,   // an attribute's name
    AttrValue,  // its value, quoted or not, quotes included
    Entity,     // "&amp;", "&#228;", "&#xE4;", also without the ";"
    Comment,    // "<!--" ... "-->"
    Doctype,    // "<!" ... ">" other than a comment, and "<?" ... ">"
    Script,     // text between <script ...> and </script>
    Style,      // text between <style ...> and </style>
};
constexpr int kKindCount = 8;

struct Span {
    std::size_t start;
    std::size_t length;
    Kind kind;
    bool operator==(const Span&) const = default;
};

// The state at the start of a line; the first line of a text starts in
// kStartState. States are small non-negative numbers.
using State = int;
constexpr State kStartState = 0;

// Lexes one line (without its line break) from `state` and returns the state
// at its end. Spans go to *out in order when out is not null, only those
// that overlap the characters [from, to) (the part of the line that is
// shown); the spans are not cut to that range.
State lexLine(std::u16string_view line, State state, std::vector<Span>* out, std::size_t from = 0,
              std::size_t to = std::u16string_view::npos);

}  // namespace core::html
