// What AtomicFile does with each kind of target: devices, pipes and sockets,
// owners and modes, hard links, read-only folders, dangling links, and the
// signals that end the program while a file is being written.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/FileError.h"
#include "support/TempDir.h"

using core::AtomicFile;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

std::vector<std::string> names(const TempDir& dir) {
    std::vector<std::string> n;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        n.push_back(e.path().filename().string());
    }
    std::sort(n.begin(), n.end());
    return n;
}

void writeFile(const std::string& path, const std::string& text) {
    AtomicFile f(path);
    f.write(text);
    f.commit();
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Runs fn in a child process as an ordinary user (uid and gid 65534) when the
// tests run as the superuser, else here; returns fn's message ("" when fine).
std::string asOrdinaryUser(const std::function<std::string()>& fn) {
    if (::geteuid() != 0) {
        return fn();
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "no pipe";
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string msg = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? fn() : "setuid failed";
        (void)!::write(pipeFds[1], msg.data(), msg.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string msg;
    char buf[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
        msg.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? msg : "child died";
}

}  // namespace

// A pipe, a link to one, a pipe named through /proc (what /dev/stdout is) and
// a device node get the bytes written into them and stay what they are.
TEST(AtomicFileTargets, SpecialFilesAreWrittenNotReplaced) {
    TempDir dir;
    const std::string text = std::string(3'000'000, 'x') + "end";  // over several buffers
    auto fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto link = dir.file("link-to-fifo");
    ASSERT_EQ(::symlink("fifo", link.c_str()), 0);
    for (const std::string& target : {fifo, link}) {
        std::string got;
        std::thread reader([&] { got = readFile(fifo); });
        writeFile(target, text);
        reader.join();
        EXPECT_TRUE(got == text) << target;
        struct stat lst {};
        ASSERT_EQ(::lstat(target.c_str(), &lst), 0);
        EXPECT_EQ(target == fifo, S_ISFIFO(lst.st_mode)) << target;
        EXPECT_EQ(target == link, S_ISLNK(lst.st_mode)) << target;
    }

    // An anonymous pipe through its /proc name.
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    std::string got;
    std::thread reader([&] {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(p[0], buf, sizeof buf)) > 0) {
            got.append(buf, static_cast<std::size_t>(n));
        }
    });
    {
        AtomicFile f("/proc/self/fd/" + std::to_string(p[1]));
        f.write(text);
        f.commit();
    }
    ::close(p[1]);
    reader.join();
    ::close(p[0]);
    EXPECT_TRUE(got == text);

    // A stand-in for /dev/null: a node of the same device in the test folder.
    auto null = dir.file("null");
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs the superuser";
    }
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    writeFile(null, text);
    {
        AtomicFile unfinished(null);
        unfinished.write("x");  // no commit: the node stays all the same
    }
    EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));
    EXPECT_EQ(names(dir), (std::vector<std::string>{"fifo", "link-to-fifo", "null"}));
}

TEST(AtomicFileTargets, SocketIsRefusedAndKept) {
    TempDir dir;
    auto path = dir.file("sock");
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_THROW(AtomicFile f(path), core::FileError);
    ::close(s);
    EXPECT_TRUE(S_ISSOCK(statOf(path).st_mode));
}

// Mode bits (setgid and sticky too) survive for both kinds of temporary file;
// as the superuser also an owner and group that are not the writer's.
TEST(AtomicFileTargets, ReplacementKeepsModeOwnerAndGroup) {
    const bool root = ::geteuid() == 0;
    for (bool unnamed : {true, false}) {
        AtomicFile::setUnnamedTempFilesAllowed(unnamed);
        for (mode_t mode : {0644, 0600, 0664, 02755, 01644, 0444}) {
            if (mode == 0444 && !root) {
                continue;  // refused: see ReadOnlyFolderAndFile
            }
            TempDir dir;
            auto target = dir.write("page.htm", "old");
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            uid_t uid = ::geteuid();
            gid_t gid = ::getegid();
            if (root) {
                uid = 1234;
                gid = 5678;
                ASSERT_EQ(::chown(target.c_str(), uid, gid), 0);
                ASSERT_EQ(::chmod(target.c_str(), mode), 0);  // chown cleared setgid
            }
            writeFile(target, "new");
            struct stat st = statOf(target);
            EXPECT_EQ(readFile(target), "new");
            EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode << " unnamed " << unnamed;
            EXPECT_EQ(st.st_uid, uid) << unnamed;
            EXPECT_EQ(st.st_gid, gid) << unnamed;
            EXPECT_EQ(names(dir), std::vector<std::string>{"page.htm"});
        }
    }
    AtomicFile::setUnnamedTempFilesAllowed(true);
    if (!root) {
        GTEST_SKIP() << "keeping another user's ownership needs the superuser";
    }
}

// Every name of a file with hard links sees the new text, longer or shorter
// than the old one; a run without commit leaves the old text.
TEST(AtomicFileTargets, HardLinkedFileIsRewrittenInPlace) {
    TempDir dir;
    auto target = dir.write("page.htm", std::string(100'000, 'o'));
    auto other = dir.file("other.htm");
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    const ino_t inode = statOf(target).st_ino;
    for (const std::string& text : {std::string(3'000'000, 'l') + "!", std::string("short")}) {
        writeFile(target, text);
        EXPECT_TRUE(readFile(other) == text) << text.size();
        EXPECT_EQ(statOf(target).st_ino, inode);
        EXPECT_EQ(statOf(target).st_nlink, 2u);
    }
    {
        AtomicFile f(other);
        f.write("never committed");
    }
    EXPECT_EQ(readFile(target), "short");
    EXPECT_EQ(names(dir), (std::vector<std::string>{"other.htm", "page.htm"}));
}

// A writable file in a folder that takes no new file is saved in place; a new
// file there is refused.
TEST(AtomicFileTargets, WritableFileInReadOnlyFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "ro");
    auto target = dir.write("ro/page.htm", "old");
    auto folder = (dir.path() / "ro").string();
    ASSERT_EQ(::chown(folder.c_str(), ::geteuid() == 0 ? 65534 : ::geteuid(), -1), 0);
    ASSERT_EQ(::chown(target.c_str(), ::geteuid() == 0 ? 65534 : ::geteuid(), -1), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    std::string msg = asOrdinaryUser([&]() -> std::string {
        try {
            writeFile(target, std::string(2'500'000, 'n'));
        } catch (const std::exception& e) {
            return std::string("save failed: ") + e.what();
        }
        try {
            writeFile(folder + "/new.htm", "x");
            return "a new file was made in a read-only folder";
        } catch (const core::FileError&) {
        }
        return "";
    });
    EXPECT_EQ(msg, "");
    EXPECT_TRUE(readFile(target) == std::string(2'500'000, 'n'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A dangling link, relative or absolute, direct or through a second link, has
// its target created; the links stay.
TEST(AtomicFileTargets, DanglingLinkWritesItsTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    struct Case {
        const char* link;
        std::string pointsTo;
        const char* created;
    };
    const Case cases[] = {
        {"rel.htm", "sub/a.htm", "sub/a.htm"},
        {"abs.htm", dir.file("sub/b.htm"), "sub/b.htm"},
        {"sub/up.htm", "../c.htm", "c.htm"},
        {"chain.htm", "rel2.htm", "sub/d.htm"},
    };
    ASSERT_EQ(::symlink("sub/d.htm", dir.file("rel2.htm").c_str()), 0);
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(c.pointsTo.c_str(), dir.file(c.link).c_str()), 0);
        writeFile(dir.file(c.link), c.link);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.link))) << c.link;
        EXPECT_EQ(readFile(dir.file(c.created)), c.link);
    }
}

// The signals that end the program leave no temporary file and the old file
// intact; the child still ends by its signal. After SIGKILL nothing is left
// either where temporary files are unnamed; with named ones (file systems
// without unnamed files) the hidden temporary file is what remains.
TEST(AtomicFileTargets, SignalDuringWriteLeavesNoTemporaryFile) {
    for (bool unnamed : {true, false}) {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGKILL}) {
            for (bool existing : {true, false}) {
                TempDir dir;
                auto target = dir.file("out.htm");
                if (existing) {
                    dir.write("out.htm", "old");
                }
                int ready[2];
                ASSERT_EQ(::pipe(ready), 0);
                pid_t pid = ::fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    ::close(ready[0]);
                    AtomicFile::setUnnamedTempFilesAllowed(unnamed);
                    AtomicFile f(target);
                    f.write(std::string(5'000'000, 'z'));  // the writer thread is busy
                    (void)!::write(ready[1], "r", 1);
                    for (;;) {
                        ::pause();
                    }
                }
                ::close(ready[1]);
                char c = 0;
                ASSERT_EQ(::read(ready[0], &c, 1), 1);
                ::close(ready[0]);
                ::kill(pid, sig);
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                std::string what = std::string(strsignal(sig)) + (unnamed ? " unnamed" : " named") +
                                   (existing ? " existing" : " new");
                EXPECT_TRUE(WIFSIGNALED(status)) << what;
                EXPECT_EQ(WTERMSIG(status), sig) << what;
                std::vector<std::string> left = names(dir);
                std::size_t expected = (existing ? 1 : 0) + (sig == SIGKILL && !unnamed ? 1 : 0);
                EXPECT_EQ(left.size(), expected) << what;
                if (existing) {
                    EXPECT_EQ(readFile(target), "old") << what;
                }
            }
        }
    }
}
