#include "core/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileError.h"

namespace core {

namespace {
constexpr std::size_t kBufferSize = 1 << 18;

// First CR, LF or Ctrl-Z in [p, e), or e.
const char* findBreak(const char* p, const char* e) {
    for (; p < e; ++p) {
        char c = *p;
        if (c == '\r' || c == '\n' || c == '\x1a') {
            return p;
        }
    }
    return e;
}
}  // namespace

LineReader::LineReader(const std::string& path) : name_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw FileError::fromErrno(errno, path);
    }
    ownsFd_ = true;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FileError::fromErrno(EISDIR, path);
    }
    cap_ = kBufferSize;
    buf_ = std::make_unique<char[]>(cap_);
}

LineReader::LineReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    cap_ = kBufferSize;
    buf_ = std::make_unique<char[]>(cap_);
}

LineReader::~LineReader() {
    if (ownsFd_ && fd_ >= 0) {
        ::close(fd_);
    }
}

bool LineReader::fill() {
    if (eof_) {
        return false;
    }
    pos_ = 0;
    end_ = 0;
    for (;;) {
        ssize_t n = ::read(fd_, buf_.get(), cap_);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError::fromErrno(errno, name_);
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ = static_cast<std::size_t>(n);
        return true;
    }
}

bool LineReader::next(std::string_view& line) {
    if (stopped_) {
        return false;
    }
    long_.clear();
    bool haveLong = false;
    for (;;) {
        if (pos_ >= end_ && !fill()) {
            stopped_ = true;
            if (haveLong) {
                line = long_;
                return true;
            }
            return false;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = buf_.get() + pos_;
        const char* stop = buf_.get() + end_;
        const char* brk = findBreak(start, stop);
        if (brk == stop) {
            long_.append(start, stop);
            haveLong = true;
            pos_ = end_;
            continue;
        }
        std::size_t len = static_cast<std::size_t>(brk - start);
        pos_ += len + 1;
        if (*brk == '\x1a') {
            stopped_ = true;
            if (!haveLong && len == 0) {
                return false;
            }
        } else if (*brk == '\r') {
            skipLf_ = true;
        }
        if (haveLong) {
            long_.append(start, len);
            line = long_;
        } else {
            line = std::string_view(start, len);
        }
        return true;
    }
}

bool LineReader::next(std::string& line) {
    std::string_view v;
    if (!next(v)) {
        return false;
    }
    line.assign(v);
    return true;
}

}  // namespace core
