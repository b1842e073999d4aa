/*
 * Runs the HTML check on small pages and compares the whole log with one put together from
 * numbered finding blocks. Warnings about overlong tags are logged during the scan and so stand
 * before the report; the report gives the counts, then the findings in a fixed order, then its end
 * line. Later tests look only for single lines in the log, to try out tag lengths, attributes and
 * the end of the file. A plain scan kept in the test supplies the expected results for random
 * pages.
 */
#include "core/HtmlDoctor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ToolTestSupport.h"
#include "core/FileError.h"
#include "support/TempDir.h"

using core::checkHtml;
using core::CollectingLog;
using testsupport::crlf;
using testsupport::kDateTime;
using testsupport::TempDir;
using testsupport::W;
using Lines = std::vector<std::string>;

namespace {

// The finding blocks by their number, each with its surrounding empty lines.
Lines block(int n) {
    // The log is compared line by line, so these texts must match the checker's wording exactly,
    // down to single letters: block 11 has "benutzt" where 8, 9 and 12 have "benützt". Blocks 1 to
    // 3 are headed "ACHTUNG:" and the later ones "Achtung:", a difference that LongTags relies on.
    // An unknown number gives no lines at all.
    switch (n) {
        case 1:
            return W({"", "ACHTUNG:", "FRAMESET gefunden.",
                      "Die Tags: <BODY>,</BODY>,<HEAD> und </HEAD> sind nicht notwendig", ""});
        case 2:
            return W({"", "ACHTUNG:",
                      "TAGERROR gefunden. Mindestens eine der HTML-Tags ist >70 Zeichen.",
                      "Sie können im obigen LOG die Zeile des fehlerhaften Tags finden.",
                      "Hinweis: Nur das <META>-Tag ist normalerweise länger als 50 Zeichen.", ""});
        case 3:
            return W({"",
                      "ACHTUNG:", "Es wurden nicht gleich viel \"<\" und \">\" Zeichen gefunden",
                      "Es ist sehr wahrscheinlich, daß Sie eines der Tags nicht korrekt mit \"<>\" "
                      "eingeklammert haben.",
                      ""});
        case 30:  // block 3 with the script note
            return W({"",
                      "ACHTUNG:", "Es wurden nicht gleich viel \"<\" und \">\" Zeichen gefunden",
                      "Es ist sehr wahrscheinlich, daß Sie eines der Tags nicht korrekt mit \"<>\" "
                      "eingeklammert haben.",
                      "", "Hinweis: Scriptsprache im Dokument gefunden!",
                      "Es ist möglich das dieser Fehler durch Funktionen die den \"<\"",
                      "oder \">\" Operator benützen verursacht worden ist!", ""});
        case 4:
            return W({"", "Achtung:", "<HTML>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise mit <HTML> anfangen.", ""});
        case 5:
            return W({"", "Achtung:", "</HTML>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise mit </HTML> enden.", ""});
        case 6:
            return W({"", "Achtung:", "<HEAD>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen <HEAD>-Tag besitzen.", ""});
        case 7:
            return W({"", "Achtung:", "</HEAD>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen </HEAD>-Tag besitzen.", ""});
        case 8:
            return W({"", "Achtung:", "<TITLE>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen <TITLE>-Tag besitzen.",
                      "Ausnahme: Dieses Dokument wird für Frames benützt", ""});
        case 9:
            return W({"", "Achtung:", "</TITLE>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen </TITLE>-Tag besitzen.",
                      "Ausnahme: Dieses Dokument wird für Frames benützt", ""});
        case 10:
            return W({"", "Achtung:", "Es würde mindestens eine Leerzeile im Dokument gefunden.",
                      "Ein Browser stellt dies normalerweise nicht dar!",
                      "Empfehlung: benutzen Sie das <P>-Tag anstatt Leerzeilen zu verwenden", ""});
        case 11:
            return W({"", "Achtung:", "</BODY>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen </BODY>-Tag besitzen.",
                      "Ausnahme: Dieses Dokument wird für Frames benutzt", ""});
        case 12:
            return W({"", "Achtung:", "<BODY>-Tag nicht gefunden.",
                      "Ein HTML-Dokument sollte normalerweise einen <BODY>-Tag besitzen.",
                      "Ausnahme: Dieses Dokument wird für Frames benützt", ""});
        case 13:
            return W({"", "Achtung:", "Sonderzeichen gefunden",
                      "Verwenden Sie &auml; nicht ä, &uuml; nicht ü usw.",
                      "Starten Sie den Konverter!", ""});
    }
    return {};
}

// Puts the log together in the order it is written: the scan's warnings, the head with date, path
// and the two counts, the blocks in the order given, and the end. The caller lists the blocks in
// report order, as they are not sorted here. The tags argument is the number of ">" characters,
// not of well-formed tags.
Lines expectedLog(const std::string& path, long lines, long tags, std::vector<int> blocks,
                  Lines before = {}) {
    Lines l = before;
    for (auto s :
         {std::string(), std::string("Start Ostrel HTMLarzt Report"), std::string(),
          std::string(kDateTime), "Datei: " + path, std::to_string(lines) + " Zeilen verarbeitet",
          std::to_string(tags) + " HTML-Tags gefunden.", std::string()}) {
        l.push_back(s);
    }
    for (int b : blocks) {
        auto bl = block(b);
        l.insert(l.end(), bl.begin(), bl.end());
    }
    l.push_back("");
    // The all-clear line and the finding blocks exclude each other.
    if (blocks.empty()) {
        l.push_back("Keine Fehler gefunden.");
    }
    l.push_back("Ende Ostrel HTMLarzt Report");
    return l;
}

// A page without findings: eight lines, eight tags. Tests put a line at index 6 to have it inside
// the body and at index 3 to have it inside the title; a change of order here would move both.
const Lines kPage = {"<HTML>",  "<HEAD>", "<TITLE>", "</TITLE>",
                     "</HEAD>", "<BODY>", "</BODY>", "</HTML>"};

// Takes the page by value, so kPage stays unchanged. The position must not be greater than the
// number of lines.
Lines withLine(Lines page, std::size_t at, std::string line) {
    page.insert(page.begin() + static_cast<long>(at), std::move(line));
    return page;
}

}  // namespace

TEST(HtmlDoctor, FindingsOfTypicalPages) {
    Lines bodyLower = kPage;
    bodyLower[5] = "<body bgcolor=\"white\" text=black>";
    // No body tags, yet only block 1 is expected: on a frameset page missing head and body tags
    // are not reported.
    Lines frameset = {"<HTML>",      "<HEAD>",  "<TITLE>",
                      "</TITLE>",    "</HEAD>", "<FRAMESET COLS=\"50%,50%\">",
                      "</FRAMESET>", "</HTML>"};
    // The comparison adds a "<" without a partner: 11 of them against 10 ">". Because of the
    // script tag the finding carries the extra note, block 30 instead of 3.
    Lines script = withLine(kPage, 6, "<SCRIPT>if (a < b) x();</SCRIPT>");
    // The other way round and without a script: 9 ">" against 8 "<", so plain block 3.
    Lines noScript = withLine(kPage, 6, "a > b");
    Lines broken = kPage;
    // The tag is split into two lines, which the scan joins again; the page gets a ninth line but
    // still has eight tags.
    broken[0] = "<HT";
    broken.insert(broken.begin() + 1, "ML>");
    struct Case {
        const char* name;
        Lines page;
        long tags;
        std::vector<int> blocks;
    };
    // The last page shows the order and what a frameset leaves out. It has four ">" against three
    // "<", so block 3 appears, and no script, so not 30. Blocks 6, 7, 11 and 12 are missing
    // because of the frameset, whereas those for the HTML and title tags do not depend on it. A
    // line of blanks is not an empty line, and of the special letters tried only the umlaut gives
    // block 13.
    const Case cases[] = {
        {"complete page", kPage, 8, {}},
        {"body in lower case with attributes", bodyLower, 8, {}},
        {"an empty line", withLine(kPage, 3, ""), 8, {10}},
        {"a line of blanks is not empty", withLine(kPage, 3, "   "), 8, {}},
        {"frameset page", frameset, 8, {1}},
        {"script comparing with <", script, 10, {30}},
        {"> outside a tag", noScript, 9, {3}},
        {"tag broken over two lines", broken, 8, {}},
        {"umlaut", withLine(kPage, 6, W("Bär")), 8, {13}},
        {"other special letters do not count", withLine(kPage, 6, W("café ©")), 8, {}},
        {"html tag with attribute", {"<HTML lang=de>", "</HTML>"}, 2, {6, 7, 8, 9, 11, 12}},
        {"title tests do not depend on the frameset",
         {"<FRAMESET>", "</FRAMESET>"},
         2,
         {1, 4, 5, 8, 9}},
        {"everything at once in table order",
         {W("<frameset>ä"), "", "</frameset>>", "<" + std::string(80, 'x') + ">"},
         4,
         {1, 2, 3, 4, 5, 8, 9, 10, 13}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("p.htm", crlf(c.page));
        CollectingLog log;
        auto r = checkHtml(p, kDateTime, log);
        Lines before;
        // The one page here with a tag of more than 71 characters, so the one with a warning ahead
        // of the report. The warning shows "<" and 70 letters, the 71 characters read when the
        // limit was passed.
        if (std::string(c.name) == "everything at once in table order") {
            before = W({"", "ACHTUNG! möglicher <TAG>-error", "<" + std::string(70, 'x') + "...",
                        "Bitte überprüfen.", ""});
        }
        EXPECT_EQ(log.lines,
                  expectedLog(p, static_cast<long>(c.page.size()), c.tags, c.blocks, before))
            << c.name;
        EXPECT_EQ(r.findings, !c.blocks.empty()) << c.name;
        EXPECT_EQ(r.tags, c.tags) << c.name;
    }
}

TEST(HtmlDoctor, EmptyFile) {
    TempDir dir;
    auto p = dir.write("p.htm", "");
    CollectingLog log;
    auto r = checkHtml(p, kDateTime, log);
    // Every block about a missing tag, but not the one about empty lines: a file without bytes has
    // no line that could be empty.
    EXPECT_EQ(log.lines, expectedLog(p, 0, 0, {4, 5, 6, 7, 8, 9, 11, 12}));
    EXPECT_EQ(r.lines, 0);
}

TEST(HtmlDoctor, LongTags) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> logged;  // the 71 characters of each long tag
    };
    const std::string t70 = "<" + std::string(68, 'a') + ">";  // 70 characters
    const std::string t71 = "<" + std::string(69, 'a') + ">";  // 71: still fits
    const std::string t72 = "<" + std::string(70, 'a') + ">";
    const std::string t100 = "<" + std::string(98, 'b') + ">";
    // The limit is checked on the characters before the ">": 70 may stand there, so a closed tag
    // of 71 passes, and one of 72 is reported as soon as its 71st character is read. The rest of a
    // reported tag is skipped up to the next "<", which is why the second long tag is reported
    // too. In the last case the first extra "<" is the 71st character and ends the long tag, while
    // the next one opens the short tag "<>".
    const Case cases[] = {
        {"70", t70, {}},
        {"71", t71, {}},
        {"72", t72, {"<" + std::string(70, 'a')}},
        {"100, twice, in order",
         t100 + "<" + std::string(80, 'c') + ">",
         {"<" + std::string(70, 'b'), "<" + std::string(70, 'c')}},
        {"second < counts inside",
         "<" + std::string(69, 'd') + "<<>",
         {"<" + std::string(69, 'd') + "<"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("p.htm", crlf(withLine(kPage, 6, c.line)));
        CollectingLog log;
        checkHtml(p, kDateTime, log);
        Lines before;
        for (const auto& t : c.logged) {
            auto l = W({"", "ACHTUNG! möglicher <TAG>-error", t + "...", "Bitte überprüfen.", ""});
            before.insert(before.end(), l.begin(), l.end());
        }
        // Without this check the range below could run past the end of a log that is too short.
        ASSERT_GE(log.lines.size(), before.size()) << c.name;
        EXPECT_EQ(Lines(log.lines.begin(), log.lines.begin() + before.size()), before) << c.name;
        bool block2 = std::find(log.lines.begin(), log.lines.end(),
                                "TAGERROR gefunden. Mindestens eine der HTML-Tags ist >70 "
                                "Zeichen.") != log.lines.end();
        EXPECT_EQ(block2, !c.logged.empty()) << c.name;
    }
    // A 100-character tag: its ">" still counts, so the counts stay equal.
    auto p = dir.write("p.htm", crlf(withLine(kPage, 6, t100)));
    CollectingLog log;
    auto r = checkHtml(p, kDateTime, log);
    // The eight tags of the page and the long one, whose ">" is counted though the tag itself was
    // given up.
    EXPECT_EQ(r.tags, 9);
    // Only blocks 1, 2 and 3 have this heading in capitals. Block 2 is expected, so a count of 1
    // means that the block about unequal "<" and ">" is absent.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "ACHTUNG:"), 1);
}

TEST(HtmlDoctor, BodyAndScriptAreRecognisedByTheirBeginning) {
    struct Case {
        std::string body;
        bool found;
    };
    // Five characters decide, so "<BODYX>" counts and what follows may be long, broken over lines
    // or never closed. A blank after the "<" spoils the beginning.
    const Case cases[] = {
        {"<BODY>", true},     {"<body onload=x()>", true},
        {"<BODYX>", true},    {"<BOD>", false},
        {"< BODY>", false},   {"<BODY" + std::string(80, ' ') + ">", true},
        {"<BODY\r\n>", true}, {"x <BODY", true},  // still open at the end of the file
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The tried tag comes last, so that the case without a ">" really ends the file.
        std::string page = "<HTML><HEAD><TITLE></TITLE></HEAD></BODY></HTML>\r\n" + c.body;
        auto p = dir.write("p.htm", page);
        CollectingLog log;
        checkHtml(p, kDateTime, log);
        bool missing = std::find(log.lines.begin(), log.lines.end(),
                                 "<BODY>-Tag nicht gefunden.") != log.lines.end();
        EXPECT_EQ(!missing, c.found) << c.body;
    }
}

// The HTML, head and title start tags with attributes; the other tags stay
// exact (the body start counts by its beginning anyway).
TEST(HtmlDoctor, StartTagsWithAttributes) {
    std::string html200 = "<html lang=\"de\" xmlns=\"http://www.w3.org/1999/xhtml\" data-x=\"";
    // Filled up to 199 characters, and the ">" makes 200. The tag is recognised at its sixth
    // character, long before it is given up as too long, so block 2 is expected but not block 4.
    html200 += std::string(199 - html200.size(), 'x') + ">";
    struct Case {
        const char* name;
        std::string html, head, title;
        std::vector<int> blocks;  // of 2 (long tag), 4 (<HTML>), 6 (<HEAD>), 8 (<TITLE>)
    };
    // After the name a blank, a tab or a slash must follow, or the closing ">". Line breaks vanish
    // when lines are joined: "<HTML" and "LANG=de>" become "<HTMLLANG=de>", another name, while
    // "<HT" and "ML LANG=de>" become a proper start tag.
    const Case cases[] = {
        {"plain", "<HTML>", "<HEAD>", "<TITLE>", {}},
        {"attributes", "<HTML LANG=de>", "<head profile=\"x\">", "<title\tlang=en>", {}},
        {"slash", "<HTML/>", "<HEAD/>", "<TITLE/>", {}},
        {"a 200-character html tag", html200, "<HEAD>", "<TITLE>", {2}},
        {"longer names", "<HTMLX>", "<HEADER>", "<TITLES>", {4, 6, 8}},
        {"blank after <", "< HTML>", "< HEAD>", "< TITLE>", {4, 6, 8}},
        {"line break is no blank", "<HTML\r\nLANG=de>", "<HEAD\r\nX>", "<TITLE\r\nX>", {4, 6, 8}},
        {"name broken over lines", "<HT\r\nML LANG=de>", "<HE\r\nAD X>", "<TIT\r\nLE X>", {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p =
            dir.write("p.htm", c.html + "\r\n" + c.head + "\r\n" + c.title +
                                   "\r\n</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
        CollectingLog log;
        checkHtml(p, kDateTime, log);
        // Collects the numbers in ascending order, as the expected lists have them. Other findings
        // are not looked at.
        std::vector<int> blocks;
        auto has = [&](const char* line) {
            return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
        };
        if (has("TAGERROR gefunden. Mindestens eine der HTML-Tags ist >70 Zeichen.")) {
            blocks.push_back(2);
        }
        if (has("<HTML>-Tag nicht gefunden.")) {
            blocks.push_back(4);
        }
        if (has("<HEAD>-Tag nicht gefunden.")) {
            blocks.push_back(6);
        }
        if (has("<TITLE>-Tag nicht gefunden.")) {
            blocks.push_back(8);
        }
        EXPECT_EQ(blocks, c.blocks) << c.name;
    }
}

// A long tag that the file ends in is reported like any other.
TEST(HtmlDoctor, LongTagAtTheEndOfTheFile) {
    const std::string page = crlf(kPage);
    // Neither tag has a ">", so each character counts: 71 are reported, 70 are not.
    const std::string t71 = "<" + std::string(70, 'x');  // one character too many
    const std::string t70 = "<" + std::string(69, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        bool longTag;
    };
    // The limit must be noticed during the scan, not when a ">" or another line arrives. The
    // broken tag has 1 + 35 + 35 = 71 characters, as the line break is not counted. The last one
    // starts 30 bytes before the end of the first block of 65536, so 41 of its characters come
    // with the next.
    const Case cases[] = {
        {"at the very end", page + t71, true},
        {"followed by a line break", page + t71 + "\r\n", true},
        {"followed by empty lines", page + t71 + "\r\n\r\n\r\n", true},
        {"longer, at the end", page + t71 + "yyy", true},
        {"broken over lines", page + "<" + std::string(35, 'x') + "\r\n" + std::string(35, 'x'),
         true},
        {"one character shorter", page + t70, false},
        {"across the end of a read block", page + std::string(65536 - page.size() - 30, ' ') + t71,
         true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto p = dir.write("p.htm", c.bytes);
        CollectingLog log;
        checkHtml(p, kDateTime, log);
        auto at =
            std::find(log.lines.begin(), log.lines.end(), W("ACHTUNG! möglicher <TAG>-error"));
        ASSERT_EQ(at != log.lines.end(), c.longTag) << c.name;
        bool block2 = std::find(log.lines.begin(), log.lines.end(),
                                "TAGERROR gefunden. Mindestens eine der HTML-Tags ist >70 "
                                "Zeichen.") != log.lines.end();
        EXPECT_EQ(block2, c.longTag) << c.name;
        if (c.longTag) {
            // The warning begins with an empty line, so the text found must not be the first line
            // of the log; otherwise at - 1 would point before it.
            ASSERT_GE(at - log.lines.begin(), 1) << c.name;
            // Five lines from the empty one before to the empty one after. The tag is always shown
            // with 71 characters, so the extra "yyy" of one case does not appear.
            EXPECT_EQ(Lines(at - 1, at + 4), W({"", "ACHTUNG! möglicher <TAG>-error", t71 + "...",
                                                "Bitte überprüfen.", ""}))
                << c.name;
        }
    }
}

namespace {
// The doctor's scan written out character by character over the lines (as
// the line reader splits them), for comparison with the real one: the long
// tags logged, the lines, the "<" and ">" counts, the empty-line finding and
// the flags of the start tags.
struct Reference {
    // Five lines for each long tag, in the order of the scan.
    Lines log;
    // close is compared with the checker's number of tags, so it counts a stray ">" as well.
    long lines = 0, open = 0, close = 0;
    bool empty = false, html = false, head = false, title = false, body = false;
};
// Splits the bytes into lines first, then walks through them with a buffer that lives on from line
// to line; this is what joins a tag broken over lines.
Reference referenceScan(const std::string& bytes) {
    Lines lines;
    std::string cur;
    // Tells whether characters have come since the last line break. A file that ends in a break
    // therefore gets no extra empty line, and one without a final break does not lose its last
    // line.
    bool pending = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            pending = false;
            // CR LF is a single break, while a CR or LF on its own is one too. The order LF CR
            // makes two breaks with an empty line between them.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            cur += c;
            pending = true;
        }
    }
    if (pending) {
        lines.push_back(cur);
    }
    auto upper = [](std::string s) {
        for (char& c : s) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return s;
    };
    Reference r;
    std::string buf;
    bool inside = false;
    for (const auto& line : lines) {
        r.empty = r.empty || line.empty();
        for (char c : line) {
            if (c == '<') {
                ++r.open;
                inside = true;
            }
            // The ">" is counted even when no tag is open, as after a long tag that was given up.
            // It is added to the buffer here because inside is already off, and the buffer is
            // emptied before the length is looked at.
            if (c == '>') {
                ++r.close;
                inside = false;
                buf += '>';
                // The exact form without attributes, compared when the tag closes. The buffer must
                // hold nothing else, so "<<HTML>" does not count.
                std::string u = upper(buf);
                r.html = r.html || u == "<HTML>";
                r.head = r.head || u == "<HEAD>";
                r.title = r.title || u == "<TITLE>";
                r.body = r.body || u == "<BODY>";
                buf.clear();
            }
            if (inside) {
                buf += c;
            }
            // Compared after each character, so a beginning is recognised the moment it is
            // complete: "<HTML " at its sixth character, even if the tag is never closed or gets
            // too long later. The body needs no character after its name.
            std::string u = upper(buf);
            r.body = r.body || u == "<BODY";
            for (const char* sep : {" ", "\t", "/"}) {
                r.html = r.html || u == std::string("<HTML") + sep;
                r.head = r.head || u == std::string("<HEAD") + sep;
                r.title = r.title || u == std::string("<TITLE") + sep;
            }
            // Comes last, so the 71st character has already been tried as the end of a beginning.
            // With inside off, the rest of the tag is not collected until the next "<".
            if (buf.size() > 70) {
                for (const auto& l : W({"", "ACHTUNG! möglicher <TAG>-error", buf + "...",
                                        "Bitte überprüfen.", ""})) {
                    r.log.push_back(l);
                }
                buf.clear();
                inside = false;
            }
        }
        ++r.lines;
    }
    return r;
}
}  // namespace

// Random pages of tags, long runs and line breaks of every kind, also across
// the read blocks: the doctor must count and log what the character-by-
// character rule gives.
TEST(HtmlDoctor, AgreesWithTheRuleOnRandomPages) {
    // The pieces leave tags open, so that chance joins them: "<HEAD" may be followed by a blank, a
    // slash, a ">" or a line break, each with a different result. 1A is an ordinary byte within
    // the page and matters only at the end.
    const std::vector<std::string> parts = {"<HTML>",
                                            "<html lang=de>",
                                            "<HEAD",
                                            " ",
                                            "\t",
                                            "/",
                                            "<TITLE>",
                                            "<body",
                                            "<",
                                            ">",
                                            "\r\n",
                                            "\r",
                                            "\n",
                                            "x",
                                            "<A HREF=\"x\">",
                                            "</A>",
                                            "\r\n\r\n",
                                            "<<",
                                            "\xE4",
                                            "\x1a"};
    std::mt19937 rng(11);
    TempDir dir;
    for (int round = 0; round < 150; ++round) {
        std::string doc;
        // More than two read blocks in every tenth round, otherwise below about 2000 bytes.
        const std::size_t target = round % 10 == 0 ? 140000 : rng() % 2000;
        while (doc.size() < target) {
            if (rng() % 10 == 0) {
                // Up to 89 letters, so that an open tag may end on either side of the limit of 70.
                doc += std::string(rng() % 90, 'z');
            } else {
                doc += parts[rng() % parts.size()];
            }
        }
        auto p = dir.write("p.htm", doc);
        CollectingLog log;
        auto result = checkHtml(p, kDateTime, log);
        std::string bytes = doc;
        // Just one mark at the very end is taken off. With two in a row, the first stays part of
        // the last line, so a page of two marks still has one line.
        if (!bytes.empty() && bytes.back() == '\x1a') {
            bytes.pop_back();  // the end-of-file mark
        }
        Reference ref = referenceScan(bytes);
        auto start = std::find(log.lines.begin(), log.lines.end(), "Start Ostrel HTMLarzt Report");
        ASSERT_NE(start, log.lines.end());
        // An empty line stands before the start line and belongs to the report, so the scan's
        // warnings end one line earlier.
        EXPECT_EQ(Lines(log.lines.begin(), start - 1), ref.log) << "round " << round;
        EXPECT_EQ(result.lines, ref.lines) << "round " << round;
        EXPECT_EQ(result.tags, ref.close) << "round " << round;
        auto has = [&](const char* line) {
            return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
        };
        EXPECT_EQ(has("<HTML>-Tag nicht gefunden."), !ref.html) << "round " << round;
        // Head and body are not demanded of a page with a frameset, so a missing tag need not lead
        // to a finding there. The HTML and title tags are compared without this condition.
        EXPECT_EQ(has("<HEAD>-Tag nicht gefunden."), !ref.head && !has("FRAMESET gefunden."))
            << "round " << round;
        EXPECT_EQ(has("<TITLE>-Tag nicht gefunden."), !ref.title) << "round " << round;
        EXPECT_EQ(has("<BODY>-Tag nicht gefunden."), !ref.body && !has("FRAMESET gefunden."))
            << "round " << round;
        EXPECT_EQ(has(W("Es würde mindestens eine Leerzeile im Dokument gefunden.").c_str()),
                  ref.empty)
            << "round " << round;
        // Blocks 3 and 30 share this line, so the comparison holds with or without the script
        // note.
        EXPECT_EQ(has("Es wurden nicht gleich viel \"<\" und \">\" Zeichen gefunden"),
                  ref.open != ref.close)
            << "round " << round;
    }
}

TEST(HtmlDoctor, FileErrors) {
    TempDir dir;
    CollectingLog log;
    EXPECT_THROW(checkHtml(dir.file("nope.htm"), kDateTime, log), core::FileError);
    // A directory may be opened for reading on Linux but gives no data, so the error has to come
    // from the read or from a check of the file type.
    EXPECT_THROW(checkHtml(dir.path().string(), kDateTime, log), core::FileError);
    // This file opens, but reading from its start fails because nothing is mapped at address 0: a
    // read error must not pass for the end of the file.
    EXPECT_THROW(checkHtml(std::string("/proc/self/mem"), kDateTime, log), core::FileError);
    // None of the three failures may leave a part of a report behind.
    EXPECT_TRUE(log.lines.empty());
}
