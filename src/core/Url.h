#pragma once
// The URL assistant's address: scheme, server, port, file and anchor joined
// as plain text; nothing is encoded or checked.
//
//   scheme (unless "Keine")  server (while enabled, also empty)
//   ":" port (enabled, not empty)  "/" file (not empty)  "#" anchor (not empty)
//
// With the scheme "file://" a file that is an absolute path ("/home/...")
// brings its own leading slash: "file:///home/...", not four slashes.

#include <array>
#include <string>
#include <string_view>

namespace core {

// ListBox1's items, in order.
inline constexpr std::array<std::string_view, 11> kUrlSchemes = {
    "Keine",   "http://", "afs://",  "gopher://", "file://", "ftp://",
    "mailto:", "news:",   "nntp://", "telnet://", "wais://"};

struct UrlFields {
    std::string scheme = "http://";  // the selected item; empty: none selected
    bool serverEnabled = true;       // Edit2 enabled
    std::string server{};            // Edit2
    bool portEnabled = true;         // Edit3 enabled
    std::string port{};              // Edit3
    std::string file{};              // Edit4
    std::string anchor{};            // Edit5
};

std::string buildUrl(const UrlFields& f);

// Whether a scheme pick enables the server and port fields and their labels:
// every scheme but "Keine".
bool schemeEnablesServer(std::string_view scheme);

}  // namespace core
