/*
 * Compares and splits paths as plain bytes; only isSameFile asks the file system. The two
 * splitting functions cut at the last '/' and return views into the caller's characters, so the
 * path must outlive the result.
 */
#include "core/Paths.h"

#include <sys/stat.h>

namespace core {
namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

bool isSameFile(const std::string& a, const std::string& b) {
    // Paths that differ only in case count as the same file even when neither exists yet.
    if (equalsIgnoringCase(a, b)) {
        return true;
    }
    struct stat sa {};
    struct stat sb {};
    // If either path cannot be examined, for example because the target is not there yet, the
    // answer is false.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) {
        return false;
    }
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string_view folderOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view fileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace core
