// The document tools on UTF-8 inputs: the same page in Windows-1252 and in
// UTF-8 gives the same output text, each in its own encoding, and the same
// log.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <fstream>
#include <thread>

#include "core/ConvertDocument.h"
#include "core/Cp1252.h"
#include "core/Encoding.h"
#include "core/ExtractLinks.h"
#include "core/HtmlDoctor.h"
#include "core/TextToHtml.h"
#include "core/ToolTestSupport.h"
#include "support/TempDir.h"

using namespace core;
using testsupport::kDateTime;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// A German page, written here in UTF-8.
const std::string kGermanPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE>\xC3\x9C"
    "ber unsere B\xC3\xA4"
    "ckerei</TITLE>\r\n</HEAD>\r\n"
    "<BODY>\r\n"
    "<P>Gr\xC3\xBC\xC3\x9F"
    "e & \xE2\x80\x9E"
    "Br\xC3\xB6tchen\xE2\x80\x9C f\xC3\xBCr 2 \xE2\x82\xAC "
    "\xE2\x84\xA2 \xC3\x86</P>\r\n"
    "\r\n"
    "<A HREF=\"mailto:b\xC3\xA4"
    "cker@example.de\">Post an den B\xC3\xA4"
    "cker</A>\r\n"
    "<a href=\"stra\xC3\x9F"
    "e.htm\">Stra\xC3\x9F"
    "e</a>\r\n"
    "</BODY>\r\n</HTML>\r\n";

// The output of one tool run: the file written (if any) and the log.
struct ToolRun {
    std::string file;
    std::vector<std::string> log;
};

enum class Tool { Convert, Doctor, TextToHtml, Mails, Links };

// Runs a tool on bytes; the paths' text is the same for every run, so the
// logs compare.
ToolRun runTool(Tool tool, const std::string& bytes) {
    TempDir dir;
    const DocPath in(dir.write("seite.htm", bytes), "seite.htm");
    const DocPath out(dir.file("neu.htm"), "neu.htm");
    CollectingLog log;
    switch (tool) {
        case Tool::Convert:
            convertDocument(in, out, EntityOptions::convertPreset(), kDateTime, log);
            break;
        case Tool::Doctor:
            checkHtml(in, kDateTime, log);
            return {"", log.lines};
        case Tool::TextToHtml: {
            TextToHtmlOptions o = withDialogDefaults({});
            o.title = testsupport::W("Grüße");
            // The text must not be HTML: the tags are dropped.
            std::string text = bytes;
            for (std::size_t p; (p = text.find('<')) != std::string::npos;) {
                text.erase(p, text.find('>', p) - p + 1);
            }
            const DocPath txt(dir.write("text.txt", text), "text.txt");
            textToHtml(txt, out, o, kDateTime, log);
            break;
        }
        case Tool::Mails:
            extractLinks(ExtractMode::Mails, in, out, log);
            break;
        case Tool::Links:
            extractLinks(ExtractMode::Links, in, out, log);
            break;
    }
    return {readFile(out.native), log.lines};
}

}  // namespace

TEST(Utf8Tools, TheSamePageInBothEncodingsGivesTheSameText) {
    const std::string cp1252Page = cp1252::fromUtf8(kGermanPage);
    ASSERT_EQ(detectEncoding(cp1252Page).encoding, TextEncoding::Windows1252);
    ASSERT_EQ(detectEncoding(kGermanPage).encoding, TextEncoding::Utf8);
    const char* names[] = {"convert", "doctor", "txt2html", "mails", "links"};
    for (Tool tool : {Tool::Convert, Tool::Doctor, Tool::TextToHtml, Tool::Mails, Tool::Links}) {
        const char* name = names[static_cast<int>(tool)];
        const ToolRun w = runTool(tool, cp1252Page);
        const ToolRun u = runTool(tool, kGermanPage);
        EXPECT_EQ(u.log, w.log) << name;
        std::string expected = cp1252::toUtf8(w.file);
        if (tool == Tool::TextToHtml) {
            expected.insert(expected.find("<TITLE>"), std::string(kUtf8Meta) + "\r\n");
        }
        EXPECT_EQ(u.file, expected) << name;
        EXPECT_TRUE(utf8::isValid(u.file)) << name;
    }
    // What the runs found, so that equal outputs are not equally empty.
    const ToolRun c = runTool(Tool::Convert, kGermanPage);
    EXPECT_NE(c.file.find("Gr&uuml;&szlig;e &amp; \xE2\x80\x9E"
                          "Br&ouml;tchen\xE2\x80\x9C f&uuml;r 2 "
                          "\xE2\x82\xAC &#153; &AElig;"),
              std::string::npos)
        << c.file;
    EXPECT_EQ(c.log.back(), "Ende Ostrel Quillora Report");
    EXPECT_EQ(c.log[c.log.size() - 3], "13 Buchstaben konvertiert.");
    const ToolRun d = runTool(Tool::Doctor, kGermanPage);
    EXPECT_NE(std::find(d.log.begin(), d.log.end(), "Sonderzeichen gefunden"), d.log.end());
    const ToolRun t = runTool(Tool::TextToHtml, kGermanPage);
    EXPECT_NE(t.file.find("<TITLE>Gr\xC3\xBC\xC3\x9F"
                          "e</TITLE>"),
              std::string::npos);
}

TEST(Utf8Tools, CharactersWithoutAWindows1252ByteStayAsTheyAre) {
    // "Ω", "日" and an emoji have no Windows-1252 byte; "ü", "™" and "Æ" have.
    const std::string line =
        "a \xCE\xA9 \xC3\xBC \xE6\x97\xA5 \xE2\x84\xA2 \xE2\x82\xAC \xC3\x86 \xF0\x9F\x98\x80";
    const ToolRun c = runTool(Tool::Convert, line + "\r\n");
    EXPECT_EQ(c.file,
              "a \xCE\xA9 &uuml; \xE6\x97\xA5 &#153; \xE2\x82\xAC &AElig; \xF0\x9F\x98\x80\r\n");
    EXPECT_EQ(c.log[3], "L\xE4nge: 15");
    EXPECT_EQ(c.log[c.log.size() - 3], "3 Buchstaben konvertiert.");

    // In the log a character Windows-1252 lacks is a numeric reference.
    const ToolRun l = runTool(Tool::Links, "<a href=\"\xCE\xA9.htm\">\xC3\xBC</a>");
    ASSERT_EQ(l.log.size(), 1u);
    EXPECT_EQ(l.log[0], "Link gefunden: <a href=\"&#937;.htm\">");
    EXPECT_NE(l.file.find("Hyperlink: <a href=\"\xCE\xA9.htm\"> a href=\"\xCE\xA9.htm\" </A>"),
              std::string::npos);
}

TEST(Utf8Tools, AByteOrderMarkIsKeptButIsNoCharacter) {
    const ToolRun c = runTool(Tool::Convert, "\xEF\xBB\xBF\xC3\xBC\r\nx\r\n");
    EXPECT_EQ(c.file, "\xEF\xBB\xBF&uuml;\r\nx\r\n");
    EXPECT_EQ(c.log[3], "L\xE4nge: 1");
    // A page of ASCII with the mark is UTF-8 too.
    const ToolRun m = runTool(Tool::Mails, "\xEF\xBB\xBF<a href=\"mailto:x@y.de\">");
    EXPECT_EQ(m.file.rfind("\xEF\xBB\xBF<HTML>\r\n", 0), 0u);
    // The text to HTML page has no mark (its head names the encoding), and
    // the mark does not make an empty first line.
    const ToolRun t = runTool(Tool::TextToHtml, "\xEF\xBB\xBF\xC3\xBC\r\n");
    EXPECT_EQ(t.file.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(t.file.find("\r\n&uuml;\r\n"), std::string::npos) << t.file;
}

TEST(Utf8Tools, TheDoctorCountsTheCharactersOfATag) {
    // A tag of 70 characters, 30 of them of three bytes: not a long tag;
    // two more characters make one. In the warning the characters Windows-1252 lacks are "?".
    const std::string kanji = "\xE6\x97\xA5";
    std::string tag = "<IMG ALT=\"";
    for (int i = 0; i < 30; ++i) {
        tag += kanji;
    }
    tag += std::string(70 - 10 - 30 - 1, 'x') + ">";
    const ToolRun ok = runTool(Tool::Doctor, "<P>" + tag + "</P>\r\n");
    EXPECT_EQ(std::find(ok.log.begin(), ok.log.end(), "ACHTUNG! m\xF6glicher <TAG>-error"),
              ok.log.end());
    const std::string longTag = tag.substr(0, tag.size() - 1) + "yy>";
    const ToolRun bad = runTool(Tool::Doctor, "<P>" + longTag + "</P>\r\n");
    ASSERT_GE(bad.log.size(), 3u);
    EXPECT_EQ(bad.log[1], "ACHTUNG! m\xF6glicher <TAG>-error");
    EXPECT_EQ(bad.log[2], "<IMG ALT=\"" + std::string(30, '?') + std::string(29, 'x') + "yy...");
}

TEST(Utf8Tools, TheEncodingCanBeGiven) {
    TempDir dir;
    const std::string utf8Text =
        "Gr\xC3\xBC\xC3\x9F"
        "e\r\n";
    const DocPath in(dir.write("u.htm", utf8Text));
    CollectingLog log;
    // Read as Windows-1252, the UTF-8 bytes are converted one by one, as
    // before there was detection.
    convertDocument(in, dir.file("w.htm"), EntityOptions::convertPreset(), kDateTime, log,
                    EncodingChoice::Windows1252);
    EXPECT_EQ(readFile(dir.file("w.htm")),
              "Gr&Atilde;&#188;&Atilde;\x9F"
              "e\r\n");
    // Read as UTF-8, a byte that is not UTF-8 is its Windows-1252 character,
    // and the output is valid UTF-8.
    const DocPath bad(dir.write("b.htm", "\xC3\xBC \xFC \x80\r\n"));
    convertDocument(bad, dir.file("b2.htm"), EntityOptions::convertPreset(), kDateTime, log,
                    EncodingChoice::Utf8);
    EXPECT_EQ(readFile(dir.file("b2.htm")), "&uuml; &uuml; \xE2\x82\xAC\r\n");
}

TEST(Utf8Tools, FilesAreDetectedInBlocks) {
    TempDir dir;
    // A character across the end of the first block of the scan, and an
    // invalid byte far behind the first umlaut.
    const std::size_t block = std::size_t{1} << 20;
    const std::string across = std::string(block - 1, 'a') + "\xC3\xBC" + "z";
    EXPECT_EQ(detectFileEncoding(dir.write("a.htm", across)).encoding, TextEncoding::Utf8);
    const std::string late = "\xC3\xBC" + std::string(3 * block, 'a') + "\xFC";
    EXPECT_EQ(detectFileEncoding(dir.write("l.htm", late)).encoding, TextEncoding::Windows1252);
    EXPECT_EQ(detectFileEncoding(dir.write("c.htm", std::string(block, 'a') + "\xC3")).encoding,
              TextEncoding::Windows1252);
    const auto bom = detectFileEncoding(dir.write("m.htm", "\xEF\xBB\xBFx"));
    EXPECT_EQ(bom.encoding, TextEncoding::Utf8);
    EXPECT_TRUE(bom.bom);
    EXPECT_EQ(detectFileEncoding(dir.file("fehlt.htm")).encoding, TextEncoding::Windows1252);
    // A FIFO is not opened (that would wait for a writer): Windows-1252.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(detectFileEncoding(dir.file("fifo")).encoding, TextEncoding::Windows1252);
    EXPECT_EQ(inputEncoding(dir.file("fifo"), EncodingChoice::Utf8), TextEncoding::Utf8);
}

TEST(Utf8Tools, ConvertDecidesOnTheWholeFile) {
    // Convert reads a file as Windows-1252 up to its first high byte and
    // goes on as UTF-8 from there when it can; a byte that is not UTF-8 later
    // makes it start again as Windows-1252. Each case must give what the
    // encoding of the whole file gives, the log included (not twice).
    std::string big;
    while (big.size() < 3 * 1048576) {
        big += "<P>Zeile & Text</P>\r\n";
    }
    struct Case {
        const char* name;
        std::string bytes;
        EncodingChoice same;
    };
    const Case cases[] = {
        {"ASCII, then UTF-8",
         big + "Gr\xC3\xBC\xC3\x9F"
               "e\r\n",
         EncodingChoice::Utf8},
        {"UTF-8, invalid late",
         "Gr\xC3\xBC\xC3\x9F"
         "e\r\n" +
             big + "\xFC\r\n",
         EncodingChoice::Windows1252},
        {"ASCII, then Windows-1252", big + "\xFC\r\n", EncodingChoice::Windows1252},
        {"cut off at the end", big + "\xC3", EncodingChoice::Windows1252},
        {"mark, then invalid", "\xEF\xBB\xBFx\r\n" + big + "\xFC\r\n", EncodingChoice::Utf8},
        {"mark, then invalid at once",
         "\xEF\xBB\xBFGr\xFC\xDF"
         "e \xC3\xBC\r\n",
         EncodingChoice::Utf8},
        {"ASCII only", big, EncodingChoice::Windows1252},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const DocPath in(dir.write("seite.htm", c.bytes), "seite.htm");
        CollectingLog autoLog;
        CollectingLog givenLog;
        const auto a = convertDocument(in, DocPath(dir.file("a.htm"), "neu.htm"),
                                       EntityOptions::convertPreset(), kDateTime, autoLog);
        const auto g = convertDocument(in, DocPath(dir.file("g.htm"), "neu.htm"),
                                       EntityOptions::convertPreset(), kDateTime, givenLog, c.same);
        EXPECT_EQ(readFile(dir.file("a.htm")), readFile(dir.file("g.htm"))) << c.name;
        EXPECT_EQ(autoLog.lines, givenLog.lines) << c.name;
        EXPECT_EQ(a.lines, g.lines) << c.name;
        EXPECT_EQ(a.convertCount, g.convertCount) << c.name;
    }
}

TEST(Utf8Tools, ConvertIntoAPipeWritesEverythingOnce) {
    // A pipe cannot take back what was written: the encoding is known
    // before the first byte goes out.
    TempDir dir;
    std::string big;
    while (big.size() < 3 * 1048576) {
        big += "<P>Zeile</P>\r\n";
    }
    const DocPath in(dir.write("seite.htm", big + "\xC3\xBC\r\n"));
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = readFile(fifo); });
    CollectingLog log;
    convertDocument(in, fifo, EntityOptions::convertPreset(), kDateTime, log);
    reader.join();
    EXPECT_EQ(got, big + "&uuml;\r\n");
}

TEST(Utf8Tools, EveryToolDecidesOnTheWholeFile) {
    // The doctor, text to HTML and the extraction read a file as convert
    // does (see above): each case must give what the encoding of the whole
    // file gives.
    std::string big;
    while (big.size() < 3 * 1048576) {
        big += "Zeile & Text <a href=\"mailto:x@y.de\">\r\n";
    }
    const std::string mail = "<a href=\"mailto:b\xC3\xA4@y.de\">\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        EncodingChoice same;
    };
    const Case cases[] = {
        {"ASCII, then UTF-8", big + mail, EncodingChoice::Utf8},
        {"UTF-8, invalid late", mail + big + "\xFC\r\n", EncodingChoice::Windows1252},
        {"UTF-8, cut off at the end", mail + big + "\xC3", EncodingChoice::Windows1252},
        {"ASCII, then Windows-1252", big + "\xFC" + mail, EncodingChoice::Windows1252},
        {"mark, then invalid", "\xEF\xBB\xBF" + big + "\xFC" + mail, EncodingChoice::Utf8},
        {"mark, then invalid at once", "\xEF\xBB\xBF\xFC" + mail, EncodingChoice::Utf8},
        {"ASCII only", big, EncodingChoice::Windows1252},
    };
    auto run = [](Tool tool, const std::string& in, const std::string& out, EncodingChoice choice) {
        CollectingLog log;
        const DocPath input(in, "seite.htm");
        const DocPath output(out, "neu.htm");
        if (tool == Tool::Doctor) {
            checkHtml(input, kDateTime, log, choice);
            return ToolRun{"", log.lines};
        }
        if (tool == Tool::TextToHtml) {
            TextToHtmlOptions o = withDialogDefaults({});
            o.encoding = choice;
            textToHtml(input, output, o, kDateTime, log);
        } else {
            extractLinks(tool == Tool::Mails ? ExtractMode::Mails : ExtractMode::Links, input,
                         output, log, choice);
        }
        return ToolRun{readFile(out), log.lines};
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string in = dir.write("seite.txt", c.bytes);
        for (Tool tool : {Tool::Doctor, Tool::TextToHtml, Tool::Mails, Tool::Links}) {
            const ToolRun a = run(tool, in, dir.file("a.htm"), EncodingChoice::Auto);
            const ToolRun g = run(tool, in, dir.file("g.htm"), c.same);
            EXPECT_EQ(a.file, g.file) << c.name << " " << static_cast<int>(tool);
            EXPECT_EQ(a.log, g.log) << c.name << " " << static_cast<int>(tool);
        }
    }
}

TEST(Utf8Tools, APipeIsReadAsWindows1252UnlessUtf8IsGiven) {
    // A pipe cannot be read twice: auto reads it as Windows-1252.
    struct Case {
        EncodingChoice choice;
        const char* page;
    };
    const Case cases[] = {
        {EncodingChoice::Auto,
         "Gr&Atilde;&#188;&Atilde;\x9F"
         "e\r\n"},
        {EncodingChoice::Utf8, "Gr&uuml;&szlig;e\r\n"},
    };
    for (const auto& c : cases) {
        for (Tool tool : {Tool::Convert, Tool::TextToHtml}) {
            TempDir dir;
            const std::string fifo = dir.file("fifo");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            std::thread writer([&] {
                std::ofstream(fifo, std::ios::binary) << "Gr\xC3\xBC\xC3\x9F"
                                                         "e\r\n";
            });
            CollectingLog log;
            if (tool == Tool::Convert) {
                convertDocument(fifo, dir.file("o.htm"), EntityOptions::convertPreset(), kDateTime,
                                log, c.choice);
            } else {
                TextToHtmlOptions o = withDialogDefaults({});
                o.encoding = c.choice;
                textToHtml(fifo, dir.file("o.htm"), o, kDateTime, log);
            }
            writer.join();
            EXPECT_NE(readFile(dir.file("o.htm")).find(c.page), std::string::npos)
                << static_cast<int>(c.choice) << " " << static_cast<int>(tool);
        }
    }
}
