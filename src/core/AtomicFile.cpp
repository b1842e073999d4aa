#include "core/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "core/FileError.h"
#include "core/Paths.h"

namespace core {

namespace {
// Writes all n bytes; returns 0 or the error number.
int writeFully(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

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

// One buffer at a time, written by a thread of its own. After a failed write
// nothing more is written; the error stays until the owner asks for it.
class AtomicFile::Writer {
  public:
    explicit Writer(int fd) : fd_(fd), thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Waits until the buffer handed over last is written; returns the error
    // of the writes so far, or 0.
    int wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return data_ == nullptr; });
        return err_;
    }

    // Hands over a buffer; it must stay untouched until wait() returns.
    void post(const char* data, std::size_t n) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            data_ = data;
            len_ = n;
        }
        wake_.notify_one();
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || data_ != nullptr; });
            if (quit_) {
                return;
            }
            const char* data = data_;
            std::size_t n = len_;
            int err = err_;
            lock.unlock();
            if (err == 0) {
                err = writeFully(fd_, data, n);
            }
            lock.lock();
            err_ = err;
            data_ = nullptr;
            done_.notify_one();
        }
    }

    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a buffer or the end for the thread
    std::condition_variable done_;  // the buffer is written
    const char* data_ = nullptr;
    std::size_t len_ = 0;
    int err_ = 0;
    bool quit_ = false;
    std::thread thread_;  // last: starts when the rest is ready
};

AtomicFile::AtomicFile(const std::string& path, Links links) : path_(path) {
    if (path.empty()) {
        throw FileError::fromErrno(ENOENT, path);
    }
    target_ = links == Links::Follow ? resolveLink(path) : path;
    struct stat st {};
    bool exists = ::lstat(target_.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // Only a link that is itself replaced (or a dangling one) is left
        // here: it has no contents or permissions of its own to keep.
        exists = false;
    }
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
    writer_.reset();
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
    if (int err = writeFully(fd_, data, n)) {
        fail(err);
    }
}

void AtomicFile::drain() {
    if (writer_) {
        if (int err = writer_->wait()) {
            fail(err);
        }
    }
}

void AtomicFile::flush() {
    if (len_ == 0) {
        return;
    }
    std::size_t n = len_;
    len_ = 0;
    if (!writer_ && !writerFailed_) {
        try {
            spare_ = std::make_unique<char[]>(cap_);
            writer_ = std::make_unique<Writer>(fd_);
        } catch (const std::system_error&) {
            writerFailed_ = true;  // no thread to be had: written here
        }
    }
    if (!writer_) {
        writeAll(buf_.get(), n);
        return;
    }
    drain();
    writer_->post(buf_.get(), n);
    std::swap(buf_, spare_);
}

void AtomicFile::write(const char* data, std::size_t n) {
    if (cap_ - len_ >= n) {
        std::memcpy(buf_.get() + len_, data, n);
        len_ += n;
        return;
    }
    flush();
    if (n >= cap_) {
        drain();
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
    drain();
    writer_.reset();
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
