/*
 * Words file errors and tells path types apart with stat alone, without opening the file.
 */
#include "core/FileError.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace core {

FileError FileError::fromErrno(int err, const std::string& path) {
    return FileError(std::string(std::strerror(err)) + ": " + path);
}

FileError FileError::notRegular(const std::string& path) {
    // The literal is split after \xB6 because the f that follows would be read as another hex
    // digit.
    return FileError(
        "Keine gew\xC3\xB6hnliche Datei (ein Ger\xC3\xA4t, eine Pipe oder ein Socket), sie wird "
        "nicht ge\xC3\xB6"
        "ffnet: " +
        path);
}

bool isSpecialFile(const std::string& path) {
    struct stat st {};
    // A failed stat gives false, so a missing path is not special.
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

void refuseSpecialFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        // stat succeeded, so errno holds no reason here and EISDIR is given directly.
        throw FileError::fromErrno(EISDIR, path);
    }
    throw FileError::notRegular(path);
}

}  // namespace core
