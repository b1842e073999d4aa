// A few runs of the real program: exit status and output as a shell sees them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/TempDir.h"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

using testsupport::readFile;
using testsupport::TempDir;

namespace {
struct Result {
    int status;
    std::string out;
    std::string err;
};

// With `input`, standard input is a pipe that gets those bytes, else /dev/null.
Result runProgram(const TempDir& dir, std::vector<std::string> args,
                  const std::string* input = nullptr) {
    args.insert(args.begin(), QUILLORA_BINARY);
    // Holds pointers into the strings of args, so args must not change from here until the program
    // has been spawned. The null pointer at the end is what marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // Fixes the date and time the program reports. An inherited entry of the same name is skipped
    // in the loop, since with two entries it would be open which one the child reads.
    std::vector<std::string> env = {"QUILLORA_DATETIME=01.02.2003,04:05:06"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("QUILLORA_DATETIME=", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    auto outPath = dir.file("stdout.txt");
    auto errPath = dir.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (input != nullptr) {
        EXPECT_EQ(::pipe(fds), 0);
        // The child runs these actions in the order they were added. It must drop its own copy of
        // the write end, or the pipe would never report end of input to it.
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the binary has to be given as a path.
    int rc = posix_spawn(&pid, QUILLORA_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0);
    // Order matters: the whole input goes out in one write, and closing the write end gives the
    // child its end of file. Waiting first would block for good if the child reads to the end. The
    // input has to be small enough for the pipe to take it.
    if (input != nullptr) {
        ::close(fds[0]);
        EXPECT_EQ(::write(fds[1], input->data(), input->size()),
                  static_cast<ssize_t>(input->size()));
        ::close(fds[1]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and is reported as -1, which none of the
    // expected values match.
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath), readFile(errPath)};
    // Both captures are already in r, so removing them leaves only the files of the test and of
    // the command in the directory.
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}
}  // namespace

TEST(Binary, ExitStatusAndOutput) {
    TempDir dir;
    auto good = dir.write("good.htm",
                          "<HTML>\r\n<HEAD>\r\n<TITLE>\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</"
                          "BODY>\r\n</HTML>\r\n");
    // One byte, ü in Windows-1252, with no tag and no line end.
    auto bad = dir.write("bad.htm", "\xFC");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 0 is success, 1 means doctor found faults in the page, and 2 means the command could
    // not do its work, such as a file that does not exist or missing arguments.
    const Case cases[] = {
        {{"doctor", good}, 0},
        {{"doctor", bad}, 1},
        {{"doctor", dir.file("nope.htm")}, 2},
        {{"convert", bad, dir.file("BAD.HTM")}, 2},
        {{"mails"}, 2},
        {{"--version"}, 0},
    };
    for (const auto& c : cases) {
        auto r = runProgram(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        // Messages belong to status 2 alone: a page with faults gives status 1 but leaves standard
        // error empty.
        EXPECT_EQ(r.err.empty(), c.status != 2) << r.err;
    }
    auto r = runProgram(dir, {"convert", bad, dir.file("out.htm")});
    EXPECT_EQ(r.status, 0);
    const std::string head = "Lese neue Zeile...\n\nErmittele Zeilenlänge...\nLänge: 1\n\n\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    EXPECT_NE(r.out.find("\n01.02.2003,04:05:06\n"), std::string::npos);
    // The one byte becomes an entity, and the line gets a CR LF that the input did not have.
    EXPECT_EQ(readFile(dir.file("out.htm")), "&uuml;\r\n");
    // The names differ only in case, yet they count as the same file. Nothing may be created under
    // the second spelling, even where the file system tells them apart.
    r = runProgram(dir, {"convert", bad, dir.file("BAD.HTM")});
    EXPECT_EQ(r.err, "Die Originaldatei darf nicht mit sich selbst überschrieben werden\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("BAD.HTM")));
}

// Text to HTML reads its input once: text piped into /dev/stdin is not lost.
TEST(Binary, TextToHtmlFromAPipe) {
    TempDir dir;
    const std::string text = "Hallo\r\n";
    auto r = runProgram(dir, {"txt2html", "/dev/stdin", dir.file("out.htm")}, &text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out.htm")),
              "<HTML>\r\n<HEAD>\r\n<TITLE>Titel?</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"WHITE\">\r\n"
              "<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">\r\nHallo\r\n</FONT>\r\n</BODY>\r\n"
              "</HTML>\r\n");
    // Starts with an HTML tag, so the converter must refuse it even though it comes from a pipe,
    // and must not leave an output file.
    const std::string html = "<html lang=\"de\">\r\n";
    r = runProgram(dir, {"txt2html", "/dev/stdin", dir.file("refused.htm")}, &html);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("refused.htm")));
}
