#pragma once
// Character entities of the document tools.
//
//   EntityOptions                which of "&", "<", ">" and "\"" become entities
//   ConvertChar(ch, options)     the HTML text for one Windows-1252 byte
//   isConverted(ch, options)     whether that text differs from the byte
//   EntityConverter              the 256-entry table for one set of options;
//                                converts runs of bytes and counts the
//                                characters it changed (the tools' ConvertCount);
//                                convertLines also writes each line end as CR LF
//
// The table is fixed apart from the four option characters: 31 characters
// become numeric references ("&#153;"), 62 become named entities ("&auml;"),
// every other byte stays as it is. Æ (198) and ø (248) are converted to
// "&AElig;" and "&oslash;", like their partners æ ("&aelig;") and Ø
// ("&Oslash;"), so that a page never mixes an entity with the raw letter of
// the same pair.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct EntityOptions {
    bool amp = false;   // "&"  -> "&amp;"
    bool lt = false;    // "<"  -> "&lt;"
    bool gt = false;    // ">"  -> "&gt;"
    bool quot = false;  // "\"" -> "&quot;"

    // The preset of the convert dialog: only "&".
    static constexpr EntityOptions convertPreset() { return {true, false, false, false}; }
    // The preset of the text-to-HTML dialog: all four.
    static constexpr EntityOptions textToHtmlPreset() { return {true, true, true, true}; }

    friend bool operator==(const EntityOptions&, const EntityOptions&) = default;
};

// The output text for one character. The view points to static storage.
std::string_view ConvertChar(unsigned char ch, const EntityOptions& options);

// Whether ConvertChar changes the character (what ConvertCount counts).
bool isConverted(unsigned char ch, const EntityOptions& options);

class EntityConverter {
  public:
    // The longest output of one character ("&Agrave;").
    static constexpr std::size_t kMaxEntity = 8;
    // Room the fast converters may write beyond the converted text.
    static constexpr std::size_t kSlack = 64;
    // Readable bytes that must follow the input of convertLines.
    static constexpr std::size_t kLinePadding = 64;
    static constexpr std::size_t roomFor(std::size_t n) { return n * kMaxEntity + kSlack; }

    // The vector instructions of convertLines: the best the processor has,
    // or SSE2 alone (to compare them).
    enum class Simd { best, sse2 };

    explicit EntityConverter(const EntityOptions& options, Simd simd = Simd::best);

    // Converts n bytes into dst, which must have room for roomFor(n) bytes. Returns the number of
    // bytes written; adds the number of changed characters to convertCount.
    std::size_t convert(const char* in, std::size_t n, char* dst, std::int64_t& convertCount) const;

    // The same for input that is followed by at least kSlack readable bytes
    // (the pieces of LineReader are), which saves a copy at the end.
    std::size_t convertPadded(const char* in, std::size_t n, char* dst,
                              std::int64_t& convertCount) const;

    // Converts padded input up to its first CR or LF (or all of it); returns
    // the number of bytes consumed, the break not included, and sets written.
    std::size_t convertToBreak(const char* in, std::size_t n, char* dst, std::size_t& written,
                               std::int64_t& convertCount) const;

    // Appends the converted text to out; returns the number of changed
    // characters.
    std::int64_t convert(std::string_view in, std::string& out) const;

    // What convertLines carries from one call to the next.
    struct Lines {
        std::int64_t ends = 0;  // line ends seen (CR, CR LF or LF)
        bool skipLf = false;    // the input so far ends with CR: an LF next belongs to it
        bool open = false;      // the input so far ends inside a line
    };

    // Converts input that is followed by at least kLinePadding readable
    // bytes into dst (room for roomFor(n) bytes) and writes every line end,
    // CR, CR LF or LF, as CR LF; returns the number of bytes written. The
    // input may be cut anywhere, also between CR and LF. Ctrl-Z is an
    // ordinary byte here (the reader drops the end-of-file mark).
    std::size_t convertLines(const char* in, std::size_t n, char* dst, Lines& lines,
                             std::int64_t& convertCount) const;

    // The output for one byte, and whether it differs from the byte.
    std::string_view textOf(unsigned char b) const { return {table_[b].text, table_[b].len}; }
    bool changes(unsigned char b) const { return table_[b].changed != 0; }

    // Whether convertLines uses AVX2.
    bool usesAvx2() const { return avx2_; }

  private:
    friend struct LineBlocks;  // the block loops of convertLines

    template <bool Padded, bool StopAtBreak>
    const char* run(const char* p, const char* e, char*& dst, std::int64_t& convertCount) const;

    struct alignas(16) Entry {
        char text[kMaxEntity];  // the output, padded with zeros
        std::uint8_t len;
        std::uint8_t changed;  // 1 when the output differs from the byte
        std::uint8_t lineEnd;  // 1 when convertLines counts it as a line end
    };
    Entry table_[256];
    // The table of convertLines: CR and LF become CR LF.
    Entry lineTable_[256];
    unsigned char needles_[4];
    bool avx2_ = false;
};

}  // namespace core
