/*
 * Each function builds a new list and leaves the caller's unchanged. CleanRecentFiles applies the
 * rules on empty entries, repeats and length, and AddRecentFile relies on it.
 */
#include "core/RecentFiles.h"

#include <algorithm>

namespace core {

std::vector<std::string> CleanRecentFiles(const std::vector<std::string>& list, std::size_t limit) {
    std::vector<std::string> out;
    for (const std::string& p : list) {
        // Testing before adding makes a limit of 0 give an empty list.
        if (out.size() >= limit) {
            break;
        }
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) {
            out.push_back(p);
        }
    }
    return out;
}

std::vector<std::string> AddRecentFile(const std::vector<std::string>& list,
                                       const std::string& path, std::size_t limit) {
    if (path.empty()) {
        return CleanRecentFiles(list, limit);
    }
    std::vector<std::string> joined;
    joined.reserve(list.size() + 1);
    // Cleaning keeps the first of equal entries, so the new front entry wins over its older
    // repeat: adding "b" to a, b, c gives b, a, c.
    joined.push_back(path);
    joined.insert(joined.end(), list.begin(), list.end());
    return CleanRecentFiles(joined, limit);
}

std::vector<std::string> RemoveRecentFile(const std::vector<std::string>& list,
                                          const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& p : list) {
        if (p != path) {
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace core
