/*
 * These tests run AtomicFile against real files in a temporary folder and check that a target
 * changes at commit and at no earlier point. A run follows one path: the constructor checks the
 * target, the write calls fill a buffer, commit puts the text in place, and destruction without
 * commit drops it. A failure has to arrive as core::FileError, with the old bytes still in the
 * target and no extra entry in the folder. Some tests change state of the whole process (the kind
 * of temporary file, the file size limit, the handling of SIGXFSZ) and put it back before they
 * end.
 */
#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileError.h"
#include "support/TempDir.h"

using core::AtomicFile;
using testsupport::readFile;
using testsupport::TempDir;

namespace {
// Hidden names count too, since directory_iterator skips just "." and "..", so a named temporary
// file left behind raises the number. Subfolders count as one entry and are not entered.
std::size_t entries(const TempDir& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++n;
    }
    return n;
}
}  // namespace

// Both kinds of temporary file: unnamed (the default) and the hidden named
// file of file systems without unnamed files.
class AtomicFileKinds : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { AtomicFile::setUnnamedTempFilesAllowed(GetParam()); }
    // The switch is static and outlives the test, so the default has to come back for the tests
    // that run later in the same process.
    void TearDown() override { AtomicFile::setUnnamedTempFilesAllowed(true); }
    bool unnamed() const { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(TempFiles, AtomicFileKinds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(AtomicFileKinds, ReplacesOnlyOnCommit) {
    TempDir dir;
    auto target = dir.write("out.htm", "old");
    {
        AtomicFile f(target);
        f.writeLine("new");
        EXPECT_EQ(readFile(target), "old");
        // The named temporary file lies beside the target.
        EXPECT_EQ(entries(dir), unnamed() ? 1u : 2u);
        // An unnamed temporary file has no path to report, so an empty tempPath tells the two
        // kinds apart.
        EXPECT_EQ(f.tempPath().empty(), unnamed());
        f.commit();
    }
    EXPECT_EQ(readFile(target), "new\r\n");
    EXPECT_EQ(entries(dir), 1u);
    {
        AtomicFile f(target);
        // 3,000,000 bytes are almost three buffers of 1,048,576, so f is dropped after full
        // buffers have gone out, not just with text still in memory.
        f.write(std::string(3'000'000, 'z'));  // beyond the buffer
        // No commit: an error ended the run.
    }
    EXPECT_EQ(readFile(target), "new\r\n");
    EXPECT_EQ(entries(dir), 1u);
    {
        AtomicFile f(dir.file("new.htm"));
        f.write("fresh");
        EXPECT_FALSE(std::filesystem::exists(dir.file("new.htm")));
        f.commit();
    }
    EXPECT_EQ(readFile(dir.file("new.htm")), "fresh");
    EXPECT_EQ(entries(dir), 2u);
}

TEST(AtomicFile, RefusesTargetsThatCannotBeWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_THROW(AtomicFile(dir.file("missing/out.htm")), core::FileError);
    EXPECT_THROW(AtomicFile(dir.file("folder")), core::FileError);
    EXPECT_THROW(AtomicFile(""), core::FileError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
    // The one entry is "folder": the refused path "missing/out.htm" must not create its parent
    // folder on the way.
    EXPECT_EQ(entries(dir), 1u);
    // The message has to name the path as the caller gave it. That the constructor throws at all
    // is already required above, so this block needs no failure branch.
    try {
        AtomicFile f(dir.file("missing/out.htm"));
    } catch (const core::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("missing/out.htm")), std::string::npos);
    }
}

TEST(AtomicFile, ReadOnlyFolderAndFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    TempDir dir;
    auto locked = dir.write("locked.htm", "keep");
    ::chmod(locked.c_str(), 0444);
    // The folder is still writable here, and a rename needs no write permission on the file it
    // replaces. The refusal therefore has to come from the mode of the file itself.
    EXPECT_THROW(AtomicFile f(locked), core::FileError);
    std::filesystem::create_directory(dir.path() / "ro");
    ::chmod((dir.path() / "ro").c_str(), 0555);
    EXPECT_THROW(AtomicFile(dir.file("ro/out.htm")), core::FileError);
    EXPECT_EQ(readFile(locked), "keep");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "ro"));
}

// A write that fails halfway (here: the file size limit) leaves the old file
// and no temporary file behind.
TEST(AtomicFile, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    auto target = dir.write("out.htm", "old");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which AtomicFile can then report as an exception.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because an ordinary user could not raise the hard limit
    // again. The loop below offers 100 times 100,000 bytes, far beyond this 1 MiB.
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        AtomicFile f(target);
        for (int i = 0; i < 100; ++i) {
            f.write(std::string(100'000, 'z'));
        }
        f.commit();
    } catch (const core::FileError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(dir), 1u);
}

// Wherever the failing write falls (a full buffer written in the background,
// the rest written at commit, a block too large for the buffer), the error
// comes out of write or commit and the old file stays.
TEST(AtomicFile, FailedWriteAnywhereLeavesTheOldFile) {
    constexpr std::size_t kMB = 1 << 20;
    // The limits in the table are worked out for a buffer of 1 MiB. With another size the failures
    // would fall in other places than the names say, so a change has to stop the build here.
    static_assert(AtomicFile::bufferSize() == kMB);
    struct Case {
        const char* name;
        std::size_t limit;  // the file size limit
        std::size_t piece;  // bytes per write
        std::size_t total;
    };
    // In the first row two full buffers, 2,097,152 bytes, just fit the limit and the one byte left
    // over fails at commit. In the second the limit of 1.5 MiB cuts through the second buffer. In
    // the third a single write brings three times the buffer.
    const Case cases[] = {
        {"in the rest written at commit", 2 * kMB, 100'000, 2 * kMB + 1},
        {"halfway through a full buffer", kMB + kMB / 2, 100'000, 3 * kMB},
        {"in a block larger than the buffer", kMB, 3 * kMB, 3 * kMB},
        {"after the buffers, in a larger block", 2 * kMB, kMB / 2, 6 * kMB},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto target = dir.write("out.htm", "old");
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = c.limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        bool threw = false;
        try {
            AtomicFile f(target);
            for (std::size_t done = 0; done < c.total; done += c.piece) {
                // The last piece is cut to what is left: in the first row 20 writes of 100,000 are
                // followed by one of 97,153, which makes 2,097,153 bytes.
                f.write(std::string(std::min(c.piece, c.total - done), 'z'));
            }
            f.commit();
        } catch (const core::FileError&) {
            threw = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(threw) << c.name;
        EXPECT_EQ(readFile(target), "old") << c.name;
        EXPECT_EQ(entries(dir), 1u) << c.name;
    }
}

// The file holds exactly what was written, in order, over many buffers and
// with every way of writing mixed.
TEST(AtomicFile, ManyBuffersInOrder) {
    TempDir dir;
    auto target = dir.file("out.htm");
    // The fixed seed gives the same pieces in each run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::string expected;
    {
        AtomicFile f(target);
        while (expected.size() < 5 * AtomicFile::bufferSize()) {
            // About one piece in five may reach almost three buffers and the others stay below
            // 5,000 bytes, so both large blocks and small ones that share a buffer occur. A piece
            // may also be empty.
            std::string piece(
                rng() % 5 == 0 ? rng() % (3 * AtomicFile::bufferSize()) : rng() % 5000, ' ');
            // Bytes that tell where in the file they belong.
            for (std::size_t i = 0; i < piece.size(); ++i) {
                // The byte depends on the position in the whole file: position 0 gives 0x00, 1
                // gives 0x9E and 2 gives 0x3C. Swapped, lost or repeated buffers therefore show up
                // in the comparison.
                piece[i] = static_cast<char>(((expected.size() + i) * 2654435761u) >> 24);
            }
            switch (rng() % 3) {
                case 0:
                    f.write(piece);
                    expected += piece;
                    break;
                case 1:
                    f.writeLine(piece);
                    expected += piece + "\r\n";
                    break;
                default: {
                    // The direct way asks for at most one buffer of room, so a longer piece is cut
                    // and expected takes the same n bytes. advance has to follow the copy, as it
                    // counts those bytes as written.
                    std::size_t n = std::min(piece.size(), AtomicFile::bufferSize());
                    std::memcpy(f.room(n), piece.data(), n);
                    f.advance(n);
                    expected.append(piece, 0, n);
                }
            }
        }
        f.commit();
    }
    ASSERT_EQ(std::filesystem::file_size(target), expected.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of both strings.
    EXPECT_TRUE(readFile(target) == expected);
}

TEST(AtomicFile, KeepsLinkAndPermissions) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "real");
    auto real = dir.write("real/page.htm", "old");
    ::chmod(real.c_str(), 0640);
    auto link = dir.file("link.htm");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    {
        AtomicFile f(link);
        f.write("new");
        f.commit();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mode has to be carried over from the old file, since the new text arrives in a newly
    // made one.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, ReplacesTheLinkItselfWhenAsked) {
    TempDir dir;
    auto real = dir.write("real.htm", "keep");
    auto link = dir.file("Quillora.htm");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    {
        // With Links::Replace the name itself becomes a regular file, and the file the link
        // pointed to keeps its text.
        AtomicFile f(link, AtomicFile::Links::Replace);
        f.write("page");
        f.commit();
    }
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(link), "page");
    EXPECT_EQ(readFile(real), "keep");
}
