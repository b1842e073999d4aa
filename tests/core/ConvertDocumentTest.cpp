/*
 * Runs convertDocument on real files in a temporary folder and checks the output bytes, the
 * returned counts and the log. The helpers at the top rebuild the expected log from its parts: a
 * block for each logged line, a note when the logging stops, and the closing report. Later tests
 * check that a refused or failed conversion leaves the folder as it was, that one huge line does
 * not need memory of its own size, and that the lines found agree with LineReader.
 */
#include "core/ConvertDocument.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

#include "ToolTestSupport.h"
#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/ToolError.h"
#include "support/TempDir.h"

using core::CollectingLog;
using core::convertDocument;
using core::EntityOptions;
using testsupport::crlf;
using testsupport::kDateTime;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::W;
using Lines = std::vector<std::string>;

namespace {
// Five entries for each logged line, with the length in fourth place. Other tests count on both:
// one multiplies by 5, another reads entry 3.
Lines lineLog(std::size_t length) {
    return W({"Lese neue Zeile...", "", "Ermittele Zeilenlänge...",
              "Länge: " + std::to_string(length), ""});
}

// Ten entries. LinesAsTheReaderSplitsThem cuts exactly ten off the end of the log, so a change of
// the number here needs the same change there.
Lines report(const std::string& in, const std::string& out, long lines, long count) {
    return W({"", "Start Ostrel Quillora Report", "", kDateTime, "Originaldatei: " + in,
              "Neu angelegte Datei: " + out, std::to_string(lines) + " Zeilen verarbeitet",
              std::to_string(count) + " Buchstaben konvertiert.", "",
              "Ende Ostrel Quillora Report"});
}

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Each line already ends in CR LF and holds nothing to convert, so the same string serves as input
// and as expected output.
std::string manyLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "x\r\n";
    }
    return s;
}
}  // namespace

TEST(ConvertDocument, TwoLineExampleLogAndFile) {
    TempDir dir;
    auto in = dir.write("page.htm", W("Grüße\r\n"));  // five characters, two changed
    auto out = dir.file("Converted.htm");
    CollectingLog log;
    auto r = convertDocument(in, out, EntityOptions::convertPreset(), kDateTime, log);
    EXPECT_EQ(r.lines, 1);
    // The worked example has an empty second line.
    in = dir.write("page.htm", W("Grüße\r\n\r\n"));
    // The log goes on collecting over several runs, so the entries of the first run have to go
    // before the comparison.
    log.lines.clear();
    r = convertDocument(in, out, EntityOptions::convertPreset(), kDateTime, log);
    // The length is that of the line before conversion, without its break: 5, although the
    // converted line is much longer.
    EXPECT_EQ(log.lines, concat({lineLog(5), lineLog(0), report(in, out, 2, 2)}));
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(r.convertCount, 2);
    EXPECT_EQ(readFile(out), "Gr&uuml;&szlig;e\r\n\r\n");
}

TEST(ConvertDocument, LogStopsAfter250Lines) {
    struct Case {
        int lines;
        bool stopNote;
    };
    // The values around the limit: with exactly 250 lines every line is logged and no note
    // follows; the 251st line brings the note.
    for (Case c : {Case{249, false}, Case{250, false}, Case{251, true}, Case{600, true}}) {
        TempDir dir;
        auto in = dir.write("p.htm", manyLines(c.lines));
        CollectingLog log;
        convertDocument(in, dir.file("o.htm"), {}, kDateTime, log);
        Lines expected;
        for (int i = 0; i < std::min(c.lines, 250); ++i) {
            auto l = lineLog(1);
            expected.insert(expected.end(), l.begin(), l.end());
        }
        if (c.stopNote) {
            auto note = W({"", "LOG angehalten. Datei zu groß.",
                           "Hinweis: Dies hat keine Folgen für die Konvertierung!"});
            expected.insert(expected.end(), note.begin(), note.end());
        }
        auto rep = report(in, dir.file("o.htm"), c.lines, 0);
        expected.insert(expected.end(), rep.begin(), rep.end());
        EXPECT_EQ(log.lines, expected) << c.lines;
        // Only the log stops. The output must hold all lines, also those after the 250th.
        EXPECT_EQ(readFile(dir.file("o.htm")), manyLines(c.lines));
    }
}

TEST(ConvertDocument, OutputOfOddInputs) {
    struct Case {
        const char* name;
        std::string in;
        EntityOptions options;
        std::string out;
        long lines;
        long count;
    };
    std::string all;
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    std::string allOut;
    for (int c = 0; c < 256; ++c) {
        if (c != '\r' && c != '\n' && c != 26) {
            allOut += core::ConvertChar(static_cast<unsigned char>(c), {});
        }
    }
    // The third line of `all`: bytes 14 to 255, the byte 26 among them.
    std::string thirdOut;
    // Counts the changes in that third line, since the first two lines hold only control
    // characters, which stay as they are.
    long thirdCount = 0;
    for (int c = 14; c < 256; ++c) {
        thirdOut += core::ConvertChar(static_cast<unsigned char>(c), {});
        thirdCount += core::isConverted(static_cast<unsigned char>(c), {}) ? 1 : 0;
    }
    // An empty file gives no line and an empty output, while a last line without a break still
    // counts and gets CR LF. The byte 26 ends the file only as its very last byte; of two at the
    // end, the first stays as a character. The strings with a NUL byte need an explicit length, or
    // they would end at that byte: "a", NUL, six characters of entity and CR LF make 10.
    const Case cases[] = {
        {"empty", "", {}, "", 0, 0},
        {"plain text gets CR LF on every line", "a\r\nb", {}, "a\r\nb\r\n", 2, 0},
        {"CR only", "a\rb\r", {}, "a\r\nb\r\n", 2, 0},
        {"LF only", "a\nb\n", {}, "a\r\nb\r\n", 2, 0},
        {"preset keeps tags", "<a href=\"x\">&</a>", EntityOptions::convertPreset(),
         "<a href=\"x\">&amp;</a>\r\n", 1, 1},
        {"all options", "<\"&\">", {true, true, true, true}, "&lt;&quot;&amp;&quot;&gt;\r\n", 1, 5},
        {"NUL bytes", std::string("a\0\xE4", 3), {}, std::string("a\0&auml;\r\n", 10), 1, 1},
        {"Ctrl-Z inside is a character",
         "\xE4\r\nb\x1a\xE4\r\n",
         {},
         "&auml;\r\nb\x1a&auml;\r\n",
         2,
         2},
        {"Ctrl-Z as the last byte ends the file", "\xE4\r\nb\x1a", {}, "&auml;\r\nb\r\n", 2, 1},
        {"Ctrl-Z after the last break", "\xE4\r\nb\r\n\x1a", {}, "&auml;\r\nb\r\n", 2, 1},
        {"only the last of two is the mark", "b\x1a\x1a", {}, "b\x1a\r\n", 1, 0},
        // The line breaks split it into three lines; the byte 26 is a character.
        {"every byte value",
         all,
         {},
         all.substr(0, 10) + "\r\n" + all.substr(11, 2) + "\r\n" + thirdOut + "\r\n",
         3,
         thirdCount},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto in = dir.write("in.htm", c.in);
        CollectingLog log;
        auto r = convertDocument(in, dir.file("out.htm"), c.options, kDateTime, log);
        EXPECT_EQ(readFile(dir.file("out.htm")), c.out) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
        EXPECT_EQ(r.convertCount, c.count) << c.name;
    }
    // Without the line breaks and the byte 26: all the others convert one by one.
    std::string noBreaks;
    // 253 bytes are left, and the last one is 255, so nothing is taken for the end mark and all of
    // them form one line.
    for (int c = 0; c < 256; ++c) {
        if (c != '\r' && c != '\n' && c != 26) {
            noBreaks += static_cast<char>(c);
        }
    }
    auto in = dir.write("in.htm", noBreaks);
    CollectingLog log;
    convertDocument(in, dir.file("out.htm"), {}, kDateTime, log);
    EXPECT_EQ(readFile(dir.file("out.htm")), allOut + "\r\n");
}

TEST(ConvertDocument, RefusesToOverwriteTheInput) {
    TempDir dir;
    auto in = dir.write("page.htm", "\xE4\r\n");
    // Asserted, because without the links the cases below would name ordinary new files and test
    // something else.
    ASSERT_EQ(::symlink(in.c_str(), dir.file("link.htm").c_str()), 0);
    ASSERT_EQ(::link(in.c_str(), dir.file("hard.htm").c_str()), 0);
    // Five ways to name the same file: the path itself, another letter case, a symbolic link, a
    // hard link and a detour through "./". A comparison of the path strings alone would catch only
    // the first.
    for (std::string out : {in, dir.file("PAGE.HTM"), dir.file("link.htm"), dir.file("hard.htm"),
                            dir.file("./page.htm")}) {
        CollectingLog log;
        try {
            convertDocument(in, out, {}, kDateTime, log);
            // Reached only if nothing was thrown, which means that the overwriting was accepted.
            ADD_FAILURE() << out;
        } catch (const core::ToolError& e) {
            EXPECT_EQ(std::string(e.what()),
                      W("Die Originaldatei darf nicht mit sich selbst überschrieben werden"));
        }
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(readFile(in), "\xE4\r\n");
    }
    // The input and the two links. A fourth entry would be an output, such as PAGE.HTM, or a
    // leftover.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(ConvertDocument, FileErrorsLeaveNothingBehind) {
    TempDir dir;
    auto in = dir.write("page.htm", "x\r\n");
    auto old = dir.write("old.htm", "old");
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The first three fail on the input side and the last two on the output side. The input that
    // opens but cannot be read shows that a successful open is not enough to create the output.
    const Case cases[] = {
        {"missing input", dir.file("nope.htm"), dir.file("new.htm")},
        {"folder as input", dir.file("folder"), dir.file("new.htm")},
        // Opens, but every read fails (also for the superuser).
        {"unreadable input", "/proc/self/mem", dir.file("new.htm")},
        {"missing output folder", in, dir.file("nowhere/new.htm")},
        {"folder as output", in, dir.file("folder")},
    };
    for (const auto& c : cases) {
        CollectingLog log;
        EXPECT_THROW(convertDocument(c.in, c.out, {}, kDateTime, log), core::FileError) << c.name;
        EXPECT_TRUE(log.lines.empty()) << c.name;
    }
    // page.htm, old.htm and the folder: no new.htm and no temporary file may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));

    // A write that fails halfway keeps the old output and logs no report.
    std::string big;
    // Each line grows from 101 to 596 bytes (99 entities of 6 characters and CR LF), so the output
    // would take 11,920,000 bytes, far beyond the limit of 4,194,304 set below. The failure comes
    // after the first 250 lines and long before the end.
    for (int i = 0; i < 20000; ++i) {
        big += std::string(99, '\xE4') + "\r\n";
    }
    auto bigIn = dir.write("big.htm", big);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a file grows beyond the limit. Ignored, it lets
    // the write return an error, which must come out as a FileError.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, since a process without special rights could not raise a
    // lowered hard limit again.
    small.rlim_cur = 4 << 20;
    ::setrlimit(RLIMIT_FSIZE, &small);
    CollectingLog log;
    EXPECT_THROW(convertDocument(bigIn, old, {}, kDateTime, log), core::FileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(readFile(old), "old");
    EXPECT_EQ(log.lines.size(), 250u * 5 + 3);  // the line log so far, no report
    // The three entries from before and big.htm; the partial output is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

TEST(ConvertDocument, UnreadableInput) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    TempDir dir;
    auto in = dir.write("page.htm", "x");
    ::chmod(in.c_str(), 0);
    CollectingLog log;
    EXPECT_THROW(convertDocument(in, dir.file("o.htm"), {}, kDateTime, log), core::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.htm")));
}

// One line of 100 MB: memory stays bounded by the buffers, not the line.
TEST(ConvertDocument, HugeSingleLineInBoundedMemory) {
    TempDir dir;
    auto in = dir.file("huge.htm");
    {
        // The inner block closes the file, so that all data is written before the conversion opens
        // it.
        std::ofstream f(in, std::ios::binary);
        std::string chunk(1 << 20, 'a');
        // One convertible byte in 64 gives 16,384 in each chunk and 1,638,400 in the whole file.
        for (std::size_t i = 0; i < chunk.size(); i += 64) {
            chunk[i] = '\xE4';
        }
        for (int i = 0; i < 100; ++i) {
            f << chunk;
        }
    }
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    CollectingLog log;
    auto r = convertDocument(in, dir.file("out.htm"), {}, kDateTime, log);
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(r.convertCount, 100 * (1 << 20) / 64);
    EXPECT_EQ(log.lines[3], "L\xE4nge: 104857600");
    // Each converted byte grows from 1 to 6, so 5 are added for each: 104,857,600 + 8,192,000 + 2
    // for the CR LF at the end make 113,049,602.
    EXPECT_EQ(std::filesystem::file_size(dir.file("out.htm")),
              100u * (1 << 20) + 100u * (1 << 20) / 64 * 5 + 2);
    // ru_maxrss is the highest use so far and does not fall, so the difference is what the
    // conversion added to the peak. Holding the whole line would take about 100 MB, more than
    // three times the bound.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024);  // kB
}

// The command finds the lines itself while converting; they must be the
// lines of LineReader, for any mix of breaks, Ctrl-Z and buffer edges, in the
// logged lines and after them.
TEST(ConvertDocument, LinesAsTheReaderSplitsThem) {
    struct Profile {
        const char* name;
        std::string alphabet;  // the bytes besides 'x'
        unsigned oneIn;        // one byte in oneIn is from the alphabet
        int rounds;
        // Used as a divisor of the round, so it must not be 0; with 1 every round gets a big file.
        int bigEvery;      // every so many rounds a file of 70 to 140 kB
        bool varyOptions;  // else only "&"
        bool lateCtrlZ;    // a Ctrl-Z somewhere in the second half
    };
    std::string everyByte;
    for (int c = 0; c < 256; ++c) {
        if (c != 26) {
            everyByte += static_cast<char>(c);
        }
    }
    const Profile profiles[] = {
        {"short files", "a\xE4&<\r\n\r\n\x1a", 4, 60, 10, false, false},
        {"many lines", "a\xE4&<>\"\r\n\r\n\x80\x96", 6, 8, 1, true, false},
        {"long lines", "\xE4&\r\n\r\n", 200, 6, 1, true, false},
        {"every byte", everyByte, 2, 6, 1, true, false},
        {"Ctrl-Z late", "a\xE4&\r\n\r\n", 5, 8, 1, true, true},
    };
    TempDir dir;
    std::mt19937 rng(9);
    for (const auto& profile : profiles) {
        for (int round = 0; round < profile.rounds; ++round) {
            std::size_t n = round % profile.bigEvery == 0 ? 70000 + rng() % 70000 : rng() % 300;
            std::string bytes;
            for (std::size_t i = 0; i < n; ++i) {
                bytes += rng() % profile.oneIn == 0
                             ? profile.alphabet[rng() % profile.alphabet.size()]
                             : 'x';
            }
            // The size check keeps index 65536 inside the text, as small files may have fewer than
            // 300 bytes.
            if (profile.varyOptions && n > 70000 && rng() % 2 == 0) {
                // A CR LF split by the edge of the read buffer.
                bytes[65535] = '\r';
                bytes[65536] = '\n';
            }
            if (profile.lateCtrlZ && n > 0) {
                // The index lies between n / 2 and n - 1. With n = 5 it is 2 plus 0 to 2. On the
                // last position the byte ends the file, elsewhere it is a character.
                bytes[n / 2 + rng() % (n - n / 2)] = '\x1a';
            }
            const EntityOptions o = profile.varyOptions
                                        ? EntityOptions{(round & 1) != 0, (round & 2) != 0,
                                                        (round & 4) != 0, (round & 8) != 0}
                                        : EntityOptions{true};
            auto in = dir.write("in.htm", bytes);
            std::string expected;
            Lines expectedLog;
            long count = 0;
            long lines = 0;
            {
                // The reader supplies the lines without their breaks and decides about a Ctrl-Z at
                // the end, so the expected text only has to add CR LF. The block closes it before
                // the command runs.
                core::LineReader reader(in);
                std::string line;
                while (reader.next(line)) {
                    // lines counts those already finished, so 0 to 249 pass: the first 250 lines.
                    if (lines < 250) {
                        auto l = lineLog(line.size());
                        expectedLog.insert(expectedLog.end(), l.begin(), l.end());
                    }
                    for (char c : line) {
                        expected += core::ConvertChar(static_cast<unsigned char>(c), o);
                        count += core::isConverted(static_cast<unsigned char>(c), o);
                    }
                    expected += "\r\n";
                    ++lines;
                }
            }
            CollectingLog log;
            auto r = convertDocument(in, dir.file("out.htm"), o, kDateTime, log);
            ASSERT_EQ(readFile(dir.file("out.htm")), expected) << profile.name << " " << round;
            EXPECT_EQ(r.lines, lines) << profile.name << " " << round;
            EXPECT_EQ(r.convertCount, count) << profile.name << " " << round;
            log.lines.resize(log.lines.size() - 10);  // without the report
            // Beyond 250 lines the three entries of the stop note stand just before the report.
            // With the report gone they are at the end and can be cut off as well.
            if (lines > 250) {
                log.lines.resize(log.lines.size() - 3);
            }
            EXPECT_EQ(log.lines, expectedLog) << profile.name << " " << round;
        }
    }
}
