#pragma once
// The convert command: a copy of a page with its special characters as HTML
// entities.
//
//   ConvertResult r = convertDocument(input, output, options, dateTime, log);
//
// Reads `input` line by line, converts every character with ConvertChar and
// writes each line with CR LF to `output` (replaced only once complete, see
// AtomicFile). The log gets, for each of the first 250 lines,
//   "Lese neue Zeile...", "", "Ermittele Zeilenlänge...", "Länge: N", "",
// once, when the page has more lines,
//   "", "LOG angehalten. Datei zu groß.", "Hinweis: Dies hat keine Folgen für die Konvertierung!",
// and after the output is in place the report frame "Quillora" with
//   "Originaldatei: " + input.text, "Neu angelegte Datei: " + output.text,
//   N + " Zeilen verarbeitet", C + " Buchstaben konvertiert.".
//
// The input is read in the encoding `encoding` picks (see Encoding.h). A
// UTF-8 input is read as characters: a character that Windows-1252 holds is
// converted as its byte is, any other stays as it is; "Länge: N" counts
// characters; the output is UTF-8 (with the byte-order mark when the input
// has one, which is not counted as a character).
//
// Throws ToolError(kMsgSelfOverwrite) when the output is the input
// (isSameFile) before anything is read or logged, FileError when a file
// cannot be opened, read or written.

#include <cstdint>
#include <string_view>

#include "core/ConvertChar.h"
#include "core/Encoding.h"
#include "core/Paths.h"
#include "core/Report.h"

namespace core {

struct ConvertResult {
    std::int64_t lines = 0;         // lines read
    std::int64_t convertCount = 0;  // characters changed
};

// Lines of a document that get their five log lines.
inline constexpr std::int64_t kConvertLogLimit = 250;

ConvertResult convertDocument(const DocPath& input, const DocPath& output,
                              const EntityOptions& options, std::string_view dateTime, LogSink& log,
                              EncodingChoice encoding = EncodingChoice::Auto);

// Converts a piece of LineReader (followed by its padding) into out; adds
// the changed characters to count. Shared by the tools that write converted
// text.
class AtomicFile;
void writeConverted(AtomicFile& out, const EntityConverter& conv, std::string_view text,
                    std::int64_t& count);

// Converts UTF-8 text into out (UTF-8): each character that Windows-1252
// holds becomes what conv makes of its byte, every other character is
// copied; a byte that is not part of a valid sequence is read as its
// Windows-1252 character (and sets *invalid, when given). Returns the number of changed characters;
// adds the number of characters read to chars.
std::int64_t convertUtf8Text(const EntityConverter& conv, std::string_view text, std::string& out,
                             std::int64_t& chars, bool* invalid = nullptr);

// Drops a leading UTF-8 byte-order mark; returns whether there was one.
bool dropBom(std::string_view& text);

}  // namespace core
