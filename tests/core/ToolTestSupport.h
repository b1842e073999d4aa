#pragma once
// Helpers for the tests of the document tools.

#include <string>
#include <string_view>
#include <vector>

#include "core/Cp1252.h"

namespace testsupport {

// Windows-1252 bytes of a UTF-8 literal, so expected texts read naturally.
inline std::string W(std::string_view utf8) {
    return core::cp1252::fromUtf8(utf8);
}

inline std::vector<std::string> W(std::initializer_list<std::string_view> lines) {
    std::vector<std::string> out;
    for (auto l : lines) {
        out.push_back(W(l));
    }
    return out;
}

// Lines joined with CR LF after each, as the tools write them.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += l + "\r\n";
    }
    return s;
}

inline constexpr const char* kDateTime = "17.02.2003,14:05:33";

}  // namespace testsupport
