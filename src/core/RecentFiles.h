#pragma once
// The list of recently opened files of the Programm menu: newest first, each
// file once, at most kRecentFilesLimit entries. A path is compared as it is
// written (the callers pass absolute paths); an empty path is never listed.

#include <cstddef>
#include <string>
#include <vector>

namespace core {

inline constexpr std::size_t kRecentFilesLimit = 10;

// The list after path was opened: path comes first, an older entry of the
// same path goes, and the oldest entries beyond limit drop off.
std::vector<std::string> AddRecentFile(const std::vector<std::string>& list,
                                       const std::string& path,
                                       std::size_t limit = kRecentFilesLimit);

// The list without path (a file that is gone); the others keep their order.
std::vector<std::string> RemoveRecentFile(const std::vector<std::string>& list,
                                          const std::string& path);

// A list read back from a settings file, made sound: empty entries and
// repeats are dropped (the first one stays), then the list is cut to limit.
std::vector<std::string> CleanRecentFiles(const std::vector<std::string>& list,
                                          std::size_t limit = kRecentFilesLimit);

}  // namespace core
