// Snippet insertion, the QuickTags palette, its page skeleton and the tag
// items of the editor's popup menu.
#include <QGridLayout>
#include <functional>

#include "editor/EditorFixture.h"
#include "editor/TForm3.h"
#include "tagassist/TForm11.h"

using Snippets = EditorFixture;

namespace {

// One palette button as the tests expect it: the object name to find it by, its cell in the grid,
// its caption and hint, and the text it inserts.
struct PaletteButton {
    const char* name;
    int row;
    int column;
    const char* caption;
    const char* hint;
    const char* snippet;  // nullptr: the page skeleton
    // Counted backwards from the end of the snippet: "<B></B>" has 7 characters, so 4 puts the
    // caret at offset 3, between the tags. 0 leaves it behind the snippet.
    int back;
};

// Shared by the layout test and the insertion test, so a changed button is entered here once. The
// back count need not be the length of the end tag: the FONT snippet has 38 characters and 26 back
// is offset 12, between the quotes of FACE. IMG (27 - 17 = 10) and A HREF (26 - 17 = 9) likewise
// put the caret between their first quotes.
const PaletteButton kPalette[] = {
    {"SpeedButton4", 0, 0, "<BR>", "Zeilenumbruch", "<BR>", 0},
    {"SpeedButton2", 0, 1, "<P>", "Absatz", "<P></P>", 4},
    {"SpeedButton7", 1, 0, "<B>", "Fette Schrift", "<B></B>", 4},
    {"SpeedButton9", 1, 1, "<I>", "Kursive Schrift", "<I></I>", 4},
    {"SpeedButton13", 2, 0, "<U>", "Unterstrichene Schrift", "<U></U>", 4},
    {"SpeedButton1", 2, 1, "<FONT>", "Schriftart ändern",
     "<FONT FACE=\"\" SIZE=\"\" COLOR=\"\"></FONT>", 26},
    {"SpeedButton5", 3, 0, "<CENTER>", "Schrift zentrieren", "<CENTER></CENTER>", 9},
    {"SpeedButton6", 3, 1, "<HR>", "Trennlinie", "<HR>", 0},
    {"SpeedButton15", 4, 0, "<UL>", "Aufzählung (einfach)", "<UL></UL>", 5},
    {"SpeedButton14", 4, 1, "<LI>", "Aufzählungseintrag", "<LI></LI>", 5},
    {"SpeedButton11", 5, 0, "<IMG>", "Bild", "<IMG SRC=\"\" ALT=\"\" BORDER=>", 17},
    {"SpeedButton8", 5, 1, "<A HREF>", "Hyperlink", "<A HREF=\"\" TARGET=\"\"> </A>", 17},
    {"SpeedButton12", 6, 0, "<META>", "Meta", "<META NAME=\"\" CONTENT=\"\">", 0},
    {"SpeedButton10", 6, 1, "<!-- -->", "Kommentar", "<!---->", 3},
    {"SpeedButton16", 7, 0, "<SCRIPT>", "JavaScript", "<SCRIPT Language=\"JavaScript\"></SCRIPT>",
     9},
    {"SpeedButton3", 7, 1, "<NEU...>", "Neues HTML-Dokument anlegen", nullptr, 0},
};

}  // namespace

// The palette's controls are built when it is first shown; the tests that
// press its buttons build them as that show would.
TEST_F(Snippets, PaletteHasSixteenButtonsInTwoColumns) {
    Form3->EnsureBuilt();
    EXPECT_EQ(Form3->windowTitle(), "HTML <Tags>");
    EXPECT_TRUE(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Form3->windowFlags() & Qt::Tool);
    // It never takes the keyboard from the editor, not even when clicked.
    EXPECT_TRUE(Form3->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // The window flag above concerns focus once the palette is up; this attribute keeps the mere
    // showing of it from activating it.
    EXPECT_TRUE(Form3->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(Form3->property("helpContext").toInt(), 10);
    // isVisibleTo asks whether the field would show if the palette did. The palette is not shown
    // here, so isVisible would be false for its other children too and prove nothing.
    EXPECT_FALSE(Form3->Edit1->isVisibleTo(Form3));
    EXPECT_FALSE(Form3->Edit1->isEnabled());
    auto* grid = qobject_cast<QGridLayout*>(Form3->layout());
    ASSERT_NE(grid, nullptr);
    // The table has sixteen rows and the loop finds each by name, so this count also rules out a
    // button the table does not know.
    EXPECT_EQ(Form3->findChildren<TSpeedButton*>().size(), 16);
    for (const PaletteButton& b : kPalette) {
        SCOPED_TRACE(b.name);
        auto* button = Form3->findChild<TSpeedButton*>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(grid->itemAtPosition(b.row, b.column)->widget(), button);
    }
}

TEST_F(Snippets, EveryPaletteTagGoesInAtTheCaretWithTheCaretInside) {
    Form3->EnsureBuilt();
    for (const PaletteButton& b : kPalette) {
        // The skeleton button asks a question and replaces the whole text, so it has tests of its
        // own below.
        if (b.snippet == nullptr) {
            continue;
        }
        SCOPED_TRACE(b.name);
        const QString snippet = QString::fromUtf8(b.snippet);
        load("ab\r\ncd");
        // CR and LF count as one position each: a is 0, b 1, the break 2 and 3, c 4. Position 5
        // therefore also shows that the insertion counts the break as two.
        editor()->setSelStart(5);  // between c and d
        Form3->findChild<TSpeedButton*>(b.name)->click();
        EXPECT_EQ(text(), "ab\r\nc" + snippet + "d");
        // With "<B></B>": 5 + 7 - 4 = 8, right behind "<B>".
        EXPECT_EQ(editor()->SelStart(), 5 + snippet.size() - b.back);
        EXPECT_EQ(editor()->SelLength(), 0);
        // The insertion leaves the bare snippet on the clipboard, which the paste button relies on
        // in the next test.
        EXPECT_EQ(fake.clipboard, snippet);
        EXPECT_EQ(marker(), "*");
        EXPECT_EQ(label(), QString::asprintf("Zeile:   2   Spalte: %3d ",
                                             2 + static_cast<int>(snippet.size()) - b.back));
    }
    EXPECT_TRUE(fake.messageBoxes.empty());
}

// A tag pair wraps the selection, the caret after its end tag; the
// clipboard holds the snippet, so the paste button inserts the pair.
TEST_F(Snippets, TagPairWrapsTheSelectionAndThePasteButtonRepeatsThePair) {
    Form3->EnsureBuilt();
    load("ein Wort hier");
    // Start and length, not start and end: this selects "Wort".
    editor()->setSelection(4, 4);
    Form3->SpeedButton7->click();
    EXPECT_EQ(text(), "ein <B>Wort</B> hier");
    // 4 + 3 + 4 + 4: the text before, "<B>", "Wort" and "</B>". Without a selection the caret
    // would stay between the tags.
    EXPECT_EQ(editor()->SelStart(), 15);
    EXPECT_EQ(editor()->SelLength(), 0);
    EXPECT_EQ(marker(), "*");
    EXPECT_EQ(label(), "Zeile:   1   Spalte:  16 ");
    EXPECT_EQ(fake.clipboard, "<B></B>");
    // The paste goes in at the caret the wrapping left at 15, so the empty pair lands directly
    // behind the first one and not inside it.
    Form1->SpeedButton2->click();
    EXPECT_EQ(text(), "ein <B>Wort</B><B></B> hier");
}

// Over a selection of two lines: every palette button and popup item either
// wraps it (tag pairs) or replaces it (the others), and one undo brings the
// selected text back.
TEST_F(Snippets, EveryTagOverASelectionWrapsOrReplacesIt) {
    Form3->EnsureBuilt();
    // The press is held as a function so that palette buttons and menu actions can share one table
    // and one loop.
    struct Item {
        std::function<void()> press;
        const char* name;
        const char* result;  // the text that stands where the selection stood
        int caret;           // from the start of that text
    };
    // The inner function copies the pointer, because the parameter is gone by the time the loop
    // calls it.
    auto button = [](TSpeedButton* b) { return [b] { b->click(); }; };
    auto item = [](QAction* a) { return [a] { a->trigger(); }; };
    // Where the selection is wrapped, the caret is the length of the whole result: 3 + 4 + 4 = 11
    // for "<B>". Where it is replaced, the back count still applies: 27 - 17 = 10 for IMG, and 4
    // for the comment, which does not wrap although it has two halves. A HREF loses the blank
    // between its tags when it wraps: 21 + 4 + 4 = 29.
    const Item items[] = {
        {button(Form3->SpeedButton4), "<BR>", "<BR>", 4},
        {button(Form3->SpeedButton2), "<P>", "<P>a\r\nb</P>", 11},
        {button(Form3->SpeedButton7), "<B>", "<B>a\r\nb</B>", 11},
        {button(Form3->SpeedButton9), "<I>", "<I>a\r\nb</I>", 11},
        {button(Form3->SpeedButton13), "<U>", "<U>a\r\nb</U>", 11},
        {button(Form3->SpeedButton1), "<FONT>",
         "<FONT FACE=\"\" SIZE=\"\" COLOR=\"\">a\r\nb</FONT>", 42},
        {button(Form3->SpeedButton5), "<CENTER>", "<CENTER>a\r\nb</CENTER>", 21},
        {button(Form3->SpeedButton6), "<HR>", "<HR>", 4},
        {button(Form3->SpeedButton15), "<UL>", "<UL>a\r\nb</UL>", 13},
        {button(Form3->SpeedButton14), "<LI>", "<LI>a\r\nb</LI>", 13},
        {button(Form3->SpeedButton11), "<IMG>", "<IMG SRC=\"\" ALT=\"\" BORDER=>", 10},
        {button(Form3->SpeedButton8), "<A HREF>", "<A HREF=\"\" TARGET=\"\">a\r\nb</A>", 29},
        {button(Form3->SpeedButton12), "<META>", "<META NAME=\"\" CONTENT=\"\">", 25},
        {button(Form3->SpeedButton10), "<!-- -->", "<!---->", 4},
        {button(Form3->SpeedButton16), "<SCRIPT>",
         "<SCRIPT Language=\"JavaScript\">a\r\nb</SCRIPT>", 43},
        {item(Form1->Heading11), "Heading 1", "<H1>a\r\nb</H1>", 13},
        {item(Form1->Pr1), "Preformated", "<PRE>a\r\nb</PRE>", 15},
        {item(Form1->Bold1), "Bold", "<B>a\r\nb</B>", 11},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        load("xa\r\nby");
        // Selects "a", the line break and "b". The x and y outside it show that the neighbours
        // stay untouched.
        editor()->setSelection(1, 4);
        i.press();
        const QString result = QString::fromUtf8(i.result);
        EXPECT_EQ(text(), "x" + result + "y");
        EXPECT_EQ(editor()->SelStart(), 1 + i.caret);
        EXPECT_EQ(editor()->SelLength(), 0);
        EXPECT_EQ(marker(), "*");
        // Start tag, end tag and replaced text must form a single undo step; with more than one,
        // this call would leave half a pair behind.
        editor()->Undo();
        EXPECT_EQ(text(), "xa\r\nby");
    }
}

TEST_F(Snippets, PaletteInsertionGivesTheEditorTheFocus) {
    showEditor();
    // Showing the palette builds its controls, so this test can press one of them without calling
    // EnsureBuilt.
    Form1->SpeedButton7->click();
    // Asks for the focus to leave the main window, so that the last check does not just find it
    // where it was.
    Form3->activateWindow();
    Form3->SpeedButton10->click();
    EXPECT_EQ(text(), "<!---->");
    EXPECT_EQ(editor()->SelStart(), 4);
    EXPECT_EQ(QApplication::focusWidget(), editor());
}

// A snippet built line by line ends with a line break; a back count of 9
// crosses it and leaves the caret before "</FORM>".
TEST_F(Snippets, MemoSnippetBackCountCountsTheLineBreakAsTwo) {
    load("vorher\r\nnachher");
    editor()->setSelStart(8);
    TMemo carrier;
    carrier.LinesAdd("<FORM ACTION=\"\">");
    carrier.LinesAdd("</FORM>");
    // The first line is 16 + 2 characters and the second 7 + 2, 27 in all. Going back 9 gives
    // offset 18, the start of the second line; with the break counted as one character the caret
    // would miss it.
    Form1->InsertSnippet(&carrier, 9);
    EXPECT_EQ(text(), "vorher\r\n<FORM ACTION=\"\">\r\n</FORM>\r\nnachher");
    EXPECT_EQ(editor()->SelStart(), 8 + 18);
    // lineFromPos and lineStart count lines from 0 while the label counts from 1, so 2 here and
    // "Zeile: 3" below mean the same line.
    EXPECT_EQ(editor()->lineFromPos(editor()->SelStart()), 2);
    EXPECT_EQ(editor()->SelStart(), editor()->lineStart(2));
    EXPECT_EQ(fake.clipboard, "<FORM ACTION=\"\">\r\n</FORM>\r\n");
    EXPECT_EQ(label(), "Zeile:   3   Spalte:   1 ");
}

TEST_F(Snippets, LongOneLineSnippetGoesInWhole) {
    const QString snippet = QString(40000, 'x') + "<BR>";
    // Neither the text nor the clipboard may cut the snippet at some length. The back count of 4
    // is "<BR>", which leaves the caret right behind the 40000 x.
    Form1->InsertSnippet(Form1->Edit1, snippet, 4);
    EXPECT_EQ(text(), snippet);
    EXPECT_EQ(fake.clipboard, snippet);
    EXPECT_EQ(editor()->SelStart(), 40000);
}

TEST_F(Snippets, BackCountBeyondTheTextStopsAtItsStart) {
    // 4 - 10 would be -6; the caret is held at 0 instead.
    Form1->InsertSnippet(Form1->Edit1, "<BR>", 10);
    EXPECT_EQ(editor()->SelStart(), 0);
}

TEST_F(Snippets, InsertionWithoutFocusMoveLeavesTheFocusAlone) {
    showEditor();
    Form1->ComboBox1->setFocus();
    // The last argument turns the focus move off. Calls without it, such as the ones above, use
    // the default.
    Form1->InsertSnippet(Form1->Edit1, "<BR>", 0, false);
    EXPECT_EQ(text(), "<BR>");
    EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
}

// --- the page skeleton ---------------------------------------------------------

TEST_F(Snippets, PageSkeletonReplacesTheTextAndPutsTheCaretBeforeTheBodyEnd) {
    Form3->EnsureBuilt();
    showEditor();
    load("alter Text\r\nmit zwei Zeilen");
    // Set so that the test can show that the skeleton changes the text but not the file the
    // document belongs to.
    Form1->state().OriginalFile = path("doc.htm");
    // A marker text: unlike the other palette buttons, this one must not touch the clipboard.
    fake.clipboard = "unberührt";
    // The answer has to be queued before the click, because the question is asked and answered
    // within it.
    fake.answerMessage(MsgResult::Yes);
    Form3->SpeedButton3->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const MessageBoxRequest& q = fake.messageBoxes[0];
    ExpectMessageBox(
        q,
        "Alle noch nicht gespeicherte Änderungen im aktuellen Dokument gehen verloren!\r\r"
        "Möchten Sie dies wirklich?",
        "Ostrel Quillora", MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    const QString expected =
        "<HTML>\r\n"
        " <HEAD>\r\n"
        "  <META NAME=\"DESCRIPTION\" CONTENT=\"\">\r\n"
        "  <META NAME=\"KEYWORDS\" CONTENT=\"\">\r\n"
        "  <TITLE> </TITLE>\r\n"
        " </HEAD>\r\n"
        " <BODY BACKGROUND=\"\" VLINK=\"\" HLINK=\"\">\r\n"
        " </BODY>\r\n"
        "</HTML>\r\n";
    EXPECT_EQ(text(), expected);
    EXPECT_EQ(text().size(), 184);
    EXPECT_EQ(editor()->SelStart(), 166);
    EXPECT_EQ(text().mid(166, 7), "</BODY>");
    EXPECT_EQ(marker(), "*");
    EXPECT_EQ(Form1->state().OriginalFile, path("doc.htm"));
    EXPECT_EQ(fake.clipboard, "unberührt");
    EXPECT_EQ(label(), "Zeile:   8   Spalte:   2 ");
    EXPECT_EQ(QApplication::focusWidget(), editor());
}

TEST_F(Snippets, PageSkeletonAnsweredNoKeepsTheTextAndFocusesTheEditor) {
    Form3->EnsureBuilt();
    showEditor();
    load("bleibt");
    // The focus is moved away first: even a refused skeleton has to bring it back to the editor.
    Form1->ComboBox1->setFocus();
    fake.answerMessage(MsgResult::No);
    Form3->SpeedButton3->click();
    EXPECT_EQ(text(), "bleibt");
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(QApplication::focusWidget(), editor());
}

// --- showing and closing the palette ---------------------------------------------

TEST_F(Snippets, PaletteToggleAndCloseBoxAgree) {
    Form1->show();
    Form1->SpeedButton7->click();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form1->state().QuickTagsShown, 1);
    EXPECT_TRUE(Form1->SpeedButton7->isChecked());

    // Closing the window has to reset the same state and button as the toggle does. Otherwise the
    // button would stay down and the next click would try to hide a palette that is already gone.
    Form3->close();  // its own close box
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form1->state().QuickTagsShown, 0);
    EXPECT_FALSE(Form1->SpeedButton7->isChecked());

    // One click is enough to show it again, which proves that the toggle had noticed the close.
    Form1->SpeedButton7->click();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(Form1->SpeedButton7->isChecked());
    Form1->SpeedButton7->click();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form1->state().QuickTagsShown, 0);
    EXPECT_FALSE(Form1->SpeedButton7->isChecked());
}

// --- popup menu --------------------------------------------------------------------

TEST_F(Snippets, PopupTagItemsInsertTheirTags) {
    struct Item {
        QAction* action;
        const char* snippet;
        int back;
    };
    // The back counts work as in the palette table: 5 is the length of "</H1>", 6 that of
    // "</PRE>". The insertion is into a single line here, so Font1 ends at 1 + 38 - 26 = 13.
    const Item items[] = {
        {Form1->Bold1, "<B></B>", 4},
        {Form1->Italic1, "<I></I>", 4},
        {Form1->Underline1, "<U></U>", 4},
        {Form1->Break1, "<BR>", 0},
        {Form1->Center1, "<CENTER></CENTER>", 9},
        {Form1->Font1, "<FONT FACE=\"\" SIZE=\"\" COLOR=\"\"></FONT>", 26},
        {Form1->Heading11, "<H1></H1>", 5},
        {Form1->Heading21, "<H2></H2>", 5},
        {Form1->Heading31, "<H3></H3>", 5},
        {Form1->Image2, "<IMG SRC=\"\" ALT=\"\" BORDER=>", 17},
        {Form1->Link1, "<A HREF=\"\" TARGET=\"\"> </A>", 17},
        {Form1->Paragraph1, "<P></P>", 4},
        {Form1->Pr1, "<PRE></PRE>", 6},
        {Form1->Script1, "<SCRIPT Language=\"JavaScript\"></SCRIPT>", 9},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.action->objectName().toStdString());
        const QString snippet = QString::fromUtf8(i.snippet);
        load("xy");
        editor()->setSelStart(1);
        i.action->trigger();
        EXPECT_EQ(text(), "x" + snippet + "y");
        EXPECT_EQ(editor()->SelStart(), 1 + snippet.size() - i.back);
        EXPECT_EQ(marker(), "*");
    }
    // No EnsureBuilt and no show came before, so the menu items do not depend on the palette being
    // open.
    EXPECT_FALSE(Form3->isVisible()) << "the palette need not be shown";
}

TEST_F(Snippets, PopupHeadingUsesNoAlignmentAndTheHeadingText) {
    struct Case {
        const char* align;
        const char* text;
        const char* inserted;
    };
    // An alignment chosen in the Tag assistant must not reach the tag, while the heading text
    // must: "right" with "Titel" gives a plain H1 around "Titel".
    const Case cases[] = {{"Keine", "", "<H1></H1>"},
                          {"center", "", "<H1></H1>"},
                          {"right", "Titel", "<H1>Titel</H1>"}};
    Form11->EnsureBuilt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        Form11->ComboBox18->setText(c.align);
        Form11->Edit28->setText(c.text);
        // Expanded beforehand, so that the collapsed height checked below is the work of the menu
        // item.
        Form11->setWindowHeight(TForm11::ExpandedHeight);
        load("");
        Form1->Heading11->trigger();
        EXPECT_EQ(text(), c.inserted);
        // 5 is the length of "</H1>": the caret is at 4 in the empty heading and at 9, behind
        // "Titel", in the last case.
        EXPECT_EQ(editor()->SelStart(), QString(c.inserted).size() - 5);
        EXPECT_EQ(Form11->ComboBox18->currentText(), "Keine") << "stays selected afterwards";
        EXPECT_EQ(Form11->Edit9->text(), c.inserted);
        EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
        EXPECT_FALSE(Form11->isVisible()) << "works while the Tag assistant is hidden";
    }
}

TEST_F(Snippets, TagAssistantHeadingButtonsWriteTheAlignment) {
    Form11->EnsureBuilt();
    Form11->ComboBox18->setText("center");
    Form11->Edit28->setText("Kapitel");
    load("");
    // The same two fields as in the popup test, but the assistant's own button does write the
    // alignment.
    Form11->SpeedButton44->click();
    EXPECT_EQ(text(), "<H2 ALIGN=\"center\">Kapitel</H2>");
    EXPECT_EQ(editor()->SelStart(), text().size() - 5);
    load("");
    // The PRE button takes neither the alignment nor the heading text. Its caret is at 11 - 6 = 5,
    // between the tags.
    Form11->SpeedButton27->click();
    EXPECT_EQ(text(), "<PRE></PRE>");
    EXPECT_EQ(editor()->SelStart(), 5);
}
