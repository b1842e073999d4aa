/*
 * Checks when two paths count as one file and how a path splits into folder and name. SameFile
 * makes one file with a symbolic link and a hard link to it, plus another file of equal content,
 * then compares them in both directions.
 */
#include "core/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/TempDir.h"

using core::isSameFile;
using testsupport::TempDir;

TEST(Paths, SameFile) {
    TempDir dir;
    auto a = dir.write("page.htm", "x");
    auto other = dir.write("other.htm", "x");
    // The folder has to exist, since the file system walks through it to resolve
    // "sub/.././page.htm".
    std::filesystem::create_directory(dir.path() / "sub");
    ASSERT_EQ(::symlink(a.c_str(), dir.file("link.htm").c_str()), 0);
    ASSERT_EQ(::link(a.c_str(), dir.file("hard.htm").c_str()), 0);
    struct Case {
        const char* name;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"same text", a, true},
        {"other letter case, even when no such file", dir.file("PAGE.HTM"), true},
        {"symbolic link", dir.file("link.htm"), true},
        {"hard link", dir.file("hard.htm"), true},
        {"other spelling", (dir.path() / "sub" / ".." / "." / "page.htm").string(), true},
        {"another file with the same content", other, false},
        {"a file that does not exist", dir.file("new.htm"), false},
        {"umlaut case is not folded", dir.file("p\xC4ge.htm"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSameFile(a, c.b), c.same) << c.name;
        EXPECT_EQ(isSameFile(c.b, a), c.same) << c.name;
    }
    // Neither file exists, so the names alone decide, and they differ just in the case of the
    // umlaut byte.
    EXPECT_FALSE(isSameFile(dir.file("p\xE4ge.htm"), dir.file("p\xC4ge.htm")));
}

TEST(Paths, FolderAndName) {
    // The folder keeps its slash, so folder plus name gives the path back.
    EXPECT_EQ(core::folderOf("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(core::fileNameOf("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(core::folderOf("c.txt"), "");
    EXPECT_EQ(core::fileNameOf("c.txt"), "c.txt");
}
