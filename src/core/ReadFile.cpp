/*
 * Reads a whole regular file into a string. The file is opened first and its type is then checked
 * on the descriptor, so the check and the reading concern the same file even if the name is
 * replaced meanwhile. Fd owns the descriptor, so each return and throw closes it.
 */
#include "core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileError.h"

namespace core {

namespace {

// Closes the descriptor on every way out.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, bool missingIsNone) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (missingIsNone && (errno == ENOENT || errno == ENOTDIR)) {
            return std::nullopt;
        }
        throw FileError::fromErrno(errno, path);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw FileError::fromErrno(errno, path);
    }
    // A folder can be opened for reading, so it is noticed only here and not by the failed open
    // above.
    if (S_ISDIR(st.st_mode)) {
        if (missingIsNone) {
            return std::nullopt;
        }
        throw FileError::fromErrno(EISDIR, path);
    }
    if (!S_ISREG(st.st_mode)) {
        throw FileError::notRegular(path);
    }
    std::string bytes;
    // The size is only a hint for the reservation. The loop reads until read returns 0, so a file
    // that grows meanwhile is still taken up to its end.
    if (st.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buf[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buf, sizeof buf);
        if (got < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            throw FileError::fromErrno(errno, path);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace core
