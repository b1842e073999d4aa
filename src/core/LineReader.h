#pragma once
// Reads a text file line by line, as every tool of the program does:
// a line ends at CR, at CR LF (the LF belongs to the break) or at a lone LF;
// a last line without a line break is read too; a byte 26 (Ctrl-Z) that is
// the last byte of the file is its end-of-file mark and is dropped (a byte 26
// anywhere else is an ordinary character). Memory stays of the order of the
// longest line with next(), and bounded by the read buffer with nextPiece().
//
// An input that does not end (/dev/zero, an endless pipe) is stopped with a
// FileError once more bytes came than it can hold: its size when it was
// opened (0 for anything but a regular file) plus inputMargin(), 1 GiB.
// No page comes near that, and a regular file is read to its end even when
// it grows by less than the margin while it is read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace core {

class LineReader {
  public:
    // Readable bytes (of no meaning) after every piece and raw block, so that
    // fast scans may read a little past its end.
    static constexpr std::size_t kPadding = 64;

    // What an input may hold beyond its size at opening.
    static std::uint64_t inputMargin();
    // Changes that margin for every reader made afterwards (tests use a
    // small one); returns the one before.
    static std::uint64_t setInputMargin(std::uint64_t bytes);

    // Called with each block of raw bytes as it is read (line breaks
    // included, the end-of-file mark not), before its lines are handed out.
    struct RawTap {
        virtual ~RawTap() = default;
        virtual void block(const char* p, const char* e) = 0;
    };
    // Sets (or, with nullptr, removes) the tap; the reader does not own it.
    void setTap(RawTap* tap) { tap_ = tap; }

    // Opens the file; throws FileError when it cannot be opened or is a folder.
    explicit LineReader(const std::string& path);
    // Reads from an open descriptor that the reader does not own.
    explicit LineReader(int fd, std::string name = {});
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end. The view stays valid until the next
    // call. Returns false at the end of the file. Throws FileError on a read
    // error.
    bool next(std::string_view& line);

    // Convenience for callers that want a copy.
    bool next(std::string& line);

    // The next piece of the current line, for callers that stream: a line
    // comes as one or more pieces, the last of which has lineEnd set (that
    // piece may be empty; an empty line is one empty piece with lineEnd set).
    // The view stays valid until the next call; kPadding readable bytes
    // follow it. Returns false at the end of the file. Do not mix with next()
    // in the middle of a line.
    bool nextPiece(std::string_view& piece, bool& lineEnd);

    // The next block of raw bytes, line breaks included, without the
    // end-of-file mark. For scans that do not care where lines
    // end. The view stays valid until the next call; kPadding readable bytes
    // follow it. Returns false at the end of the file. Do not mix with the
    // others.
    bool nextRaw(std::string_view& chunk);

  private:
    bool fill();
    void limitTo(int fd);

    int fd_ = -1;
    bool ownsFd_ = false;
    std::string name_;
    std::unique_ptr<char[]> buf_;
    std::size_t cap_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;        // no more bytes from the file
    bool stopped_ = false;    // end reached
    bool heldCtrlZ_ = false;  // the last byte read was 26: dropped if nothing follows
    std::uint64_t read_ = 0;  // bytes read so far
    std::uint64_t limit_ = 0;
    RawTap* tap_ = nullptr;
    bool skipLf_ = false;  // the previous line ended with CR: an LF next belongs to it
    bool inLine_ = false;  // a piece of the current line was handed out, more follow
    std::string long_;     // a line that spans buffer refills
};

}  // namespace core
