/*
 * Tells UTF-8 from Windows-1252 by looking at the bytes, and converts between UTF-8 and UTF-16.
 * The validity rules sit in sequenceLength; firstInvalid walks a text with it for detection, and
 * decodeAt uses it for decoding and counting, so they agree on where a character ends. Detection
 * skips to the first high byte and validates from there. For a file this happens block by block:
 * completeLength finds the end of the last whole character, and the bytes after it are carried
 * into the next block.
 */
#include "core/Encoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ByteScan.h"
#include "core/Cp1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace utf8 {
namespace {

// Length of the valid sequence at s[i], 0 when it is invalid, or -1 when it
// is valid so far but the text ends inside it.
int sequenceLength(const unsigned char* s, std::size_t n, std::size_t i) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        return 1;
    }
    int len = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) {
            lo = 0xA0;  // below is overlong
        } else if (b == 0xED) {
            hi = 0x9F;  // above are the surrogates
        }
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) {
            lo = 0x90;  // below is overlong
        } else if (b == 0xF4) {
            hi = 0x8F;  // above is past U+10FFFF
        }
    } else {
        return 0;  // continuation byte, C0, C1 or F5..FF
    }
    // Only the second byte has a narrowed range: E0 80 fails because 80 is below A0. The end is
    // tested before each byte is read, so E2 82 at the end of the text gives -1, while E2 41 gives
    // 0.
    for (int k = 1; k < len; ++k) {
        if (i + static_cast<std::size_t>(k) >= n) {
            return -1;
        }
        const unsigned char c = s[i + static_cast<std::size_t>(k)];
        if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) {
            return 0;
        }
    }
    return len;
}

}  // namespace

std::size_t firstInvalid(std::string_view bytes, bool allowCutEnd) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time; else on at the first high byte.
        if (n - i >= 16) {
            // One bit for each byte whose top bit is set. A mask of 0x0008 means three ASCII bytes
            // and then a high one, so i moves on by 3. The mask is not zero when it reaches
            // __builtin_ctz, which has no defined result for zero.
            const int m =
                _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
            if (m == 0) {
                i += 16;
                continue;
            }
            i += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
        }
#endif
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Two-byte characters (the umlauts) first.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const int len = sequenceLength(s, n, i);
        // A cut sequence reaches the end of the text, so nothing is left to check behind it.
        if (len == -1 && allowCutEnd) {
            return n;
        }
        if (len <= 0) {
            return i;
        }
        i += static_cast<std::size_t>(len);
    }
    return n;
}

// Looks back for the last lead byte. Three bytes are enough, as a sequence of four that starts
// earlier is already complete. With E2 82 at the end, k is 2 when E2 is found; it needs 3, so both
// bytes are left out. Nothing is validated here: bad bytes stay in the length for firstInvalid to
// find.
std::size_t completeLength(std::string_view bytes) {
    const std::size_t n = bytes.size();
    for (std::size_t k = 1; k <= 3 && k <= n; ++k) {
        const unsigned char b = static_cast<unsigned char>(bytes[n - k]);
        if (b < 0x80) {
            return n;
        }
        if (b >= 0xC0) {
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            return need > k ? n - k : n;
        }
    }
    return n;
}

bool isValid(std::string_view bytes) {
    return firstInvalid(bytes) == bytes.size();
}

// The caller must keep i below bytes.size().
char32_t decodeAt(std::string_view bytes, std::size_t i, std::size_t& len) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const int l = sequenceLength(s, bytes.size(), i);
    // Takes in ASCII, an invalid byte and a sequence cut off by the end. The length is 1 for them
    // all, so loops that add len always move on.
    if (l <= 1) {
        len = 1;
        return s[i] < 0x80 ? s[i] : cp1252::toUnicode(s[i]);
    }
    len = static_cast<std::size_t>(l);
    // Strips the length bits from the lead byte; each further byte then adds six bits. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t c = l == 2 ? (s[i] & 0x1F) : l == 3 ? (s[i] & 0x0F) : (s[i] & 0x07);
    for (int k = 1; k < l; ++k) {
        c = (c << 6) | (s[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    return c;
}

// Writes c without checking it. A surrogate would become three bytes that firstInvalid rejects, so
// encode replaces it before the call.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u16string decode(std::string_view bytes) {
    std::u16string out;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t len = 1;
        const char32_t c = decodeAt(bytes, i, len);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten bits
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

std::string encode(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For a pair, codePointAt leaves i on the second half and the loop's own step passes it.
        const char32_t c = codePointAt(text, i);
        append(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

std::size_t countChars(std::string_view bytes) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t len = 1;
        decodeAt(bytes, i, len);
        i += len;
        ++count;
    }
    return count;
}

}  // namespace utf8

namespace {

DetectedEncoding detect(std::string_view bytes, bool cutEnd) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        return {TextEncoding::Utf8, true};
    }
    const char* high = bytescan::findHigh(bytes.data(), bytes.data() + bytes.size());
    if (high == bytes.data() + bytes.size()) {
        return {};  // ASCII only: the same bytes either way
    }
    // The bytes before the first high one are ASCII and cannot change the verdict.
    const std::string_view rest = bytes.substr(static_cast<std::size_t>(high - bytes.data()));
    if (utf8::firstInvalid(rest, cutEnd) == rest.size()) {
        return {TextEncoding::Utf8, false};
    }
    return {};
}

}  // namespace

DetectedEncoding detectEncoding(std::string_view bytes) {
    return detect(bytes, false);
}

DetectedEncoding detectEncodingOfStart(std::string_view bytes) {
    return detect(bytes, true);
}

DetectedEncoding detectFileEncoding(const std::string& path) {
    // Looked at before it is opened: opening a FIFO would wait for its
    // writer and take the bytes meant for the tool.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) {
        return {};
    }
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the path's place since the stat.
    // The fstat below then checks the file that was really opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    // Blocks of 1 MiB; a character cut off at the end of a block is moved
    // to the start of the next one.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    // The carry is at most three bytes, so a full block still fits behind it.
    std::unique_ptr<char[]> buf(new char[kBlock + 4]);
    std::size_t carry = 0;
    bool first = true;
    bool multiByte = false;
    for (;;) {
        const ssize_t got = ::read(fd, buf.get() + carry, kBlock);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        const std::size_t n = carry + static_cast<std::size_t>(got);
        const std::string_view bytes(buf.get(), n);
        if (first && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            return {TextEncoding::Utf8, true};
        }
        if (got == 0) {
            // The end: a character cut off here is invalid.
            return carry == 0 && multiByte ? DetectedEncoding{TextEncoding::Utf8, false}
                                           : DetectedEncoding{};
        }
        first = false;
        const std::size_t whole = utf8::completeLength(bytes);
        const std::string_view part = bytes.substr(0, whole);
        const char* high = bytescan::findHigh(part.data(), part.data() + part.size());
        if (high != part.data() + part.size()) {
            multiByte = true;
            const std::string_view rest = part.substr(static_cast<std::size_t>(high - part.data()));
            // No allowCutEnd is needed, since completeLength has already taken a cut character off
            // the end. One bad sequence settles the answer, and the rest of the file is not read.
            if (utf8::firstInvalid(rest) != rest.size()) {
                return {};
            }
        }
        carry = n - whole;
        // The next read puts its bytes right behind these. After a short read the two ranges can
        // overlap, which memmove allows.
        std::memmove(buf.get(), buf.get() + whole, carry);
    }
}

TextEncoding inputEncoding(const std::string& path, EncodingChoice choice) {
    switch (choice) {
        case EncodingChoice::Utf8:
            return TextEncoding::Utf8;
        case EncodingChoice::Windows1252:
            return TextEncoding::Windows1252;
        default:
            // Only this branch touches the file.
            return detectFileEncoding(path).encoding;
    }
}

std::string_view encodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

}  // namespace core
