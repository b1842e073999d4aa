#include "core/TextToHtml.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>

#include "core/AtomicFile.h"
#include "core/CheckForTag.h"
#include "core/ConvertDocument.h"
#include "core/Cp1252.h"
#include "core/EncodingRun.h"
#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/ToolError.h"

namespace core {

DocPath textToHtmlOutputPath(const DocPath& input) {
    return DocPath(std::string(folderOf(input.native)) + std::string(kTextToHtmlFileName),
                   std::string(folderOf(input.text)) + std::string(kTextToHtmlFileName));
}

TextToHtmlOptions withDialogDefaults(TextToHtmlOptions options) {
    if (options.title.empty()) {
        options.title = "Titel?";
    }
    if (!options.useBackgroundImage && options.color.empty()) {
        options.color = "WHITE";
    }
    return options;
}

namespace {

// Feeds every block the reader reads to the search for the tags that make a
// file HTML.
struct HtmlTap : LineReader::RawTap {
    TagFinder finder{"<HTML>", "<FRAMESET>", "<BR>"};
    void block(const char* p, const char* e) override {
        if (!finder.found()) {
            finder.feed(p, e);
        }
    }
};

}  // namespace

void checkTextToHtmlInput(const DocPath& input, const DocPath& output) {
    struct stat st {};
    if (::stat(input.native.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw ToolError(kMsgFileNotFound);
        }
        throw FileError::fromErrno(errno, input.native);
    }
    if (isSameFile(input.native, output.native)) {
        // The page would replace its own text: refused without writing. An
        // HTML file is refused as such, as any other HTML input is.
        if (checkForAnyTag(input.native, {"<HTML>", "<FRAMESET>", "<BR>"})) {
            throw ToolError(kMsgHtmlToHtml);
        }
        throw ToolError(equalsIgnoringCase(fileNameOf(output.native), kTextToHtmlFileName)
                            ? kMsgTextIsOutput
                            : kMsgSelfOverwrite);
    }
}

namespace {

// Feeds the blocks to both taps.
struct BothTaps : LineReader::RawTap {
    BothTaps(LineReader::RawTap& a, LineReader::RawTap& b) : a(a), b(b) {}
    void block(const char* p, const char* e) override {
        a.block(p, e);
        b.block(p, e);
    }
    LineReader::RawTap& a;
    LineReader::RawTap& b;
};

std::optional<TextToHtmlResult> textToHtmlRun(const DocPath& input, const DocPath& output,
                                              const TextToHtmlOptions& options,
                                              std::string_view dateTime, const EncodingRun& run) {
    LogSink& log = run.log;
    const bool utf8 = run.encoding == TextEncoding::Utf8;
    bool* invalid = run.invalid;
    // The input is read once (it may be a pipe): the search for HTML tags
    // sees each block as it is read, and the page written meanwhile is
    // thrown away when one turns up. So the log is written at the end, when
    // the input has been accepted. A pipe or device as the target, too,
    // gets the page only then.
    LineReader reader(input.native);
    HtmlTap tap;
    std::optional<BothTaps> both;
    if (run.tap != nullptr) {
        both.emplace(tap, *run.tap);
        reader.setTap(&*both);
    } else {
        reader.setTap(&tap);
    }
    AtomicFile out(output.native, AtomicFile::Links::Follow, AtomicFile::Special::Whole);
    const EntityConverter conv(options.entities);
    // Text given in Windows-1252, as the page's encoding needs it.
    auto pageText = [&](const std::string& s) { return utf8 ? cp1252::toUtf8(s) : s; };

    out.writeLine("<HTML>");
    out.writeLine("<HEAD>");
    if (utf8) {
        out.writeLine(kUtf8Meta);
    }
    out.writeLine("<TITLE>" + pageText(options.title) + "</TITLE>");
    out.writeLine("</HEAD>");
    const std::string body = options.useBackgroundImage
                                 ? "<BODY BACKGROUND=\"" + options.image + "\">"
                                 : "<BODY BGCOLOR=\"" + options.color + "\">";
    out.writeLine(pageText(body));
    const std::string_view font = "<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">";
    out.writeLine(font);

    TextToHtmlResult r;
    std::int64_t emptyLines = 0;
    std::string_view piece;
    bool lineEnd = false;
    bool lineStart = true;
    std::string text;
    // UTF-8: whole lines, so that no character is cut in two.
    while (utf8 && !tap.finder.found() && reader.next(piece)) {
        if (r.lines == 0 && dropBom(piece)) {
            invalid = nullptr;  // with the mark the text is UTF-8 whatever follows
        }
        ++r.lines;
        if (piece.empty()) {
            out.writeLine("<P>");
            ++emptyLines;
            continue;
        }
        text.clear();
        std::int64_t chars = 0;
        r.convertCount += convertUtf8Text(conv, piece, text, chars, invalid);
        if (invalid != nullptr && *invalid) {
            return std::nullopt;
        }
        out.write(text);
        if (options.breakLines) {
            out.write("<BR>");
        }
        out.writeCrLf();
    }
    while (!utf8 && !tap.finder.found() && reader.nextPiece(piece, lineEnd)) {
        if (run.givenUp()) {
            return std::nullopt;
        }
        if (lineStart && lineEnd && piece.empty()) {
            out.writeLine("<P>");
            ++emptyLines;
            ++r.lines;
            continue;
        }
        writeConverted(out, conv, piece, r.convertCount);
        lineStart = lineEnd;
        if (lineEnd) {
            if (options.breakLines) {
                out.write("<BR>");
            }
            out.writeCrLf();
            ++r.lines;
        }
    }
    if (tap.finder.found()) {
        throw ToolError(kMsgHtmlToHtml);  // the temporary page goes with `out`
    }
    out.writeLine("</FONT>");
    out.writeLine("</BODY>");
    out.writeLine("</HTML>");
    out.commit();

    log.line("Schreibe <HTML>-Tag");
    log.line("Schreibe <HEAD>-Tag");
    log.line("Schreibe <TITLE> Ihr Titel </TITLE>");
    log.line("Schreibe </HEAD>-Tag");
    log.line("Schreibe " + body);
    log.line("Schreibe " + std::string(font));
    for (std::int64_t i = 0; i < emptyLines; ++i) {
        log.line("Leerzeile gefunden (<P>)");
    }
    log.line("Schreibe </FONT>-Tag");
    log.line("Schreibe </BODY>-Tag");
    log.line("Schreibe </HTML>-Tag");

    reportStart(log, kReportTextToHtml, dateTime);
    log.line("Quelldatei (TXT): " + input.text);
    log.line("Zieldatei (HTM): " + output.text);
    reportEnd(log, kReportTextToHtml);
    return r;
}

}  // namespace

TextToHtmlResult textToHtml(const DocPath& input, const DocPath& output,
                            const TextToHtmlOptions& options, std::string_view dateTime,
                            LogSink& log) {
    checkTextToHtmlInput(input, output);
    return runDetected<TextToHtmlResult>(
        input.native, &output.native, log, options.encoding, [&](const EncodingRun& run) {
            return textToHtmlRun(input, output, options, dateTime, run);
        });
}

}  // namespace core
