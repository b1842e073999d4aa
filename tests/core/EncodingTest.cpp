/*
 * Checks how a byte string is judged to be UTF-8 or Windows-1252, and how UTF-8 is turned into
 * UTF-16 and back. A single sequence that is not valid UTF-8 makes the whole input Windows-1252,
 * and so does text that is plain ASCII; a byte order mark at the very start outweighs invalid
 * bytes after it. Input that is only the start of something longer is judged more mildly, as its
 * last character may be cut.
 */
#include "core/Encoding.h"

#include <gtest/gtest.h>

#include <string>

using core::detectEncoding;
using core::detectEncodingOfStart;
using core::TextEncoding;
namespace utf8 = core::utf8;

namespace {

// Adds whole 35-byte lines, so the result can be longer than n: for 100000 it is 2858 lines, or
// 100030 bytes.
std::string longAscii(std::size_t n) {
    std::string s;
    while (s.size() < n) {
        s += "<p>Lorem ipsum dolor sit amet</p>\r\n";
    }
    return s;
}

}  // namespace

TEST(Encoding, DetectsFromTheBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        bool bom;
    };
    const std::string big = longAscii(100000);
    // Some literals are split after a hex escape because the escape would swallow following
    // letters that are hex digits: "\x9Cber" would not end after 9C.
    const Case cases[] = {
        {"empty", "", TextEncoding::Windows1252, false},
        {"ASCII only", "<html>Hallo</html>\r\n", TextEncoding::Windows1252, false},
        {"BOM only", "\xEF\xBB\xBF", TextEncoding::Utf8, true},
        {"BOM before Windows-1252 bytes", "\xEF\xBB\xBF\xFC", TextEncoding::Utf8, true},
        {"UTF-8 umlauts",
         "\xC3\x9C"
         "ber unsere B\xC3\xA4"
         "ckerei",
         TextEncoding::Utf8, false},
        {"Windows-1252 umlauts",
         "\xDC"
         "ber unsere B\xE4"
         "ckerei",
         TextEncoding::Windows1252, false},
        {"UTF-8 then one invalid byte late",
         "Gr\xC3\xBC\xC3\x9F"
         "e" +
             big + "\xFC",
         TextEncoding::Windows1252, false},
        {"UTF-8 late after long ASCII", big + "\xE2\x82\xAC", TextEncoding::Utf8, false},
        // Windows-1252 "Ã¼" is the byte pair C3 BC, the UTF-8 form of "ü": it
        // is taken as UTF-8.
        {"Windows-1252 page with \xC3\xBC bytes", "<p>\xC3\xBC</p>", TextEncoding::Utf8, false},
        {"four-byte character", "\xF0\x9F\x98\x80", TextEncoding::Utf8, false},
        {"highest character", "\xF4\x8F\xBF\xBF", TextEncoding::Utf8, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1252, false},
        {"overlong two bytes", "\xC0\xAF", TextEncoding::Windows1252, false},
        {"overlong C1", "\xC1\xBF", TextEncoding::Windows1252, false},
        {"overlong three bytes", "\xE0\x80\xAF", TextEncoding::Windows1252, false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", TextEncoding::Windows1252, false},
        {"surrogate D800", "\xED\xA0\x80", TextEncoding::Windows1252, false},
        {"surrogate DFFF", "\xED\xBF\xBF", TextEncoding::Windows1252, false},
        {"last before surrogates", "\xED\x9F\xBF", TextEncoding::Utf8, false},
        {"lone continuation byte", "a\x80z", TextEncoding::Windows1252, false},
        {"sequence cut by the end", "ab\xC3", TextEncoding::Windows1252, false},
        {"sequence cut by ASCII", "\xE2\x82z", TextEncoding::Windows1252, false},
        {"F5 lead byte", "\xF5\x80\x80\x80", TextEncoding::Windows1252, false},
        {"BOM not at the start", "a\xEF\xBB\xBF", TextEncoding::Utf8, false},
    };
    for (const auto& c : cases) {
        const auto d = detectEncoding(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.bom, c.bom) << c.name;
    }
}

TEST(Encoding, TheStartOfALongerInputMayEndInsideASequence) {
    EXPECT_EQ(detectEncodingOfStart("Gr\xC3\xBC\xC3").encoding, TextEncoding::Utf8);
    EXPECT_EQ(detectEncodingOfStart("Gr\xC3\xBC\xF0\x9F\x98").encoding, TextEncoding::Utf8);
    EXPECT_EQ(detectEncodingOfStart("Gr\xFC").encoding, TextEncoding::Windows1252);
    // 28 is a complete ASCII byte where a continuation byte is due, so this sequence is broken,
    // not cut, and the leniency does not apply.
    EXPECT_EQ(detectEncodingOfStart("\xC3\x28").encoding, TextEncoding::Windows1252);
    // The same bytes as in the first check, but taken as the whole input: nothing can complete the
    // C3 any more.
    EXPECT_EQ(detectEncoding("Gr\xC3\xBC\xC3").encoding, TextEncoding::Windows1252);
}

TEST(Encoding, FindsTheFirstInvalidByteInEveryPositionOfABlock) {
    // The scan goes in blocks; an invalid byte must be found wherever it is.
    for (std::size_t at = 0; at < 80; ++at) {
        std::string s(100, 'a');
        s.replace(5, 2, "\xC3\xA4");
        // Bytes 5 and 6 hold the two-byte character. Overwriting byte 6 would leave its lead byte
        // without a partner, and the first invalid position would be 5, not 6.
        if (at >= 5 && at < 7) {
            continue;
        }
        s[at] = '\xFF';
        EXPECT_EQ(utf8::firstInvalid(s), at) << at;
    }
}

TEST(Encoding, DecodesAndEncodesCharacters) {
    const std::string text = "\xC3\xBC\xE2\x84\xA2\xCE\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
    // Five characters, but six UTF-16 units, since the last one needs a surrogate pair; in UTF-8
    // they take 2+3+2+3+4 = 14 bytes.
    const std::u16string wide = u"\u00FC\u2122\u03A9\u65E5\U0001F600";
    EXPECT_EQ(utf8::decode(text), wide);
    EXPECT_EQ(utf8::encode(wide), text);
    EXPECT_EQ(utf8::countChars(text), 5u);
    // An invalid byte is read as its Windows-1252 character; a lone
    // surrogate is written as U+FFFD.
    EXPECT_EQ(utf8::decode("a\x80z"), u"a\u20ACz");
    EXPECT_EQ(utf8::encode(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
    // Set by decodeAt to the number of bytes the character takes.
    std::size_t len = 0;
    EXPECT_EQ(utf8::decodeAt("\xE2\x82\xAC", 0, len), U'\u20AC');
    EXPECT_EQ(len, 3u);
    EXPECT_EQ(core::encodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_EQ(core::encodingName(TextEncoding::Windows1252), "Windows-1252");
}
