#pragma once
#include <optional>
#include <string>

namespace core {

// The whole content of a small file of the program's own (a project, its
// notes, a snippet). Only regular files are read, and they are opened
// without waiting, so that a pipe or a device named there cannot hold the
// program. Throws FileError with the system's message; with missingIsNone,
// a name that does not exist or names a folder gives nullopt instead.
std::optional<std::string> readRegularFile(const std::string& path, bool missingIsNone = false);

}  // namespace core
