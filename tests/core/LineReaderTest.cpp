/*
 * Checks how LineReader cuts a file into lines: at CR LF, a lone CR or a lone LF, with one Ctrl-Z
 * as the last byte dropped. The byte strings go through a temporary file, since the reader takes a
 * path, and readAll collects what next() hands out until it returns false. Other tests cover a
 * line of a million characters and paths that cannot be read as a file.
 */
#include "core/LineReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/FileError.h"
#include "support/TempDir.h"

using core::LineReader;
using testsupport::TempDir;

namespace {
// The reader is local, so it is gone on return, before the table test writes the same file name
// again.
std::vector<std::string> readAll(const std::string& path) {
    LineReader r(path);
    std::vector<std::string> lines;
    std::string line;
    while (r.next(line)) {
        lines.push_back(line);
    }
    return lines;
}
}  // namespace

TEST(LineReader, SplitsLinesAsTheToolsExpect) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        // A std::string, because the NUL case passes its length, 5; a C string would end at the
        // zero byte.
        std::string bytes;
        V lines;
    };
    const Case cases[] = {
        {"empty file", "", V{}},
        {"crlf", "a\r\nb\r\n", V{"a", "b"}},
        {"last line without break", "a\r\nb", V{"a", "b"}},
        {"cr only", "a\rb\r", V{"a", "b"}},
        {"lf only", "a\nb\n", V{"a", "b"}},
        {"empty lines", "\r\n\r\nx", V{"", "", "x"}},
        {"cr then lone lf is two breaks", "a\r\r\nb", V{"a", "", "b"}},
        {"lf cr is two breaks", "a\n\rb", V{"a", "", "b"}},
        {"ctrl-z inside is a character",
         "a\r\nb\x1a"
         "c\r\nd",
         V{"a",
           "b\x1a"
           "c",
           "d"}},
        {"ctrl-z at line start",
         "a\r\n\x1a"
         "b",
         V{"a",
           "\x1a"
           "b"}},
        {"ctrl-z as the last byte is dropped", "a\r\nb\x1a", V{"a", "b"}},
        {"ctrl-z after the last break", "a\r\n\x1a", V{"a"}},
        {"ctrl-z alone", "\x1a", V{}},
        {"two at the end: the first is a character", "a\x1a\x1a", V{"a\x1a"}},
        {"nul bytes are characters", std::string("a\0b\r\n", 5), V{std::string("a\0b", 3)}},
        {"single break", "\r\n", V{""}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("f.txt", c.bytes);
        EXPECT_EQ(readAll(p), c.lines) << c.name;
    }
}

TEST(LineReader, LinesLongerThanTheBufferAndBreaksAcrossRefills) {
    TempDir dir;
    std::string big(1'000'000, 'x');
    // A CR LF split by the buffer boundary must still be one break.
    std::string head(262143, 'y');
    auto p = dir.write("f.txt", big + "\r\n" + head + "\r\n" + "z");
    auto lines = readAll(p);
    // Fatal, unlike EXPECT_EQ: with fewer than three lines the indexing below would read past the
    // vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], big);
    EXPECT_EQ(lines[1], head);
    EXPECT_EQ(lines[2], "z");
}

TEST(LineReader, MissingFileAndFolderThrow) {
    TempDir dir;
    // The constructor itself must throw; next() is not called here.
    EXPECT_THROW(LineReader(dir.file("nope.txt")), core::FileError);
    EXPECT_THROW(LineReader(dir.path().string()), core::FileError);
}
