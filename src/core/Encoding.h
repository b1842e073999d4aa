#pragma once
// The two encodings a text file can have, how a file's encoding is told from
// its bytes, and the UTF-8 codec that goes with it.
//
// Rule: a UTF-8 byte-order mark means UTF-8; otherwise a file that is valid
// UTF-8 and holds at least one multi-byte sequence is UTF-8; everything else
// (pure ASCII, Latin-1, Windows-1252, any file with an invalid sequence) is
// Windows-1252, so such files are handled byte for byte as before. Overlong
// forms, the surrogates U+D800..U+DFFF and anything above U+10FFFF are
// invalid. A Windows-1252 file whose high bytes happen to form valid UTF-8
// (for example the two bytes of "Ã¼", which are the UTF-8 form of "ü") cannot
// be told apart and is taken as UTF-8; the user picks the encoding by hand
// for it.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

enum class TextEncoding { Windows1252, Utf8 };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Windows1252;
    // The bytes start with the UTF-8 byte-order mark (then encoding is Utf8).
    bool bom = false;
};

// The encoding of a whole file's bytes.
DetectedEncoding detectEncoding(std::string_view bytes);

// The same for the first part of a longer input (a pipe's first block): a
// multi-byte sequence cut off at the end of the part does not count as
// invalid.
DetectedEncoding detectEncodingOfStart(std::string_view bytes);

// How a tool is told to read its input: detected (above), or as given.
enum class EncodingChoice { Auto, Utf8, Windows1252 };

// The encoding of the file at path, read in blocks; the scan stops at the
// first invalid sequence. Anything but a regular file (a pipe, a FIFO,
// /dev/stdin) cannot be read twice and is taken as Windows-1252, as is a
// file that cannot be opened (the tool reports that when it opens it).
DetectedEncoding detectFileEncoding(const std::string& path);

// The encoding a tool reads its input in: with Auto the detected one.
TextEncoding inputEncoding(const std::string& path, EncodingChoice choice);

// The name shown to the user: "UTF-8" or "Windows-1252".
std::string_view encodingName(TextEncoding encoding);

namespace utf8 {

// True when every byte of the text belongs to a valid UTF-8 sequence.
bool isValid(std::string_view bytes);

// Offset of the first byte that does not start a valid sequence, or
// bytes.size() when the text is valid. With allowCutEnd, a sequence that is
// valid so far but cut off by the end of the text counts as valid.
std::size_t firstInvalid(std::string_view bytes, bool allowCutEnd = false);

// The length of bytes without a sequence that the end of bytes cuts off
// (a block of a longer input ends inside a character).
std::size_t completeLength(std::string_view bytes);

// The character whose sequence starts at bytes[i]; len is set to its length
// (1..4). An invalid byte gives its own value as a character with len 1,
// so a decode never stops.
char32_t decodeAt(std::string_view bytes, std::size_t i, std::size_t& len);
// The code point of UTF-16 text at i: a surrogate pair is joined (and i
// moved to its second half); a lone surrogate is returned as it is.
inline char32_t codePointAt(std::u16string_view text, std::size_t& i) {
    const char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        ++i;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
    }
    return c;
}

void append(std::string& out, char32_t ch);

// UTF-16 text of UTF-8 bytes (a leading byte-order mark is kept as U+FEFF).
// Invalid bytes become the Windows-1252 character of that byte.
std::u16string decode(std::string_view bytes);

// UTF-8 bytes of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string encode(std::u16string_view text);

// Number of characters (code points) in valid UTF-8 text; an invalid byte
// counts as one character.
std::size_t countChars(std::string_view bytes);

}  // namespace utf8
}  // namespace core
