/*
 * Runs the extraction of mail and link anchors on small pages written to a temporary directory,
 * then compares three results: the log, the number found and the bytes of the page produced. Fixed
 * cases pin down which spellings count as an anchor and how long a tag may get. A second, simple
 * scan written in the test gives the expected tags for random pages, where block reading and
 * shortcuts could go wrong. The remaining tests cover the file name in the page, the two text
 * helpers, and refusal or failure without traces.
 */
#include "core/ExtractLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ToolTestSupport.h"
#include "core/FileError.h"
#include "core/ToolError.h"
#include "support/TempDir.h"

using core::CollectingLog;
using core::ExtractMode;
using testsupport::crlf;
using testsupport::readFile;
using testsupport::TempDir;
using Lines = std::vector<std::string>;

namespace {
// Builds the page as lines without line breaks; callers add them with crlf. The source goes in
// unchanged, so a name with markup characters must be passed already escaped. With no entries the
// page still has its head and the closing part naming the source.
Lines expectedPage(ExtractMode mode, const std::string& source, const Lines& entries) {
    const bool mails = mode == ExtractMode::Mails;
    Lines l = {"<HTML>",
               "<HEAD>",
               mails ? "<TITLE>Ostrel Quillora: gefundene eMail Adressen</TITLE>"
                     : "<TITLE>Ostrel Quillora: gefundene Hyperlinks</TITLE>",
               "</HEAD>",
               "<BODY BGCOLOR=\"WHITE\">",
               "<FONT SIZE=\"2\" FACE=\"ARIAL\" COLOR=\"BLACK\">"};
    for (const auto& e : entries) {
        l.push_back("<P>");
        l.push_back(e);
    }
    // The closing part has its own "<P>", so a page with n entries holds n + 1 of them.
    l.push_back("<P>");
    l.push_back((mails ? "Adressen entnommen aus Datei: " : "Links entnommen aus Datei: ") +
                source + "<BR>");
    l.push_back("Quillora by <A HREF=\"MAILTO:info@ostrel.de\">Ostrel</A> Software Development");
    l.push_back("</FONT>");
    l.push_back("</BODY>");
    l.push_back("</HTML>");
    return l;
}
}  // namespace

TEST(ExtractLinks, FindsTheAnchors) {
    // 51 characters from "<" to ">", and one more.
    const std::string a51 = "<A HREF=\"MAILTO:" + std::string(33, 'x') + "\">";
    const std::string a52 = "<A HREF=\"MAILTO:" + std::string(34, 'x') + "\">";
    const std::string l51 = "<A HREF=\"" + std::string(40, 'y') + "\">";
    const std::string l52 = "<A HREF=\"" + std::string(41, 'y') + "\">";
    // 16 characters up to the colon, 33 of filling and 2 to close make 51; the link has 9 + 40 +
    // 2. Both lengths lie just past the 50 at which an unwanted tag is dropped, and must be kept
    // whole.
    ASSERT_EQ(a51.size(), 51u);
    ASSERT_EQ(l51.size(), 51u);
    struct Case {
        const char* name;
        ExtractMode mode;
        std::string doc;
        Lines tags;     // found, in order
        Lines entries;  // the page lines after each "<P>"
    };
    // Mails mode accepts fixed beginnings only, so one blank more between A and HREF, or one
    // before "=", loses the anchor. Line breaks are removed without putting a blank in their
    // place: "HREF=" and the value join up correctly, while "<A" and "HREF" become "<AHREF", which
    // is no beginning. A page without finds is still written.
    const Case cases[] = {
        {"lower case mail with quotes",
         ExtractMode::Mails,
         "<p>Mail: <a href=\"mailto:joe@example.org\">Joe</a></p>",
         {"<a href=\"mailto:joe@example.org\">"},
         {"Adresse: <a href=\"mailto:joe@example.org\">joe@example.org</A>"}},
        {"blank between = and quote",
         ExtractMode::Mails,
         "<A HREF= \"MAILTO:a@b.de\">",
         {"<A HREF= \"MAILTO:a@b.de\">"},
         {"Adresse: <A HREF= \"MAILTO:a@b.de\">a@b.de</A>"}},
        {"without quotes",
         ExtractMode::Mails,
         "<A HREF=mailto:a@b.de>x</A>",
         {"<A HREF=mailto:a@b.de>"},
         {"Adresse: <A HREF=mailto:a@b.de>a@b.de</A>"}},
        {"blank before MAILTO inside quotes",
         ExtractMode::Mails,
         "<A HREF=\" MAILTO:a@b.de\">",
         {"<A HREF=\" MAILTO:a@b.de\">"},
         {"Adresse: <A HREF=\" MAILTO:a@b.de\">a@b.de</A>"}},
        {"two blanks between A and HREF",
         ExtractMode::Mails,
         "<A  HREF=\"MAILTO:a@b.de\">",
         {},
         {}},
        {"blank before =", ExtractMode::Mails, "<A HREF =\"MAILTO:a@b.de\">", {}, {}},
        {"a web link is no mail", ExtractMode::Mails, "<A HREF=\"x.htm\">", {}, {}},
        {"links mode lists a mail too",
         ExtractMode::Links,
         "<A HREF=\"MAILTO:a@b.de\">a</A> <a href=\"x.htm\">x</a>",
         {"<A HREF=\"MAILTO:a@b.de\">", "<a href=\"x.htm\">"},
         {"Hyperlink: <A HREF=\"MAILTO:a@b.de\"> A HREF=\"MAILTO:a@b.de\" </A>",
          "Hyperlink: <a href=\"x.htm\"> a href=\"x.htm\" </A>"}},
        {"two anchors on one line, in order",
         ExtractMode::Mails,
         "<a href=\"mailto:x@y\">1</a><a href=\"mailto:z@w\">2</a>",
         {"<a href=\"mailto:x@y\">", "<a href=\"mailto:z@w\">"},
         {"Adresse: <a href=\"mailto:x@y\">x@y</A>", "Adresse: <a href=\"mailto:z@w\">z@w</A>"}},
        {"51 characters",
         ExtractMode::Mails,
         a51,
         {a51},
         {"Adresse: " + a51 + std::string(33, 'x') + "</A>"}},
        {"52 characters",
         ExtractMode::Mails,
         a52,
         {a52},
         {"Adresse: " + a52 + std::string(34, 'x') + "</A>"}},
        {"51-character link",
         ExtractMode::Links,
         l51,
         {l51},
         {"Hyperlink: " + l51 + core::LinkTagText(l51) + "</A>"}},
        {"52-character link",
         ExtractMode::Links,
         l52,
         {l52},
         {"Hyperlink: " + l52 + core::LinkTagText(l52) + "</A>"}},
        {"broken after HREF= is joined",
         ExtractMode::Links,
         "<A HREF=\r\n\"x.htm\">",
         {"<A HREF=\"x.htm\">"},
         {"Hyperlink: <A HREF=\"x.htm\"> A HREF=\"x.htm\" </A>"}},
        {"broken between A and HREF is lost", ExtractMode::Links, "<A\r\nHREF=\"x.htm\">", {}, {}},
        {"HREF with other attributes after it",
         ExtractMode::Links,
         "<A HREF=\"x.htm\" TARGET=\"_top\">",
         {"<A HREF=\"x.htm\" TARGET=\"_top\">"},
         {"Hyperlink: <A HREF=\"x.htm\" TARGET=\"_top\"> A HREF=\"x.htm\" TARGET=\"_top\" </A>"}},
        {"no anchors at all", ExtractMode::Links, "<HTML>Text</HTML>", {}, {}},
        {"empty document", ExtractMode::Mails, "", {}, {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The cases reuse the same two file names, so from the second case on the extraction
        // replaces an existing output.
        auto in = dir.write("page.htm", c.doc);
        auto out = dir.file("MyLinks.htm");
        CollectingLog log;
        auto r = core::extractLinks(c.mode, in, out, log);
        // One log line per tag, in document order and with nothing else between them; the tag
        // appears in its original upper and lower case.
        Lines logLines;
        for (const auto& t : c.tags) {
            logLines.push_back(
                (c.mode == ExtractMode::Mails ? "Adresse gefunden: " : "Link gefunden: ") + t);
        }
        EXPECT_EQ(log.lines, logLines) << c.name;
        EXPECT_EQ(r.found, static_cast<std::int64_t>(c.tags.size())) << c.name;
        EXPECT_EQ(readFile(out), crlf(expectedPage(c.mode, in, c.entries))) << c.name;
    }
}

// A wanted tag is collected up to its ">" whatever its length, up to 65,536
// characters; a tag that is not wanted is still dropped beyond 50.
TEST(ExtractLinks, LongTags) {
    // The fixed parts take 21 + 2 = 23 characters, so link(300) holds 277 times "p". The length
    // must be at least 23, as the subtraction is unsigned and would wrap to a huge number.
    auto link = [](std::size_t length) {  // "<A HREF=\"...\">" of this length
        return "<A HREF=\"http://x.de/" + std::string(length - 23, 'p') + "\">";
    };
    const std::string l300 = link(300);
    ASSERT_EQ(l300.size(), 300u);
    // 16 + 80 + 5 + 2 = 103 characters, well beyond the 50 for unwanted tags.
    const std::string m100 = "<a href=\"mailto:" + std::string(80, 'm') + "@x.de\">";
    const std::string lMax = link(65536);
    const std::string lOver = link(65537);
    // What follows begins at byte 65436, so 100 bytes of it lie before the boundary at 65536 and
    // the rest after it.
    const std::string block(65536 - 100, ' ');  // puts what follows across the read block's end
    struct Case {
        const char* name;
        ExtractMode mode;
        std::string doc;
        Lines tags;
    };
    // The ">" counts towards the limit: the 65,536-character link has 65,535 characters before it
    // and is kept, while one more drops the tag. After a drop the scan waits for the next "<", so
    // the following link is found. The image tag with 60 letters is dropped at its 51st character,
    // before the anchor begins; with 20 letters the anchor starts at the 31st character, is taken
    // as part of the image tag and is lost.
    const Case cases[] = {
        {"300-character link", ExtractMode::Links, "<P>" + l300 + "x</A>", {l300}},
        {"long mail anchor", ExtractMode::Mails, m100 + "Post</a>", {m100}},
        {"long mail anchor in links mode", ExtractMode::Links, m100, {m100}},
        {"broken over lines",
         ExtractMode::Links,
         l300.substr(0, 150) + "\r\n" + l300.substr(150, 100) + "\n" + l300.substr(250),
         {l300}},
        {"across the end of a read block",
         ExtractMode::Links,
         block + l300 + link(60),
         {l300, link(60)}},
        {"65,536 characters", ExtractMode::Links, lMax + link(51), {lMax, link(51)}},
        {"65,537 characters are dropped", ExtractMode::Links, lOver + link(51), {link(51)}},
        {"dropped across a read block",
         ExtractMode::Links,
         block + lOver + "<A HREF=x>",
         {"<A HREF=x>"}},
        {"an unwanted tag beyond 50 is dropped: the anchor after it counts",
         ExtractMode::Links,
         "<IMG SRC=\"" + std::string(60, 'i') + "<A HREF=\"x\">",
         {"<A HREF=\"x\">"}},
        {"within 50 the anchor belongs to the unwanted tag",
         ExtractMode::Links,
         "<IMG SRC=\"" + std::string(20, 'i') + "<A HREF=\"x\">",
         {}},
        {"a second < inside a link is kept",
         ExtractMode::Links,
         "<A HREF=\"a<b\">",
         {"<A HREF=\"a<b\">"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto in = dir.write("page.htm", c.doc);
        auto out = dir.file("MyLinks.htm");
        CollectingLog log;
        auto r = core::extractLinks(c.mode, in, out, log);
        Lines logLines;
        // The expected entries use the program's own text helpers, so this test checks only how
        // the page is put together. What the helpers return is checked with literal values in
        // AddressAndLinkText.
        Lines entries;
        for (const auto& t : c.tags) {
            const bool mails = c.mode == ExtractMode::Mails;
            logLines.push_back((mails ? "Adresse gefunden: " : "Link gefunden: ") + t);
            entries.push_back(mails ? "Adresse: " + t + core::ExtractMailAddress(t) + "</A>"
                                    : "Hyperlink: " + t + core::LinkTagText(t) + "</A>");
        }
        EXPECT_EQ(log.lines, logLines) << c.name;
        EXPECT_EQ(r.found, static_cast<std::int64_t>(c.tags.size())) << c.name;
        EXPECT_EQ(readFile(out), crlf(expectedPage(c.mode, in, entries))) << c.name;
    }
}

namespace {
// The extraction's scan written out character by character, line by line,
// for comparison with the real one.
Lines referenceTags(ExtractMode mode, const std::string& doc) {
    // The whole buffer must equal one of these, so a beginning matches at the very character that
    // completes it. Where a form is listed without its colon, that shorter entry already decides;
    // only the form with a blank after the quote needs the colon.
    const char* mailBeginnings[] = {"<A HREF=\"MAILTO:", "<A HREF=MAILTO:",  "<A HREF=\" MAILTO:",
                                    "<A HREF= MAILTO:",  "<A HREF=\"MAILTO", "<A HREF=MAILTO",
                                    "<A HREF= \"MAILTO", "<A HREF= MAILTO"};
    // Changes ASCII letters only, whatever the locale, so other bytes of the page stay as they
    // are.
    auto upper = [](std::string s) {
        for (char& c : s) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return s;
    };
    Lines found;
    std::string buf;
    bool inside = false;
    bool wanted = false;
    for (char c : doc) {
        // Skipped before anything else, so a line break neither ends a tag nor counts towards its
        // length.
        if (c == '\r' || c == '\n') {
            continue;
        }
        // A "<" inside an open tag does not start a new one: the buffer is kept and the character
        // is added to it below.
        if (c == '<') {
            inside = true;
        }
        if (c == '>') {
            inside = false;
            // Added here because inside is already false and the general step below passes it
            // over. A ">" with no open tag gives a buffer of just ">", which is not wanted and is
            // thrown away.
            buf += '>';
            if (wanted) {
                found.push_back(buf);
            }
            wanted = false;
            buf.clear();
        }
        if (inside) {
            buf += c;
        }
        // Measured after the character has been handled, so it is 0 right after a ">".
        std::size_t noted = buf.size();
        if (noted <= 17) {  // no beginning is longer
            std::string u = upper(buf);
            // In links mode seven characters decide, whatever follows them; "<A HREF =" therefore
            // counts here but not among the mails.
            if (mode == ExtractMode::Links
                    ? u == "<A HREF"
                    : std::find(std::begin(mailBeginnings), std::end(mailBeginnings), u) !=
                          std::end(mailBeginnings)) {
                wanted = true;
            }
        }
        // An unwanted tag goes at 51 characters, a wanted one at 65,536 without its ">". A ">" as
        // the 65,536th character has emptied the buffer further up, so that tag was kept.
        if ((!wanted && noted > 50) || (wanted && noted > 65535)) {
            buf.clear();
            inside = false;
            wanted = false;
        }
    }
    return found;
}
}  // namespace

// Random pages of anchors, other tags, line breaks and long runs: the scan
// takes tags whole where it can and character by character elsewhere; both
// must give what the character-by-character rule gives.
TEST(ExtractLinks, AgreesWithTheRuleOnRandomPages) {
    const std::vector<std::string> parts = {"<A HREF=\"",
                                            "<a href=",
                                            "<A HREF= \"MAILTO:",
                                            "<a href=\"mailto:",
                                            "MAILTO:",
                                            "<",
                                            ">",
                                            "\"",
                                            "\r\n",
                                            "\n",
                                            "\r",
                                            " ",
                                            "A",
                                            "HREF",
                                            "x@y.de",
                                            "<IMG SRC=\"",
                                            "</A>",
                                            "<B>"};
    // The fixed seed, used with plain remainders and no library distribution, gives the same pages
    // on every run and platform, so a failing round number can be repeated.
    std::mt19937 rng(7);
    TempDir dir;
    for (int round = 0; round < 120; ++round) {
        std::string doc;
        // Every tenth page is longer than two blocks of 65536 bytes, so tags fall across block
        // ends; the others stay mostly small and quick.
        const std::size_t target = round % 10 == 0 ? 140000 : rng() % 3000;
        while (doc.size() < target) {
            if (rng() % 12 == 0) {
                // In every third round a run can reach 69,999 letters, enough to push a wanted tag
                // over its limit. In the other rounds it ends at 89, around the limit of 50 for
                // unwanted tags.
                doc += std::string(rng() % (round % 3 == 0 ? 70000 : 90), 'z');
            } else {
                doc += parts[rng() % parts.size()];
            }
        }
        auto in = dir.write("page.htm", doc);
        for (auto mode : {ExtractMode::Mails, ExtractMode::Links}) {
            CollectingLog log;
            core::extractLinks(mode, in, dir.file("out.htm"), log);
            Lines expected;
            for (const auto& t : referenceTags(mode, doc)) {
                expected.push_back(
                    (mode == ExtractMode::Mails ? "Adresse gefunden: " : "Link gefunden: ") + t);
            }
            // Stops at the first difference, since later rounds would only add more long output.
            ASSERT_EQ(log.lines, expected) << "round " << round;
        }
    }
}

// The source file's name goes into the page with "&", "<", ">" and "\"" as
// entities: a file name cannot put markup into the page.
TEST(ExtractLinks, SourceFileNameIsEscaped) {
    TempDir dir;
    // The apostrophe is in the name to show that it stays as it is.
    auto in = dir.write("a&b <script>\"x\"'.htm", "<A HREF=\"x.htm\">");
    const std::string escaped = dir.file("a&amp;b &lt;script&gt;&quot;x&quot;'.htm");
    for (auto mode : {ExtractMode::Mails, ExtractMode::Links}) {
        CollectingLog log;
        // In mails mode this link is no find, but the page names its source all the same, so the
        // escaping is checked there too.
        core::extractLinks(mode, in, dir.file("out.htm"), log);
        Lines entries;
        if (mode == ExtractMode::Links) {
            entries.push_back("Hyperlink: <A HREF=\"x.htm\"> A HREF=\"x.htm\" </A>");
        }
        EXPECT_EQ(readFile(dir.file("out.htm")), crlf(expectedPage(mode, escaped, entries)));
    }
}

TEST(ExtractLinks, AddressAndLinkText) {
    struct Case {
        std::string tag;
        std::string address;
        std::string linkText;
    };
    // The address is what follows MAILTO, cut at the first blank and without colons, so "a:b"
    // gives "ab"; a tag without MAILTO gives an empty address. For the link text "<" and ">" turn
    // into blanks. A lone ">" and an empty tag must not be read past their ends.
    const Case cases[] = {
        {"<A HREF=\"MAILTO:joe@x.de\">", "joe@x.de", " A HREF=\"MAILTO:joe@x.de\" "},
        {"<A HREF=MAILTO:joe@x.de>", "joe@x.de", " A HREF=MAILTO:joe@x.de "},
        {"<A HREF=\"MAILTO:a@b.de?subject=Hallo Welt\">", "a@b.de?subject=Hallo",
         " A HREF=\"MAILTO:a@b.de?subject=Hallo Welt\" "},
        {"<A HREF=\"MAILTO:a:b\">", "ab", " A HREF=\"MAILTO:a:b\" "},
        {"<A HREF=\"x.htm\">", "", " A HREF=\"x.htm\" "},
        {">", "", " "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ExtractMailAddress(c.tag), c.address) << c.tag;
        EXPECT_EQ(core::LinkTagText(c.tag), c.linkText) << c.tag;
    }
}

TEST(ExtractLinks, RefusesToOverwriteTheInputAndFailsCleanly) {
    TempDir dir;
    auto in = dir.write("page.htm", "<a href=\"x\">");
    ASSERT_EQ(::symlink(in.c_str(), dir.file("link.htm").c_str()), 0);
    for (auto mode : {ExtractMode::Mails, ExtractMode::Links}) {
        // Three ways to name the input: its own path, the same name in other upper and lower case,
        // and a symbolic link to it. The second does not exist on a case-sensitive file system, so
        // the refusal has to compare names without regard to case.
        for (std::string out : {in, dir.file("Page.Htm"), dir.file("link.htm")}) {
            CollectingLog log;
            EXPECT_THROW(core::extractLinks(mode, in, out, log), core::ToolError) << out;
            // Read after each refusal, since an output opened before the check would already have
            // emptied the page.
            EXPECT_EQ(readFile(in), "<a href=\"x\">");
        }
        CollectingLog log;
        EXPECT_THROW(core::extractLinks(mode, dir.file("nope.htm"), dir.file("o.htm"), log),
                     core::FileError);
        EXPECT_THROW(core::extractLinks(mode, in, dir.file("nowhere/o.htm"), log), core::FileError);
        // The second call has a readable input with a link in it, so a missing output directory
        // must be noticed before the first find is logged.
        EXPECT_TRUE(log.lines.empty());
    }
    // Only the page and the symbolic link are left; a partial output or a temporary file would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}
