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
// Throws ToolError(kMsgSelfOverwrite) when the output is the input
// (isSameFile) before anything is read or logged, FileError when a file
// cannot be opened, read or written.

#include <cstdint>
#include <string_view>

#include "core/ConvertChar.h"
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
                              const EntityOptions& options, std::string_view dateTime,
                              LogSink& log);

// Converts a piece of LineReader (followed by its padding) into out; adds
// the changed characters to count. Shared by the tools that write converted
// text.
class AtomicFile;
void writeConverted(AtomicFile& out, const EntityConverter& conv, std::string_view text,
                    std::int64_t& count);

}  // namespace core
