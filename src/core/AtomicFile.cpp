#include "core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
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

// The name a chain of symbolic links ends in, also when that name does not
// exist (a dangling link: its target is to be created). A relative link is
// taken from the folder of the link.
std::string followLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
            return current;
        }
        link.resize(static_cast<std::size_t>(n));
        current = link.front() == '/' ? link : std::string(folderOf(current)) + link;
    }
    throw FileError::fromErrno(ELOOP, path);
}

// The signals whose default action ends the program: while a named
// temporary file exists, their handler removes it and then ends the program
// with the signal as before.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Named temporary files of this process, for the signal handler. A slot is
// free (0), being filled (1) or holds a name (2).
struct TempSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
TempSlot g_tempSlots[16];

extern "C" void removeTempFilesAndDie(int sig) {
    for (TempSlot& slot : g_tempSlots) {
        if (slot.state.load() == 2) {
            ::unlink(slot.path);
        }
    }
    // SA_RESETHAND restored the default action; SA_NODEFER lets it act now.
    ::raise(sig);
}

void installCleanupHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int sig : kCleanupSignals) {
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL) {
                continue;  // ignored or handled by the program: left as it is
            }
            struct sigaction sa {};
            sa.sa_handler = removeTempFilesAndDie;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESETHAND | SA_NODEFER;
            ::sigaction(sig, &sa, nullptr);
        }
    });
}

// Returns the slot holding path, or -1 (too many at once or too long a name:
// such a file is removed on errors, but not by a signal).
int registerTempFile(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    installCleanupHandlers();
    for (int i = 0; i < static_cast<int>(std::size(g_tempSlots)); ++i) {
        int expected = 0;
        if (g_tempSlots[i].state.compare_exchange_strong(expected, 1)) {
            std::memcpy(g_tempSlots[i].path, path.c_str(), path.size() + 1);
            g_tempSlots[i].state.store(2);
            return i;
        }
    }
    return -1;
}

void unregisterTempFile(int slot) {
    if (slot >= 0) {
        g_tempSlots[slot].state.store(0);
    }
}

std::atomic<bool> g_unnamedAllowed{true};

// Whether an unnamed file can be given a name later: through /proc.
bool canLinkUnnamed() {
    static const bool ok = ::access("/proc/self/fd", X_OK) == 0;
    return ok && g_unnamedAllowed.load();
}

// An unnamed file in folder, or -1 with errno (EOPNOTSUPP and the like where
// the file system has none).
int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

bool lacksUnnamedFiles(int err) {
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOSYS;
}

std::string randomSuffix() {
    static std::random_device rd;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
    return suffix;
}

// Creates a new file "<folder>.<name>.XXXXXXXX.tmp" (or a short name where
// the long one does not fit); returns the descriptor and sets path, or -1
// with errno.
int openNamed(const std::string& folder, const std::string& name, std::string& path) {
    for (int attempt = 0;; ++attempt) {
        std::string suffix = randomSuffix();
        path = folder + "." + name + suffix;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENAMETOOLONG) {
            path = folder + ".quillora" + suffix;
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST || attempt > 100) {
            int err = errno;
            path.clear();
            errno = err;
            return -1;
        }
    }
}

// A scratch file that never gets a name: unnamed where the file system
// allows it, else a named one removed at once. -1 with errno on failure.
int openScratch(const std::string& folder) {
    int fd = openUnnamed(folder);
    if (fd >= 0 || !lacksUnnamedFiles(errno)) {
        return fd;
    }
    std::string path;
    fd = openNamed(folder, "quillora-scratch", path);
    if (fd >= 0) {
        int slot = registerTempFile(path);
        ::unlink(path.c_str());
        unregisterTempFile(slot);
    }
    return fd;
}

std::string scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}
}  // namespace

void AtomicFile::setUnnamedTempFilesAllowed(bool allowed) {
    g_unnamedAllowed.store(allowed);
}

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

AtomicFile::AtomicFile(const std::string& path, Links links, Special special) : path_(path) {
    if (path.empty()) {
        throw FileError::fromErrno(ENOENT, path);
    }
    buf_ = std::make_unique<char[]>(cap_);
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        throw FileError::fromErrno(errno, path_);
    }
    struct stat lst {};
    const bool isLink = ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    if (isLink && links == Links::Replace) {
        // The link itself is replaced: its target keeps what it holds.
        target_ = path;
        openReplacement(false, st, true);
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        throw FileError::fromErrno(EISDIR, path_);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device, a pipe or a socket (or a link to one) is written to like
        // "cat > target": it is never replaced by a file.
        mode_ = Mode::Direct;
        target_ = path;
        fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            throw FileError::fromErrno(errno, path_);
        }
        if (special == Special::Whole) {
            targetFd_ = fd_;
            fd_ = openScratch(scratchFolder());
            if (fd_ < 0) {
                throw FileError::fromErrno(errno, path_);  // the destructor closes the target
            }
        }
        return;
    }
    // A link, also a dangling one, has the file it names written.
    target_ = isLink ? followLinks(path) : path;
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        throw FileError::fromErrno(errno, path_);
    }
    if (exists && st.st_nlink > 1) {
        openCopy();
    } else {
        openReplacement(exists, st, exists);
    }
}

void AtomicFile::openReplacement(bool keep, const struct stat& old, bool nameTaken) {
    const std::string folder(folderOf(target_));
    const std::string name(fileNameOf(target_));
    targetExisted_ = nameTaken;
    int fd = -1;
    int err = 0;
    if (canLinkUnnamed()) {
        // Unnamed until it is complete: nothing is left by any end of the
        // program, not even by SIGKILL.
        fd = openUnnamed(folder);
        if (fd >= 0) {
            unnamed_ = true;
        } else if (!lacksUnnamedFiles(errno)) {
            err = errno;
        }
    }
    if (fd < 0 && err == 0) {
        // Without unnamed files: a hidden file beside the target, removed on
        // errors and on the signals that end the program (not on SIGKILL).
        fd = openNamed(folder, name, temp_);
        if (fd >= 0) {
            tempSlot_ = registerTempFile(temp_);
        } else {
            err = errno;
        }
    }
    if (fd < 0) {
        if (keep && (err == EACCES || err == EPERM)) {
            // A writable file in a folder that takes no new files.
            openCopy();
            return;
        }
        throw FileError::fromErrno(err, path_);
    }
    fd_ = fd;
    if (keep) {
        // The replacement keeps owner, group and mode of the old file as far
        // as the process may set them (the owner: as the superuser; the
        // group: one of the user's). The mode comes last: a change of owner
        // clears the setuid and setgid bits.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
                (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
            }
        }
        (void)::fchmod(fd_, old.st_mode & 07777);
    }
}

// The target is rewritten in place at commit, from a complete copy of the
// new content in a scratch file. This keeps every hard link pointing to the
// new text and needs no new name in the target's folder; the price is that
// the rewrite itself is not atomic: a reader may see it half done, and a
// failure during it (a full disk is ruled out beforehand where the file
// system can reserve the space) or SIGKILL leaves the target damaged.
void AtomicFile::openCopy() {
    mode_ = Mode::Copy;
    // Opened now (without truncating): a target that cannot be written is
    // refused before any work is done.
    targetFd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (targetFd_ < 0) {
        throw FileError::fromErrno(errno, path_);
    }
    fd_ = openScratch(std::string(folderOf(target_)));
    if (fd_ < 0) {
        fd_ = openScratch(scratchFolder());
    }
    if (fd_ < 0) {
        int err = errno;
        ::close(targetFd_);
        targetFd_ = -1;
        throw FileError::fromErrno(err, path_);
    }
}

AtomicFile::~AtomicFile() {
    writer_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (targetFd_ >= 0) {
        ::close(targetFd_);
    }
    if (!committed_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
    }
    unregisterTempFile(tempSlot_);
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
    switch (mode_) {
        case Mode::Direct:
            if (targetFd_ >= 0) {
                copyIntoTarget(false);
            }
            break;
        case Mode::Copy:
            copyIntoTarget(true);
            break;
        case Mode::Replace:
            if (unnamed_) {
                linkIntoPlace();
            } else {
                int fd = fd_;
                fd_ = -1;
                if (::close(fd) != 0) {
                    fail(errno);
                }
                if (::rename(temp_.c_str(), target_.c_str()) != 0) {
                    fail(errno);
                }
            }
            break;
    }
    committed_ = true;
    if (fd_ >= 0) {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && mode_ == Mode::Direct) {
            fail(errno);
        }
    }
}

void AtomicFile::linkIntoPlace() {
    // A write error that shows only when the file is closed (network file
    // systems) comes out of closing a second descriptor.
    int probe = ::dup(fd_);
    if (probe < 0 || ::close(probe) != 0) {
        fail(errno);
    }
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
    if (!targetExisted_ &&
        ::linkat(AT_FDCWD, proc, AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return;
    }
    if (!targetExisted_ && errno != EEXIST) {
        fail(errno);
    }
    // A name cannot be linked over another: a hidden name first, renamed over
    // the target at once (the signal handler removes it in between).
    const std::string folder(folderOf(target_));
    const std::string name(fileNameOf(target_));
    for (int attempt = 0;; ++attempt) {
        std::string suffix = randomSuffix();
        std::string temp = folder + "." + name + suffix;
        int rc = ::linkat(AT_FDCWD, proc, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENAMETOOLONG) {
            temp = folder + ".quillora" + suffix;
            rc = ::linkat(AT_FDCWD, proc, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (rc != 0) {
            if (errno == EEXIST && attempt < 100) {
                continue;
            }
            fail(errno);
        }
        int slot = registerTempFile(temp);
        int err = ::rename(temp.c_str(), target_.c_str()) == 0 ? 0 : errno;
        if (err != 0) {
            ::unlink(temp.c_str());
        }
        unregisterTempFile(slot);
        if (err != 0) {
            fail(err);
        }
        return;
    }
}

// A regular target gets its space first and is cut to the new size; a
// device or pipe is only written to.
void AtomicFile::copyIntoTarget(bool regular) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail(errno);
    }
    const off_t size = st.st_size;
    const int out = targetFd_;
    targetFd_ = -1;
    int err = 0;
    struct stat ost {};
    // The space first, so that a full disk stops the save before the old text
    // is overwritten.
    if (regular && ::fstat(out, &ost) == 0 && size > ost.st_size &&
        ::fallocate(out, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        err = errno;
    }
    for (off_t pos = 0; err == 0 && pos < size;) {
        ssize_t got = ::pread(fd_, buf_.get(), cap_, pos);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            err = got < 0 ? errno : EIO;
            break;
        }
        err = writeFully(out, buf_.get(), static_cast<std::size_t>(got));
        pos += got;
    }
    if (regular && err == 0 && ::ftruncate(out, size) != 0) {
        err = errno;
    }
    if (::close(out) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        fail(err);
    }
}

}  // namespace core
