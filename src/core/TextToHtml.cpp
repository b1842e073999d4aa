#include "core/TextToHtml.h"

#include "core/AtomicFile.h"
#include "core/CheckForTag.h"
#include "core/ConvertDocument.h"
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

void checkTextToHtmlInput(const DocPath& input, const DocPath& output) {
    if (checkForAnyTag(input.native, {"<HTML>", "<FRAMESET>", "<BR>"})) {
        throw ToolError(kMsgHtmlToHtml);
    }
    if (isSameFile(input.native, output.native)) {
        throw ToolError(equalsIgnoringCase(fileNameOf(output.native), kTextToHtmlFileName)
                            ? kMsgTextIsOutput
                            : kMsgSelfOverwrite);
    }
}

TextToHtmlResult textToHtml(const DocPath& input, const DocPath& output,
                            const TextToHtmlOptions& options, std::string_view dateTime,
                            LogSink& log) {
    checkTextToHtmlInput(input, output);
    AtomicFile out(output.native);
    LineReader reader(input.native);
    const EntityConverter conv(options.entities);

    log.line("Schreibe <HTML>-Tag");
    out.writeLine("<HTML>");
    log.line("Schreibe <HEAD>-Tag");
    out.writeLine("<HEAD>");
    log.line("Schreibe <TITLE> Ihr Titel </TITLE>");
    out.writeLine("<TITLE>" + options.title + "</TITLE>");
    log.line("Schreibe </HEAD>-Tag");
    out.writeLine("</HEAD>");
    const std::string body = options.useBackgroundImage
                                 ? "<BODY BACKGROUND=\"" + options.image + "\">"
                                 : "<BODY BGCOLOR=\"" + options.color + "\">";
    log.line("Schreibe " + body);
    out.writeLine(body);
    const std::string_view font = "<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">";
    log.line("Schreibe " + std::string(font));
    out.writeLine(font);

    TextToHtmlResult r;
    std::string_view piece;
    bool lineEnd = false;
    bool lineStart = true;
    while (reader.nextPiece(piece, lineEnd)) {
        if (lineStart && lineEnd && piece.empty()) {
            log.line("Leerzeile gefunden (<P>)");
            out.writeLine("<P>");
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

    log.line("Schreibe </FONT>-Tag");
    out.writeLine("</FONT>");
    log.line("Schreibe </BODY>-Tag");
    out.writeLine("</BODY>");
    log.line("Schreibe </HTML>-Tag");
    out.writeLine("</HTML>");
    out.commit();

    reportStart(log, kReportTextToHtml, dateTime);
    log.line("Quelldatei (TXT): " + input.text);
    log.line("Zieldatei (HTM): " + output.text);
    reportEnd(log, kReportTextToHtml);
    return r;
}

}  // namespace core
