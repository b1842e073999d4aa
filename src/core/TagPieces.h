#pragma once
// The attribute pieces the tag generators write.
#include <string>
#include <string_view>

namespace core::tagpieces {

// The choice that writes no attribute.
inline bool isKeine(std::string_view s) {
    return s == "Keine";
}

// " NAME=value", left out when the value is empty: an unquoted empty value
// makes a browser take the next attribute as the value.
inline void unquoted(std::string& line, std::string_view name, std::string_view value) {
    if (value.empty()) {
        return;
    }
    line += ' ';
    line += name;
    line += '=';
    line += value;
}

// The same for a choice field, which "Keine" leaves out as well.
inline void unquotedChoice(std::string& line, std::string_view name, std::string_view value) {
    if (!isKeine(value)) {
        unquoted(line, name, value);
    }
}

// " NAME=\"value\"", also with an empty value.
inline void quoted(std::string& line, std::string_view name, std::string_view value) {
    line += ' ';
    line += name;
    line += "=\"";
    line += value;
    line += '"';
}

}  // namespace core::tagpieces
