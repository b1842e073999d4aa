#pragma once
// An output file that appears only when it is complete.
//
//   AtomicFile out(path);     creates a temporary file for the new content
//   out.write(...)            buffered writes (writeLine adds CR LF)
//   out.commit();             writes the rest and puts the complete file in
//                             place of the target
//   ~AtomicFile()             without commit: the temporary file is removed,
//                             the target is untouched
//
// So a failed run never leaves a half-written or truncated file, and a file
// that is still being read is never truncated by its own output. The target
// is checked when the object is made: a folder, a write-protected file or a
// folder that cannot be written is refused at once (FileError) before any work
// is done. Every failure throws FileError with the system message and the
// target path.
//
// What the target is decides how it is written:
//   - a new name or a regular file: the temporary file is unnamed where the
//     file system allows it (O_TMPFILE) and is given the target's name only at
//     commit, so no end of the program leaves anything behind; elsewhere it is
//     a hidden ".<name>.XXXXXXXX.tmp" beside the target, removed on errors and
//     by SIGINT, SIGTERM, SIGHUP and SIGPIPE (only SIGKILL or a crash
//     can leave it). The replacement keeps the old file's mode bits, and its
//     owner and group where the process may set them.
//   - a regular file with more than one hard link, or a writable file in a
//     folder that takes no new file: the new content is collected in an
//     unnamed scratch file and copied over the target at commit (see
//     openCopy for what that costs).
//   - a device, a pipe or a socket: written directly, like "cat > target";
//     such a target is never replaced (with Special::Whole nothing reaches it
//     before commit).
// A symbolic link (also a dangling one) has the file it names written and the
// link stays (Links::Follow, for documents and tool outputs), or the link
// itself is replaced by the new file (Links::Replace, for files of the
// program's own, such as the browser's temporary page).
//
// Once the buffer has been full, a thread writes each full buffer while the
// next one is filled (the copy into the page cache costs about as much as
// the work of the tools); a failed write is thrown at the next flush or at
// commit.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct stat;

namespace core {

class AtomicFile {
  public:
    enum class Links { Follow, Replace };
    // Whether a device, pipe or socket as the target gets the content as it
    // is written (Stream) or only at commit (Whole: collected in an unnamed
    // scratch file first, for a writer that may still throw the content away).
    enum class Special { Stream, Whole };
    explicit AtomicFile(const std::string& path, Links links = Links::Follow,
                        Special special = Special::Stream);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const char* data, std::size_t n);
    void write(std::string_view s) { write(s.data(), s.size()); }
    void writeLine(std::string_view s) {
        write(s);
        writeCrLf();
    }
    void writeCrLf() {
        char* d = room(2);
        d[0] = '\r';
        d[1] = '\n';
        len_ += 2;
    }

    // Room for n bytes in the buffer, to be filled directly and then claimed
    // with advance(); n must not exceed bufferSize().
    char* room(std::size_t n) {
        if (cap_ - len_ < n) {
            flush();
        }
        return buf_.get() + len_;
    }
    void advance(std::size_t n) { len_ += n; }
    static constexpr std::size_t bufferSize() { return kBufferSize; }

    void commit();

    // The target path as given.
    const std::string& path() const { return path_; }
    // The named temporary file while it exists ("" when it is unnamed).
    const std::string& tempPath() const { return temp_; }

    // Whether unnamed temporary files may be used (they are by default); off,
    // the hidden named file serves, as on file systems without them (tests).
    static void setUnnamedTempFilesAllowed(bool allowed);

  private:
    static constexpr std::size_t kBufferSize = 1 << 20;
    enum class Mode { Replace, Copy, Direct };
    class Writer;
    void openReplacement(bool keep, const struct stat& old, bool nameTaken);
    void openCopy();
    void linkIntoPlace();
    void copyIntoTarget(bool regular);
    void flush();
    // Waits for the writes in the background; throws their error.
    void drain();
    void writeAll(const char* data, std::size_t n);
    [[noreturn]] void fail(int err);

    std::string path_;    // as given, for messages
    std::string target_;  // what is replaced (a symbolic link resolved)
    std::string temp_;    // the named temporary file, if there is one
    Mode mode_ = Mode::Replace;
    bool unnamed_ = false;        // the temporary file has no name yet
    bool targetExisted_ = false;  // the target's name was taken when opened
    int tempSlot_ = -1;           // temp_ as known to the signal handler
    int fd_ = -1;
    int targetFd_ = -1;  // the target, when it is rewritten in place
    std::unique_ptr<char[]> buf_;
    std::unique_ptr<char[]> spare_;   // the buffer being written in the background
    std::unique_ptr<Writer> writer_;  // from the first full buffer on
    bool writerFailed_ = false;       // no thread could be started: writes in place
    std::size_t cap_ = kBufferSize;
    std::size_t len_ = 0;
    bool committed_ = false;
};

}  // namespace core
