#include "core/ConvertDocument.h"

#include <algorithm>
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

    // The lines are found while converting: the raw blocks of the file go
    // through the converter, as LineReader splits lines: a line ends at CR,
    // CR LF or LF, a last line without a break counts (the reader has dropped
    // the end-of-file mark). The logged lines are converted one by one,
    // stopping at each CR or LF; after them nothing is logged and the rest
    // goes through convertLines, which writes the line ends itself.
    // At most this much input per call, so that the room asked for in the
    // output buffer stays a small part of it.
    constexpr std::size_t kSlice = 2048;
    static_assert(EntityConverter::roomFor(kSlice) * 4 <= AtomicFile::bufferSize());
    constexpr std::size_t kBulkSlice = 16384;
    static_assert(EntityConverter::roomFor(kBulkSlice) * 4 <= AtomicFile::bufferSize());
    static_assert(LineReader::kPadding >= EntityConverter::kLinePadding);
    ConvertResult r;
    bool inLine = false;   // the current line has begun
    bool afterCr = false;  // an LF next belongs to the previous line's break
    bool logging = true;   // the lines are still logged
    EntityConverter::Lines bulk;
    std::int64_t length = 0;
    auto endLine = [&] {
        log.line("");
        log.line("Ermittele Zeilenl\xE4nge...");
        log.line("L\xE4nge: " + std::to_string(length));
        log.line("");
        out.writeCrLf();
        ++r.lines;
        inLine = false;
    };
    std::string_view chunk;
    while (reader.nextRaw(chunk)) {
        const char* p = chunk.data();
        const char* e = p + chunk.size();
        while (logging && p < e) {
            if (afterCr) {
                afterCr = false;
                if (*p == '\n') {
                    ++p;
                    continue;
                }
            }
            if (!inLine) {
                if (r.lines == kConvertLogLimit) {
                    // A line after the logged ones begins here.
                    log.line("");
                    log.line("LOG angehalten. Datei zu gro\xDF.");
                    log.line("Hinweis: Dies hat keine Folgen f\xFCr die Konvertierung!");
                    logging = false;
                    bulk.open = true;
                    break;
                }
                log.line("Lese neue Zeile...");
                inLine = true;
                length = 0;
            }
            std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(e - p), kSlice);
            std::size_t written = 0;
            std::size_t used = conv.convertToBreak(p, n, out.room(EntityConverter::roomFor(n)),
                                                   written, r.convertCount);
            out.advance(written);
            length += static_cast<std::int64_t>(used);
            p += used;
            if (used < n) {
                afterCr = *p == '\r';
                ++p;
                endLine();
            }
        }
        while (!logging && p < e) {
            std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(e - p), kBulkSlice);
            out.advance(conv.convertLines(p, n, out.room(EntityConverter::roomFor(n)), bulk,
                                          r.convertCount));
            p += n;
        }
    }
    if (logging) {
        if (inLine) {
            endLine();
        }
    } else if (bulk.open) {
        out.writeCrLf();
        ++bulk.ends;
    }
    r.lines += bulk.ends;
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
