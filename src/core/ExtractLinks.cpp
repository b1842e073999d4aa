#include "core/ExtractLinks.h"

#include <cstring>

#include "core/AtomicFile.h"
#include "core/LineReader.h"
#include "core/TagScanner.h"
#include "core/ToolError.h"

namespace core {

namespace {

constexpr std::string_view kMailBeginnings[] = {
    "<A HREF=\"MAILTO:", "<A HREF=MAILTO:", "<A HREF=\" MAILTO:", "<A HREF= MAILTO:",
    "<A HREF=\"MAILTO",  "<A HREF=MAILTO",  "<A HREF= \"MAILTO",  "<A HREF= MAILTO"};
constexpr std::string_view kLinkBeginnings[] = {"<A HREF"};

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
    std::int64_t found = 0;
    std::string line;
    std::string logLine;

    // Whether a tag whose text begins with `head` is wanted (the beginnings
    // are tested after every character, so any of them beginning the text
    // makes it wanted).
    bool wanted(std::string_view head) const {
        // Every beginning starts with "<A ".
        if (head.size() < 7 || (head[1] | 0x20) != 'a' || head[2] != ' ') {
            return false;
        }
        if (mode == ExtractMode::Mails) {
            for (std::string_view b : kMailBeginnings) {
                if (startsWithUpper(head, b)) {
                    return true;
                }
            }
            return false;
        }
        return startsWithUpper(head, kLinkBeginnings[0]);
    }

    // A wanted tag, from its "<" to its ">".
    void emit(std::string_view tag) {
        ++found;
        out.writeLine("<P>");
        line.clear();
        logLine.clear();
        if (mode == ExtractMode::Mails) {
            line.append("Adresse: ").append(tag);
            appendMailAddress(tag, line);
            line.append("</A>");
            logLine.append("Adresse gefunden: ").append(tag);
        } else {
            line.append("Hyperlink: ").append(tag).append(" ");
            if (tag.size() > 2) {
                line.append(tag.substr(1, tag.size() - 2));
            }
            line.append(tag.size() > 1 ? " </A>" : "</A>");
            logLine.append("Link gefunden: ").append(tag);
        }
        out.writeLine(line);
        log.line(logLine);
    }
};

// Collects the tags of raw bytes (CR and LF left out, so lines are joined
// without their breaks), character by character as the extraction defines
// it: "<" starts a tag, ">" ends it and writes it when it is wanted; a tag
// that is not wanted is dropped beyond kLimit characters, a wanted one
// beyond kWantedLimit. Tags that lie whole in a block without a line break
// are taken as they stand there.
class LinkScanner {
  public:
    LinkScanner() { buf_.reserve(256); }

    void feed(const char* p, const char* e, Extractor& x) {
        while (p < e) {
            if (inside_) {
                p = collect(p, e, x);
                continue;
            }
            // Outside a tag only a "<" matters (a lone ">" writes nothing).
            const void* lt = std::memchr(p, '<', static_cast<std::size_t>(e - p));
            if (lt == nullptr) {
                return;
            }
            const char* q = static_cast<const char*>(lt);
            const char* next = whole(q, e, x);
            if (next != nullptr) {
                p = next;
                continue;
            }
            step('<', x);
            p = q + 1;
        }
    }

  private:
    // The tag at q when it ends (or overflows) in [q, e) with no line break
    // before: handled, and the position after it returned; else nullptr.
    const char* whole(const char* q, const char* e, Extractor& x) const {
        const std::size_t avail = static_cast<std::size_t>(e - q);
        const char* headEnd = avail > kLongestBeginning + 1 ? q + kLongestBeginning + 1 : e;
        const char* r = bytescan::findAny3(q + 1, headEnd, '>', '\r', '\n');
        if (r == e || (r < headEnd && *r != '>')) {
            return nullptr;
        }
        if (r < headEnd) {
            std::string_view tag(q, static_cast<std::size_t>(r + 1 - q));
            if (x.wanted(tag)) {
                x.emit(tag);
            }
            return r + 1;
        }
        const bool w = x.wanted(std::string_view(q, static_cast<std::size_t>(headEnd - q)));
        // Characters the buffer may hold before its ">"; one more drops it.
        const std::size_t limit = w ? kWantedLimit - 1 : kLimit;
        const char* stop = avail > limit + 1 ? q + limit + 1 : e;
        r = bytescan::findAny3(headEnd, stop, '>', '\r', '\n');
        if (r < stop) {
            if (*r != '>') {
                return nullptr;
            }
            if (w) {
                x.emit(std::string_view(q, static_cast<std::size_t>(r + 1 - q)));
            }
            return r + 1;
        }
        // Dropped when the character after the limit came; from there on
        // the bytes are outside any tag.
        return stop == e ? nullptr : stop;
    }

    // Inside a tag: adds plain characters in runs, the rest one by one.
    const char* collect(const char* p, const char* e, Extractor& x) {
        if (buf_.size() >= kLongestBeginning) {
            const std::size_t limit = wanted_ ? kWantedLimit - 1 : kLimit;
            const std::size_t room = limit + 1 - buf_.size();
            const char* stop = static_cast<std::size_t>(e - p) > room ? p + room : e;
            const char* r = bytescan::findAny3(p, stop, '>', '\r', '\n');
            buf_.append(p, static_cast<std::size_t>(r - p));
            if (buf_.size() > limit) {
                drop();
                return r;
            }
            if (r == e) {
                return r;
            }
            p = r;
        }
        step(*p, x);
        return p + 1;
    }

    void step(char c, Extractor& x) {
        if (c == '\r' || c == '\n') {
            return;
        }
        if (c == '>') {
            buf_ += '>';
            if (wanted_) {
                x.emit(buf_);
            }
            wanted_ = false;
            buf_.clear();
            inside_ = false;
            return;
        }
        if (c == '<') {
            inside_ = true;
        }
        if (!inside_) {
            return;
        }
        buf_ += c;
        if (!wanted_ && buf_.size() <= kLongestBeginning && x.wanted(buf_)) {
            wanted_ = true;
        }
        if (buf_.size() > (wanted_ ? kWantedLimit - 1 : kLimit)) {
            drop();
        }
    }

    void drop() {
        buf_.clear();
        inside_ = false;
        wanted_ = false;
    }

    std::string buf_;
    bool inside_ = false;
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

ExtractResult extractLinks(ExtractMode mode, const DocPath& input, const DocPath& output,
                           LogSink& log) {
    if (isSameFile(input.native, output.native)) {
        throw ToolError(kMsgSelfOverwrite);
    }
    LineReader reader(input.native);
    AtomicFile out(output.native);
    const bool mails = mode == ExtractMode::Mails;

    out.writeLine("<HTML>");
    out.writeLine("<HEAD>");
    out.writeLine(mails ? "<TITLE>Ostrel Quillora: gefundene eMail Adressen</TITLE>"
                        : "<TITLE>Ostrel Quillora: gefundene Hyperlinks</TITLE>");
    out.writeLine("</HEAD>");
    out.writeLine("<BODY BGCOLOR=\"WHITE\">");
    out.writeLine("<FONT SIZE=\"2\" FACE=\"ARIAL\" COLOR=\"BLACK\">");

    Extractor x{mode, out, log, 0, {}, {}};
    // Tags are joined across lines without the breaks: the raw bytes serve.
    LinkScanner scanner;
    std::string_view chunk;
    while (reader.nextRaw(chunk)) {
        scanner.feed(chunk.data(), chunk.data() + chunk.size(), x);
    }

    out.writeLine("<P>");
    std::string source = mails ? "Adressen entnommen aus Datei: " : "Links entnommen aus Datei: ";
    appendEscaped(input.text, source);
    source += "<BR>";
    out.writeLine(source);
    out.writeLine("Quillora by <A HREF=\"MAILTO:" + std::string(kMakerContactAddress) +
                  "\">Ostrel</A> Software Development");
    out.writeLine("</FONT>");
    out.writeLine("</BODY>");
    out.writeLine("</HTML>");
    out.commit();
    return ExtractResult{x.found};
}

}  // namespace core
