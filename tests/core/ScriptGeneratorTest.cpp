/*
 * Checks how form fields become HTML and script lines, from the smallest step to the whole.
 * elementLine writes the single tag or call of a page and optionLines the options of a select;
 * compose gives the complete lines with their end tags or script frame and says how far back the
 * caret goes, and joinLines makes one text of them. Field texts go in unchanged, without escaping.
 * Expected lines are spelled out in full, so the order of attributes and the letter case count
 * too.
 */
#include "core/ScriptGenerator.h"

#include <gtest/gtest.h>

using namespace core::script;

namespace {

// Every field filled with a text that names it, every box checked.
Fields filled() {
    // No two-letter text occurs twice, so a value written to the wrong place shows in the failed
    // line. Braced lists fill the members in declaration order; moving a member in Fields would
    // shift these texts.
    Fields f;
    f.form = {"fn", "ft", "fa", "fm", "fe", "fs"};
    f.text = {"tn", "tv", "ts", "tb", "tc", "tf", "tx"};
    // "ah" is onChange, because "ac" is already the columns. The last member, the text lines,
    // stays empty, as they are not part of the start tag.
    f.textarea = {"an", "ar", "ac", "aw", "ab", "ah", "af", "ax", {}};
    // The option lists of the select stay empty, since elementLine gives the start tag alone.
    f.select.name = "sn";
    f.select.size = "ss";
    f.select.multiple = true;
    f.select.onBlur = "sb";
    f.select.onChange = "sc";
    f.select.onFocus = "sf";
    f.password = {"pn", "pv", "ps"};
    f.radio = {"rn", "rv", true, "rc", "rt"};
    f.checkbox = {"cn", "cv", true, "cc", "ct"};
    f.button = {"bn", "bv", "bc"};
    f.submit = {"un", "uv", "uc"};
    f.reset = {"xn", "xv", "xc"};
    f.hidden = {"hn", "hv"};
    f.status = "st";
    f.dialog = {"Prompt", "dt"};
    return f;
}

}  // namespace

TEST(ScriptGenerator, ElementLineOfEveryPage) {
    struct Case {
        Page page;
        std::string filledLine;  // every field filled, every box checked
        std::string emptyLine;   // every field empty, every box cleared
    };
    // Plain attributes are written even when empty, as name="". Event attributes are left out when
    // empty, and MULTIPLE and CHECKED appear for a checked box alone. The label of a radio button
    // or checkbox follows the closing ">".
    const Case cases[] = {
        {Page::Form,
         "<Form name=\"fn\" target=\"ft\" action=\"fa\" method=\"fm\" enctype=\"fe\" "
         "onSubmit=\"fs\">",
         "<Form name=\"\" target=\"\" action=\"\" method=\"\" enctype=\"\">"},
        {Page::Text,
         "<INPUT TYPE=\"text\" name=\"tn\" VALUE=\"tv\" SIZE=\"ts\" onBlur=\"tb\" onChange=\"tc\" "
         "onFocus=\"tf\" onSelect=\"tx\">",
         "<INPUT TYPE=\"text\" name=\"\" VALUE=\"\" SIZE=\"\">"},
        {Page::Textarea,
         "<TEXTAREA name=\"an\" ROWS=\"ar\" COLS=\"ac\" WRAP=\"aw\" onBlur=\"ab\" onChange=\"ah\" "
         "onFocus=\"af\" onSelect=\"ax\">",
         "<TEXTAREA name=\"\" ROWS=\"\" COLS=\"\" WRAP=\"\">"},
        {Page::Select,
         "<SELECT name=\"sn\" SIZE=\"ss\" MULTIPLE onBlur=\"sb\" onChange=\"sc\" onFocus=\"sf\">",
         "<SELECT name=\"\" SIZE=\"\">"},
        {Page::Password, "<INPUT TYPE=\"password\" name=\"pn\" VALUE=\"pv\" SIZE=\"ps\">",
         "<INPUT TYPE=\"password\" name=\"\" VALUE=\"\" SIZE=\"\">"},
        {Page::Radiobutton,
         "<INPUT TYPE=\"radio\" name=\"rn\" VALUE=\"rv\" CHECKED onClick=\"rc\">rt",
         "<INPUT TYPE=\"radio\" name=\"\" VALUE=\"\">"},
        {Page::Checkbox,
         "<INPUT TYPE=\"checkbox\" name=\"cn\" VALUE=\"cv\" CHECKED onClick=\"cc\">ct",
         "<INPUT TYPE=\"checkbox\" name=\"\" VALUE=\"\">"},
        {Page::Button, "<INPUT TYPE=\"Button\" name=\"bn\" VALUE=\"bv\" onClick=\"bc\">",
         "<INPUT TYPE=\"Button\" name=\"\" VALUE=\"\">"},
        {Page::Submit, "<INPUT TYPE=\"Submit\" name=\"un\" VALUE=\"uv\" onClick=\"uc\">",
         "<INPUT TYPE=\"Submit\" name=\"\" VALUE=\"\">"},
        {Page::Reset, "<INPUT TYPE=\"reset\" name=\"xn\" VALUE=\"xv\" onClick=\"xc\">",
         "<INPUT TYPE=\"reset\" name=\"\" VALUE=\"\">"},
        {Page::Hidden, "<INPUT TYPE=\"hidden\" name=\"hn\" VALUE=\"hv\">",
         "<INPUT TYPE=\"hidden\" name=\"\" VALUE=\"\">"},
        {Page::Statusbar, "window.status=\"st\"", "window.status=\"\""},
        {Page::Dialogs, "prompt (\"dt\")", ""},
        {Page::Snippets, "", ""},
    };
    const Fields full = filled();
    const Fields empty;
    for (const Case& c : cases) {
        EXPECT_EQ(elementLine(c.page, full), c.filledLine) << c.filledLine;
        // Empty fields name no dialog kind, so the dialog page gives "" rather than a call without
        // a function name.
        EXPECT_EQ(elementLine(c.page, empty), c.emptyLine) << c.filledLine;
    }
}

TEST(ScriptGenerator, DialogKindsAndFieldsWrittenUnchanged) {
    struct Case {
        std::string kind, text, line;
    };
    const Case cases[] = {
        {"Alert", "Hallo", "alert (\"Hallo\")"},
        {"Confirm", "Sicher?", "confirm (\"Sicher?\")"},
        {"Prompt", "", "prompt (\"\")"},
        // Quotes and angle brackets are never escaped.
        {"Alert", "a\"<b>", "alert (\"a\"<b>\")"},
    };
    for (const Case& c : cases) {
        Fields f;
        f.dialog = {c.kind, c.text};
        // The kind becomes the function name in lower case, and an empty text still gives a pair
        // of quotes.
        EXPECT_EQ(elementLine(Page::Dialogs, f), c.line);
    }
    Fields f;
    f.text.value = "\"><\xE4";
    // The method is not held to a list of known ones: "put" goes into the tag as typed.
    f.form.method = "put";
    EXPECT_EQ(elementLine(Page::Text, f),
              "<INPUT TYPE=\"text\" name=\"\" VALUE=\"\"><\xE4\" SIZE=\"\">");
    EXPECT_EQ(elementLine(Page::Form, f),
              "<Form name=\"\" target=\"\" action=\"\" method=\"put\" enctype=\"\">");
}

TEST(ScriptGenerator, OptionLines) {
    struct Case {
        const char* name;
        Lines values, selected, texts, expected;
    };
    const Case cases[] = {
        {"start lines",
         {"1", "2"},
         {"x", ""},
         {"Beispiel 1 ", "Beispiel 2"},
         {"<OPTION Value=\"1\" SELECTED>Beispiel 1 ", "<OPTION Value=\"2\">Beispiel 2"}},
        {"fewer texts than values, any mark selects",
         {"a", "b", "c"},
         {"", "", "ja"},
         {"A", "B"},
         {"<OPTION Value=\"a\">A", "<OPTION Value=\"b\">B", "<OPTION Value=\"c\" SELECTED>"}},
        {"surplus marks and texts are ignored",
         {"v"},
         {"x", "x"},
         {"T", "U"},
         {"<OPTION Value=\"v\" SELECTED>T"}},
        {"no values", {}, {"x"}, {"T"}, {}},
        {"a blank mark selects", {"v"}, {" "}, {}, {"<OPTION Value=\"v\" SELECTED>"}},
    };
    for (const Case& c : cases) {
        // The values decide how many lines there are; a missing mark or text counts as empty. With
        // three values and two texts the third line ends right after ">". A mark selects by not
        // being empty, whatever it says, so " " does too.
        EXPECT_EQ(optionLines(c.values, c.selected, c.texts), c.expected) << c.name;
    }
}

TEST(ScriptGenerator, ComposeFramesAndBackCounts) {
    // What is not set here stays empty, which is why the expected form tag has name="" and
    // target="".
    Fields start;
    start.form.action = "http://";
    start.form.method = "GET";
    start.form.enctype = "application/x-www-form-urlencoded";
    start.select.name = "s";
    start.select.size = "1";
    start.select.values = {"1", "2"};
    start.select.selected = {"x", ""};
    start.select.texts = {"Beispiel 1 ", "Beispiel 2"};
    start.status = "Hallo";
    // The empty middle line must come out as a line of its own.
    start.textarea.text = {"eins", "", "drei"};
    start.snippet = {"var a;", "", "f();"};

    struct Case {
        const char* name;
        Page page;
        bool tags;
        Lines lines;
        int back;
    };
    // The tags flag puts the SCRIPT lines around the content. In these rows the form alone has a
    // back count: 9, for the 7 characters of "</FORM>" and its CR LF.
    const Case cases[] = {
        {"form",
         Page::Form,
         false,
         {"<Form name=\"\" target=\"\" action=\"http://\" method=\"GET\" "
          "enctype=\"application/x-www-form-urlencoded\">",
          "</FORM>"},
         9},
        {"select with the start lines",
         Page::Select,
         false,
         {"<SELECT name=\"s\" SIZE=\"1\">", "<OPTION Value=\"1\" SELECTED>Beispiel 1 ",
          "<OPTION Value=\"2\">Beispiel 2", "</SELECT>"},
         0},
        {"textarea",
         Page::Textarea,
         false,
         {"<TEXTAREA name=\"\" ROWS=\"\" COLS=\"\" WRAP=\"\">", "eins", "", "drei", "</TEXTAREA>"},
         0},
        {"status with tags",
         Page::Statusbar,
         true,
         {"<SCRIPT Language=\"JavaScript\">", "window.status=\"Hallo\"", "</SCRIPT>"},
         0},
        {"status without tags", Page::Statusbar, false, {"window.status=\"Hallo\""}, 0},
        {"snippet with tags",
         Page::Snippets,
         true,
         {"<SCRIPT Language=\"JavaScript\">", "var a;", "", "f();", "</SCRIPT>"},
         0},
        {"hidden", Page::Hidden, false, {"<INPUT TYPE=\"hidden\" name=\"\" VALUE=\"\">"}, 0},
    };
    for (const Case& c : cases) {
        Output out = compose(c.page, start, c.tags);
        EXPECT_EQ(out.lines, c.lines) << c.name;
        EXPECT_EQ(out.backCount, c.back) << c.name;
    }

    // Moving back 9 from the end of the form's text lands at the start of
    // the "</FORM>" line, right after the break of the start tag's line.
    const std::string text = joinLines(compose(Page::Form, start, false).lines);
    // The offset counts characters of the joined text, so the break after the last line is part of
    // the 9.
    const std::size_t caret = text.size() - 9;
    EXPECT_EQ(text.substr(caret), "</FORM>\r\n");
    EXPECT_EQ(text.substr(caret - 3, 3), ">\r\n");

    // An empty snippet without tags composes nothing; with tags the frame.
    Fields none;
    EXPECT_TRUE(compose(Page::Snippets, none, false).lines.empty());
    EXPECT_EQ(compose(Page::Snippets, none, true).lines,
              Lines({"<SCRIPT Language=\"JavaScript\">", "</SCRIPT>"}));
    // After the inputs were cleared the select page has no options.
    EXPECT_EQ(compose(Page::Select, none, false).lines,
              Lines({"<SELECT name=\"\" SIZE=\"\">", "</SELECT>"}));
}

TEST(ScriptGenerator, JoinLinesEndsEveryLine) {
    EXPECT_EQ(joinLines({}), "");
    // One empty line is still a line and gets its break, unlike a list without lines. The back
    // count of compose relies on lines being ended, not just separated.
    EXPECT_EQ(joinLines({""}), "\r\n");
    EXPECT_EQ(joinLines({"a", "b"}), "a\r\nb\r\n");
}
