/*
 * Checks how launch paths and arguments are built as strings, and how WriteFileReplacing puts
 * bytes into a file. The string checks are tables that pair an input with its expected result. The
 * write checks work in temporary folders: they call the function, then read back both the target's
 * content and the folder's listing. The listing matters as much as the content, because a helper
 * file left behind after a success or a failure shows up there as an extra name.
 */
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/FileError.h"
#include "launch/LaunchSupport.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The names in a folder, sorted.
std::vector<std::string> entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        names.push_back(e.path().filename().string());
    }
    // directory_iterator gives the names in no fixed order, so they are sorted before a test
    // compares them with a list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(LaunchSupport, PathsAndCommandLines) {
    struct Case {
        QString in;
        QString out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"/", "/Quillora.htm"},
             {"/home/anna", "/home/anna/Quillora.htm"},
             {"/home/anna/", "/home/anna/Quillora.htm"},
             {"/a b/c", "/a b/c/Quillora.htm"},
             {"/ab", "/ab/Quillora.htm"},  // short folders are no root
         }) {
        EXPECT_EQ(launch::BrowserTempPagePath(c.in), c.out) << c.in.toStdString();
    }
    for (const Case& c : std::initializer_list<Case>{
             {"/home/anna/seite.htm", "/home/anna/"},
             {"/seite.htm", "/"},
             {"/mit blank/und mehr/x y.htm", "/mit blank/und mehr/"},
             {"seite.htm", ""},
         }) {
        EXPECT_EQ(launch::FolderPart(c.in), c.out) << c.in.toStdString();
    }
    // A leading dash gets "./" in front, so that a program would read "-remote" as a file name and
    // not as an option. A dash further inside, as in "a-b", changes nothing, and an empty argument
    // stays empty.
    for (const Case& c : std::initializer_list<Case>{
             {"/home/x.htm", "/home/x.htm"},
             {"http://www.beispiel.example/", "http://www.beispiel.example/"},
             {"-remote", "./-remote"},
             {"--screenshot=/tmp/x", "./--screenshot=/tmp/x"},
             {"a-b", "a-b"},
             {"", ""},
         }) {
        EXPECT_EQ(launch::ProgramArgument(c.in), c.out) << c.in.toStdString();
    }
    EXPECT_EQ(launch::CommandLineText("/usr/bin/b", "/a b.htm"), "/usr/bin/b /a b.htm");
    EXPECT_EQ(launch::CommandLineText("/usr/bin/b", ""), "/usr/bin/b");
}

TEST(LaunchSupport, WritesANewFileAndReplacesAnOldOne) {
    TempDir dir;
    // Holds every byte value from 0 to 255. A write that stopped at the zero byte or translated
    // line breaks would not give the same 256 bytes back.
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    QString target = q(dir.file("Quillora.htm"));
    launch::WriteFileReplacing(target, all);
    EXPECT_EQ(readFile(dir.file("Quillora.htm")), all);
    QFileInfo info(target);
    EXPECT_TRUE(info.permissions() & QFile::ReadOwner);
    EXPECT_TRUE(info.permissions() & QFile::WriteOwner);

    launch::WriteFileReplacing(target, "neu\r\n");
    EXPECT_EQ(readFile(dir.file("Quillora.htm")), "neu\r\n");
    launch::WriteFileReplacing(target, "");
    EXPECT_EQ(readFile(dir.file("Quillora.htm")), "");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"Quillora.htm"});
}

TEST(LaunchSupport, ReplacesASymbolicLinkInsteadOfFollowingIt) {
    TempDir dir;
    TempDir elsewhere;
    std::string victim = elsewhere.write("wichtig.txt", "bleibt so");
    fs::create_symlink(victim, dir.file("Quillora.htm"));
    std::string dangling = elsewhere.file("entsteht-nicht.txt");
    // The second link points to a file that does not exist. A write that followed it would create
    // that file in the other folder.
    fs::create_symlink(dangling, dir.file("Zweite.htm"));

    launch::WriteFileReplacing(q(dir.file("Quillora.htm")), "<HTML></HTML>");
    launch::WriteFileReplacing(q(dir.file("Zweite.htm")), "zwei");

    EXPECT_EQ(readFile(victim), "bleibt so");
    EXPECT_FALSE(fs::exists(dangling));
    for (const char* name : {"Quillora.htm", "Zweite.htm"}) {
        // is_symlink looks at the entry itself, while is_regular_file follows links. Both checks
        // are needed to show that a real file has taken the link's place.
        EXPECT_FALSE(fs::is_symlink(dir.file(name))) << name;
        EXPECT_TRUE(fs::is_regular_file(dir.file(name))) << name;
    }
    EXPECT_EQ(readFile(dir.file("Quillora.htm")), "<HTML></HTML>");
    EXPECT_EQ(readFile(dir.file("Zweite.htm")), "zwei");
}

TEST(LaunchSupport, FailureLeavesTheTargetAndNoTemporaryFile) {
    TempDir dir;
    // A folder that does not exist.
    QString missing = q(dir.file("fehlt")) + "/Quillora.htm";
    // Caught by hand rather than with EXPECT_THROW, because the message has to be examined too: it
    // must contain the full target path.
    try {
        launch::WriteFileReplacing(missing, "x");
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const core::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.toStdString()), std::string::npos) << e.what();
    }
    // A folder standing where the page should go.
    fs::create_directory(dir.file("Quillora.htm"));
    // The folder gets a file inside, so the test also notices if its content is lost while the
    // write fails.
    dir.write("Quillora.htm/inhalt.txt", "drin");
    EXPECT_THROW(launch::WriteFileReplacing(q(dir.file("Quillora.htm")), "x"), core::FileError);
    EXPECT_TRUE(fs::is_directory(dir.file("Quillora.htm")));
    EXPECT_EQ(readFile(dir.file("Quillora.htm/inhalt.txt")), "drin");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"Quillora.htm"});
}
