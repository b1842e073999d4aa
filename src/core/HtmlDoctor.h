#pragma once
// The HTML doctor: checks a page for common mistakes of hand-written HTML.
//
//   DoctorResult r = checkHtml(input, dateTime, log);
//
// Reads the file once, character by character (tags collected with a limit
// of 70 characters and joined across lines; "<HTML>", "<HEAD>" and "<TITLE>"
// count with attributes too, see Check_For_Tag), and logs:
//   for each tag that grows beyond 70 characters, when it happens:
//     "", "ACHTUNG! möglicher <TAG>-error", its first 71 characters + "...",
//     "Bitte überprüfen.", ""
//   then the report frame "HTMLarzt" with "Datei: " + input.text,
//     N + " Zeilen verarbeitet", T + " HTML-Tags gefunden.", "",
//     the finding blocks (each "", title, lines, ""), and, when there is no
//     block, "Keine Fehler gefunden." before the last line.
// A UTF-8 input (see Encoding.h) is read as characters: the limit counts
// characters, the special characters are the characters ü Ü ä Ä ß ö Ö, and
// in the long-tag warning a character that Windows-1252 lacks shows as "?".
// Writes no file. Throws FileError when the file cannot be opened or read.

#include <cstdint>
#include <string_view>

#include "core/Encoding.h"
#include "core/Paths.h"
#include "core/Report.h"

namespace core {

struct DoctorResult {
    std::int64_t lines = 0;
    std::int64_t tags = 0;  // ">" characters seen (the ConvertCount of this tool)
    bool findings = false;  // false: the report says "Keine Fehler gefunden."
};

DoctorResult checkHtml(const DocPath& input, std::string_view dateTime, LogSink& log,
                       EncodingChoice encoding = EncodingChoice::Auto);

}  // namespace core
