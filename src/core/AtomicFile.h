#pragma once
// An output file that appears only when it is complete.
//
//   AtomicFile out(path);     creates a temporary file next to the target
//   out.write(...)            buffered writes (writeLine adds CR LF)
//   out.commit();             writes the rest, closes and renames the
//                             temporary file over the target
//   ~AtomicFile()             without commit: the temporary file is removed,
//                             the target is untouched
//
// So a failed run never leaves a half-written or truncated file, and a file
// that is still being read is never truncated by its own output. The target
// is checked when the object is made: a folder, a write-protected file or a
// folder that cannot be written is refused at once (FileError) before any work
// is done. A target that is a symbolic link has the file it points to
// replaced and the link stays (Links::Follow, for documents and tool
// outputs), or the link itself is replaced by the new file (Links::Replace,
// for files of the program's own, such as the browser's temporary page). A file that is replaced
// keeps its permissions. Every failure throws FileError with the system message and the target
// path.
//
// Once the buffer has been full, a thread writes each full buffer while the
// next one is filled (the copy into the page cache costs about as much as
// the work of the tools); a failed write is thrown at the next flush or at
// commit.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace core {

class AtomicFile {
  public:
    enum class Links { Follow, Replace };
    explicit AtomicFile(const std::string& path, Links links = Links::Follow);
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
    // The temporary file while it exists (for tests).
    const std::string& tempPath() const { return temp_; }

  private:
    static constexpr std::size_t kBufferSize = 1 << 20;
    class Writer;
    void flush();
    // Waits for the writes in the background; throws their error.
    void drain();
    void writeAll(const char* data, std::size_t n);
    [[noreturn]] void fail(int err);

    std::string path_;    // as given, for messages
    std::string target_;  // what is replaced (a symbolic link resolved)
    std::string temp_;
    int fd_ = -1;
    std::unique_ptr<char[]> buf_;
    std::unique_ptr<char[]> spare_;   // the buffer being written in the background
    std::unique_ptr<Writer> writer_;  // from the first full buffer on
    bool writerFailed_ = false;       // no thread could be started: writes in place
    std::size_t cap_ = kBufferSize;
    std::size_t len_ = 0;
    bool committed_ = false;
};

}  // namespace core
