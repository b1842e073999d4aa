/*
 * Converts text between bytes and QString by way of UTF-16 and the core codec, passing explicit
 * lengths throughout.
 */
#include "platform/Cp1252Text.h"

#include "core/Cp1252.h"

QString FromCp1252(std::string_view bytes) {
    std::u16string u = core::cp1252::decode(bytes);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::string ToCp1252(const QString& text) {
    return core::cp1252::encode(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}
