#pragma once
// Paths of the document tools.
//
//   DocPath                     a path twice: the bytes handed to the system
//                               and the Windows-1252 text written into logs
//                               and pages
//   equalsIgnoringCase(a, b)    equal when the letters a to z are compared
//                               without regard to case (other bytes exactly)
//   isSameFile(a, b)            whether writing b would overwrite a: the paths
//                               are equal ignoring case, or both exist and are
//                               the same file (same device and inode, so also
//                               through symbolic links, hard links and other
//                               spellings of the path)
//   folderOf(path)              everything up to and including the last '/'
//                               ("" for a bare file name)
//   fileNameOf(path)            everything after the last '/'

#include <string>
#include <string_view>

namespace core {

struct DocPath {
    std::string native;  // for open, stat, rename (on Linux: the bytes as given)
    std::string text;    // Windows-1252, for the log and the generated pages

    DocPath() = default;
    // The same bytes for both.
    DocPath(std::string path) : native(path), text(std::move(path)) {}  // NOLINT: implicit
    DocPath(const char* path) : DocPath(std::string(path)) {}           // NOLINT: implicit
    DocPath(std::string nativePath, std::string cp1252Text)
        : native(std::move(nativePath)), text(std::move(cp1252Text)) {}
};

bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool isSameFile(const std::string& a, const std::string& b);
std::string_view folderOf(std::string_view path);
std::string_view fileNameOf(std::string_view path);

}  // namespace core
