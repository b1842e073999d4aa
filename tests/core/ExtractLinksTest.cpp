#include "core/ExtractLinks.h"

#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "core/FileError.h"
#include "core/ToolError.h"
#include "support/TempDir.h"

using core::CollectingLog;
using core::ExtractMode;
using testsupport::crlf;
using testsupport::readFile;
using testsupport::TempDir;
using Lines = std::vector<std::string>;

namespace {
Lines expectedPage(ExtractMode mode, const std::string& source, const Lines& entries) {
    const bool mails = mode == ExtractMode::Mails;
    Lines l = {"<HTML>",
               "<HEAD>",
               mails ? "<TITLE>Ostrel Quillora: gefundene eMail Adressen</TITLE>"
                     : "<TITLE>Ostrel Quillora: gefundene Hyperlinks</TITLE>",
               "</HEAD>",
               "<BODY BGCOLOR=\"WHITE\">",
               "<FONT SIZE=\"2\" FACE=\"ARIAL\" COLOR=\"BLACK\">"};
    for (const auto& e : entries) {
        l.push_back("<P>");
        l.push_back(e);
    }
    l.push_back("<P>");
    l.push_back((mails ? "Adressen entnommen aus Datei: " : "Links entnommen aus Datei: ") +
                source + "<BR>");
    l.push_back("Quillora by <A HREF=\"MAILTO:info@ostrel.de\">Ostrel</A> Software Development");
    l.push_back("</FONT>");
    l.push_back("</BODY>");
    l.push_back("</HTML>");
    return l;
}
}  // namespace

TEST(ExtractLinks, FindsTheAnchors) {
    // 51 characters from "<" to ">", and one more.
    const std::string a51 = "<A HREF=\"MAILTO:" + std::string(33, 'x') + "\">";
    const std::string a52 = "<A HREF=\"MAILTO:" + std::string(34, 'x') + "\">";
    const std::string l51 = "<A HREF=\"" + std::string(40, 'y') + "\">";
    const std::string l52 = "<A HREF=\"" + std::string(41, 'y') + "\">";
    ASSERT_EQ(a51.size(), 51u);
    ASSERT_EQ(l51.size(), 51u);
    struct Case {
        const char* name;
        ExtractMode mode;
        std::string doc;
        Lines tags;     // found, in order
        Lines entries;  // the page lines after each "<P>"
    };
    const Case cases[] = {
        {"lower case mail with quotes",
         ExtractMode::Mails,
         "<p>Mail: <a href=\"mailto:joe@example.org\">Joe</a></p>",
         {"<a href=\"mailto:joe@example.org\">"},
         {"Adresse: <a href=\"mailto:joe@example.org\">joe@example.org</A>"}},
        {"blank between = and quote",
         ExtractMode::Mails,
         "<A HREF= \"MAILTO:a@b.de\">",
         {"<A HREF= \"MAILTO:a@b.de\">"},
         {"Adresse: <A HREF= \"MAILTO:a@b.de\">a@b.de</A>"}},
        {"without quotes",
         ExtractMode::Mails,
         "<A HREF=mailto:a@b.de>x</A>",
         {"<A HREF=mailto:a@b.de>"},
         {"Adresse: <A HREF=mailto:a@b.de>a@b.de</A>"}},
        {"blank before MAILTO inside quotes",
         ExtractMode::Mails,
         "<A HREF=\" MAILTO:a@b.de\">",
         {"<A HREF=\" MAILTO:a@b.de\">"},
         {"Adresse: <A HREF=\" MAILTO:a@b.de\">a@b.de</A>"}},
        {"two blanks between A and HREF",
         ExtractMode::Mails,
         "<A  HREF=\"MAILTO:a@b.de\">",
         {},
         {}},
        {"blank before =", ExtractMode::Mails, "<A HREF =\"MAILTO:a@b.de\">", {}, {}},
        {"a web link is no mail", ExtractMode::Mails, "<A HREF=\"x.htm\">", {}, {}},
        {"links mode lists a mail too",
         ExtractMode::Links,
         "<A HREF=\"MAILTO:a@b.de\">a</A> <a href=\"x.htm\">x</a>",
         {"<A HREF=\"MAILTO:a@b.de\">", "<a href=\"x.htm\">"},
         {"Hyperlink: <A HREF=\"MAILTO:a@b.de\"> A HREF=\"MAILTO:a@b.de\" </A>",
          "Hyperlink: <a href=\"x.htm\"> a href=\"x.htm\" </A>"}},
        {"two anchors on one line, in order",
         ExtractMode::Mails,
         "<a href=\"mailto:x@y\">1</a><a href=\"mailto:z@w\">2</a>",
         {"<a href=\"mailto:x@y\">", "<a href=\"mailto:z@w\">"},
         {"Adresse: <a href=\"mailto:x@y\">x@y</A>", "Adresse: <a href=\"mailto:z@w\">z@w</A>"}},
        {"51 characters",
         ExtractMode::Mails,
         a51,
         {a51},
         {"Adresse: " + a51 + std::string(33, 'x') + "</A>"}},
        {"52 characters", ExtractMode::Mails, a52, {}, {}},
        {"51-character link",
         ExtractMode::Links,
         l51,
         {l51},
         {"Hyperlink: " + l51 + core::LinkTagText(l51) + "</A>"}},
        {"52-character link", ExtractMode::Links, l52, {}, {}},
        {"broken after HREF= is joined",
         ExtractMode::Links,
         "<A HREF=\r\n\"x.htm\">",
         {"<A HREF=\"x.htm\">"},
         {"Hyperlink: <A HREF=\"x.htm\"> A HREF=\"x.htm\" </A>"}},
        {"broken between A and HREF is lost", ExtractMode::Links, "<A\r\nHREF=\"x.htm\">", {}, {}},
        {"HREF with other attributes after it",
         ExtractMode::Links,
         "<A HREF=\"x.htm\" TARGET=\"_top\">",
         {"<A HREF=\"x.htm\" TARGET=\"_top\">"},
         {"Hyperlink: <A HREF=\"x.htm\" TARGET=\"_top\"> A HREF=\"x.htm\" TARGET=\"_top\" </A>"}},
        {"no anchors at all", ExtractMode::Links, "<HTML>Text</HTML>", {}, {}},
        {"empty document", ExtractMode::Mails, "", {}, {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto in = dir.write("page.htm", c.doc);
        auto out = dir.file("MyLinks.htm");
        CollectingLog log;
        auto r = core::extractLinks(c.mode, in, out, log);
        Lines logLines;
        for (const auto& t : c.tags) {
            logLines.push_back(
                (c.mode == ExtractMode::Mails ? "Adresse gefunden: " : "Link gefunden: ") + t);
        }
        EXPECT_EQ(log.lines, logLines) << c.name;
        EXPECT_EQ(r.found, static_cast<std::int64_t>(c.tags.size())) << c.name;
        EXPECT_EQ(readFile(out), crlf(expectedPage(c.mode, in, c.entries))) << c.name;
    }
}

TEST(ExtractLinks, AddressAndLinkText) {
    struct Case {
        std::string tag;
        std::string address;
        std::string linkText;
    };
    const Case cases[] = {
        {"<A HREF=\"MAILTO:joe@x.de\">", "joe@x.de", " A HREF=\"MAILTO:joe@x.de\" "},
        {"<A HREF=MAILTO:joe@x.de>", "joe@x.de", " A HREF=MAILTO:joe@x.de "},
        {"<A HREF=\"MAILTO:a@b.de?subject=Hallo Welt\">", "a@b.de?subject=Hallo",
         " A HREF=\"MAILTO:a@b.de?subject=Hallo Welt\" "},
        {"<A HREF=\"MAILTO:a:b\">", "ab", " A HREF=\"MAILTO:a:b\" "},
        {"<A HREF=\"x.htm\">", "", " A HREF=\"x.htm\" "},
        {">", "", " "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ExtractMailAddress(c.tag), c.address) << c.tag;
        EXPECT_EQ(core::LinkTagText(c.tag), c.linkText) << c.tag;
    }
}

TEST(ExtractLinks, RefusesToOverwriteTheInputAndFailsCleanly) {
    TempDir dir;
    auto in = dir.write("page.htm", "<a href=\"x\">");
    ASSERT_EQ(::symlink(in.c_str(), dir.file("link.htm").c_str()), 0);
    for (auto mode : {ExtractMode::Mails, ExtractMode::Links}) {
        for (std::string out : {in, dir.file("Page.Htm"), dir.file("link.htm")}) {
            CollectingLog log;
            EXPECT_THROW(core::extractLinks(mode, in, out, log), core::ToolError) << out;
            EXPECT_EQ(readFile(in), "<a href=\"x\">");
        }
        CollectingLog log;
        EXPECT_THROW(core::extractLinks(mode, dir.file("nope.htm"), dir.file("o.htm"), log),
                     core::FileError);
        EXPECT_THROW(core::extractLinks(mode, in, dir.file("nowhere/o.htm"), log), core::FileError);
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}
