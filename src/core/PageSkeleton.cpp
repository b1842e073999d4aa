/*
 * Builds the text of a new HTML page from the fields of a PageFields. pageSkeleton grows one
 * string through addLine, which ends each line with kCrLf, and puts the BODY tag together in a
 * second string because its attributes share one line. The finished text is returned in a Snippet
 * together with the distance the caret goes back.
 */
#include "core/PageSkeleton.h"

namespace core {

namespace {

bool isKeine(std::string_view s) {
    return s == "Keine";
}

void addLine(std::string& text, std::string_view line) {
    text += line;
    text += kCrLf;
}

// "Keine" is matched exactly and means no attribute. The leading space lets calls be chained after
// "<BODY": the name TEXT with the value "#FF0000" adds ' TEXT="#FF0000"'.
void colour(std::string& body, std::string_view name, const std::string& value) {
    if (!isKeine(value)) {
        body += ' ';
        body += name;
        body += "=\"";
        body += value;
        body += '"';
    }
}

}  // namespace

std::string pageTitle(std::string_view title) {
    return std::string(title.empty() ? kUntitled : title);
}

Snippet pageSkeleton(const PageFields& f) {
    std::string text;
    addLine(text, "<HTML>");
    addLine(text, "<HEAD>");
    if (f.isIndex) {
        addLine(text, f.indexFile.empty() ? std::string("<isindex>")
                                          : "<isindex href=\"" + f.indexFile + "\">");
    }
    addLine(text, "<TITLE>" + pageTitle(f.title) + "</TITLE>");
    if (!f.music.empty()) {
        addLine(text,
                "<bgsound src=\"" + f.music + (f.repeatMusic ? "\" loop=\"infinite\">" : "\">"));
    }
    addLine(text, "<META NAME=\"GENERATOR\" CONTENT=\"Ostrel Quillora Pro\">");
    if (!f.author.empty()) {
        addLine(text, "<META NAME=\"Author\" CONTENT=\"" + f.author + "\">");
    }
    if (!f.keywords.empty()) {
        addLine(text, "<META NAME=\"KEYWORDS\" CONTENT=\"" + f.keywords + "\">");
    }
    if (!f.description.empty()) {
        addLine(text, "<META NAME=\"DESCRIPTION\" CONTENT=\"" + f.description + "\">");
    }
    if (!f.base.empty()) {
        addLine(text, "<BASE HREF=\"" + f.base + "\">");
    }
    addLine(text, "</HEAD>");

    std::string body = "<BODY";
    // A background picture takes the place of BGCOLOR, so bgColour is ignored when both are set.
    if (f.background.empty()) {
        colour(body, "BGCOLOR", f.bgColour);
    } else {
        body += " BACKGROUND=\"" + f.background + '"';
    }
    colour(body, "TEXT", f.textColour);
    colour(body, "LINK", f.linkColour);
    colour(body, "VLINK", f.vlinkColour);
    colour(body, "ALINK", f.alinkColour);
    if (!f.onLoad.empty()) {
        body += " onload=\"" + f.onLoad + '"';
    }
    body += '>';
    addLine(text, body);
    addLine(text, "</BODY>");
    addLine(text, "</HTML>");
    // 18 is "</BODY>" and "</HTML>" with 7 characters each plus 2 for each line break. It must
    // change with whatever is written after the BODY tag.
    return {std::move(text), 18};
}

}  // namespace core
