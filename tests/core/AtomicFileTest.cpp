#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileError.h"
#include "support/TempDir.h"

using core::AtomicFile;
using testsupport::readFile;
using testsupport::TempDir;

namespace {
std::size_t entries(const TempDir& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++n;
    }
    return n;
}
}  // namespace

TEST(AtomicFile, ReplacesOnlyOnCommit) {
    TempDir dir;
    auto target = dir.write("out.htm", "old");
    {
        AtomicFile f(target);
        f.writeLine("new");
        EXPECT_EQ(readFile(target), "old");
        EXPECT_EQ(entries(dir), 2u);  // the temporary file beside it
        f.commit();
    }
    EXPECT_EQ(readFile(target), "new\r\n");
    EXPECT_EQ(entries(dir), 1u);
    {
        AtomicFile f(target);
        f.write(std::string(3'000'000, 'z'));  // beyond the buffer
        // No commit: an error ended the run.
    }
    EXPECT_EQ(readFile(target), "new\r\n");
    EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, RefusesTargetsThatCannotBeWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_THROW(AtomicFile(dir.file("missing/out.htm")), core::FileError);
    EXPECT_THROW(AtomicFile(dir.file("folder")), core::FileError);
    EXPECT_THROW(AtomicFile(""), core::FileError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
    EXPECT_EQ(entries(dir), 1u);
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
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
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
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
