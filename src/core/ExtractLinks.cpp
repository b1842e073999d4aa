#include "core/ExtractLinks.h"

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

struct Extractor {
    ExtractMode mode;
    AtomicFile& out;
    LogSink& log;
    std::int64_t found = 0;
    std::string line;

    // The beginnings are tested after every character of the tag, so a tag
    // is wanted when any of them begins its text.
    bool wanted(std::string_view tag) const {
        // Every beginning starts with "<A ".
        if ((tag[1] != 'A' && tag[1] != 'a') || tag[2] != ' ') {
            return false;
        }
        if (mode == ExtractMode::Mails) {
            for (std::string_view b : kMailBeginnings) {
                if (startsWithUpper(tag, b)) {
                    return true;
                }
            }
            return false;
        }
        return startsWithUpper(tag, kLinkBeginnings[0]);
    }

    void text(const char*, const char*) {}
    void open() {}
    void overflow(std::string_view) {}
    void close(std::string_view tag) {
        if (tag.size() < 8 || !wanted(tag)) {
            return;
        }
        ++found;
        out.writeLine("<P>");
        line.clear();
        if (mode == ExtractMode::Mails) {
            line.append("Adresse: ").append(tag);
            appendMailAddress(tag, line);
            line.append("</A>");
            out.writeLine(line);
            log.line("Adresse gefunden: " + std::string(tag));
        } else {
            line.append("Hyperlink: ").append(tag).append(" ");
            if (tag.size() > 2) {
                line.append(tag.substr(1, tag.size() - 2));
            }
            line.append(tag.size() > 1 ? " </A>" : "</A>");
            out.writeLine(line);
            log.line("Link gefunden: " + std::string(tag));
        }
    }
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

    Extractor x{mode, out, log, 0, {}};
    // Tags are joined across lines without the breaks: the raw bytes serve.
    TagScanner<50, true> scanner;
    std::string_view chunk;
    while (reader.nextRaw(chunk)) {
        scanner.feed(chunk.data(), chunk.data() + chunk.size(), x);
    }

    out.writeLine("<P>");
    out.writeLine((mails ? "Adressen entnommen aus Datei: " : "Links entnommen aus Datei: ") +
                  input.text + "<BR>");
    out.writeLine("Quillora by <A HREF=\"MAILTO:" + std::string(kMakerContactAddress) +
                  "\">Ostrel</A> Software Development");
    out.writeLine("</FONT>");
    out.writeLine("</BODY>");
    out.writeLine("</HTML>");
    out.commit();
    return ExtractResult{x.found};
}

}  // namespace core
