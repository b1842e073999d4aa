/*
 * Converts between Windows-1252 bytes and Unicode text held as UTF-16 or UTF-8. Both directions
 * rest on one table for 0x80 to 0x9F; outside that range the byte value is the code point. The
 * table's values are distinct and none falls in the directly mapped ranges, so a byte taken to
 * Unicode and back is unchanged. On the way to bytes, a character without a byte becomes a numeric
 * HTML reference, so the output can be longer than the number of characters read.
 */
#include "core/Cp1252.h"

#include <array>
#include <cstring>

#include "core/ByteScan.h"
#include "core/Encoding.h"

namespace core::cp1252 {
namespace {

// 0x80..0x9F; the unassigned positions hold the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes the code point in decimal: U+03A9 becomes "&#937;".
void appendReference(std::string& out, char32_t ch) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(ch));
    out += ';';
}

void appendEncoded(std::string& out, char32_t ch) {
    int b = fromUnicode(ch);
    if (b >= 0) {
        out += static_cast<char>(b);
    } else {
        appendReference(out, ch);
    }
}

}  // namespace

char16_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHigh[byte - 0x80];
    }
    return static_cast<char16_t>(byte);
}

// Returns -1 when no byte stands for the character; convertUtf8Text then copies it unchanged.
// U+20AC is entry 0 and gives 0x80, while U+0080 is not in the table and gives -1.
int fromUnicode(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        return static_cast<int>(ch);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == ch) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

std::u16string decode(std::string_view bytes) {
    std::u16string out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

std::string encode(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        appendEncoded(out, utf8::codePointAt(text, i));
    }
    return out;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    appendUtf8(out, bytes);
    return out;
}

void appendUtf8(std::string& out, std::string_view bytes) {
    // The UTF-8 bytes of the characters 128 to 255, made once.
    struct Table {
        // Three bytes are enough because toUnicode returns nothing above U+2122 here.
        char text[128][3];
        unsigned char len[128];
        Table() {
            for (int b = 0; b < 128; ++b) {
                std::string u;
                utf8::append(u, toUnicode(static_cast<unsigned char>(0x80 + b)));
                len[b] = static_cast<unsigned char>(u.size());
                std::memcpy(text[b], u.data(), u.size());
            }
        }
    };
    static const Table table;
    out.reserve(out.size() + bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t j = static_cast<std::size_t>(
            bytescan::findHigh(bytes.data() + i, bytes.data() + bytes.size()) - bytes.data());
        out.append(bytes.data() + i, j - i);
        // Without a high byte left, j is the end of the input, and reading bytes[j] would go past
        // it.
        if (j == bytes.size()) {
            break;
        }
        const unsigned char b = static_cast<unsigned char>(bytes[j]) - 0x80;
        out.append(table.text[b], table.len[b]);
        i = j + 1;
    }
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // This bound keeps the reads of s[i + k] inside the input when a sequence is cut off.
        bool ok = len > 0 && i + len <= s.size();
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which is
            // written as byte 0x80.
            c = (c << 6) | (cb & 0x3F);
        }
        // A byte that starts no complete sequence is kept as its Windows-1252 self. Only that byte
        // is skipped, so the ones after it are decoded afresh.
        if (!ok) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        appendEncoded(out, c);
        i += len;
    }
    return out;
}

}  // namespace core::cp1252
