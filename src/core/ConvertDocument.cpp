#include "core/ConvertDocument.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/ByteScan.h"
#include "core/Cp1252.h"
#include "core/EncodingRun.h"
#include "core/FileError.h"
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

std::int64_t convertUtf8Text(const EntityConverter& conv, std::string_view text, std::string& out,
                             std::int64_t& chars, bool* invalid) {
    std::int64_t count = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of ASCII goes through the table as it is.
        const std::size_t j = static_cast<std::size_t>(bytescan::findHigh(begin + i, end) - begin);
        if (j > i) {
            count += conv.convert(text.substr(i, j - i), out);
            chars += static_cast<std::int64_t>(j - i);
            i = j;
            continue;
        }
        std::size_t len = 1;
        const char32_t c = utf8::decodeAt(text, i, len);
        if (len == 1 && invalid != nullptr) {
            *invalid = true;  // a high byte that starts no valid sequence
        }
        const int b = cp1252::fromUnicode(c);
        if (b >= 0 && conv.changes(static_cast<unsigned char>(b))) {
            out += conv.textOf(static_cast<unsigned char>(b));
            ++count;
        } else {
            utf8::append(out, c);
        }
        ++chars;
        i += len;
    }
    return count;
}

bool dropBom(std::string_view& text) {
    if (text.substr(0, kUtf8Bom.size()) != kUtf8Bom) {
        return false;
    }
    text.remove_prefix(kUtf8Bom.size());
    return true;
}

namespace {

// The log lines of one converted line, as the Windows-1252 path writes them.
void logLine(LogSink& log, std::int64_t length) {
    log.line("Lese neue Zeile...");
    log.line("");
    log.line("Ermittele Zeilenl\xE4nge...");
    log.line("L\xE4nge: " + std::to_string(length));
    log.line("");
}

// The UTF-8 path: line by line, each converted character by character.
// With invalid given, it stops at the first line with a byte that is not
// UTF-8 and sets *invalid (unless the file begins with a byte-order mark).
ConvertResult convertUtf8Lines(LineReader& reader, AtomicFile& out, const EntityConverter& conv,
                               LogSink& log, bool* invalid) {
    ConvertResult r;
    std::string_view line;
    std::string text;
    while (reader.next(line)) {
        if (r.lines == 0 && dropBom(line)) {
            out.write(kUtf8Bom);
            invalid = nullptr;
        }
        text.clear();
        std::int64_t length = 0;
        r.convertCount += convertUtf8Text(conv, line, text, length, invalid);
        if (invalid != nullptr && *invalid) {
            return r;
        }
        if (r.lines < kConvertLogLimit) {
            logLine(log, length);
        } else if (r.lines == kConvertLogLimit) {
            log.line("");
            log.line("LOG angehalten. Datei zu gro\xDF.");
            log.line("Hinweis: Dies hat keine Folgen f\xFCr die Konvertierung!");
        }
        out.write(text);
        out.writeCrLf();
        ++r.lines;
    }
    return r;
}

void logReport(LogSink& log, const DocPath& input, const DocPath& output, std::string_view dateTime,
               const ConvertResult& r) {
    reportStart(log, kReportConvert, dateTime);
    log.line("Originaldatei: " + input.text);
    log.line("Neu angelegte Datei: " + output.text);
    log.line(std::to_string(r.lines) + " Zeilen verarbeitet");
    log.line(std::to_string(r.convertCount) + " Buchstaben konvertiert.");
    reportEnd(log, kReportConvert);
}

// The Windows-1252 path. Returns false, with nothing committed, when tap
// (if given) finds that the file may be UTF-8.
bool convertCp1252(LineReader& reader, AtomicFile& out, const EntityConverter& conv, LogSink& log,
                   const FirstHighTap* tap, ConvertResult& result) {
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
        if (tap != nullptr && tap->maybeUtf8) {
            return false;
        }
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
    result = r;
    return true;
}

}  // namespace

ConvertResult convertDocument(const DocPath& input, const DocPath& output,
                              const EntityOptions& options, std::string_view dateTime, LogSink& log,
                              EncodingChoice encoding) {
    if (isSameFile(input.native, output.native)) {
        throw ToolError(kMsgSelfOverwrite);
    }
    // Only a regular file can be read again: anything else is read as
    // Windows-1252 unless UTF-8 is asked for.
    if (encoding == EncodingChoice::Auto && isSpecialFile(input.native)) {
        encoding = EncodingChoice::Windows1252;
    }
    // A device or pipe as the output is written directly, so a run may not
    // start again there: the input's encoding is found before.
    if (encoding == EncodingChoice::Auto && isSpecialFile(output.native)) {
        encoding = detectFileEncoding(input.native).encoding == TextEncoding::Utf8
                       ? EncodingChoice::Utf8
                       : EncodingChoice::Windows1252;
    }
    const bool detect = encoding == EncodingChoice::Auto;
    const EntityConverter conv(options);
    // With detection the file is read as Windows-1252 until its first byte
    // of 128 or more; from there it is read as UTF-8 when it goes on as
    // UTF-8, and read once more as Windows-1252 when a byte that is not
    // UTF-8 turns up later. So the file is read once in the common cases and
    // needs no scan of its own.
    if (encoding != EncodingChoice::Utf8) {
        LineReader reader(input.native);
        AtomicFile out(output.native);
        HeldLog held(log, detect);
        FirstHighTap tap(held);
        if (detect) {
            reader.setTap(&tap);
        }
        ConvertResult r;
        bool done = false;
        try {
            done = convertCp1252(reader, out, conv, held, detect ? &tap : nullptr, r);
        } catch (...) {
            held.release();
            throw;
        }
        if (done) {
            held.release();
            out.commit();
            logReport(log, input, output, dateTime, r);
            return r;
        }
    }
    bool invalid = false;
    {
        LineReader reader(input.native);
        AtomicFile out(output.native);
        HeldLog held(log, detect);
        ConvertResult r;
        try {
            r = convertUtf8Lines(reader, out, conv, held, detect ? &invalid : nullptr);
        } catch (...) {
            held.release();
            throw;
        }
        if (!invalid) {
            held.release();
            out.commit();
            logReport(log, input, output, dateTime, r);
            return r;
        }
    }
    return convertDocument(input, output, options, dateTime, log, EncodingChoice::Windows1252);
}

}  // namespace core
