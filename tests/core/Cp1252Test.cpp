/*
 * Checks the conversion between Windows-1252 bytes, UTF-16 and UTF-8 in both directions, including
 * what happens to characters without a byte and to invalid input.
 */
#include "core/Cp1252.h"

#include <gtest/gtest.h>

using namespace core::cp1252;

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::u16string text = decode(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(encode(text), all);
}

TEST(Cp1252, MapsTheCharactersThatDifferFromLatin1) {
    struct Case {
        unsigned char byte;
        char16_t ch;
    };
    // The five bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page. They map
    // to the control code of the same number, which keeps the round trip complete.
    const Case cases[] = {{0x80, u'€'},   {0x8A, u'Š'},   {0x99, u'™'},   {0x9F, u'Ÿ'},
                          {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                          {0x9D, 0x009D}, {0xE4, u'ä'},   {0xA0, 0x00A0}, {0x41, u'A'}};
    for (const auto& c : cases) {
        EXPECT_EQ(toUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(fromUnicode(c.ch), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, UnrepresentableCharactersBecomeNumericReferences) {
    EXPECT_EQ(encode(u"a\u03A9b"), "a&#937;b");
    // The character takes two UTF-16 units, which must give one reference and not two.
    EXPECT_EQ(encode(u"\U0001F600"), "&#128512;");
    EXPECT_EQ(fromUnicode(0x0080), -1);  // the C1 control 0x80 is not the byte 0x80 (that is €)
    EXPECT_EQ(encode(u"\u20AC"), "\x80");
}

TEST(Cp1252, Utf8Conversion) {
    EXPECT_EQ(toUtf8("L\xE4nge"), "L\xC3\xA4nge");
    EXPECT_EQ(fromUtf8("L\xC3\xA4nge \xE2\x82\xAC"), "L\xE4nge \x80");
    EXPECT_EQ(fromUtf8("\xCE\xA9"), "&#937;");
    EXPECT_EQ(fromUtf8("raw\xE4"), "raw\xE4");  // invalid UTF-8 kept as bytes
}
