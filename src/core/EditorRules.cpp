/*
 * Builds small pieces of text for the editor: a path with forward slashes, the replacement for a
 * typed key and a heading line, each computed from its arguments alone.
 */
#include "core/EditorRules.h"

#include <algorithm>

namespace core {

std::string slashPath(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The result points at string literals, so it stays valid after the call.
std::string_view autoConvertText(char16_t ch) {
    switch (ch) {
        case u'\r':
        case u'\n':
            return "<BR>";
        case 0xE4:
            return "&auml";
        case 0xC4:
            return "&Auml";
        case 0xF6:
            return "&ouml";
        case 0xD6:
            return "&Ouml";
        case 0xFC:
            return "&uuml";
        case 0xDC:
            return "&Uuml";
        case 0xDF:
            return "&szlig";
        default:
            return {};
    }
}

std::string headingTag(std::string_view open, std::string_view align, std::string_view text,
                       std::string_view close) {
    // The opening piece must come without its closing bracket, which is added below, after the
    // optional attribute.
    std::string line(open);
    if (align != "Keine") {
        line += " ALIGN=\"";
        line += align;
        line += '"';
    }
    line += '>';
    line += text;
    line += close;
    return line;
}

}  // namespace core
