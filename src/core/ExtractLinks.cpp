#include "core/ExtractLinks.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/AtomicFile.h"
#include "core/ByteScan.h"
#include "core/Cp1252.h"
#include "core/EncodingRun.h"
#include "core/LineReader.h"
#include "core/TagScanner.h"
#include "core/ToolError.h"

namespace core {

namespace {

void appendMailAddress(std::string_view tag, std::string& out) {
    bool inAddress = false;
    for (char c : tag) {
        if (c == ':') {
            inAddress = true;
        }
        if (c == '>' || c == '"' || c == ' ') {
            inAddress = false;
        }
        if (inAddress && c != ':') {
            out += c;
        }
    }
}

// An unwanted tag is dropped when it grows beyond this many characters.
constexpr std::size_t kLimit = 50;
// A wanted tag is written with up to this many characters, both brackets
// included; a longer one is dropped (memory stays bounded on a broken page).
constexpr std::size_t kWantedLimit = 65536;
// The longest beginning: after this many characters it is known whether a
// tag is wanted.
constexpr std::size_t kLongestBeginning = 17;

// "&", "<", ">" and "\"" as entities, for text from outside (a file name)
// that goes into the generated page.
void appendEscaped(std::string_view text, std::string& out) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

struct Extractor {
    ExtractMode mode;
    AtomicFile& out;
    LogSink& log;
    bool utf8 = false;  // the page is UTF-8
    std::int64_t found = 0;
    std::string line;
    std::string logLine;
    std::string repaired;

    // Whether a tag whose text begins with `head` is wanted (the beginnings
    // are tested after every character, so any of them beginning the text
    // makes it wanted).
    bool wanted(std::string_view head) const {
        // Every beginning starts with "<A HREF".
        if (head.size() < 7 || (head[1] | 0x20) != 'a' || head[2] != ' ') {
            return false;
        }
        char up[kLongestBeginning];
        const std::size_t n = std::min(head.size(), kLongestBeginning);
        for (std::size_t i = 0; i < n; ++i) {
            up[i] = upperAscii(head[i]);
        }
        if (std::memcmp(up, "<A HREF", 7) != 0) {
            return false;
        }
        if (mode == ExtractMode::Links) {
            return true;
        }
        // The mail beginnings after "<A HREF"; those that end in ":" need
        // not be tested where the same text without it is a beginning too.
        auto is = [&](std::string_view rest) {
            return n >= 7 + rest.size() && std::memcmp(up + 7, rest.data(), rest.size()) == 0;
        };
        return is("=\"MAILTO") || is("=MAILTO") || is("=\" MAILTO:") || is("= MAILTO") ||
               is("= \"MAILTO");
    }

    // A wanted tag, from its "<" to its ">".
    void emit(std::string_view tag) {
        if (utf8) {
            emitUtf8(tag);
            return;
        }
        ++found;
        logLine.clear();
        if (mode == ExtractMode::Mails) {
            line.clear();
            line.append("<P>\r\nAdresse: ").append(tag);
            appendMailAddress(tag, line);
            line.append("</A>");
            out.writeLine(line);
            logLine.append("Adresse gefunden: ").append(tag);
        } else {
            // The lines "<P>" and "Hyperlink: " + tag + LinkTagText(tag) +
            // "</A>", written straight into the page's buffer (a wanted tag
            // has at least seven characters).
            const std::size_t n = tag.size();
            char* d = out.room(5 + 11 + n + 1 + (n - 2) + 7);
            std::memcpy(d, "<P>\r\nHyperlink: ", 16);
            std::memcpy(d + 16, tag.data(), n);
            d[16 + n] = ' ';
            std::memcpy(d + 17 + n, tag.data() + 1, n - 2);
            std::memcpy(d + 15 + 2 * n, " </A>\r\n", 7);
            out.advance(22 + 2 * n);
            logLine.append("Link gefunden: ").append(tag);
        }
        log.line(logLine);
    }

    void emitUtf8(std::string_view tag) {
        if (!utf8::isValid(tag)) {
            repaired = utf8::encode(utf8::decode(tag));
            tag = repaired;
        }
        ++found;
        line.clear();
        logLine.clear();
        if (mode == ExtractMode::Mails) {
            line.append("<P>\r\nAdresse: ").append(tag);
            appendMailAddress(tag, line);
            logLine.append("Adresse gefunden: ");
        } else {
            line.append("<P>\r\nHyperlink: ").append(tag).append(LinkTagText(tag));
            logLine.append("Link gefunden: ");
        }
        line.append("</A>");
        out.writeLine(line);
        logLine.append(cp1252::fromUtf8(tag));
        log.line(logLine);
    }
};

// Collects the tags of raw bytes (CR and LF left out, so lines are joined
// without their breaks) as the extraction defines it, character by
// character: "<" starts a tag, a second "<" belongs to it, ">" ends it and
// writes it when it is wanted; a tag that is not wanted is dropped beyond
// kLimit characters, a wanted one beyond kWantedLimit - 1 before its ">".
// The brackets and line breaks are taken from a bit mask of each 64 bytes;
// between them there is nothing to do.
class LinkScanner {
  public:
    explicit LinkScanner(Extractor& x) : x_(x) {}

    void block(const char* p, std::size_t n) {
        // The state lives in locals while the block is scanned, so that it
        // stays in registers.
        bool inside = inside_;
        bool decided = decided_;
        bool wanted = wanted_;
        const char* seg = p;  // where the tag's text goes on in the block
        std::string& buf = buf_;

        // Whether the tag whose text runs to e is wanted: known once it has
        // the length of the longest beginning, or at its ">" (e after it).
        auto isWanted = [&](const char* e) {
            if (decided) {
                return wanted;
            }
            const std::size_t len = buf.size() + static_cast<std::size_t>(e - seg);
            char tmp[kLongestBeginning];
            std::string_view head;
            if (buf.empty()) {
                head = std::string_view(seg, std::min(len, kLongestBeginning));
            } else {
                const std::size_t k = std::min(buf.size(), kLongestBeginning);
                std::memcpy(tmp, buf.data(), k);
                const std::size_t more =
                    std::min(kLongestBeginning - k, static_cast<std::size_t>(e - seg));
                std::memcpy(tmp + k, seg, more);
                head = std::string_view(tmp, k + more);
            }
            wanted = x_.wanted(head);
            decided = len >= kLongestBeginning;
            return wanted;
        };
        // With the text running to e: beyond its limit the tag is dropped
        // (nothing of it stays, what follows is outside any tag).
        auto overLimit = [&](const char* e) {
            const std::size_t len = buf.size() + static_cast<std::size_t>(e - seg);
            if (len <= kLimit || (len <= kWantedLimit - 1 && isWanted(e))) {
                return false;
            }
            inside = false;
            return true;
        };
        auto keep = [&](const char* e) {
            buf.append(seg, static_cast<std::size_t>(e - seg));
            seg = e;
        };

        auto event = [&](const char* q) {
            if (inside) {
                // Dropped at a plain character before q? Then q is outside.
                overLimit(q);
            }
            const char c = *q;
            if (c == '<') {
                if (!inside) {
                    inside = true;
                    decided = false;
                    buf.clear();
                    seg = q;
                } else {
                    overLimit(q + 1);
                }
            } else if (c == '>') {
                if (inside) {
                    inside = false;
                    if (isWanted(q + 1)) {
                        if (buf.empty()) {
                            x_.emit(std::string_view(seg, static_cast<std::size_t>(q + 1 - seg)));
                        } else {
                            keep(q + 1);
                            x_.emit(buf);
                        }
                    }
                }
            } else if (inside) {
                // A line break is left out of the tag.
                keep(q);
                seg = q + 1;
            }
        };

        bytescan::forEachBlockAny4(
            p, n, '<', '>', '\r', '\n', [&](std::size_t base, std::uint64_t m) {
                const char* w = p + base;
                while (m != 0) {
                    const char* q = w + __builtin_ctzll(m);
                    m &= m - 1;
                    if (!inside && *q == '<' && m != 0) {
                        // Most tags end at the next bracket of these 64 bytes,
                        // with no line break before: taken whole.
                        const char* r = w + __builtin_ctzll(m);
                        if (*r == '>') {
                            std::string_view tag(q, static_cast<std::size_t>(r + 1 - q));
                            const bool want = x_.wanted(tag);
                            if (want || tag.size() <= kLimit + 1) {
                                if (want) {
                                    x_.emit(tag);
                                }
                                m &= m - 1;
                                continue;
                            }
                        }
                    }
                    if (inside || *q == '<') {
                        event(q);
                    }
                }
            });
        if (inside && !overLimit(p + n)) {
            keep(p + n);  // the tag goes on in the next block
        }
        inside_ = inside;
        decided_ = decided;
        wanted_ = wanted;
    }

  private:
    Extractor& x_;
    std::string buf_;  // the text of a tag that goes on in the next block
    bool inside_ = false;
    bool decided_ = false;  // wanted_ is final
    bool wanted_ = false;
};

}  // namespace

std::string ExtractMailAddress(std::string_view tag) {
    std::string result;
    appendMailAddress(tag, result);
    return result;
}

std::string LinkTagText(std::string_view tag) {
    std::string s(tag);
    if (!s.empty()) {
        s.front() = ' ';
        s.back() = ' ';
    }
    return s;
}

namespace {

// Checks blocks of a longer input for valid UTF-8; a character may be cut
// in two by the end of a block.
class Utf8Check {
  public:
    void feed(std::string_view b) {
        if (!carry_.empty()) {
            const unsigned char lead = static_cast<unsigned char>(carry_[0]);
            const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            const std::size_t take = std::min(need - carry_.size(), b.size());
            carry_.append(b.substr(0, take));
            b.remove_prefix(take);
            if (carry_.size() < need) {
                return;
            }
            ok_ = ok_ && utf8::isValid(carry_);
            carry_.clear();
        }
        const std::size_t whole = utf8::completeLength(b);
        ok_ = ok_ && utf8::firstInvalid(b.substr(0, whole)) == whole;
        carry_.assign(b.substr(whole));
    }
    bool valid() const { return ok_; }
    bool validAtEnd() const { return ok_ && carry_.empty(); }

  private:
    std::string carry_;
    bool ok_ = true;
};

std::optional<ExtractResult> extractRun(ExtractMode mode, const DocPath& input,
                                        const DocPath& output, const EncodingRun& run) {
    LogSink& log = run.log;
    const bool utf8 = run.encoding == TextEncoding::Utf8;
    bool* invalid = run.invalid;
    LineReader reader(input.native);
    if (run.tap != nullptr) {
        reader.setTap(run.tap);
    }
    AtomicFile out(output.native);
    const bool mails = mode == ExtractMode::Mails;
    // The first block is read before the page is begun: a UTF-8 page starts
    // with the byte-order mark when the input does.
    std::string_view chunk;
    bool more = reader.nextRaw(chunk);
    if (utf8 && more && chunk.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        out.write(kUtf8Bom);
        chunk.remove_prefix(kUtf8Bom.size());
        invalid = nullptr;  // with the mark the page is UTF-8 whatever follows
    }
    Utf8Check check;

    out.writeLine("<HTML>");
    out.writeLine("<HEAD>");
    out.writeLine(mails ? "<TITLE>Ostrel Quillora: gefundene eMail Adressen</TITLE>"
                        : "<TITLE>Ostrel Quillora: gefundene Hyperlinks</TITLE>");
    out.writeLine("</HEAD>");
    out.writeLine("<BODY BGCOLOR=\"WHITE\">");
    out.writeLine("<FONT SIZE=\"2\" FACE=\"ARIAL\" COLOR=\"BLACK\">");

    Extractor x{mode, out, log, utf8, 0, {}, {}, {}};
    LinkScanner scanner(x);
    while (more) {
        if (run.givenUp()) {
            return std::nullopt;
        }
        if (invalid != nullptr) {
            check.feed(chunk);
            if (!check.valid()) {
                *invalid = true;
                return std::nullopt;
            }
        }
        scanner.block(chunk.data(), chunk.size());
        more = reader.nextRaw(chunk);
    }
    if (run.givenUp()) {
        return std::nullopt;
    }
    if (invalid != nullptr && !check.validAtEnd()) {
        *invalid = true;
        return std::nullopt;
    }

    out.writeLine("<P>");
    std::string source = mails ? "Adressen entnommen aus Datei: " : "Links entnommen aus Datei: ";
    appendEscaped(input.text, source);
    source += "<BR>";
    out.writeLine(utf8 ? cp1252::toUtf8(source) : source);
    out.writeLine("Quillora by <A HREF=\"MAILTO:" + std::string(kMakerContactAddress) +
                  "\">Ostrel</A> Software Development");
    out.writeLine("</FONT>");
    out.writeLine("</BODY>");
    out.writeLine("</HTML>");
    out.commit();
    return ExtractResult{x.found};
}

}  // namespace

ExtractResult extractLinks(ExtractMode mode, const DocPath& input, const DocPath& output,
                           LogSink& log, EncodingChoice encoding) {
    if (isSameFile(input.native, output.native)) {
        throw ToolError(kMsgSelfOverwrite);
    }
    return runDetected<ExtractResult>(
        input.native, &output.native, log, encoding,
        [&](const EncodingRun& run) { return extractRun(mode, input, output, run); });
}

}  // namespace core
