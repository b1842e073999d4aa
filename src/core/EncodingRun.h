#pragma once
// Running a document tool on an input whose encoding is detected, reading
// the file once in the common cases (a separate scan would cost as much as
// reading the file again):
//
//   The tool runs as for Windows-1252 while a tap on its reader watches for
//   the first byte of 128 or more; up to there both encodings give the same
//   output and log. When the block goes on as valid UTF-8 from that byte,
//   the run is given up and the tool runs as for UTF-8 (a BOM or a first
//   high byte makes this at once), with its log held back until its end; a
//   byte that is not UTF-8 later makes it run once more as Windows-1252.
//   Otherwise the Windows-1252 run goes on. The log lines the first run
//   wrote before it was given up are not written again.
//
// Anything but a regular file as input is read as Windows-1252 (it cannot
// be read twice) unless UTF-8 is asked for; a device or pipe as output (what
// went out there cannot be taken back) has the encoding found by a scan
// first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteScan.h"
#include "core/Encoding.h"
#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/Report.h"

namespace core {

// Drops the first `skip` lines (they were written before), and holds the
// others back until release() while holding.
struct HeldLog : LogSink {
    HeldLog(LogSink& real, bool holding, std::size_t skip = 0)
        : real(real), holding(holding), skip(skip) {}
    void line(std::string_view l) override {
        if (++seen <= skip) {
            return;
        }
        if (holding) {
            lines.emplace_back(l);
        } else {
            real.line(l);
        }
    }
    void release() {
        holding = false;
        for (const auto& l : lines) {
            real.line(l);
        }
        lines.clear();
    }
    LogSink& real;
    bool holding;
    std::size_t skip;
    std::size_t seen = 0;  // lines given, the skipped ones included
    std::vector<std::string> lines;
};

// Watches the blocks of a reader for the first byte of 128 or more; sets
// maybeUtf8 when the block goes on as valid UTF-8 from there (or the input
// starts with the byte-order mark), else lets the held log through.
struct FirstHighTap : LineReader::RawTap {
    explicit FirstHighTap(HeldLog& held) : held(held) {}
    void block(const char* p, const char* e) override {
        if (!watching) {
            return;
        }
        const bool first = !seenBlock;
        seenBlock = true;
        const char* h = bytescan::findHigh(p, e);
        if (h == e) {
            return;
        }
        watching = false;
        const std::string_view rest(h, static_cast<std::size_t>(e - h));
        // A file that starts with the byte-order mark is UTF-8 whatever
        // follows; its UTF-8 run reads a bad byte as Windows-1252.
        const bool mark = first && h == p && rest.substr(0, kUtf8Bom.size()) == kUtf8Bom;
        if (mark || utf8::firstInvalid(rest, true) == rest.size()) {
            maybeUtf8 = true;
        } else {
            held.release();
        }
    }
    HeldLog& held;
    bool watching = true;
    bool seenBlock = false;
    bool maybeUtf8 = false;
};

// What a run is given: the encoding to read in, the log, for a Windows-1252
// run with detection the tap to set on its reader (the run returns nullopt,
// with nothing committed, once tap->maybeUtf8 is set), and for a UTF-8 run
// with detection the flag to set (and return) at a byte that is not UTF-8.
struct EncodingRun {
    TextEncoding encoding;
    LogSink& log;
    FirstHighTap* tap;
    bool* invalid;
    bool givenUp() const { return tap != nullptr && tap->maybeUtf8; }
};

template <class Result, class Work>
Result runDetected(const std::string& input, const std::string* output, LogSink& log,
                   EncodingChoice choice, Work&& work, std::size_t skip = 0) {
    if (choice == EncodingChoice::Auto && isSpecialFile(input)) {
        choice = EncodingChoice::Windows1252;
    }
    if (choice == EncodingChoice::Auto && output != nullptr && isSpecialFile(*output)) {
        choice = detectFileEncoding(input).encoding == TextEncoding::Utf8
                     ? EncodingChoice::Utf8
                     : EncodingChoice::Windows1252;
    }
    const bool detect = choice == EncodingChoice::Auto;
    if (choice != EncodingChoice::Utf8) {
        HeldLog held(log, false, skip);
        FirstHighTap tap(held);
        std::optional<Result> r =
            work(EncodingRun{TextEncoding::Windows1252, held, detect ? &tap : nullptr, nullptr});
        if (r) {
            return *r;
        }
        skip = held.seen;  // all of them from the bytes before the first high one
    }
    {
        HeldLog held(log, detect, skip);
        bool invalid = false;
        std::optional<Result> r;
        try {
            r = work(EncodingRun{TextEncoding::Utf8, held, nullptr, detect ? &invalid : nullptr});
        } catch (...) {
            held.release();
            throw;
        }
        if (!invalid && r) {
            held.release();
            return *r;
        }
    }
    return runDetected<Result>(input, output, log, EncodingChoice::Windows1252, work, skip);
}

}  // namespace core
