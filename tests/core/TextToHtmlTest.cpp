/*
 * Checks text to HTML conversion from the input bytes to the written page, the log and the
 * counters. A test puts its text into a TempDir or a pipe and runs textToHtml with a fixed date
 * text; where the whole page matters, it is compared with lines that page() lays out and crlf()
 * joins. Options mostly pass through withDialogDefaults first, which supplies a title and colour
 * where none were typed. Refused texts must throw ToolError and leave neither page nor log lines
 * behind. The FIFO tests need a second thread, because opening one end waits for the other.
 */
#include "core/TextToHtml.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ToolTestSupport.h"
#include "core/FileError.h"
#include "core/ToolError.h"
#include "support/TempDir.h"

using core::CollectingLog;
using core::textToHtml;
using core::TextToHtmlOptions;
using testsupport::crlf;
using testsupport::kDateTime;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::W;
using Lines = std::vector<std::string>;

namespace {
// Shared by the page and the log expectations, since the log repeats this tag word for word.
const std::string kFont = "<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">";

// Puts six head lines and three closing lines around the text, so an empty text gives nine lines.
// The title and the complete body tag go in exactly as passed; a caller has to write entities into
// the text lines itself.
Lines page(const std::string& title, const std::string& body, Lines text) {
    Lines l = {"<HTML>", "<HEAD>", "<TITLE>" + title + "</TITLE>", "</HEAD>", body, kFont};
    l.insert(l.end(), text.begin(), text.end());
    for (const char* s : {"</FONT>", "</BODY>", "</HTML>"}) {
        l.push_back(s);
    }
    return l;
}

// What the dialog gives after OK with everything left as preset.
TextToHtmlOptions preset() {
    return core::withDialogDefaults({});
}
}  // namespace

TEST(TextToHtml, ElevenLinePageAndLog) {
    TempDir dir;
    // Two lines, "a" and an empty one: the last CR LF ends the second line and opens no third.
    // With six head and three closing lines that makes the eleven of the page.
    auto in = dir.write("brief.txt", "a\r\n\r\n");
    auto out = core::textToHtmlOutputPath(in);
    EXPECT_EQ(out.native, dir.file("TXT2HTM.HTM"));
    TextToHtmlOptions o = preset();
    o.title = "Mein Brief";
    CollectingLog log;
    auto r = textToHtml(in, out, o, kDateTime, log);
    Lines expected = {"<HTML>",
                      "<HEAD>",
                      "<TITLE>Mein Brief</TITLE>",
                      "</HEAD>",
                      "<BODY BGCOLOR=\"WHITE\">",
                      kFont,
                      "a",
                      "<P>",
                      "</FONT>",
                      "</BODY>",
                      "</HTML>"};
    EXPECT_EQ(readFile(out.native), crlf(expected));
    // The ordinary line "a" leaves no trace in the log, while the blank line does. The report
    // comes after the entries for the closing tags.
    EXPECT_EQ(
        log.lines,
        Lines({"Schreibe <HTML>-Tag", "Schreibe <HEAD>-Tag", "Schreibe <TITLE> Ihr Titel </TITLE>",
               "Schreibe </HEAD>-Tag", "Schreibe <BODY BGCOLOR=\"WHITE\">", "Schreibe " + kFont,
               "Leerzeile gefunden (<P>)", "Schreibe </FONT>-Tag", "Schreibe </BODY>-Tag",
               "Schreibe </HTML>-Tag", "", "Start Ostrel TXT2HTML Report", "", kDateTime,
               "Quelldatei (TXT): " + in, "Zieldatei (HTM): " + out.text, "",
               "Ende Ostrel TXT2HTML Report"}));
    // Counts lines of the input, not the eleven of the page.
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.convertCount, 0);
}

TEST(TextToHtml, DialogFieldsAndOptions) {
    // Applies the change before the defaults, so withDialogDefaults sees the typed values and the
    // picture switch and can decide what still needs filling.
    auto with = [](auto change) {
        TextToHtmlOptions o;
        change(o);
        return core::withDialogDefaults(o);
    };
    struct Case {
        const char* name;
        std::string text;
        TextToHtmlOptions options;
        Lines page;
        // Characters replaced by entities. In the bold tag case these are four angle brackets, one
        // umlaut, one ampersand and two quotes, so 8. The <BR> and <P> that the conversion adds
        // itself do not count, as the line breaks case shows with 0.
        long count;
    };
    // The order matters: the log check after the loop picks the "picture" case by its index 3, so
    // a new case belongs behind it.
    const Case cases[] = {
        {"empty title and colour", "x", preset(), page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"x"}),
         0},
        {"typed colour unchanged", "x", with([](auto& o) { o.color = "#FF00ff"; }),
         page("Titel?", "<BODY BGCOLOR=\"#FF00ff\">", {"x"}), 0},
        {"picture with empty path", "x", with([](auto& o) { o.useBackgroundImage = true; }),
         page("Titel?", "<BODY BACKGROUND=\"\">", {"x"}), 0},
        {"picture", "x", with([](auto& o) {
             // With the picture switched on, the body tag carries BACKGROUND in place of BGCOLOR,
             // even when the path is empty.
             o.useBackgroundImage = true;
             o.image = "C:/Bilder/wand.gif";
         }),
         page("Titel?", "<BODY BACKGROUND=\"C:/Bilder/wand.gif\">", {"x"}), 0},
        {"title and colour are not converted", "x", with([](auto& o) {
             o.title = W("Grüße & <mehr>");
             // A lone quote shows that the colour is copied raw: between the two quotes of the
             // attribute it gives three in a row.
             o.color = "\"";
         }),
         page(W("Grüße & <mehr>"), "<BODY BGCOLOR=\"\"\">", {"x"}), 0},
        {"line breaks", "a\r\n\r\nb", with([](auto& o) { o.breakLines = true; }),
         page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"a<BR>", "<P>", "b<BR>"}), 0},
        {"blank line is not empty", "  ", with([](auto& o) { o.breakLines = true; }),
         page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"  <BR>"}), 0},
        {"bold tag and umlauts become entities", W("<b>Bär</b> & \"x\""), preset(),
         page("Titel?", "<BODY BGCOLOR=\"WHITE\">",
              {"&lt;b&gt;B&auml;r&lt;/b&gt; &amp; &quot;x&quot;"}),
         8},
        {"< option cleared", "<b>", with([](auto& o) { o.entities.lt = false; }),
         page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"<b&gt;"}), 1},
        {"empty text file", "", preset(), page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {}), 0},
        {"byte 26 inside is a character, as the last byte the end",
         "a\x1a"
         "b\r\nc\x1a",
         preset(),
         page("Titel?", "<BODY BGCOLOR=\"WHITE\">",
              {"a\x1a"
               "b",
               "c"}),
         0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // Input and page keep their names from case to case, so each run also has to replace the
        // page of the one before.
        auto in = dir.write("t.txt", c.text);
        CollectingLog log;
        auto r = textToHtml(in, dir.file("TXT2HTM.HTM"), c.options, kDateTime, log);
        EXPECT_EQ(readFile(dir.file("TXT2HTM.HTM")), crlf(c.page)) << c.name;
        EXPECT_EQ(r.convertCount, c.count) << c.name;
    }
    // The body line of the log names the picture as the page has it.
    auto in = dir.write("t.txt", "x");
    CollectingLog log;
    textToHtml(in, dir.file("TXT2HTM.HTM"), cases[3].options, kDateTime, log);
    // Entries 0 to 3 are the HTML, HEAD, TITLE and closing HEAD lines, so index 4 is the body tag.
    EXPECT_EQ(log.lines[4], "Schreibe <BODY BACKGROUND=\"C:/Bilder/wand.gif\">");
}

TEST(TextToHtml, Refusals) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        std::string message;
    };
    // Tags count in either letter case, with attributes or a slash, and behind a line of 200000
    // characters. A file that is both HTML and named like the page meets two reasons for refusal;
    // the message about the tag wins.
    const Case cases[] = {
        {"html tag", "a.txt", "<html>",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"frameset tag", "a.txt", "x\r\n<FrameSet>",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"line-break tag in lower case", "a.txt", "eins<br>zwei",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"text file named like the page", "TXT2HTM.HTM", "Text",
         W("Die Textdatei heißt selbst TXT2HTM.HTM und würde von der neuen HTML-Datei "
           "überschrieben. Bitte benennen Sie die Textdatei um.")},
        {"html tag with language", "a.txt", "<HTML LANG=\"de\">",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"line break with attribute", "a.txt", "eins<br clear=\"all\">zwei",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"empty line-break tag", "a.txt", "eins<br/>zwei",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"frameset with attributes on the last of many lines", "a.txt",
         std::string(200000, 'x') + "\r\n<frameset cols=\"1,2\">",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"HTML file named like the page", "TXT2HTM.HTM", "<HTML>",
         "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!"},
        {"in lower case", "txt2htm.htm", "Text",
         W("Die Textdatei heißt selbst TXT2HTM.HTM und würde von der neuen HTML-Datei "
           "überschrieben. Bitte benennen Sie die Textdatei um.")},
    };
    for (const auto& c : cases) {
        auto in = dir.write(c.file, c.bytes);
        CollectingLog log;
        try {
            textToHtml(in, core::textToHtmlOutputPath(in), {}, kDateTime, log);
            // Reached when nothing was thrown, so a text that is wrongly accepted cannot pass
            // unnoticed.
            ADD_FAILURE() << c.name;
        } catch (const core::ToolError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
        // The refusal has to come before the first "Schreibe" entry.
        EXPECT_TRUE(log.lines.empty()) << c.name;
        // Matters most where the input bears the page's name, since writing the page would have
        // overwritten it.
        EXPECT_EQ(readFile(in), c.bytes) << c.name;
        // The input has to go first, so that whatever is still in the folder was left by the
        // conversion. It also gives the next case an empty folder.
        std::filesystem::remove(in);
        // Nothing is left behind, the temporary page neither.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name;
    }
    // A link to the page's own name is the page too.
    auto page = dir.write("TXT2HTM.HTM", "Text");
    // The link's own name differs from the page's, so comparing names is not enough: the output
    // path lies in the same folder and is the very file the link leads to.
    ASSERT_EQ(::symlink(page.c_str(), dir.file("notiz.txt").c_str()), 0);
    CollectingLog log;
    EXPECT_THROW(textToHtml(dir.file("notiz.txt"),
                            core::textToHtmlOutputPath(dir.file("notiz.txt")), {}, kDateTime, log),
                 core::ToolError);
    EXPECT_EQ(readFile(page), "Text");
    // Missing file: the message of the tag search, nothing written.
    try {
        textToHtml(dir.file("nope.txt"), dir.file("out.htm"), {}, kDateTime, log);
        ADD_FAILURE();
    } catch (const core::ToolError& e) {
        EXPECT_STREQ(e.what(), "Runerror: Datei nicht gefunden! (Check_For_Tag)");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.htm")));
}

// Tags that look like the refused ones but are not: the text is converted.
TEST(TextToHtml, AcceptsOtherTags) {
    TempDir dir;
    // Near misses: a longer tag name, a space before the name, and a BR tag that a line break
    // splits before its attribute.
    for (const char* text :
         {"<HTMLX>", "< HTML>", "<BRX>", "<b>", "<BR\r\nCLEAR=x>", "<HEADER>", "<FRAMESETS>"}) {
        auto in = dir.write("t.txt", text);
        CollectingLog log;
        EXPECT_NO_THROW(textToHtml(in, dir.file("TXT2HTM.HTM"), preset(), kDateTime, log)) << text;
        EXPECT_TRUE(std::filesystem::exists(dir.file("TXT2HTM.HTM"))) << text;
    }
}

// The text is read once, so a pipe or a FIFO serves as input.
TEST(TextToHtml, ReadsItsInputOnce) {
    TempDir dir;
    const std::string expected = crlf(page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"Hallo"}));
    // A pipe named through /dev/fd: opening it again would find it empty.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Seven bytes, "Hallo" and CR LF, fit into the pipe's buffer, so no reader is needed yet.
    // Closing the write end afterwards lets the conversion see the end of the text.
    ASSERT_EQ(::write(fds[1], "Hallo\r\n", 7), 7);
    ::close(fds[1]);
    CollectingLog log;
    // The read end has to stay open until the conversion is done, because the path names this very
    // descriptor.
    textToHtml("/dev/fd/" + std::to_string(fds[0]), dir.file("a.htm"), preset(), kDateTime, log);
    ::close(fds[0]);
    EXPECT_EQ(readFile(dir.file("a.htm")), expected);
    EXPECT_EQ(log.lines.front(), "Schreibe <HTML>-Tag");

    // A FIFO: its writer goes away after one pass.
    auto fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first text gives a page and the second is refused for its tag, both after a single pass
    // through the FIFO.
    for (const std::string text : {"Hallo\r\n", "Hallo <br>\r\n"}) {
        // Writes from its own thread, because opening a FIFO for writing waits until textToHtml
        // opens it for reading.
        std::thread writer([&] {
            int fd = ::open(fifo.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            ::close(fd);
        });
        CollectingLog fifoLog;
        // Removes the page of the first round; otherwise the check that a refusal writes none
        // would find the old one.
        std::filesystem::remove(dir.file("b.htm"));
        try {
            textToHtml(fifo, dir.file("b.htm"), preset(), kDateTime, fifoLog);
            EXPECT_EQ(readFile(dir.file("b.htm")), expected);
        } catch (const core::ToolError& e) {
            // Only the second text may end up here. Should it be accepted instead, the comparison
            // above fails, as its page would not be the plain "Hallo" one.
            EXPECT_EQ(text, "Hallo <br>\r\n");
            EXPECT_STREQ(e.what(), "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!");
            EXPECT_FALSE(std::filesystem::exists(dir.file("b.htm")));
            EXPECT_TRUE(fifoLog.lines.empty());
        }
        // Stands behind the catch so that both outcomes reach it: destroying a thread that was not
        // joined ends the program.
        writer.join();
    }
}

// A pipe as the page's target gets the page only when the text is not
// refused: a tag late in a long text must not leave the pipe half a page.
TEST(TextToHtml, RefusedTextWritesNothingIntoAPipe) {
    TempDir dir;
    std::string text;
    // 300000 lines of 12 bytes make 3.6 million bytes, far more than a pipe usually buffers, so a
    // page written too early would show up at the reader.
    for (int i = 0; i < 300000; ++i) {
        text += "Zeile Text\r\n";
    }
    // Copied before the tag is added, so the two inputs differ in their last line alone.
    const std::string accepted = text;
    text += "<HTML>\r\n";
    dir.write("late.txt", text);
    dir.write("fine.txt", accepted);
    const std::string fifo = dir.file("page.htm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* input : {"late.txt", "fine.txt"}) {
        std::string got;
        // Opening the FIFO for reading waits for a writer, so the refused run has to open and
        // close the target as well, or the join below would not return. The received text may be
        // looked at only after that join.
        std::thread reader([&] { got = readFile(fifo); });
        CollectingLog log;
        bool refused = false;
        try {
            textToHtml(dir.file(input), fifo, preset(), kDateTime, log);
        } catch (const core::ToolError& e) {
            refused = true;
            EXPECT_STREQ(e.what(), "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!");
        }
        reader.join();
        EXPECT_EQ(refused, std::string(input) == "late.txt");
        if (refused) {
            EXPECT_EQ(got, "");
        } else {
            // The first line is 6 characters plus CR LF, the last one 7 plus CR LF, hence 8 and 9.
            EXPECT_EQ(got.substr(0, 8), "<HTML>\r\n");
            EXPECT_EQ(got.substr(got.size() - 9), "</HTML>\r\n");
        }
        // The page has to go into the FIFO itself; putting a finished file in its place would
        // leave the reader without it.
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    }
}

TEST(TextToHtml, ReplacesAnEarlierPageAndFailsCleanly) {
    TempDir dir;
    auto a = dir.write("a.txt", "eins");
    auto b = dir.write("b.txt", "zwei");
    CollectingLog log;
    textToHtml(a, core::textToHtmlOutputPath(a), preset(), kDateTime, log);
    // Both inputs lie in one folder and so share one output path; the second page replaces the
    // first completely.
    textToHtml(b, core::textToHtmlOutputPath(b), preset(), kDateTime, log);
    EXPECT_EQ(readFile(dir.file("TXT2HTM.HTM")),
              crlf(page("Titel?", "<BODY BGCOLOR=\"WHITE\">", {"zwei"})));
    // Drops the entries of the two good runs, so the last check speaks for the failing run alone.
    log.lines.clear();
    // The folder "nowhere" does not exist. The input is fine, yet no tag may be logged for a page
    // that could not be created.
    EXPECT_THROW(textToHtml(a, dir.file("nowhere/TXT2HTM.HTM"), preset(), kDateTime, log),
                 core::FileError);
    EXPECT_TRUE(log.lines.empty());
}

TEST(TextToHtml, OutputPathAndDefaults) {
    // The native path and its display text can differ, here in the umlaut written as one
    // Windows-1252 byte. In both, the folder stays and the file name is replaced.
    auto p = core::textToHtmlOutputPath(
        core::DocPath("/home/u/Texte/brief.txt", "/home/u/T\xE4xte/brief.txt"));
    EXPECT_EQ(p.native, "/home/u/Texte/TXT2HTM.HTM");
    EXPECT_EQ(p.text, "/home/u/T\xE4xte/TXT2HTM.HTM");
    // Without a folder the result is the bare name too, with no "./" in front.
    EXPECT_EQ(core::textToHtmlOutputPath(core::DocPath("brief.txt")).native, "TXT2HTM.HTM");
    TextToHtmlOptions o;
    o.useBackgroundImage = true;
    o = core::withDialogDefaults(o);
    EXPECT_EQ(o.title, "Titel?");
    EXPECT_EQ(o.color, "");  // the colour is not used
    // Options that never went through withDialogDefaults carry the entity preset already.
    EXPECT_EQ(TextToHtmlOptions().entities, core::EntityOptions::textToHtmlPreset());
}
