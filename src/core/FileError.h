#pragma once
#include <stdexcept>
#include <string>

namespace core {

// A file operation failed. what() is the text shown to the user: the
// system's error message together with the file concerned.
class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}

    // "<system message>: <path>" for the current errno.
    static FileError fromErrno(int err, const std::string& path);
};

}  // namespace core
