/*
 * Checks three list functions by their return values: adding an opened file, removing one, and
 * repairing a stored list. The lists run from newest to oldest, hold at most ten paths and no path
 * twice. Paths are compared by their exact text.
 */
#include "core/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using List = std::vector<std::string>;

namespace {

// Eleven distinct paths, "/d/0.htm" .. "/d/10.htm".
List numbered(int from, int to) {
    List l;
    // Both ends are included, so numbered(1, 10) gives ten paths.
    for (int i = from; i <= to; ++i) {
        l.push_back("/d/" + std::to_string(i) + ".htm");
    }
    return l;
}

TEST(RecentFiles, AddPutsTheFileFirstOnceAndKeepsTheLimit) {
    struct Case {
        const char* name;
        List before;
        std::string opened;
        List after;
    };
    List ten = numbered(1, 10);
    List tenShifted = numbered(0, 9);
    // "/d/7.htm" has to leave its old place before the list is cut. Put in front first, it would
    // make eleven and push out "/d/10.htm".
    List tenMoved = {"/d/7.htm", "/d/1.htm", "/d/2.htm", "/d/3.htm", "/d/4.htm",
                     "/d/5.htm", "/d/6.htm", "/d/8.htm", "/d/9.htm", "/d/10.htm"};
    const Case cases[] = {
        {"first file", {}, "/a.htm", {"/a.htm"}},
        {"newest first", {"/a.htm"}, "/b.htm", {"/b.htm", "/a.htm"}},
        {"opened again moves to the front",
         {"/a.htm", "/b.htm", "/c.htm"},
         "/c.htm",
         {"/c.htm", "/a.htm", "/b.htm"}},
        {"already first stays alone", {"/a.htm", "/b.htm"}, "/a.htm", {"/a.htm", "/b.htm"}},
        {"an eleventh drops the oldest", ten, "/d/0.htm", tenShifted},
        {"a listed file in a full list drops nothing", ten, "/d/7.htm", tenMoved},
        {"names differing in case are two files", {"/a.htm"}, "/A.htm", {"/A.htm", "/a.htm"}},
        {"an empty path is not listed", {"/a.htm"}, "", {"/a.htm"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::AddRecentFile(c.before, c.opened), c.after) << c.name;
    }
}

TEST(RecentFiles, RemoveTakesOnlyTheVanishedFile) {
    EXPECT_EQ(core::RemoveRecentFile({"/a", "/b", "/c"}, "/b"), List({"/a", "/c"}));
    // Removing a path that is not listed gives the same list back.
    EXPECT_EQ(core::RemoveRecentFile({"/a", "/b"}, "/x"), List({"/a", "/b"}));
    EXPECT_EQ(core::RemoveRecentFile({}, "/x"), List());
}

TEST(RecentFiles, CleanMakesAStoredListSound) {
    struct Case {
        const char* name;
        List stored;
        List clean;
    };
    List twelve = numbered(1, 12);
    const Case cases[] = {
        {"sound list unchanged", {"/a", "/b"}, {"/a", "/b"}},
        {"empty entries dropped", {"", "/a", "", "/b"}, {"/a", "/b"}},
        {"repeats dropped, first kept", {"/a", "/b", "/a"}, {"/a", "/b"}},
        {"cut to ten", twelve, numbered(1, 10)},
        {"repeats do not count against the limit",
         {"/d/1.htm", "/d/1.htm", "/d/2.htm", "/d/3.htm", "/d/4.htm", "/d/5.htm", "/d/6.htm",
          "/d/7.htm", "/d/8.htm", "/d/9.htm", "/d/10.htm"},
         numbered(1, 10)},
    };
    for (const Case& c : cases) {
        // Repeats must go before the cut to ten. The last row stores eleven entries with
        // "/d/1.htm" twice; cutting first would lose "/d/10.htm" and leave nine.
        EXPECT_EQ(core::CleanRecentFiles(c.stored), c.clean) << c.name;
    }
}

}  // namespace
