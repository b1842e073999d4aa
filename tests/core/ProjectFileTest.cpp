/*
 * Checks the project list, its notes file and the size display, in memory and through real files
 * in a TempDir. The two text formats follow different rules: in the project list CR ends an entry,
 * a lone LF is part of it and Ctrl-Z ends the file, while notes turn CR, LF and CR LF alike into
 * CR LF and keep Ctrl-Z. Failed reads and writes throw core::FileError, but missing notes and
 * sizes that cannot be had come back as std::nullopt.
 */
#include "core/ProjectFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>

#include "core/FileError.h"
#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;
using V = std::vector<std::string>;

TEST(ProjectFile, ReadsLinesAsEntries) {
    struct Case {
        const char* name;
        std::string bytes;
        V entries;
    };
    // Literals are split after \x1A and \xFC where a letter from a to f follows, because a hex
    // escape takes in the hex digits after it. The row with a NUL passes the length 5, since a
    // string built from a bare pointer would stop at the NUL.
    const Case cases[] = {
        {"empty file", "", V{}},
        {"crlf after every entry, no empty last entry", "a\r\nb\r\n", V{"a", "b"}},
        {"last line without a break", "a\r\nb", V{"a", "b"}},
        {"empty line in the middle", "a\r\n\r\nb\r\n", V{"a", "", "b"}},
        {"lone cr ends a line", "a\rb\r", V{"a", "b"}},
        {"cr cr lf: an empty entry", "a\r\r\nb", V{"a", "", "b"}},
        {"lone lf belongs to the entry", "a\nb\r\n", V{"a\nb"}},
        {"duplicates and blanks stay", " x \r\n x \r\n", V{" x ", " x "}},
        {"ctrl-z ends the file", "a\r\nb\x1A\r\nc\r\n", V{"a", "b"}},
        {"ctrl-z first",
         "\x1A"
         "a\r\n",
         V{}},
        {"nul is a character", std::string("a\0b\r\n", 5), V{std::string("a\0b", 3)}},
        {"windows-1252 bytes unchanged",
         "C:\\Web\\\xFC"
         "ber.htm\r\n",
         V{"C:\\Web\\\xFC"
           "ber.htm"}},
    };
    for (const Case& c : cases) {
        // A break closes an entry instead of separating two. In "a\r\r\nb" the first CR closes
        // "a", the CR LF closes an empty entry, and "b" is closed by the end of the text.
        EXPECT_EQ(core::parseProjectList(c.bytes), c.entries) << c.name;
    }
}

TEST(ProjectFile, WritesEveryEntryWithCrLf) {
    TempDir dir;
    const std::string path = dir.file("site.qlp");
    // Two entries of ten characters: 24 bytes.
    core::writeProjectFile(path, {"0123456789", "abcdefghij"});
    EXPECT_EQ(readFile(path), "0123456789\r\nabcdefghij\r\n");
    EXPECT_EQ(std::filesystem::file_size(path), 24u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(core::readProjectFile(path), (V{"0123456789", "abcdefghij"}));

    // Empty entries and duplicates survive the round trip.
    const V odd = {"", "a", "a", ""};
    core::writeProjectFile(path, odd);
    EXPECT_EQ(core::readProjectFile(path), odd);

    // An empty project replaces the old file by one of 0 bytes.
    core::writeProjectFile(path, {});
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(core::readProjectFile(path), V{});
}

TEST(ProjectFile, ReadAndWriteFailuresThrow) {
    TempDir dir;
    EXPECT_THROW(core::readProjectFile(dir.file("none.qlp")), core::FileError);
    EXPECT_THROW(core::readProjectFile(dir.path().string()), core::FileError);
    // A pipe is refused at once instead of waiting for a writer.
    const std::string pipe = dir.file("pipe.qlp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(core::readProjectFile(pipe), core::FileError);
    EXPECT_THROW(core::readNotesFile(pipe), core::FileError);
    // /dev/zero has no end, so a reader that went on until the end of the file would not return.
    EXPECT_THROW(core::readProjectFile("/dev/zero"), core::FileError);
    EXPECT_THROW(core::writeProjectFile(dir.file("no/such/folder.qlp"), {"a"}), core::FileError);
    EXPECT_THROW(core::writeNotesFile(dir.file("no/such/folder.i"), "a"), core::FileError);
}

TEST(ProjectFile, NotesPathReplacesTheExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"/web/site.qlp", "/web/site.i"},
        {"/web/Site.QLP", "/web/Site.i"},
        {"/web/site", "/web/site.i"},
        {"/web.old/site", "/web.old/site.i"},
        {"/web/site.v2.qlp", "/web/site.v2.i"},
        {"site.qlp", "site.i"},
        {"/web/site.", "/web/site.i"},
        // A project file named like its own notes file keeps its list: the
        // notes go one ".i" further.
        {"/web/site.i", "/web/site.i.i"},
    };
    for (const auto& [project, notes] : cases) {
        // Only a dot after the last slash starts an extension, so "/web.old/site" gains ".i" and
        // "/web/site.v2.qlp" loses just ".qlp".
        EXPECT_EQ(core::notesPathFor(project), notes) << project;
    }
}

TEST(ProjectFile, NotesKeepTheirBytesAndGetCrLfBreaks) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"\r\r\n", "\r\n\r\n"},
        {"\x1A"
         "F\xFC"
         "r",
         "\x1A"
         "F\xFC"
         "r"},
    };
    for (const auto& [in, out] : cases) {
        // "\n\r" is two breaks, LF and then CR. In "\r\r\n" the last two bytes are one break,
        // which again makes two.
        EXPECT_EQ(core::normalizeNotes(in), out) << in;
    }
    TempDir dir;
    const std::string notes = dir.file("site.i");
    EXPECT_EQ(core::readNotesFile(notes), std::nullopt);
    // Written exactly, without a line break added at the end.
    core::writeNotesFile(notes, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(readFile(notes), "Zeile 1\r\nZeile 2");
    core::writeNotesFile(notes, "");
    EXPECT_EQ(readFile(notes), "");
    dir.write("unix.i", "a\nb");
    EXPECT_EQ(core::readNotesFile(dir.file("unix.i")), "a\r\nb");
}

TEST(ProjectFile, ListedFileSize) {
    TempDir dir;
    dir.write("a.htm", std::string(300, 'x'));
    dir.write("empty.htm", "");
    EXPECT_EQ(core::listedFileSize(dir.file("a.htm")), 300);
    // 0 is a real size here; std::nullopt alone stands for no size.
    EXPECT_EQ(core::listedFileSize(dir.file("empty.htm")), 0);
    EXPECT_EQ(core::listedFileSize(dir.file("gone.htm")), std::nullopt);
    EXPECT_EQ(core::listedFileSize(dir.path().string()), std::nullopt);  // a folder
    EXPECT_EQ(core::listedFileSize(""), std::nullopt);
}

TEST(ProjectFile, SizeLines) {
    using L = core::ProjectSizeLines;
    const std::int64_t GiB = std::int64_t{1} << 30;
    const std::pair<std::int64_t, L> cases[] = {
        {0, {"0 Bytes", "-", "-"}},
        {500, {"500 Bytes", "-", "-"}},
        {511, {"511 Bytes", "-", "-"}},
        {512, {"512 Bytes", "1 KB", "-"}},
        {1536, {"1536 Bytes", "2 KB", "-"}},
        {2559, {"2559 Bytes", "2 KB", "-"}},
        {524287, {"524287 Bytes", "512 KB", "-"}},
        {524288, {"524288 Bytes", "512 KB", "1 MB"}},
        // Totals beyond 32 bits stay right.
        {2 * GiB, {"2147483648 Bytes", "2097152 KB", "2048 MB"}},
        {5 * GiB + 512, {"5368709632 Bytes", "5242881 KB", "5120 MB"}},
        // A total that drifted below zero rounds away from zero as well.
        {-512, {"-512 Bytes", "-1 KB", "-"}},
        {-511, {"-511 Bytes", "-", "-"}},
        {-524288, {"-524288 Bytes", "-512 KB", "-1 MB"}},
    };
    for (const auto& [bytes, lines] : cases) {
        // Halves round away from zero, and a KB or MB value that rounds to 0 shows "-". The MB
        // line comes from the bytes, not from the rounded KB: 524287 bytes show 512 KB, yet are
        // just under half a megabyte and show "-".
        EXPECT_EQ(core::projectSizeLines(bytes), lines) << bytes;
    }
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    // big / 1024 leaves the remainder 1023, so the result is one more. Adding 512 to big before
    // dividing would overflow. -big is used below because the lowest int64 has no positive
    // counterpart.
    EXPECT_EQ(core::roundedQuotient(big, 1024), big / 1024 + 1);
    EXPECT_EQ(core::roundedQuotient(-big, 1024), -(big / 1024 + 1));
}

TEST(ProjectFile, LowerAsciiOnly) {
    EXPECT_EQ(core::lowerAscii("C:/Web/\xC4RGER/"), "c:/web/\xC4rger/");
}
