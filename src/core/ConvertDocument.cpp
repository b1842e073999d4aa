#include "core/ConvertDocument.h"

#include <string>

#include "core/AtomicFile.h"
#include "core/LineReader.h"
#include "core/ToolError.h"

namespace core {

void writeConverted(AtomicFile& out, const EntityConverter& conv, std::string_view text,
                    std::int64_t& count) {
    constexpr std::size_t kChunk =
        (AtomicFile::bufferSize() - EntityConverter::kSlack) / EntityConverter::kMaxEntity;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        std::size_t n = left < kChunk ? left : kChunk;
        char* dst = out.room(EntityConverter::roomFor(n));
        out.advance(conv.convertPadded(p, n, dst, count));
        p += n;
        left -= n;
    }
}

ConvertResult convertDocument(const DocPath& input, const DocPath& output,
                              const EntityOptions& options, std::string_view dateTime,
                              LogSink& log) {
    if (isSameFile(input.native, output.native)) {
        throw ToolError(kMsgSelfOverwrite);
    }
    LineReader reader(input.native);
    AtomicFile out(output.native);
    const EntityConverter conv(options);

    ConvertResult r;
    std::string_view piece;
    bool lineEnd = false;
    bool lineStart = true;
    std::int64_t length = 0;
    while (reader.nextPiece(piece, lineEnd)) {
        if (lineStart) {
            if (r.lines == kConvertLogLimit) {
                log.line("");
                log.line("LOG angehalten. Datei zu gro\xDF.");
                log.line("Hinweis: Dies hat keine Folgen f\xFCr die Konvertierung!");
            } else if (r.lines < kConvertLogLimit) {
                log.line("Lese neue Zeile...");
            }
            length = 0;
        }
        writeConverted(out, conv, piece, r.convertCount);
        length += static_cast<std::int64_t>(piece.size());
        lineStart = lineEnd;
        if (lineEnd) {
            if (r.lines < kConvertLogLimit) {
                log.line("");
                log.line("Ermittele Zeilenl\xE4nge...");
                log.line("L\xE4nge: " + std::to_string(length));
                log.line("");
            }
            out.writeCrLf();
            ++r.lines;
        }
    }
    out.commit();

    reportStart(log, kReportConvert, dateTime);
    log.line("Originaldatei: " + input.text);
    log.line("Neu angelegte Datei: " + output.text);
    log.line(std::to_string(r.lines) + " Zeilen verarbeitet");
    log.line(std::to_string(r.convertCount) + " Buchstaben konvertiert.");
    reportEnd(log, kReportConvert);
    return r;
}

}  // namespace core
