// The real program as a shell runs it: standard output that cannot be
// written, signals while it writes, special files and odd names as outputs,
// relative names from the caller's folder.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

using testsupport::readFile;
using testsupport::TempDir;

namespace {

const char kPage[] =
    "<HTML>\r\n<HEAD>\r\n<TITLE>\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\xE4\r\n</BODY>\r\n</"
    "HTML>\r\n";

struct Spawn {
    Spawn(std::vector<std::string> a, std::string c = "", std::string o = "")
        : args(std::move(a)), cwd(std::move(c)), stdoutPath(std::move(o)) {}
    std::vector<std::string> args;
    std::string cwd;               // "" for the test's own folder
    std::string stdoutPath;        // "" for a file the result reads
    bool closedPipe = false;       // standard output: a pipe nobody reads
    std::vector<std::string> env;  // added to the environment
};

struct Result {
    int exitStatus = -1;  // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

Result run(const TempDir& dir, Spawn r) {
    r.args.insert(r.args.begin(), QUILLORA_BINARY);
    std::vector<char*> argv;
    for (auto& a : r.args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = r.env;
    env.emplace_back("QUILLORA_DATETIME=01.02.2003,04:05:06");
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const std::string outPath =
        dir.path().parent_path() / (dir.path().filename().string() + ".out");
    const std::string errPath =
        dir.path().parent_path() / (dir.path().filename().string() + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (r.closedPipe) {
        EXPECT_EQ(::pipe(pipeFds), 0);
        ::close(pipeFds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    } else {
        const std::string& o = r.stdoutPath.empty() ? outPath : r.stdoutPath;
        posix_spawn_file_actions_addopen(&actions, 1, o.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (!r.cwd.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, r.cwd.c_str());
    }
    pid_t pid = 0;
    int rc = posix_spawn(&pid, QUILLORA_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0) {
        ::close(pipeFds[1]);
    }
    EXPECT_EQ(rc, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result res;
    if (WIFEXITED(status)) {
        res.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        res.signal = WTERMSIG(status);
    }
    res.out = readFile(outPath);
    res.err = readFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return res;
}

std::vector<std::string> names(const TempDir& dir) {
    std::vector<std::string> n;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        n.push_back(e.path().filename().string());
    }
    std::sort(n.begin(), n.end());
    return n;
}

}  // namespace

// A report or log that does not fit on standard output is an error (exit 2,
// a message on standard error); the output file, complete, stays.
TEST(Output, FullStandardOutputIsAnError) {
    TempDir dir;
    auto page = dir.write("in.htm", kPage);
    auto bad = dir.write("bad.htm", "\xFC");
    struct Case {
        std::vector<std::string> args;
        const char* writes;  // the output file, or nullptr
    };
    const Case cases[] = {
        {{"doctor", page}, nullptr},
        {{"doctor", bad}, nullptr},
        {{"convert", page, dir.file("out.htm")}, "out.htm"},
        {{"--help"}, nullptr},
        {{"--version"}, nullptr},
        {{"convert", "--help"}, nullptr},
    };
    for (const auto& c : cases) {
        auto r = run(dir, {c.args, "", "/dev/full"});
        EXPECT_EQ(r.exitStatus, 2) << c.args[0] << " " << c.args.back();
        EXPECT_NE(r.err.find("Die Ausgabe konnte nicht geschrieben werden: "), std::string::npos)
            << r.err;
        if (c.writes != nullptr) {
            auto fine = run(dir, {c.args, "", dir.file("log.txt")});
            std::string expected = readFile(dir.file(c.writes));
            EXPECT_EQ(fine.exitStatus, 0);
            auto again = run(dir, {c.args, "", "/dev/full"});
            EXPECT_EQ(again.exitStatus, 2);
            EXPECT_EQ(readFile(dir.file(c.writes)), expected) << c.writes;
        }
    }
}

// A closed pipe ends the program by SIGPIPE as usual, and no temporary file
// stays beside the output.
TEST(Output, ClosedPipeLeavesNoTemporaryFile) {
    TempDir dir;
    std::string big;
    for (int i = 0; i < 200'000; ++i) {
        big += "Zeile mit \xE4 und <b>Tags</b>\r\n";
    }
    dir.write("big.htm", big);
    dir.write("out.htm", "old");
    Spawn r({"convert", dir.file("big.htm"), dir.file("out.htm")});
    r.closedPipe = true;
    auto res = run(dir, r);
    EXPECT_EQ(res.signal, SIGPIPE) << res.exitStatus << res.err;
    EXPECT_EQ(names(dir), (std::vector<std::string>{"big.htm", "out.htm"}));
    // The log goes out in blocks, so the pipe may fail before or after the
    // output is complete: the output is then the old file or the whole new
    // one, never a part.
    std::string now = readFile(dir.file("out.htm"));
    if (now != "old") {
        auto fine = run(dir, {{"convert", dir.file("big.htm"), dir.file("fine.htm")}});
        ASSERT_EQ(fine.exitStatus, 0) << fine.err;
        EXPECT_TRUE(now == readFile(dir.file("fine.htm"))) << "a part of the output";
    }
}

// Outputs that are not regular files are written into, never replaced.
TEST(Output, SpecialOutputsAreWrittenInto) {
    TempDir dir;
    auto page = dir.write("in.htm", kPage);
    auto link = dir.file("null-link.htm");
    ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
    auto res = run(dir, {{"convert", page, link}});
    EXPECT_EQ(res.exitStatus, 0) << res.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // Standard output as the output file: the converted page comes out there.
    res = run(dir, {{"convert", page, "/dev/stdout"}});
    EXPECT_EQ(res.exitStatus, 0) << res.err;
    EXPECT_NE(res.out.find("&auml;\r\n</BODY>"), std::string::npos) << res.out;
}

// Names are the caller's: relative to the folder the program was started in,
// in any bytes (here Latin-1, not UTF-8); a missing file is named.
TEST(Output, NamesFromTheCallersFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "seiten");
    const std::string folder = dir.file("seiten");
    dir.write("seiten/seite.htm", kPage);
    dir.write("seiten/\xE4rger.htm", kPage);
    dir.write("seiten/text.txt", "Hallo\r\n");
    struct Case {
        std::vector<std::string> args;
        const char* creates;
    };
    const Case cases[] = {
        {{"doctor", "seite.htm"}, nullptr},
        {{"convert", "seite.htm", "neu.htm"}, "neu.htm"},
        {{"doctor", "\xE4rger.htm"}, nullptr},
        {{"convert", "\xE4rger.htm", "\xE4rger-neu.htm"}, "\xE4rger-neu.htm"},
        {{"links", "./\xE4rger.htm", "../links.htm"}, "../links.htm"},
        {{"txt2html", "text.txt"}, "TXT2HTM.HTM"},
    };
    for (const auto& c : cases) {
        auto r = run(dir, {c.args, folder});
        // 0 or, for the doctor's findings, 1.
        EXPECT_TRUE(r.exitStatus == 0 || (c.args[0] == "doctor" && r.exitStatus == 1))
            << c.args[1] << ": " << r.exitStatus << " " << r.err;
        if (c.creates != nullptr) {
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + c.creates)) << c.creates;
        }
    }
    auto r = run(dir, {{"txt2html", "fehlt.txt"}, folder});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, "Runerror: Datei nicht gefunden! (Check_For_Tag): " + folder + "/fehlt.txt\n");
}

// System messages follow the user's locale, with its characters: the German
// locale is made for the test in a folder of its own (LOCPATH).
TEST(Output, SystemMessagesInTheUsersLanguage) {
    TempDir dir;
    const std::string locales = dir.file("locales");
    std::filesystem::create_directory(locales);
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (!std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo") ||
        std::system(make.c_str()) != 0) {
        GTEST_SKIP() << "no German messages of the C library or no localedef";
    }
    auto page = dir.write("in.htm", kPage);
    struct Case {
        std::vector<std::string> args;
        std::string stdoutPath;
        std::string err;
    };
    const Case cases[] = {
        {{"doctor", dir.file("fehlt.htm")},
         "",
         "Datei oder Verzeichnis nicht gefunden: " + dir.file("fehlt.htm") + "\n"},
        {{"doctor", page},
         "/dev/full",
         "quillora: Die Ausgabe konnte nicht geschrieben werden: Auf dem Gerät ist kein "
         "Speicherplatz mehr verfügbar\n"},
    };
    for (const auto& c : cases) {
        Spawn german(c.args, "", c.stdoutPath);
        german.env = {"LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"};
        auto r = run(dir, german);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.err, c.err);
    }
}
