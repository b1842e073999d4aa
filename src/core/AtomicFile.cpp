#include "core/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileError.h"
#include "core/Paths.h"

namespace core {

namespace {
std::string resolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;  // a dangling link is replaced itself
    }
    std::string resolved(real);
    std::free(real);
    return resolved;
}
}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
    if (path.empty()) {
        throw FileError::fromErrno(ENOENT, path);
    }
    target_ = resolveLink(path);
    struct stat st {};
    bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            throw FileError::fromErrno(EISDIR, path_);
        }
        if (::access(target_.c_str(), W_OK) != 0) {
            throw FileError::fromErrno(errno, path_);
        }
    }
    std::string folder(folderOf(target_));
    std::string name(fileNameOf(target_));
    std::random_device rd;
    for (int attempt = 0;; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        temp_ = folder + "." + name + suffix;
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            break;
        }
        int err = errno;
        if (err == ENAMETOOLONG) {
            // A long file name leaves no room for the suffix: a short name.
            temp_ = folder + ".quillora" + suffix;
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                break;
            }
            err = errno;
        }
        if (err != EEXIST || attempt > 100) {
            temp_.clear();
            throw FileError::fromErrno(err, path_);
        }
    }
    if (exists) {
        // The replacement keeps the permissions of the file it replaces.
        (void)::fchmod(fd_, st.st_mode & 07777);
    }
    buf_ = std::make_unique<char[]>(cap_);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::fail(int err) {
    throw FileError::fromErrno(err, path_);
}

void AtomicFile::writeAll(const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd_, data, n);
        if (w < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
}

void AtomicFile::flush() {
    if (len_ > 0) {
        std::size_t n = len_;
        len_ = 0;
        writeAll(buf_.get(), n);
    }
}

void AtomicFile::write(const char* data, std::size_t n) {
    if (cap_ - len_ >= n) {
        std::memcpy(buf_.get() + len_, data, n);
        len_ += n;
        return;
    }
    flush();
    if (n >= cap_) {
        writeAll(data, n);
    } else {
        std::memcpy(buf_.get(), data, n);
        len_ = n;
    }
}

void AtomicFile::commit() {
    if (committed_ || fd_ < 0) {
        return;
    }
    flush();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail(errno);
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail(errno);
    }
    committed_ = true;
}

}  // namespace core
