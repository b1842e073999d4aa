/*
 * Runs the command line entry point inside the test process and checks its exit status, its two
 * output streams and the files it writes. The helper run() builds argv, fixes the report time
 * through an environment variable and captures both streams in memory. Inputs and outputs live in
 * a temporary directory, which also lets tests prove that a failed command left nothing behind.
 * Across the commands, status 0 means success, 1 means doctor found faults and 2 means the command
 * failed with a message on standard error. Pages are compared byte by byte, since they may be
 * Windows-1252 or UTF-8, while the log is UTF-8.
 */
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/LineReader.h"
#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in this process and collects what it prints.
Result run(std::vector<std::string> args) {
    // argv[0] is the program name, so the arguments of the test start at index 1.
    args.insert(args.begin(), "quillora");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    std::size_t outLen = 0;
    std::size_t errLen = 0;
    // The stream allocates and grows the buffer itself. Pointer and length are settled only after
    // fclose, so they are read after it, and the buffer then has to be freed here.
    std::FILE* out = open_memstream(&outBuf, &outLen);
    std::FILE* err = open_memstream(&errBuf, &errLen);
    ::setenv("QUILLORA_DATETIME", "17.02.2003,14:05:33", 1);
    // The count is taken from args and so leaves out the null pointer that ends argv. The time set
    // above stays in the environment of the process after this call.
    int status = cli::run(static_cast<int>(args.size()), argv.data(), out, err);
    std::fclose(out);
    std::fclose(err);
    Result r{status, std::string(outBuf, outLen), std::string(errBuf, errLen)};
    std::free(outBuf);
    std::free(errBuf);
    return r;
}

// Ends each entry with a newline, the last one too, so an empty string stands for a blank line of
// the log.
std::string lines(std::initializer_list<std::string> l) {
    std::string s;
    for (const auto& x : l) {
        s += x + "\n";
    }
    return s;
}

// A complete empty page in which doctor finds no faults; the bad page in the doctor test has only
// its first line.
const std::string kPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE>\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";

}  // namespace

TEST(Cli, RecognisesItsCommands) {
    for (const char* a :
         {"convert", "doctor", "txt2html", "mails", "links", "--help", "-h", "--version"}) {
        EXPECT_TRUE(cli::isCommand(a)) << a;
    }
    // Command names are matched exactly and with their case. A file name, an empty argument or an
    // unknown option is not a command, and neither is a null pointer.
    for (const char* a : {"page.htm", "Convert", "", "--foo"}) {
        EXPECT_FALSE(cli::isCommand(a)) << a;
    }
    EXPECT_FALSE(cli::isCommand(nullptr));
}

TEST(Cli, ConvertPrintsTheLogInUtf8) {
    TempDir dir;
    // A UTF-8 file name; the log shows it as given.
    auto in = dir.write("Grüße.htm", "\xE4&<\r\n");
    auto out = dir.file("Converted.htm");
    auto r = run({"convert", in, out});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The line has three bytes before its CR LF, hence length 3. Two of them are converted, ä and
    // the ampersand; without an --entities option convert leaves the less-than sign alone.
    EXPECT_EQ(r.out,
              lines({"Lese neue Zeile...", "", "Ermittele Zeilenlänge...", "Länge: 3", "", "",
                     "Start Ostrel Quillora Report", "", "17.02.2003,14:05:33",
                     "Originaldatei: " + in, "Neu angelegte Datei: " + out, "1 Zeilen verarbeitet",
                     "2 Buchstaben konvertiert.", "", "Ende Ostrel Quillora Report"}));
    EXPECT_EQ(readFile(out), "&auml;&amp;<\r\n");
}

TEST(Cli, EntityLists) {
    struct Case {
        std::string option;
        int status;
        std::string page;
    };
    // The list names the characters to convert, in free order; the others pass unchanged. An empty
    // list, a trailing comma, none together with another name, a name in capitals and a missing
    // value are errors rather than being ignored.
    const Case cases[] = {
        {"--entities=none", 0, "&<>\"\r\n"},
        {"--entities=amp", 0, "&amp;<>\"\r\n"},
        {"--entities=lt,gt", 0, "&&lt;&gt;\"\r\n"},
        {"--entities=quot,amp,lt,gt", 0, "&amp;&lt;&gt;&quot;\r\n"},
        {"--entities=", 2, ""},
        {"--entities=amp,", 2, ""},
        {"--entities=none,amp", 2, ""},
        {"--entities=AMP", 2, ""},
        {"--entities", 2, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // No line end in the input, so the CR LF in the expected pages comes from convert.
        auto in = dir.write("p.htm", "&<>\"");
        auto r = run({"convert", c.option, in, dir.file("o.htm")});
        EXPECT_EQ(r.status, c.status) << c.option;
        if (c.status == 0) {
            EXPECT_EQ(readFile(dir.file("o.htm")), c.page) << c.option;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.file("o.htm"))) << c.option;
            EXPECT_NE(r.err, "") << c.option;
            // An option error must show up before any work starts: there is no log line and no
            // output file.
            EXPECT_EQ(r.out, "") << c.option;
        }
    }
}

TEST(Cli, ErrorsGoToStandardErrorWithStatus2) {
    TempDir dir;
    auto in = dir.write("page.htm", "x");
    // Plain text by its name, but its content starts with a tag, which is what txt2html refuses.
    auto text = dir.write("html.txt", "<html>");
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the start of the message
    };
    // The first row differs from its input only in the case of the name and still counts as
    // overwriting. The rows cover files that cannot be used, a wrong number of files and bad
    // options. With a surplus file, the message names the first one too many.
    const Case cases[] = {
        {{"convert", in, dir.file("PAGE.htm")},
         "Die Originaldatei darf nicht mit sich selbst überschrieben werden\n"},
        {{"mails", in, in}, "Die Originaldatei darf nicht mit sich selbst überschrieben werden\n"},
        {{"links", in, in}, "Die Originaldatei darf nicht mit sich selbst überschrieben werden\n"},
        {{"txt2html", dir.file("nope.txt")},
         "Runerror: Datei nicht gefunden! (Check_For_Tag): " + dir.file("nope.txt") + "\n"},
        {{"txt2html", text}, "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!\n"},
        {{"convert", dir.file("nope.htm"), dir.file("o.htm")}, "No such file or directory: "},
        {{"doctor", dir.path().string()}, "Is a directory: "},
        {{"convert", in, dir.file("none/o.htm")}, "No such file or directory: "},
        {{"convert", in}, "quillora convert: Eingabe- und Ausgabedatei fehlen"},
        {{"convert", in, "a", "b"}, "quillora convert: zu viele Dateien: b"},
        {{"doctor"}, "quillora doctor: die Eingabedatei fehlt"},
        {{"convert", "--br", in, dir.file("o.htm")}, "quillora convert: unbekannte Option: --br"},
        {{"txt2html", "--bgcolor=RED", "--background=x.gif", in},
         "quillora txt2html: --bgcolor und --background schließen einander aus"},
        {{"txt2html", "--title", in}, "quillora txt2html: Option --title braucht einen Wert"},
        {{"frobnicate"}, "quillora: unbekannter Befehl: frobnicate"},
    };
    for (const auto& c : cases) {
        auto r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.err;
        // Compares only as much as the row gives, so a row may leave out a path or further text
        // that follows the message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
        EXPECT_EQ(r.out, "") << c.err;
    }
    // Only page.htm and html.txt may remain. None of the failed commands left an output, not even
    // txt2html, which can choose an output name itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// An input that does not end stops the command with a message and exit 2.
TEST(Cli, EndlessInputStops) {
    // Lowers the limit to 1 MiB so that reading /dev/zero stops quickly; the message below names
    // this amount. The setting outlives the call, so the former value is kept and put back at the
    // end of the test for the tests that follow.
    const auto before = core::LineReader::setInputMargin(1 << 20);
    TempDir dir;
    for (std::vector<std::string> args : {std::vector<std::string>{"doctor", "/dev/zero"},
                                          {"convert", "/dev/zero", dir.file("o.htm")},
                                          {"txt2html", "/dev/zero", dir.file("o.htm")},
                                          {"mails", "/dev/zero", dir.file("o.htm")},
                                          {"links", "/dev/zero", dir.file("o.htm")}}) {
        auto r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, "Eingabe endet nicht, nach 1 MiB abgebrochen: /dev/zero\n") << args[0];
    }
    // The converting commands were given an output path, and none of them may leave a partial file
    // there.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    core::LineReader::setInputMargin(before);
}

TEST(Cli, DoctorExitStatus) {
    TempDir dir;
    auto good = dir.write("good.htm", kPage);
    auto bad = dir.write("bad.htm", "<HTML>\r\n");
    auto r = run({"doctor", good});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nKeine Fehler gefunden.\nEnde Ostrel HTMLarzt Report\n"),
              std::string::npos);
    r = run({"doctor", bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("Keine Fehler gefunden."), std::string::npos);
    // The faulty page is still read and counted in full: one line with one tag.
    EXPECT_NE(r.out.find("Datei: " + bad + "\n1 Zeilen verarbeitet\n1 HTML-Tags gefunden.\n"),
              std::string::npos);
}

TEST(Cli, TextToHtmlOptions) {
    struct Case {
        std::vector<std::string> options;
        std::string head;  // title and body lines
        std::string text;
    };
    // An empty title or background colour falls back to the default, but an empty background image
    // is kept as an empty attribute. A background image replaces the colour. Without --entities
    // txt2html converts the angle brackets as well, unlike convert. The title arrives as UTF-8 and
    // is written as Windows-1252, ü as FC and ß as DF.
    const Case cases[] = {
        {{}, "<TITLE>Titel?</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"WHITE\">", "&lt;b&gt; &amp;"},
        {{"--title=Grüße", "--bgcolor=#C0C0C0"},
         "<TITLE>Gr\xFC\xDF"
         "e</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#C0C0C0\">",
         "&lt;b&gt; &amp;"},
        {{"--title=", "--bgcolor="},
         "<TITLE>Titel?</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"WHITE\">",
         "&lt;b&gt; &amp;"},
        {{"--background=bilder/wand.gif", "--br", "--entities=amp"},
         "<TITLE>Titel?</TITLE>\r\n</HEAD>\r\n<BODY BACKGROUND=\"bilder/wand.gif\">",
         "<b> &amp;<BR>"},
        {{"--background=", "--entities=none"},
         "<TITLE>Titel?</TITLE>\r\n</HEAD>\r\n<BODY BACKGROUND=\"\">",
         "<b> &"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The same text for each row, five characters without a line end, so differences in the
        // page come from the options alone.
        auto in = dir.write("notiz.txt", "<b> &");
        std::vector<std::string> args = {"txt2html"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // No output is named, so the page is expected as TXT2HTM.HTM in the directory of the
        // input.
        args.push_back(in);
        auto r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        auto page = readFile(dir.file("TXT2HTM.HTM"));
        EXPECT_NE(page.find(c.head), std::string::npos) << page;
        // Anchored between the font tag and its end, so extra or missing characters around the
        // text fail as well.
        EXPECT_NE(page.find("COLOR=\"BLACK\">\r\n" + c.text + "\r\n</FONT>"), std::string::npos)
            << page;
        EXPECT_NE(r.out.find("Quelldatei (TXT): " + in +
                             "\nZieldatei (HTM): " + dir.file("TXT2HTM.HTM") + "\n"),
                  std::string::npos);
    }
    // An output named on the command line.
    TempDir dir;
    auto in = dir.write("notiz.txt", "x");
    auto r = run({"txt2html", in, dir.file("seite.htm")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("seite.htm")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("TXT2HTM.HTM")));
}

TEST(Cli, MailsAndLinks) {
    TempDir dir;
    // Two links, only one of them a mail address: mails must report the first, links both. The
    // umlaut in the file name tests how the path is written into the page.
    auto in = dir.write("Seite ä.htm", "<a href=\"mailto:a@b.de\">a</a><a href=\"x.htm\">x</a>");
    auto r = run({"mails", in, dir.file("MyMails.htm")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Adresse gefunden: <a href=\"mailto:a@b.de\">\n");
    // The path goes into the page as Windows-1252.
    EXPECT_NE(readFile(dir.file("MyMails.htm"))
                  .find("Adressen entnommen aus Datei: " + dir.file("Seite \xE4.htm") + "<BR>"),
              std::string::npos);
    // The two dashes are accepted before the files and are not counted as a file themselves.
    r = run({"links", "--", in, dir.file("MyLinks.htm")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Link gefunden: <a href=\"mailto:a@b.de\">\nLink gefunden: <a href=\"x.htm\">\n");
}

TEST(Cli, HelpAndVersion) {
    for (const char* cmd : {"convert", "doctor", "txt2html", "mails", "links"}) {
        auto r = run({cmd, "--help"});
        EXPECT_EQ(r.status, 0);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.out.rfind(std::string("Aufruf: quillora ") + cmd, 0), 0u) << r.out;
    }
    auto r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* cmd : {"convert", "doctor", "txt2html", "mails", "links"}) {
        // The spaces around the name keep it from matching inside another word of the help text.
        EXPECT_NE(r.out.find(std::string("  ") + cmd + " "), std::string::npos) << cmd;
    }
    r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("quillora ", 0), 0u);
}

TEST(Cli, DateAndTimeOfTheReport) {
    TempDir dir;
    auto in = dir.write("good.htm", kPage);
    auto r = run({"doctor", in});
    EXPECT_NE(r.out.find("\n17.02.2003,14:05:33\n"), std::string::npos);
    // Without the variable: today's date and time in the dd.MM.yyyy,HH:mm:ss form.
    ::unsetenv("QUILLORA_DATETIME");
    // Built by hand because run() would set the variable again.
    std::vector<std::string> args = {"quillora", "doctor", in};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    // The count covers the three arguments without the null pointer. Messages go to the real
    // standard error, so they show in the test log.
    cli::run(3, argv.data(), out, stderr);
    std::fclose(out);
    std::string text(buf, len);
    std::free(buf);
    // Skips the first heading and the blank line after it: six letters and two newlines make 8
    // characters. The line that follows holds the date and time.
    auto start = text.find("Report\n\n") + 8;
    std::string line = text.substr(start, text.find('\n', start) - start);
    // Ten characters of date, a comma and eight of time make 19. The check must stop the test
    // here, as the loop below relies on this layout.
    ASSERT_EQ(line.size(), 19u) << line;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Separators by index: dots at 2 and 5, the comma at 10, colons at 13 and 16. The
        // character 0 stands for any digit, since the real time is not known in advance.
        char expected = i == 2 || i == 5 ? '.' : i == 10 ? ',' : i == 13 || i == 16 ? ':' : '0';
        if (expected == '0') {
            EXPECT_TRUE(line[i] >= '0' && line[i] <= '9') << line;
        } else {
            EXPECT_EQ(line[i], expected) << line;
        }
    }
}

TEST(Cli, EncodingOption) {
    // Both literals are split after an escape because a hex escape takes in as many hex digits as
    // follow, and the letter e is one.
    const std::string utf8Page =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xCE\xA9\r\n";
    const std::string cp1252Page =
        "Gr\xFC\xDF"
        "e\r\n";
    struct Case {
        std::string option;  // "" for none
        std::string page;
        int status;
        std::string output;
    };
    // Without the option, or with auto, the encoding is found from the bytes: FC DF is not valid
    // UTF-8, so that page is read as Windows-1252. The omega has no Windows-1252 character and
    // keeps its two UTF-8 bytes. In the row that forces Windows-1252 on UTF-8, C3 BC gives two
    // entities, while 9F stays a raw byte. The name utf-8 is accepted in either case.
    const Case cases[] = {
        {"", cp1252Page, 0, "Gr&uuml;&szlig;e\r\n"},
        {"--encoding=auto", cp1252Page, 0, "Gr&uuml;&szlig;e\r\n"},
        {"--encoding=windows-1252", cp1252Page, 0, "Gr&uuml;&szlig;e\r\n"},
        {"", utf8Page, 0, "Gr&uuml;&szlig;e \xCE\xA9\r\n"},
        {"--encoding=UTF-8", utf8Page, 0, "Gr&uuml;&szlig;e \xCE\xA9\r\n"},
        // Read as Windows-1252 the UTF-8 bytes are converted one by one.
        {"--encoding=windows-1252", utf8Page, 0,
         "Gr&Atilde;&#188;&Atilde;\x9F"
         "e &Icirc;&copy;\r\n"},
        // A byte that is not UTF-8 is its Windows-1252 character.
        {"--encoding=utf-8", cp1252Page, 0, "Gr&uuml;&szlig;e\r\n"},
        {"--encoding=latin9", cp1252Page, 2, ""},
        {"--encoding", cp1252Page, 2, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto in = dir.write("p.htm", c.page);
        std::vector<std::string> args{"convert"};
        // An empty option must not be passed on, as it would reach the command as an argument of
        // its own.
        if (!c.option.empty()) {
            args.push_back(c.option);
        }
        args.push_back(in);
        args.push_back(dir.file("o.htm"));
        auto r = run(args);
        EXPECT_EQ(r.status, c.status) << c.option;
        if (c.status == 0) {
            EXPECT_EQ(readFile(dir.file("o.htm")), c.output) << c.option;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir.file("o.htm"))) << c.option;
            // The message has to name the option, both for an unknown encoding and for a missing
            // value.
            EXPECT_NE(r.err.find("--encoding"), std::string::npos) << r.err;
        }
    }
}

TEST(Cli, EveryToolTakesTheEncoding) {
    TempDir dir;
    // UTF-8 bytes that would make no sense as Windows-1252 text.
    auto in = dir.write("p.htm", "<a href=\"mailto:b\xC3\xA4@x.de\">\r\n");
    for (const char* cmd : {"doctor", "mails", "links", "txt2html"}) {
        for (const char* enc : {"--encoding=windows-1252", "--encoding=utf-8"}) {
            std::vector<std::string> args{cmd, enc, in};
            // doctor writes only a report and takes no output file; the others get one named after
            // the command.
            if (std::string(cmd) != "doctor") {
                args.push_back(dir.file(std::string(cmd) + ".out"));
            }
            auto r = run(args);
            // Status 1 is allowed because doctor may find faults in this fragment. The point here
            // is that the option is accepted, and a rejected option gives 2.
            EXPECT_LE(r.status, 1) << cmd << " " << enc << r.err;
            // Read as UTF-8, C3 A4 is one character and comes out unchanged. Read as Windows-1252
            // the bytes are U+00C3 and U+00A4, which the UTF-8 log writes as C3 83 and C2 A4.
            if (std::string(cmd) == "mails") {
                // The log is UTF-8 either way; as Windows-1252 the two
                // bytes are two characters.
                EXPECT_EQ(r.out,
                          std::string(enc) == "--encoding=utf-8"
                              ? "Adresse gefunden: <a href=\"mailto:b\xC3\xA4@x.de\">\n"
                              : "Adresse gefunden: <a href=\"mailto:b\xC3\x83\xC2\xA4@x.de\">\n");
            }
        }
        auto r = run({cmd, "--help"});
        EXPECT_NE(r.out.find("--encoding=KODIERUNG"), std::string::npos) << cmd;
    }
    auto r = run({"--help"});
    EXPECT_NE(r.out.find("--encoding=auto|utf-8|windows-1252"), std::string::npos);
    // txt2html of a UTF-8 text names the encoding in the page.
    auto txt = dir.write("t.txt",
                         "Gr\xC3\xBC\xC3\x9F"
                         "e\r\n");
    // The title is given in UTF-8 and has to match the encoding of the page, which follows the
    // text file here.
    EXPECT_EQ(run({"txt2html",
                   "--title=B\xC3\xA4"
                   "ckerei",
                   txt, dir.file("t.htm")})
                  .status,
              0);
    // The title keeps its umlaut as UTF-8 bytes, while ü and ß in the body become entities. The
    // charset line stands before the title, so a browser knows the encoding before it meets those
    // bytes.
    EXPECT_EQ(readFile(dir.file("t.htm")),
              "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
              "charset=utf-8\">\r\n<TITLE>B\xC3\xA4"
              "ckerei</TITLE>\r\n</HEAD>\r\n"
              "<BODY BGCOLOR=\"WHITE\">\r\n<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">\r\n"
              "Gr&uuml;&szlig;e\r\n</FONT>\r\n</BODY>\r\n</HTML>\r\n");
}
