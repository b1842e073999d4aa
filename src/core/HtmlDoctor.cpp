#include "core/HtmlDoctor.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/ByteScan.h"
#include "core/Cp1252.h"
#include "core/EncodingRun.h"
#include "core/LineReader.h"
#include "core/TagScanner.h"

namespace core {

namespace {

constexpr unsigned kHtml = 1u << 0;
constexpr unsigned kHtmlEnd = 1u << 1;
constexpr unsigned kHead = 1u << 2;
constexpr unsigned kHeadEnd = 1u << 3;
constexpr unsigned kTitle = 1u << 4;
constexpr unsigned kTitleEnd = 1u << 5;
constexpr unsigned kBody = 1u << 6;
constexpr unsigned kBodyEnd = 1u << 7;
constexpr unsigned kFramesetEnd = 1u << 8;
constexpr unsigned kScript = 1u << 9;

// The flag of a tag the report asks about, or 0. Most tags are sorted out
// by their length alone.
unsigned knownTag(std::string_view tag) {
    const std::size_t n = tag.size();
    if (n < 6 || n > 11 || n == 9 || n == 10) {
        return 0;
    }
    char up[11];
    for (std::size_t i = 0; i < n; ++i) {
        up[i] = upperAscii(tag[i]);
    }
    auto is = [&](const char* t) { return std::memcmp(up, t, n) == 0; };
    switch (n) {
        case 6:
            return is("<HTML>") ? kHtml : is("<HEAD>") ? kHead : is("<BODY>") ? kBody : 0;
        case 7:
            return is("</HTML>")   ? kHtmlEnd
                   : is("</HEAD>") ? kHeadEnd
                   : is("<TITLE>") ? kTitle
                   : is("</BODY>") ? kBodyEnd
                                   : 0;
        case 8:
            return is("</TITLE>") ? kTitleEnd : 0;
        default:
            return is("</FRAMESET>") ? kFramesetEnd : 0;
    }
}

bool isUmlaut(unsigned char c) {
    return c == 252 || c == 220 || c == 228 || c == 196 || c == 223 || c == 246 || c == 214;
}

struct Doctor {
    LogSink& log;
    std::int64_t open = 0;
    std::int64_t close = 0;
    unsigned flags = 0;
    bool special = false;
    bool longTag = false;

    void text(const char* p, const char* q) {
        if (special) {
            return;
        }
        for (;;) {
            p = bytescan::findHigh(p, q);
            if (p == q) {
                return;
            }
            if (isUmlaut(static_cast<unsigned char>(*p))) {
                special = true;
                return;
            }
            ++p;
        }
    }
    // The body start and a script are recognised by their first letters,
    // with or without attributes, while the tag is being collected; so are
    // the HTML, head and title start tags when a blank, a tab or a "/"
    // follows their name. Every text the buffer held is a beginning of the
    // text it holds at the end, so testing that one is enough.
    void beginnings(std::string_view tag) {
        if (tag.size() < 5) {
            return;
        }
        switch (tag[1] | 0x20) {
            case 'b':
                if (startsWithUpper(tag, "<BODY")) {
                    flags |= kBody;
                }
                break;
            case 's':
                if (startsWithUpper(tag, "<SCRIPT")) {
                    flags |= kScript;
                }
                break;
            case 'h':
                flags |= withAttributes(tag, "<HTML", kHtml) | withAttributes(tag, "<HEAD", kHead);
                break;
            case 't':
                flags |= withAttributes(tag, "<TITLE", kTitle);
                break;
            default:
                break;
        }
    }
    static unsigned withAttributes(std::string_view tag, std::string_view name, unsigned flag) {
        if (tag.size() <= name.size() || !startsWithUpper(tag, name)) {
            return 0;
        }
        const char c = tag[name.size()];
        return (c == ' ' || c == '\t' || c == '/') ? flag : 0;
    }
    // A whole tag, "<" to ">".
    void closeTag(std::string_view tag) {
        // Only tags of six characters or more that begin "<BO", "<SC",
        // "<HT", "<HE", "<TI", "</H", "</T", "</B" or "</F" can matter.
        if (tag.size() < 6) {
            return;
        }
        const unsigned two = (static_cast<unsigned char>(tag[1] | 0x20) << 8) |
                             static_cast<unsigned char>(tag[2] | 0x20);
        switch (two) {
            case ('b' << 8) | 'o':
            case ('s' << 8) | 'c':
            case ('h' << 8) | 't':
            case ('h' << 8) | 'e':
            case ('t' << 8) | 'i':
            case ('/' << 8) | 'h':
            case ('/' << 8) | 't':
            case ('/' << 8) | 'b':
            case ('/' << 8) | 'f':
                break;
            default:
                return;
        }
        // The collected text before the ">" was seen letter by letter.
        beginnings(tag.substr(0, tag.size() - 1));
        flags |= knownTag(tag);
    }
    void overflowTag(std::string_view tag) {
        beginnings(tag);
        longTag = true;
        log.line("");
        log.line("ACHTUNG! m\xF6glicher <TAG>-error");
        scratch.assign(tag).append("...");
        log.line(scratch);
        log.line(
            "Bitte \xFC"
            "berpr\xFC"
            "fen.");
        log.line("");
    }
    std::string scratch;
};

// Reads the raw blocks of the file and finds what the doctor counts: the
// brackets and line breaks are taken from a bit mask of each 64 bytes, and
// between them there is nothing to do. A tag is collected as the tools
// collect it: "<" starts it, a second "<" belongs to it, ">" ends it, line
// breaks are left out, and beyond kLimit characters it is a long tag and
// collection stops until the next "<".
class Scan {
  public:
    static constexpr std::size_t kLimit = 70;

    explicit Scan(Doctor& d) : d_(d) {}

    void block(const char* p, std::size_t n) {
        d_.text(p, p + n);
        if (inside_) {
            seg_ = p;
        }
        bytescan::forEachBlockAny4(
            p, n, '<', '>', '\r', '\n', [&](std::size_t base, std::uint64_t m) {
                const char* w = p + base;
                while (m != 0) {
                    std::size_t i = base + static_cast<std::size_t>(__builtin_ctzll(m));
                    m &= m - 1;
                    if (!inside_ && p[i] == '<' && m != 0) {
                        // Most tags end at the next bracket of these 64 bytes,
                        // with no line break before: taken whole.
                        const char* r = w + __builtin_ctzll(m);
                        const std::size_t len = static_cast<std::size_t>(r + 1 - (p + i));
                        if (*r == '>' && len <= kLimit + 1) {
                            ++d_.open;
                            ++d_.close;
                            d_.closeTag(std::string_view(p + i, len));
                            m &= m - 1;
                            continue;
                        }
                    }
                    event(p, i);
                }
            });
        if (inside_) {
            // The tag goes on in the next block: keep its text.
            const char* e = p + n;
            if (len_ + static_cast<std::size_t>(e - seg_) > kLimit) {
                overflow();
            } else {
                keep(e);
            }
        }
        base_ += n;
    }

    // After the last block: the lines and a tag still open.
    std::int64_t finish() {
        if (lineStart_ < base_) {
            ++lines_;  // a last line without a line break
        }
        if (inside_) {
            d_.beginnings(std::string_view(buf_, len_));
        }
        return lines_;
    }
    bool emptyLine() const { return emptyLine_; }

  private:
    void event(const char* p, std::size_t i) {
        const char* q = p + i;
        if (inside_ && len_ + static_cast<std::size_t>(q - seg_) > kLimit) {
            overflow();  // a plain character before q went over the limit
        }
        switch (*q) {
            case '<':
                ++d_.open;
                if (!inside_) {
                    inside_ = true;
                    len_ = 0;
                    seg_ = q;
                } else if (len_ + static_cast<std::size_t>(q + 1 - seg_) > kLimit) {
                    overflow();
                }
                break;
            case '>':
                ++d_.close;
                if (inside_) {
                    if (len_ == 0) {
                        d_.closeTag(std::string_view(seg_, static_cast<std::size_t>(q + 1 - seg_)));
                    } else {
                        keep(q + 1);
                        d_.closeTag(std::string_view(buf_, len_));
                    }
                    inside_ = false;
                }
                break;
            case '\r':
                lineEnd(base_ + i);
                lastCr_ = base_ + i;
                haveCr_ = true;
                skipBreak(q);
                break;
            default:  // '\n'
                if (haveCr_ && lastCr_ + 1 == base_ + i) {
                    lineStart_ = base_ + i + 1;  // the LF of a CR LF
                } else {
                    lineEnd(base_ + i);
                }
                skipBreak(q);
                break;
        }
    }

    void lineEnd(std::uint64_t at) {
        ++lines_;
        if (lineStart_ == at) {
            emptyLine_ = true;
        }
        lineStart_ = at + 1;
    }

    // A line break inside a tag is left out of its text.
    void skipBreak(const char* q) {
        if (inside_) {
            keep(q);
            seg_ = q + 1;
        }
    }

    // Moves the text from seg_ up to e into the buffer.
    void keep(const char* e) {
        const std::size_t n = static_cast<std::size_t>(e - seg_);
        std::memcpy(buf_ + len_, seg_, n);
        len_ += n;
        seg_ = e;
    }

    // The tag has more than kLimit characters: its first kLimit + 1 go to
    // the log, and it is no longer collected.
    void overflow() {
        const std::size_t more = kLimit + 1 - len_;
        std::memcpy(buf_ + len_, seg_, more);
        d_.overflowTag(std::string_view(buf_, kLimit + 1));
        inside_ = false;
        len_ = 0;
    }

    Doctor& d_;
    std::uint64_t base_ = 0;  // offset of the block in the file
    std::uint64_t lineStart_ = 0;
    std::uint64_t lastCr_ = 0;
    bool haveCr_ = false;
    std::int64_t lines_ = 0;
    bool emptyLine_ = false;
    bool inside_ = false;
    const char* seg_ = nullptr;  // where the tag's text goes on in the block
    std::size_t len_ = 0;        // characters of the tag's text in buf_
    char buf_[kLimit + 2];
};

void block(LogSink& log, std::string_view title, std::initializer_list<std::string_view> lines) {
    log.line("");
    log.line(title);
    for (std::string_view l : lines) {
        log.line(l);
    }
    log.line("");
}

// Turns UTF-8 blocks into one byte per character for the scan: the
// Windows-1252 byte of the character, or "?" for a character Windows-1252
// lacks. A character cut off at the end of a block waits for the next one.
class Utf8Bytes {
  public:
    // invalid (when given) is set at a byte that is not UTF-8, unless the
    // input begins with a byte-order mark.
    explicit Utf8Bytes(bool* invalid) : invalid_(invalid) {}

    std::string_view block(std::string_view in, bool last) {
        carry_.append(in);
        std::string_view text(carry_);
        const std::size_t whole = last ? text.size() : utf8::completeLength(text);
        out_.clear();
        std::size_t i = 0;
        if (first_ && whole > 0) {
            first_ = false;
            if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
                i = kUtf8Bom.size();  // the mark is no character of the page
                invalid_ = nullptr;
            }
        }
        while (i < whole) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            if (b < 0x80) {
                out_ += static_cast<char>(b);
                ++i;
                continue;
            }
            std::size_t len = 1;
            const int c = cp1252::fromUnicode(utf8::decodeAt(text, i, len));
            if (len == 1 && invalid_ != nullptr) {
                *invalid_ = true;
            }
            out_ += c >= 0 ? static_cast<char>(c) : '?';
            i += len;
        }
        carry_.erase(0, whole);
        return out_;
    }

  private:
    bool* invalid_;
    std::string carry_;
    std::string out_;
    bool first_ = true;
};

std::optional<DoctorResult> checkRun(const DocPath& input, std::string_view dateTime,
                                     const EncodingRun& run) {
    LogSink& log = run.log;
    LineReader reader(input.native);
    if (run.tap != nullptr) {
        reader.setTap(run.tap);
    }
    Doctor d{log, 0, 0, 0, false, false, {}};
    Scan scan(d);
    std::string_view chunk;
    if (run.encoding == TextEncoding::Utf8) {
        Utf8Bytes bytes(run.invalid);
        auto bad = [&] { return run.invalid != nullptr && *run.invalid; };
        while (reader.nextRaw(chunk)) {
            const std::string_view b = bytes.block(chunk, false);
            if (bad()) {
                return std::nullopt;
            }
            scan.block(b.data(), b.size());
        }
        const std::string_view b = bytes.block({}, true);
        if (bad()) {
            return std::nullopt;
        }
        scan.block(b.data(), b.size());
    } else {
        while (reader.nextRaw(chunk)) {
            if (run.givenUp()) {
                return std::nullopt;
            }
            scan.block(chunk.data(), chunk.size());
        }
    }
    DoctorResult r;
    r.lines = scan.finish();
    r.tags = d.close;
    const bool emptyLine = scan.emptyLine();

    const bool frameset = (d.flags & kFramesetEnd) != 0;
    auto missing = [&](unsigned f) { return (d.flags & f) == 0; };

    reportStart(log, kReportDoctor, dateTime);
    log.line("Datei: " + input.text);
    log.line(std::to_string(r.lines) + " Zeilen verarbeitet");
    log.line(std::to_string(r.tags) + " HTML-Tags gefunden.");
    log.line("");

    bool any = false;
    auto emit = [&](bool cond, std::string_view title,
                    std::initializer_list<std::string_view> lines) {
        if (cond) {
            block(log, title, lines);
            any = true;
        }
    };
    emit(
        frameset, "ACHTUNG:",
        {"FRAMESET gefunden.", "Die Tags: <BODY>,</BODY>,<HEAD> und </HEAD> sind nicht notwendig"});
    emit(d.longTag, "ACHTUNG:",
         {"TAGERROR gefunden. Mindestens eine der HTML-Tags ist >70 Zeichen.",
          "Sie k\xF6nnen im obigen LOG die Zeile des fehlerhaften Tags finden.",
          "Hinweis: Nur das <META>-Tag ist normalerweise l\xE4nger als 50 Zeichen."});
    if (d.open != d.close) {
        if (d.flags & kScript) {
            emit(true, "ACHTUNG:",
                 {"Es wurden nicht gleich viel \"<\" und \">\" Zeichen gefunden",
                  "Es ist sehr wahrscheinlich, da\xDF Sie eines der Tags nicht korrekt mit "
                  "\"<>\" eingeklammert haben.",
                  "", "Hinweis: Scriptsprache im Dokument gefunden!",
                  "Es ist m\xF6glich das dieser Fehler durch Funktionen die den \"<\"",
                  "oder \">\" Operator ben\xFCtzen verursacht worden ist!"});
        } else {
            emit(true, "ACHTUNG:",
                 {"Es wurden nicht gleich viel \"<\" und \">\" Zeichen gefunden",
                  "Es ist sehr wahrscheinlich, da\xDF Sie eines der Tags nicht korrekt mit "
                  "\"<>\" eingeklammert haben."});
        }
    }
    emit(missing(kHtml), "Achtung:",
         {"<HTML>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise mit <HTML> anfangen."});
    emit(missing(kHtmlEnd), "Achtung:",
         {"</HTML>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise mit </HTML> enden."});
    emit(missing(kHead) && !frameset, "Achtung:",
         {"<HEAD>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen <HEAD>-Tag besitzen."});
    emit(missing(kHeadEnd) && !frameset, "Achtung:",
         {"</HEAD>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen </HEAD>-Tag besitzen."});
    emit(missing(kTitle), "Achtung:",
         {"<TITLE>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen <TITLE>-Tag besitzen.",
          "Ausnahme: Dieses Dokument wird f\xFCr Frames ben\xFCtzt"});
    emit(missing(kTitleEnd), "Achtung:",
         {"</TITLE>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen </TITLE>-Tag besitzen.",
          "Ausnahme: Dieses Dokument wird f\xFCr Frames ben\xFCtzt"});
    emit(emptyLine, "Achtung:",
         {"Es w\xFCrde mindestens eine Leerzeile im Dokument gefunden.",
          "Ein Browser stellt dies normalerweise nicht dar!",
          "Empfehlung: benutzen Sie das <P>-Tag anstatt Leerzeilen zu verwenden"});
    emit(missing(kBodyEnd) && !frameset, "Achtung:",
         {"</BODY>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen </BODY>-Tag besitzen.",
          "Ausnahme: Dieses Dokument wird f\xFCr Frames benutzt"});
    emit(missing(kBody) && !frameset, "Achtung:",
         {"<BODY>-Tag nicht gefunden.",
          "Ein HTML-Dokument sollte normalerweise einen <BODY>-Tag besitzen.",
          "Ausnahme: Dieses Dokument wird f\xFCr Frames ben\xFCtzt"});
    emit(d.special, "Achtung:",
         {"Sonderzeichen gefunden", "Verwenden Sie &auml; nicht \xE4, &uuml; nicht \xFC usw.",
          "Starten Sie den Konverter!"});

    reportEnd(log, kReportDoctor, !any);
    r.findings = any;
    return r;
}

}  // namespace

DoctorResult checkHtml(const DocPath& input, std::string_view dateTime, LogSink& log,
                       EncodingChoice encoding) {
    return runDetected<DoctorResult>(
        input.native, nullptr, log, encoding,
        [&](const EncodingRun& run) { return checkRun(input, dateTime, run); });
}

}  // namespace core
