#include "core/FileError.h"

#include <cstring>

namespace core {

FileError FileError::fromErrno(int err, const std::string& path) {
    return FileError(std::string(std::strerror(err)) + ": " + path);
}

}  // namespace core
