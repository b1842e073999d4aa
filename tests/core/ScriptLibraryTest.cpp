/*
 * Runs ScriptLibrary against real folders. The library keeps an index, scriptor.idx, of line
 * pairs: a snippet's name, then the name of its data file without ".dat", which holds the
 * snippet's text. Tests write raw bytes, call the library and read the bytes back, so that the
 * format itself is checked and not just a round trip. Much of it is about failures: index and data
 * files have to stay as they were when a write fails, and data file names must not lead out of the
 * folder.
 */
#include "core/ScriptLibrary.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileError.h"
#include "support/TempDir.h"

using core::ScriptEntry;
using core::ScriptLibrary;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

// Gives each test a fresh folder and a library on it, since gtest builds a new fixture object for
// every TEST_F. index() returns the raw bytes without going through the library, and entries()
// counts whatever lies in the folder, so that a left-over file of any name shows up.
class ScriptLibraryFiles : public ::testing::Test {
  protected:
    std::string index() const { return readFile(dir.file("scriptor.idx")); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / name);
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()));
    }

    // dir must be declared before lib: members are initialised in declaration order, and lib's
    // initialiser uses dir.path().
    TempDir dir;
    ScriptLibrary lib{dir.path().string()};
};

// Runs f with a file size limit of `limit` bytes (a stand-in for a full
// disk); returns whether it threw FileError.
template <class F>
bool failsWithSizeLimit(rlim_t limit, F f) {
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, which the library can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering the soft limit alone leaves the hard limit in place, so the old value can be set
    // again without privileges.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    try {
        f();
    } catch (const core::FileError&) {
        threw = true;
    }
    // The limit holds for the whole process, so it is lifted before the caller goes on to check
    // and write files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return threw;
}

}  // namespace

TEST_F(ScriptLibraryFiles, EnsureIndexCreatesAnEmptyOneOnlyWhenMissing) {
    lib.ensureIndex();
    EXPECT_TRUE(exists("scriptor.idx"));
    EXPECT_EQ(index(), "");
    EXPECT_TRUE(lib.readIndex().empty());
    dir.write("scriptor.idx", "A\r\na\r\n");
    lib.ensureIndex();
    EXPECT_EQ(index(), "A\r\na\r\n");
}

TEST_F(ScriptLibraryFiles, MissingIndexCannotBeRead) {
    EXPECT_THROW(lib.readIndex(), core::FileError);
    EXPECT_THROW(lib.loadText("x"), core::FileError);
    // add needs the index to be there as well and throws without leaving a data file, so
    // ensureIndex has to come first in a new folder.
    EXPECT_THROW(lib.add("x", "y", "t"), core::FileError);
    EXPECT_FALSE(exists("y.dat"));
}

TEST_F(ScriptLibraryFiles, ReadsOddIndexes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<ScriptEntry> entries;
    };
    std::string all;
    // Leaves out the bytes with a meaning in the index: both line break characters and 26, Ctrl-Z.
    // The other 253 may stand in a name.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n' && b != 26) {
            all += static_cast<char>(b);
        }
    }
    const Case cases[] = {
        {"empty", "", {}},
        {"ends after a name line", "A\r\na\r\nB", {{"A", "a"}, {"B", ""}}},
        {"ends after a name line and its break", "A\r\na\r\nB\r\n", {{"A", "a"}, {"B", ""}}},
        {"empty names", "\r\nx\r\n\r\n\r\n", {{"", "x"}, {"", ""}}},
        {"lone CR and LF", "A\ra\nB\r\nb", {{"A", "a"}, {"B", "b"}}},
        {"Ctrl-Z as the last byte ends the file", "A\r\na\r\n\x1A", {{"A", "a"}}},
        {"Ctrl-Z inside is a character",
         "A\r\na\r\n\x1A"
         "B\r\nb\r\n",
         {{"A", "a"},
          {"\x1A"
           "B",
           "b"}}},
        {"every other byte", all + "\r\n" + all + "\r\n", {{all, all}}},
    };
    for (const Case& c : cases) {
        dir.write("scriptor.idx", c.bytes);
        // Names and data names alternate, so the position of a line decides what it is. A name
        // with no line after it gets an empty data name.
        EXPECT_EQ(lib.readIndex(), c.entries) << c.name;
        // In the last row an entry has this name, and its data name holds a slash and a NUL.
        // Looking it up must not throw even so.
        EXPECT_NO_THROW(lib.loadText(all)) << c.name;
    }
}

TEST_F(ScriptLibraryFiles, AddAppendsTheEntryAndWritesTheDataFile) {
    lib.ensureIndex();
    lib.add("Hallo", "script1", "alert(1);\r\nf();");
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_EQ(readFile(dir.file("script1.dat")), "alert(1);\r\nf();");
    lib.add("Zwei", "s2", "");
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\nZwei\r\ns2\r\n");
    EXPECT_EQ(readFile(dir.file("s2.dat")), "");
    EXPECT_EQ(lib.loadText("Hallo"), "alert(1);\r\nf();");
    EXPECT_EQ(entries(), 3u);  // no temporary file is left
}

TEST_F(ScriptLibraryFiles, AddAfterAnIndexEndingInANameKeepsThePairs) {
    dir.write("scriptor.idx", "A\r\na\r\nB");
    lib.add("C", "c", "t");
    // B had no data name line. add closes the line "B" and writes an empty one for it; otherwise
    // "C" would be read as B's data name and the pairs after it would shift.
    EXPECT_EQ(index(), "A\r\na\r\nB\r\n\r\nC\r\nc\r\n");
    EXPECT_EQ(lib.find("C")->dataName, "c");
}

TEST_F(ScriptLibraryFiles, NamesAreFoundExactlyAndTakenIgnoringCase) {
    dir.write("scriptor.idx", "Hallo\r\nscript1\r\nscript1\r\nother\r\n");
    dir.write("script1.dat", "eins");
    dir.write("other.dat", "zwei");
    EXPECT_EQ(lib.loadText("Hallo"), "eins");
    // A name equal to another entry's data file name is found by its own entry.
    EXPECT_EQ(lib.loadText("script1"), "zwei");
    EXPECT_EQ(lib.loadText("hallo"), std::nullopt);
    // "other" stands in the index as a data name only, and those lines are not searched.
    EXPECT_EQ(lib.loadText("other"), std::nullopt);
    // nameTaken is looser than the lookup: loadText finds no "hallo", yet the name counts as taken
    // next to "Hallo".
    EXPECT_TRUE(lib.nameTaken("hallo"));
    EXPECT_TRUE(lib.nameTaken("HALLO"));
    EXPECT_FALSE(lib.nameTaken("Hall"));
    // Only a-z are folded.
    dir.write("scriptor.idx", "\xE4rger\r\nx\r\n");
    EXPECT_FALSE(lib.nameTaken("\xC4RGER"));
}

TEST_F(ScriptLibraryFiles, LoadTextMakesEveryLineBreakCrLf) {
    dir.write("scriptor.idx", "A\r\na\r\nB\r\nb\r\n");
    dir.write("a.dat", "1\r2\n3\r\n4\n\r5");
    EXPECT_EQ(lib.loadText("A"), "1\r\n2\r\n3\r\n4\r\n\r\n5");
    // A missing data file gives nothing.
    EXPECT_EQ(lib.loadText("B"), std::nullopt);
}

TEST_F(ScriptLibraryFiles, ChangeOverwritesOnlyAnExistingDataFile) {
    dir.write("scriptor.idx", "A\r\na\r\nB\r\nb\r\n");
    dir.write("a.dat", "old");
    EXPECT_TRUE(lib.change("A", "new\r\ntext"));
    EXPECT_EQ(readFile(dir.file("a.dat")), "new\r\ntext");
    EXPECT_FALSE(lib.change("B", "x"));  // its data file is missing: not made again
    EXPECT_FALSE(exists("b.dat"));
    EXPECT_FALSE(lib.change("a", "x"));  // no entry has the name
    EXPECT_EQ(readFile(dir.file("a.dat")), "new\r\ntext");
    EXPECT_EQ(index(), "A\r\na\r\nB\r\nb\r\n");
}

TEST_F(ScriptLibraryFiles, RemoveLeavesOutTheFirstEntryAndItsDataFile) {
    struct Case {
        const char* name;
        std::string index;
        std::string removed;
        std::string after;
        std::string goneFile;  // the data file deleted; empty: none
    };
    const Case cases[] = {
        {"the only snippet", "A\r\na\r\n", "A", "", "a.dat"},
        {"in the middle", "A\r\na\r\nB\r\nb\r\nC\r\nx\r\n", "B", "A\r\na\r\nC\r\nx\r\n", "b.dat"},
        {"the first of two equal names", "A\r\na\r\nA\r\nb\r\n", "A", "A\r\nb\r\n", "a.dat"},
        {"no entry has the name", "A\r\na\r\n", "a", "A\r\na\r\n", ""},
        {"a name that is another's data file name", "a\r\nx\r\nB\r\na\r\n", "a", "B\r\na\r\n",
         "x.dat"},
    };
    for (const Case& c : cases) {
        TempDir d;
        ScriptLibrary l(d.path().string());
        d.write("scriptor.idx", c.index);
        for (const char* f : {"a.dat", "b.dat", "x.dat"}) {
            d.write(f, "text");
        }
        // An empty goneFile also says that no entry matched, so remove has to return false.
        EXPECT_EQ(l.remove(c.removed), !c.goneFile.empty()) << c.name;
        EXPECT_EQ(readFile(d.file("scriptor.idx")), c.after) << c.name;
        EXPECT_FALSE(std::filesystem::exists(d.path() / "scriptor.new")) << c.name;
        for (const char* f : {"a.dat", "b.dat", "x.dat"}) {
            EXPECT_EQ(std::filesystem::exists(d.path() / f), f != c.goneFile) << c.name << " " << f;
        }
    }
    // The data files: the only snippet's file goes, the others stay.
    dir.write("scriptor.idx", "A\r\na\r\nB\r\nb\r\n");
    dir.write("a.dat", "A");
    dir.write("b.dat", "B");
    EXPECT_TRUE(lib.remove("A"));
    EXPECT_FALSE(exists("a.dat"));
    EXPECT_TRUE(exists("b.dat"));
    EXPECT_TRUE(lib.remove("B"));
    EXPECT_EQ(index(), "");
    EXPECT_FALSE(exists("b.dat"));
    EXPECT_EQ(entries(), 1u);
    // A data file already gone: the index is rewritten without the entry,
    // then the missing file is reported.
    dir.write("scriptor.idx", "C\r\nc\r\nD\r\nd\r\n");
    EXPECT_THROW(lib.remove("C"), core::FileError);
    EXPECT_EQ(index(), "D\r\nd\r\n");
    EXPECT_FALSE(exists("scriptor.new"));
}

TEST_F(ScriptLibraryFiles, DataFileNamesNeverLeaveTheFolder) {
    TempDir outside;
    const std::string victim = outside.write("victim.dat", "keep");
    // Goes up out of the library's folder and down into the other one; with ".dat" added it names
    // victim.dat.
    const std::string rel = "../" + outside.path().filename().string() + "/victim";
    dir.write("scriptor.idx",
              "Evil\r\n" + rel + "\r\nAbs\r\n" + (outside.path() / "victim").string() + "\r\n");
    EXPECT_FALSE(ScriptLibrary::isSafeDataName(rel));
    // A NUL would end the path early once it is handed over as a C string.
    EXPECT_FALSE(ScriptLibrary::isSafeDataName(std::string("a\0b", 3)));
    EXPECT_TRUE(ScriptLibrary::isSafeDataName("a b"));
    EXPECT_TRUE(ScriptLibrary::isSafeDataName(".."));  // "...dat" is a file of the folder

    EXPECT_EQ(lib.loadText("Evil"), std::nullopt);
    EXPECT_EQ(lib.loadText("Abs"), std::nullopt);
    EXPECT_FALSE(lib.change("Evil", "x"));
    EXPECT_FALSE(lib.change("Abs", "x"));
    // Removing still works for such entries: the index loses them, and the file they point to is
    // left alone.
    EXPECT_TRUE(lib.remove("Evil"));
    EXPECT_TRUE(lib.remove("Abs"));
    EXPECT_EQ(readFile(victim), "keep");

    // Reading and changing treat a bad data name as if there were no snippet, while add throws and
    // leaves the index as it is.
    EXPECT_THROW(lib.add("New", "sub/x", "t"), core::FileError);
    EXPECT_THROW(lib.add("New", rel, "t"), core::FileError);
    EXPECT_EQ(index(), "");
    EXPECT_EQ(readFile(victim), "keep");
}

TEST_F(ScriptLibraryFiles, AddRefusesLineBreaksThatWouldSplitAnEntry) {
    // A pasted name or data file name can hold line breaks; written into
    // the index they would shift every following line into the wrong
    // place, and a Ctrl-Z would end the index early.
    struct Case {
        const char* what;
        std::string name;
        std::string dataName;
    };
    const Case cases[] = {
        {"CR LF in the name", "a\r\nb", "s"},
        {"lone LF in the name", "a\nb", "s"},
        {"lone CR in the name", "a\rb", "s"},
        {"Ctrl-Z in the name",
         "a\x1A"
         "b",
         "s"},
        {"CR LF in the data file name", "N", "s\r\nt"},
        {"LF in the data file name", "N", "s\nt"},
        {"Ctrl-Z in the data file name", "N", "s\x1A"},
    };
    for (const Case& c : cases) {
        dir.write("scriptor.idx", "Hallo\r\nscript1\r\n");
        EXPECT_THROW(lib.add(c.name, c.dataName, "text"), core::FileError) << c.what;
        EXPECT_EQ(index(), "Hallo\r\nscript1\r\n") << c.what;
        EXPECT_EQ(entries(), 1u) << c.what;  // no data file was written
    }
}

TEST_F(ScriptLibraryFiles, FailedWritesLeaveIndexAndDataFiles) {
    // Either text is too long for the limit of 1024 bytes: big breaks the write of a data file,
    // longName that of the index.
    const std::string longName(2048, 'n');
    const std::string big(4096, 'x');
    struct Case {
        const char* name;
        std::string index;
        std::function<void(const ScriptLibrary&)> write;
    };
    // In the second row the data file "t" fits and the index does not, so neu.dat must not stay
    // behind. In the remove row the index without "Hallo" still holds the 2048 characters of
    // longName, so writing it fails.
    const Case cases[] = {
        {"add: the data file", "Hallo\r\nscript1\r\n",
         [&](const ScriptLibrary& l) { l.add("Neu", "neu", big); }},
        {"add: the index", "Hallo\r\nscript1\r\n",
         [&](const ScriptLibrary& l) { l.add(longName, "neu", "t"); }},
        {"change", "Hallo\r\nscript1\r\n", [&](const ScriptLibrary& l) { l.change("Hallo", big); }},
        {"remove", "Hallo\r\nscript1\r\n" + longName + "\r\nx\r\n",
         [&](const ScriptLibrary& l) { l.remove("Hallo"); }},
    };
    for (const Case& c : cases) {
        TempDir d;
        ScriptLibrary l(d.path().string());
        d.write("scriptor.idx", c.index);
        d.write("script1.dat", "eins");
        EXPECT_TRUE(failsWithSizeLimit(1024, [&] { c.write(l); })) << c.name;
        EXPECT_EQ(readFile(d.file("scriptor.idx")), c.index) << c.name;
        // For the change row this means that the old text outlives a write that breaks off.
        EXPECT_EQ(readFile(d.file("script1.dat")), "eins") << c.name;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.path())) {
            ++files;
        }
        EXPECT_EQ(files, 2u) << c.name;  // no new data file, no temporary file
    }
}

TEST_F(ScriptLibraryFiles, ReadOnlyFolderChangesNothing) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    dir.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    dir.write("script1.dat", "eins");
    ::chmod(dir.file("script1.dat").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    // The folder takes no new files and script1.dat no writing, so neither a temporary file nor
    // overwriting in place can work.
    EXPECT_THROW(lib.add("Neu", "neu", "t"), core::FileError);
    EXPECT_THROW(lib.change("Hallo", "zwei"), core::FileError);
    // A failed EXPECT_THROW does not end the test, so the folder gets its write permission back
    // below in either case.
    EXPECT_THROW(lib.remove("Hallo"), core::FileError);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_EQ(readFile(dir.file("script1.dat")), "eins");
    EXPECT_EQ(entries(), 2u);
}

TEST(ScriptNames, SortedAsTheNameListShowsThem) {
    std::vector<ScriptEntry> entries = {{"beta", ""}, {"Alpha", ""}, {"alpha", ""},
                                        {"", ""},     {"B", ""},     {"\xE4", ""}};
    // The order ignores case, or "B" would come before "alpha". The empty name is first, and the
    // byte E4 sorts after the ASCII letters, as an unsigned value.
    EXPECT_EQ(core::sortedScriptNames(entries),
              std::vector<std::string>({"", "Alpha", "alpha", "B", "beta", "\xE4"}));
}
