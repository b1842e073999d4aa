#include "core/LineReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TempDir.h"

using core::LineReader;
using testsupport::TempDir;

// Pieces must join to exactly the lines that next() returns, whatever the
// file looks like, and every line must end with one piece marked lineEnd.
TEST(LineReader, PiecesJoinToTheLines) {
    TempDir dir;
    std::mt19937 rng(3);
    const char alphabet[] = "ab\r\n\r\n\x1a";
    std::vector<std::string> files = {"", "\r\n", "a", "a\r", "\x1a", "a\x1a", "\r\r\n\n"};
    for (int i = 0; i < 40; ++i) {
        std::string s;
        std::size_t len = rng() % 200;
        for (std::size_t k = 0; k < len; ++k) {
            s += alphabet[rng() % (sizeof alphabet - 1)];
        }
        files.push_back(s);
    }
    // Lines across the read buffer, with a break split by its edge.
    files.push_back(std::string(300000, 'x') + "\r\n" + std::string(262143 - 300002 % 262144, 'y') +
                    "\r\nz");
    files.push_back(std::string(262144, 'x'));
    for (const auto& bytes : files) {
        auto p = dir.write("f.txt", bytes);
        std::vector<std::string> lines;
        {
            LineReader r(p);
            std::string line;
            while (r.next(line)) {
                lines.push_back(line);
            }
        }
        std::vector<std::string> joined;
        LineReader r(p);
        std::string_view piece;
        bool lineEnd = false;
        std::string cur;
        bool open = false;
        while (r.nextPiece(piece, lineEnd)) {
            cur.append(piece);
            open = true;
            if (lineEnd) {
                joined.push_back(cur);
                cur.clear();
                open = false;
            } else {
                EXPECT_FALSE(piece.empty());
            }
        }
        EXPECT_FALSE(open);
        EXPECT_EQ(joined, lines) << bytes.size();
    }
}
