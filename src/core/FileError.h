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
    // A device, a pipe or a socket where a document was to be read.
    static FileError notRegular(const std::string& path);
};

// Whether path names a device, a pipe or a socket (also through links).
bool isSpecialFile(const std::string& path);

// Throws FileError when path names something other than a regular file (also
// through links): a folder (EISDIR), a device, a pipe or a socket, which the
// windows do not open (reading such a file may never end). A name that does
// not exist or cannot be examined is left to whoever opens it.
void refuseSpecialFile(const std::string& path);

}  // namespace core
