#pragma once
// Windows-1252, the character set of every document the program handles.
// The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control characters of the same value, so every byte
// value has a character and every file survives a decode/encode round trip.

#include <string>
#include <string_view>

namespace core::cp1252 {

// The Unicode character (BMP) that stands for a byte.
char16_t toUnicode(unsigned char byte);

// The byte for a Unicode character, or -1 when Windows-1252 cannot hold it.
int fromUnicode(char32_t ch);

std::u16string decode(std::string_view bytes);

// Encodes UTF-16 text. Characters that Windows-1252 cannot hold become HTML
// numeric character references ("&#8364;" form, surrogate pairs combined), so
// nothing typed or pasted is ever lost or turned into "?".
std::string encode(std::u16string_view text);

// UTF-8 text of a Windows-1252 byte string (for the terminal).
std::string toUtf8(std::string_view bytes);
// The same, appended to out.
void appendUtf8(std::string& out, std::string_view bytes);

// Windows-1252 bytes of UTF-8 text (for command-line arguments). Characters
// that Windows-1252 cannot hold become numeric character references; invalid
// UTF-8 bytes are taken as Windows-1252 bytes unchanged.
std::string fromUtf8(std::string_view utf8);

}  // namespace core::cp1252
