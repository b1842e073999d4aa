/*
 * Reads a descriptor block by block into one buffer and cuts the blocks into lines. fill()
 * replaces the buffer's contents once pos_ has reached end_; nextPiece() cuts at line breaks, and
 * both next() forms are built on it, while nextRaw() hands out the unread rest of a block uncut.
 * What crosses a block border is remembered in skipLf_, inLine_ and heldCtrlZ_. Views point into
 * the buffer or into long_, so the next call can invalidate them.
 */
#include "core/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ByteScan.h"
#include "core/FileError.h"

namespace core {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
std::uint64_t gInputMargin = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t LineReader::inputMargin() {
    return gInputMargin;
}

std::uint64_t LineReader::setInputMargin(std::uint64_t bytes) {
    std::uint64_t before = gInputMargin;
    gInputMargin = bytes;
    return before;
}

void LineReader::limitTo(int fd) {
    struct stat st {};
    std::uint64_t size = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        size = static_cast<std::uint64_t>(st.st_size);
    }
    // Fixed at construction, so a later setInputMargin() does not reach this reader. With the
    // default margin, a file of 10 MiB may deliver up to 1034 MiB.
    limit_ = size + gInputMargin;
}

LineReader::LineReader(const std::string& path) : name_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw FileError::fromErrno(errno, path);
    }
    ownsFd_ = true;
    // open() with O_RDONLY succeeds on a folder, hence the check. The descriptor is closed by hand
    // because the destructor does not run when a constructor throws.
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FileError::fromErrno(EISDIR, path);
    }
    limitTo(fd_);
    cap_ = kBufferSize;
    buf_ = std::make_unique<char[]>(cap_ + kPadding);
}

LineReader::LineReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
    limitTo(fd_);
    cap_ = kBufferSize;
    buf_ = std::make_unique<char[]>(cap_ + kPadding);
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
    // A byte 26 held back from the previous block goes first: it was not
    // the last byte of the file after all.
    std::size_t start = heldCtrlZ_ ? 1 : 0;
    // For "abc" and a byte 26 the first block is "abc"; if more bytes come, the next block starts
    // with the 26, and if none come it is never handed out.
    if (heldCtrlZ_) {
        buf_[0] = '\x1a';
        heldCtrlZ_ = false;
    }
    for (;;) {
        ssize_t n = ::read(fd_, buf_.get() + start, cap_ - start);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError::fromErrno(errno, name_);
        }
        if (n == 0) {
            // The end of the file: a held byte 26 was its end-of-file mark.
            eof_ = true;
            return false;
        }
        read_ += static_cast<std::uint64_t>(n);
        if (read_ > limit_) {
            throw FileError("Eingabe endet nicht, nach " + std::to_string(read_ >> 20) +
                            " MiB abgebrochen: " + name_);
        }
        end_ = start + static_cast<std::size_t>(n);
        if (buf_[end_ - 1] == '\x1a') {
            heldCtrlZ_ = true;
            --end_;
            // An empty block must not be returned as success: nextPiece() reads buf_[pos_] right
            // after a successful fill().
            if (end_ == 0) {
                // Only the byte 26 came: whether more follows decides.
                start = 1;
                buf_[0] = '\x1a';
                heldCtrlZ_ = false;
                continue;
            }
        }
        if (tap_ != nullptr) {
            tap_->block(buf_.get(), buf_.get() + end_);
        }
        return true;
    }
}

bool LineReader::nextPiece(std::string_view& piece, bool& lineEnd) {
    if (stopped_) {
        return false;
    }
    for (;;) {
        if (pos_ >= end_ && !fill()) {
            // A file "abc" without a line break gives "abc" with lineEnd false, then an empty
            // piece with lineEnd true, then the result false.
            stopped_ = true;
            if (inLine_) {
                // A last line without a line break.
                inLine_ = false;
                piece = {};
                lineEnd = true;
                return true;
            }
            return false;
        }
        // Looked at only now because CR and LF may lie in different blocks; the loop starts again
        // since the LF may have been the block's last byte.
        if (skipLf_) {
            skipLf_ = false;
            if (buf_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = buf_.get() + pos_;
        const char* stop = buf_.get() + end_;
        const char* brk = bytescan::findAny2(start, stop, '\r', '\n');
        if (brk == stop) {
            piece = std::string_view(start, static_cast<std::size_t>(stop - start));
            pos_ = end_;
            inLine_ = true;
            lineEnd = false;
            return true;
        }
        std::size_t len = static_cast<std::size_t>(brk - start);
        pos_ += len + 1;
        if (*brk == '\r') {
            skipLf_ = true;
        }
        inLine_ = false;
        piece = std::string_view(start, len);
        lineEnd = true;
        return true;
    }
}

bool LineReader::nextRaw(std::string_view& chunk) {
    if (stopped_ || (pos_ >= end_ && !fill())) {
        stopped_ = true;
        return false;
    }
    const char* start = buf_.get() + pos_;
    std::size_t n = end_ - pos_;
    pos_ = end_;
    chunk = std::string_view(start, n);
    return true;
}

bool LineReader::next(std::string_view& line) {
    std::string_view piece;
    bool lineEnd = false;
    if (!nextPiece(piece, lineEnd)) {
        return false;
    }
    if (lineEnd) {
        line = piece;
        return true;
    }
    // The copy is needed before the next piece is fetched, as a refill overwrites the buffer the
    // view points into.
    long_.assign(piece);
    while (nextPiece(piece, lineEnd)) {
        long_.append(piece);
        if (lineEnd) {
            break;
        }
    }
    line = long_;
    return true;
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
