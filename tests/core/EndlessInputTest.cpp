// Inputs that do not end (/dev/zero, an endless pipe) stop every tool with a
// message instead of running forever.
#include <gtest/gtest.h>

#include <functional>

#include "ToolTestSupport.h"
#include "core/CheckForTag.h"
#include "core/ConvertDocument.h"
#include "core/ExtractLinks.h"
#include "core/FileError.h"
#include "core/HtmlDoctor.h"
#include "core/LineReader.h"
#include "core/TextToHtml.h"
#include "support/TempDir.h"

using core::CollectingLog;
using core::LineReader;
using testsupport::kDateTime;
using testsupport::TempDir;

namespace {
// A small margin for the tests, restored afterwards.
class SmallMargin {
  public:
    // setInputMargin returns the value it replaces, which is kept for the destructor. The margin
    // is shared by all readers, so 1 MiB holds for the tools run in the test too.
    SmallMargin() : before_(LineReader::setInputMargin(1 << 20)) {}
    // Runs also when a failed ASSERT leaves the test early, so later tests get the former margin
    // back.
    ~SmallMargin() { LineReader::setInputMargin(before_); }

  private:
    std::uint64_t before_;
};
}  // namespace

TEST(EndlessInput, EveryToolStops) {
    SmallMargin margin;
    TempDir dir;
    const std::string out = dir.file("out.htm");
    const std::string zero = "/dev/zero";
    struct Case {
        const char* name;
        std::function<void(CollectingLog&)> run;
    };
    // The lambdas hold references to the paths above, which live until the test ends.
    const Case cases[] = {
        {"tag search", [&](CollectingLog&) { core::Check_For_Tag(zero, "<HTML>"); }},
        {"convert",
         [&](CollectingLog& log) { core::convertDocument(zero, out, {}, kDateTime, log); }},
        {"doctor", [&](CollectingLog& log) { core::checkHtml(zero, kDateTime, log); }},
        {"text to HTML",
         [&](CollectingLog& log) {
             core::textToHtml(zero, out, core::withDialogDefaults({}), kDateTime, log);
         }},
        {"mails",
         [&](CollectingLog& log) { core::extractLinks(core::ExtractMode::Mails, zero, out, log); }},
        {"links",
         [&](CollectingLog& log) { core::extractLinks(core::ExtractMode::Links, zero, out, log); }},
    };
    for (const auto& c : cases) {
        CollectingLog log;
        try {
            c.run(log);
            // Reached only when the tool came back without an error, as if the input had ended.
            ADD_FAILURE() << c.name;
        } catch (const core::FileError& e) {
            // rfind with position 0 compares at the start only, so the message may go on after the
            // path. The 1 MiB in it is the margin set above.
            EXPECT_EQ(std::string(e.what()).rfind("Eingabe endet nicht, nach 1 MiB abgebrochen: "
                                                  "/dev/zero",
                                                  0),
                      0u)
                << c.name << ": " << e.what();
        }
        // A tool that had begun its output must have removed it again, or the next case would fail
        // here too.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name;
    }
}

// A regular file is read to its end however big it is: the margin comes on
// top of its size.
TEST(EndlessInput, RegularFilesAreReadWhole) {
    SmallMargin margin;
    TempDir dir;
    std::string big;
    // Three times the margin, so a limit that ignored the file's size would stop the reading
    // early.
    while (big.size() < (3u << 20)) {
        big += "<A HREF=\"x.htm\">x</A>\r\n";
    }
    auto in = dir.write("big.htm", big + "<A HREF=\"last.htm\">");
    CollectingLog log;
    auto r = core::extractLinks(core::ExtractMode::Links, in, dir.file("out.htm"), log);
    // Each line has 23 characters and one link; "</A>" is no link. 3 MiB is first reached with
    // 136771 lines, and the closing anchor makes 136772.
    EXPECT_EQ(r.found, static_cast<std::int64_t>(big.size() / 23 + 1));
    // This anchor is the end of the file, so its log line shows that nothing was left unread.
    EXPECT_EQ(log.lines.back(), "Link gefunden: <A HREF=\"last.htm\">");
}
