// "Einfügen" of the Tag assistant: what each page writes into the editor,
// where the caret ends, the anchor list, the page skeleton, the marquee and
// the text format buttons.
#include <QApplication>
#include <QTest>
#include <QHeaderView>
#include <functional>

#include "core/ListTableFrame.h"
#include "core/PageSkeleton.h"
#include "core/TextTags.h"
#include "tagassist/TagAssistantFixture.h"

using TagInsert = TagAssistantFixture;

namespace {

// Sets the text of a combo box as a user picks or types it.
void pick(TComboBox* c, const char* text) {
    c->setText(QString::fromUtf8(text));
}

}  // namespace

// Each page filled through its controls and inserted with "Einfügen" gives
// exactly what the generator gives for the same fields, with the caret where
// the generator's back count puts it.
TEST_F(TagInsert, EveryPageInsertsWhatItsGeneratorWrites) {
    // fill and expected are functions because the table is built before the assistant is shown: a
    // page's controls are reached only when fill runs, with that page open. The expected snippet
    // comes straight from the generator, so this test checks the way from the controls to the
    // fields, not the HTML itself.
    struct Case {
        const char* name;
        int page;
        std::function<void()> fill;
        std::function<core::Snippet()> expected;
    };
    const Case cases[] = {
        {"image", 1,
         [] {
             Form11->Edit1->setText("bilder/haus.gif");
             Form11->ComboBox1->setCurrentIndex(4);  // TextTop
             Form11->Edit2->setText("Ein Haus");
             Form11->Edit3->setText("120");
             Form11->Edit5->setText("0");
             Form11->edit7->setText("4");
             Form11->Edit8->setText("klein.gif");
             // The field holds the whole attribute, quotes included, and not just the name of the
             // map.
             pick(Form11->ComboBox2, "USEMAP=\"#karte\"");
         },
         [] {
             core::ImageFields f;
             f.file = "bilder/haus.gif";
             f.align = "TextTop";
             f.alt = "Ein Haus";
             f.width = "120";
             f.border = "0";
             f.hspace = "4";
             f.lowsrc = "klein.gif";
             f.imageMap = "USEMAP=\"#karte\"";
             return core::imageTag(f);
         }},
        {"link to an anchor", 3,
         [] {
             Form11->findChild<QRadioButton*>("RadioGroup1_Item2")->click();
             Form11->ComboBox21->setEditText("oben");
             Form11->Edit11->setText("Nach oben");
             pick(Form11->ComboBox3, "_Blank");
             Form11->Edit17->setText("zeige()");
         },
         [] {
             return core::linkTag(
                 {core::LinkKind::Anchor, "oben", "Nach oben", "_Blank", "zeige()"});
         }},
        {"font", 4,
         [] {
             Form11->Edit12->setText("");
             pick(Form11->ComboBox4, "RED");
             Form11->Edit13->setText("Arial");
             Form11->Edit15->setText("Helvetica");
         },
         [] {
             return core::fontTag({"", "RED", "Arial", "", "Helvetica", ""});
         }},
        {"rule", 5,
         [] {
             Form11->Edit18->setText("3");
             Form11->Edit19->setText("50");
             Form11->CheckBox1->setChecked(true);
             pick(Form11->ComboBox5, "Right");
             Form11->CheckBox2->setChecked(true);
         },
         [] {
             return core::ruleTag({"3", "50", true, "Right", true});
         }},
        {"paragraph", 10,
         [] {
             pick(Form11->ComboBox19, "justify");
             Form11->CheckBox6->setChecked(true);
         },
         [] {
             return core::paragraphTag({"justify", "Keine", true});
         }},
        {"anchor", 12, [] { Form11->Edit38->setText("kapitel1"); },
         [] { return core::anchorTag({"kapitel1"}); }},
        {"list", 2,
         [] {
             Form11->CheckBox3->setChecked(true);
             // The row counts from 0 and is passed on as it is: row 4 is numbering 4 in the
             // expected fields.
             Form11->ListBox1->setCurrentRow(4);
             Form11->Edit20->setText("3");
             // The blank line in the middle must survive as an item of its own: the text gives
             // three items, "eins", "" and "drei".
             Form11->Memo2->setLinesText("eins\r\n\r\ndrei");
         },
         [] {
             core::ListFields f;
             f.kind = core::ListKind::Ordered;
             f.compact = true;
             f.numbering = 4;
             f.start = "3";
             f.bullet = 0;
             f.items = {"eins", "", "drei"};
             return core::listTag(f);
         }},
        {"table", 8,
         [] {
             Form11->Edit27->setText("Preise");
             pick(Form11->ComboBox16, "top");
             pick(Form11->ComboBox12, "AQUA");
             pick(Form11->ComboBox15, "YELLOW");
             pick(Form11->ComboBox13, "50");
             Form11->CheckBox5->setChecked(true);
             Form11->Edit30->setText("2");
             Form11->SpinEdit3->setValue(3);
             // SpinEdit1 is the number of rows and SpinEdit2 the number of columns, here 2 by 3,
             // as in the expected cells.
             Form11->SpinEdit1->setValue(2);
             Form11->SpinEdit2->setValue(3);
             // setCells takes the column first, and grid row 0 is the fixed header. So (0, 1) is
             // the first cell of the first table row, cells[0][0], and (2, 2) is the last cell of
             // the second, cells[1][2].
             Form11->StringGrid1->setCells(0, 1, "a");
             Form11->StringGrid1->setCells(2, 2, "f");
         },
         [] {
             core::TableFields f;
             f.caption = "Preise";
             f.captionAlign = "top";
             f.bgColour = "AQUA";
             f.cellColour = "YELLOW";
             f.width = "50";
             f.widthPercent = true;
             f.cellPadding = "2";
             f.borderWidth = 3;
             f.cells = {{"a", "", ""}, {"", "", "f"}};
             return core::tableTag(f);
         }},
        {"frameset", 11,
         [] {
             // No tab is chosen here, so this case relies on the one the page starts with. It has
             // to stay ahead of the other two cases of page 11, which switch to tabs 1 and 2.
             Form11->findChild<QRadioButton*>("RadioGroup2_Item1")->click();
             Form11->Edit29->setText("20%,*");
             Form11->Edit32->setText("0");
         },
         [] {
             return core::framesetTag({true, "20%,*", "0"});
         }},
        {"frame", 11,
         [] {
             Form11->PageControl3->setCurrentIndex(1);
             Form11->Edit33->setText("links");
             Form11->Edit34->setText("menu.htm");
             Form11->RadioGroup3->setItemIndex(1);
             Form11->Edit36->setText("5");
             Form11->CheckBox7->setChecked(true);
         },
         [] {
             core::FrameFields f;
             f.name = "links";
             f.source = "menu.htm";
             f.scrolling = 1;
             f.marginWidth = "5";
             f.noResize = true;
             return core::frameTag(f);
         }},
        {"noframes", 11,
         [] {
             Form11->PageControl3->setCurrentIndex(2);
             Form11->Edit37->setText("Ihr Browser kann keine Frames");
         },
         [] { return core::noframesTag({"Ihr Browser kann keine Frames"}); }},
        {"new document", 7,
         [] {
             Form11->Edit22->setText("Startseite");
             pick(Form11->ComboBox7, "WHITE");
             pick(Form11->ComboBox9, "BLUE");
             // click() also sends the clicked signal, as a user's click does; setChecked() would
             // not.
             Form11->CheckBox8->click();
             Form11->Edit39->setText("suche.idx");
             Form11->Edit23->setText("Ich");
             Form11->Edit25->setText("http://x/");
             Form11->Edit10->setText("init()");
         },
         [] {
             core::PageFields f;
             f.title = "Startseite";
             f.bgColour = "WHITE";
             f.linkColour = "BLUE";
             f.isIndex = true;
             f.indexFile = "suche.idx";
             f.author = "Ich";
             f.base = "http://x/";
             f.onLoad = "init()";
             return core::pageSkeleton(f);
         }},
    };
    showAssistant();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("vorher\r\n");
        // "vorher" and its line break are 8 positions, so the caret stands at the very end and the
        // snippet is appended.
        editor()->setSelStart(8);
        // The insert of the case before gave the focus to the editor, so the assistant is made
        // active again.
        QApplication::setActiveWindow(Form11);
        openPage(c.page);
        c.fill();
        Form11->Button1->click();
        core::Snippet s = c.expected();
        // Page 7 starts a new document and replaces the whole text; the other pages keep what was
        // there.
        QString before = c.page == 7 ? QString() : QString("vorher\r\n");
        EXPECT_EQ(text(), before + shown(s));
        // The back count runs from the end of the whole text, which fits because the snippet is
        // the last thing in it.
        EXPECT_EQ(editor()->SelStart(), caretBack(before + shown(s), s.back));
        // An insert closes the page and collapses the window, so the next case can open its page
        // with one click.
        EXPECT_EQ(Form11->OpenPage(), "");
        EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
        EXPECT_TRUE(editorHasFocus());
        EXPECT_EQ(marker(), "*");
    }
}

// Where the caret stands after "Einfügen", measured in the editor's
// positions (a line break counts two), for the pages with their own count.
TEST_F(TagInsert, CaretEndsWhereThePageWantsIt) {
    struct Case {
        int page;
        int tab;  // frames page only
        const char* inserted;
        const char* beforeCaret;  // the inserted text up to the caret
    };
    // Nothing is filled in, so the texts show what each page writes from its starting values, such
    // as COLOR="BLACK" or SCROLLING="AUTO". Page 0 stands for no open page, when only a line break
    // is inserted and the caret stays in front of it. Paired tags differ: the caret ends inside
    // <P> and <FONT>, but after </A> of a link.
    const Case cases[] = {
        {0, 0, "\r\n", ""},
        {1, 0, "<IMG SRC=\"\">\r\n", "<IMG SRC=\"\">"},
        {3, 0, "<A HREF=\"\"></A>\r\n", "<A HREF=\"\"></A>"},
        {4, 0, "<FONT COLOR=\"BLACK\" FACE=\"\"></FONT>\r\n", "<FONT COLOR=\"BLACK\" FACE=\"\">"},
        {5, 0, "<HR>\r\n", "<HR>"},
        {10, 0, "<P></P>\r\n", "<P>"},
        {12, 0, "<A NAME=\"\"></A>\r\n", "<A NAME=\"\">"},
        {11, 0, "<FRAMESET ROWS=\"\">\r\n\r\n</FRAMESET>\r\n", "<FRAMESET ROWS=\"\">\r\n"},
        {11, 1, "<FRAME SCROLLING=\"AUTO\">\r\n", "<FRAME SCROLLING=\"AUTO\">"},
        {11, 2, "<NOFRAMES></NOFRAMES>\r\n", "<NOFRAMES></NOFRAMES>"},
        {2, 0, "<OL>\r\n</OL>\r\n", "<OL>\r\n</OL>"},
        {8, 0, "<TABLE BORDER=1>\r\n<TR><TD></TD></TR>\r\n</TABLE>\r\n",
         "<TABLE BORDER=1>\r\n<TR><TD></TD></TR>\r\n</TABLE>"},
    };
    showAssistant();
    // With the controls of all pages built beforehand, the first case, which opens no page, also
    // runs against a complete window.
    buildAllPages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        // The caret is put between two lines, so the check of the text also shows that "ab" before
        // it and "cd" after it stay untouched.
        load("ab\r\ncd");
        editor()->setSelStart(4);  // the start of the second line
        if (c.page > 0) {
            openPage(c.page);
            if (c.page == 11) {
                Form11->PageControl3->setCurrentIndex(c.tab);
            }
        }
        // Calls the handler itself, so the result does not depend on whether the button can be
        // pressed in the collapsed window.
        Form11->Button1Click();
        EXPECT_EQ(text(), QString("ab\r\n") + c.inserted + "cd");
        // The insert starts at position 4. For page 10 the text up to the caret is "<P>", 3
        // characters, so the caret is expected at 7.
        EXPECT_EQ(editor()->SelStart(), 4 + QString(c.beforeCaret).size());
        EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    }
}

// Enter still means "Einfügen" when the page has been closed but one of its fields has the focus.
// As no page is open, nothing of page 12 may be written. The break goes in at position 1 and ends
// at 3; one back is 2, between CR and LF, so the caret moves on to 1.
TEST_F(TagInsert, EnterInACollapsedWindowInsertsOneLineBreak) {
    showAssistant();
    load("xy");
    editor()->setSelStart(1);
    openPage(12);
    pageButton(12)->click();  // collapsed again; the name field keeps the focus
    QApplication::setActiveWindow(Form11);
    Form11->Edit38->setFocus();
    ASSERT_TRUE(Form11->Edit38->isVisible());
    ASSERT_TRUE(Form11->Button1->isEnabled());
    QTest::keyClick(Form11->Edit38, Qt::Key_Return);
    EXPECT_EQ(text(), "x\r\ny");
    EXPECT_EQ(editor()->SelStart(), 1) << "back one from the break: the end of the line";
}

// Enter means "Einfügen" from a field, from the list box and from the
// button itself; on the focused "Reset" it presses that button instead.
TEST_F(TagInsert, EnterPressesTheDefaultButtonUnlessResetHasTheFocus) {
    showAssistant();
    const struct {
        const char* name;
        int page;
        // A function, because the controls of a page are looked up only after openPage() has run.
        std::function<QWidget*()> focus;
        const char* inserted;
        bool resetAsked;
    } cases[] = {
        {"address field", 3, [] { return Form11->ComboBox21.get(); }, "<A HREF=\"\"></A>\r\n",
         false},
        {"list box", 2, [] { return Form11->ListBox1.get(); }, "<OL>\r\n</OL>\r\n", false},
        {"Einfügen", 5, [] { return Form11->Button1; }, "<HR>\r\n", false},
        {"Reset", 5, [] { return Form11->Button2; }, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load("");
        // The platform keeps its record for the whole test; emptied here, the size checked below
        // counts the boxes of this case only.
        fake.messageBoxes.clear();
        openPage(c.page);
        QApplication::setActiveWindow(Form11);
        c.focus()->setFocus();
        if (c.resetAsked) {
            // Queued before the key press, because the question is asked while the key is being
            // handled. The answer No declines the reset.
            fake.answerMessage(MsgResult::No);
        }
        // The key goes to the widget that really holds the focus, as a user's key press would, and
        // not straight to the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(text(), c.inserted);
        EXPECT_EQ(fake.messageBoxes.size(), c.resetAsked ? 1u : 0u);
        // An insert closes the page, but a declined reset leaves it open. The page's own button
        // closes it then, so the next openPage() does not toggle an open page shut.
        if (Form11->OpenPage() != "") {
            pageButton(c.page)->click();
        }
    }
}

TEST_F(TagInsert, EmptyNewDocumentIsTheEightLineSkeleton) {
    showAssistant();
    // Two lines of old text that must be gone afterwards; openPage() answers the warning that page
    // 7 shows first.
    load("alter Text\r\nder verloren geht\r\n");
    openPage(7);
    Form11->Button1->click();
    EXPECT_EQ(text(),
              "<HTML>\r\n<HEAD>\r\n<TITLE>Titel?</TITLE>\r\n"
              "<META NAME=\"GENERATOR\" CONTENT=\"Ostrel Quillora Pro\">\r\n"
              "</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    // The last two lines, "</BODY>" and "</HTML>" with their breaks, are 9 characters each. 18
    // back is thus the start of the "</BODY>" line, where the body text is to be typed.
    EXPECT_EQ(editor()->SelStart(), text().size() - 18);
    EXPECT_EQ(Form11->Edit22->text(), "Titel?");
    EXPECT_EQ(marker(), "*");
    // The title stays in the field, so the next page gets it too.
    openPage(7);
    Form11->Button1->click();
    EXPECT_TRUE(text().contains("<TITLE>Titel?</TITLE>"));
}

TEST_F(TagInsert, AnchorsGoIntoTheLinkAddressListDuplicatesIncluded) {
    showAssistant();
    openPage(3);
    // Typed while page 3 is open, so that the steps below can show that a growing list does not
    // overwrite the address.
    Form11->ComboBox21->setEditText("http://da.de");
    const struct {
        const char* name;
        // The whole list after the step, not just what the step adds. The second "oben" is listed
        // again, while the empty name writes its tag but adds no entry.
        QStringList items;
    } steps[] = {{"oben", {"oben"}},
                 {"unten", {"oben", "unten"}},
                 {"oben", {"oben", "unten", "oben"}},
                 {"", {"oben", "unten", "oben"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Emptying the editor does not empty the address list, which keeps growing from step to
        // step.
        load("");
        openPage(12);
        Form11->Edit38->setText(step.name);
        Form11->Button1->click();
        EXPECT_EQ(text(), QString("<A NAME=\"") + step.name + "\"></A>\r\n");
        EXPECT_EQ(Form11->ComboBox21->Items(), step.items);
        EXPECT_EQ(Form11->ComboBox21->currentText(), "http://da.de")
            << "adding an anchor leaves the address as it was";
    }
}

TEST_F(TagInsert, TextFormatButtonsInsertTheirPairAndCollapse) {
    showAssistant();
    for (const core::TextFormatButton& b : core::kTextFormatButtons) {
        if (b.text.empty()) {
            continue;  // the marquee has its own test
        }
        SCOPED_TRACE(std::string(b.name));
        load("");
        openPage(6);
        auto* button =
            Form11->findChild<TSpeedButton*>(QString::fromLatin1(b.name.data(), b.name.size()));
        // The table's name is also the object name of the control, so a renamed button or table
        // entry stops the test here instead of at a null pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), FromCp1252(b.caption));
        button->click();
        EXPECT_EQ(text(), FromCp1252(b.text));
        // The table's text is Cp1252, one byte for each character, so its size in bytes can be
        // used as a position in the editor.
        EXPECT_EQ(editor()->SelStart(), static_cast<int>(b.text.size()) - b.back);
        EXPECT_EQ(Form11->OpenPage(), "");
    }
    // The six heading buttons of page "9".
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        load("");
        openPage(9);
        pick(Form11->ComboBox18, "right");
        Form11->Edit28->setText("Kopf");
        Form11
            ->findChild<TSpeedButton*>(
                QString::fromLatin1(core::kHeadingButtons[level - 1].name.data()))
            ->click();
        QString h = QString("<H%1 ALIGN=\"right\">Kopf</H%1>").arg(level);
        EXPECT_EQ(text(), h);
        // The closing tag is 5 characters long, so the caret ends right behind the heading's text.
        // At level 2 the opening tag has 18 characters and "Kopf" 4: the whole is 27 long and the
        // caret stands at 22.
        EXPECT_EQ(editor()->SelStart(), h.size() - 5);
        EXPECT_EQ(Form11->OpenPage(), "");
    }
}

TEST_F(TagInsert, MarqueeDialogIsClearedAndItsOkInserts) {
    showAssistant();
    openPage(6);
    // A cancelled dialog inserts nothing and leaves the page open.
    fake.answerModal([](QDialog& d) {
        // The cast relies on Form14 being the form that is run; the list of modal forms at the end
        // of the test confirms it.
        auto& m = static_cast<TForm14&>(d);
        // Must not turn up when the dialog opens again: the second handler expects an empty field.
        m.Edit1->setText("verloren");
        m.Button2->click();
    });
    load("");
    Form11->SpeedButton43->click();
    EXPECT_EQ(text(), "");
    EXPECT_EQ(Form11->OpenPage(), "6");

    // Every field is back at its default when the dialog opens again.
    core::MarqueeFields seen;
    fake.answerModal([&seen](QDialog& d) {
        auto& m = static_cast<TForm14&>(d);
        EXPECT_EQ(m.Edit1->text(), "");
        EXPECT_EQ(m.ComboBox6->currentText(), "Unendlich");
        EXPECT_EQ(m.ComboBox6->count(), 21);
        EXPECT_EQ(m.ComboBox4->count(), 14);
        for (TComboBox* c :
             {m.ComboBox1, m.ComboBox2, m.ComboBox5, m.ComboBox7, m.ComboBox3, m.ComboBox4}) {
            EXPECT_EQ(c->currentText(), "Keine") << c->objectName().toStdString();
        }
        m.Edit1->setText("Willkommen");
        m.ComboBox5->setText("50");
        m.CheckBox1->setChecked(true);
        m.ComboBox2->setText("Slide");
        m.ComboBox6->setText("3");
        m.Edit2->setText("100");
        m.Button1->click();
    });
    // The second handler runs inside this click, so its checks and its OK are done before the
    // editor's text is compared.
    Form11->SpeedButton43->click();
    core::MarqueeFields f;
    f.text = "Willkommen";
    f.height = "50";
    f.heightPercent = true;
    f.behavior = "Slide";
    f.loop = "3";
    f.scrollDelay = "100";
    core::Snippet s = core::marqueeTag(f);
    EXPECT_EQ(text(), shown(s));
    EXPECT_EQ(editor()->SelStart(), text().size() - 10);
    EXPECT_EQ(Form11->OpenPage(), "");
    // The cancelled run is recorded as well, so two entries are expected.
    EXPECT_EQ(fake.modalForms, (std::vector<QString>{"Form14", "Form14"}));
}

// The user drags the grid's columns and rows into another order by their
// headers and widens columns; the table is written in the order shown, and
// the fixed header row never becomes a table row, wherever a row is dropped.
TEST_F(TagInsert, TableIsWrittenInTheOrderTheGridShows) {
    showAssistant();
    openPage(8);
    // Without this the table would begin with <TABLE BORDER=1>, as the untouched page writes it,
    // and not with the plain <TABLE> expected below.
    Form11->CheckBox4->setChecked(false);
    Form11->SpinEdit1->setValue(3);
    Form11->SpinEdit2->setValue(2);
    TStringGrid* g = Form11->StringGrid1;
    const char* cells[3][2] = {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Row 0 of the grid is the fixed header, so the table's rows start at 1: "a1" goes to
            // column 0, row 1.
            g->setCells(c, r + 1, cells[r][c]);
        }
    }
    // isVisibleTo() counts a header as hidden when a widget between it and Form11 is hidden, so
    // the tab is switched before the headers are checked.
    Form11->PageControl2->setCurrentIndex(1);
    for (QHeaderView* h : {g->horizontalHeader(), g->verticalHeader()}) {
        EXPECT_TRUE(h->isVisibleTo(Form11)) << "a row or column is dragged by its header";
        EXPECT_TRUE(h->sectionsMovable());
    }
    // Interactive is the mode in which the user can drag a column's width.
    EXPECT_EQ(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    const struct {
        const char* name;
        bool columns;
        // Position 0 among the rows is the fixed header, so moving 3 to 0 puts the third table row
        // above it. The grid then shows row 3, header, row 1, row 2, and the table must be written
        // as 3, 1, 2.
        int from, to;  // visual positions
        const char* rows;
    } moves[] = {
        {"second column first", true, 1, 0,
         "<TR><TD>b1</TD><TD>a1</TD></TR>\r\n"
         "<TR><TD>b2</TD><TD>a2</TD></TR>\r\n"
         "<TR><TD>b3</TD><TD>a3</TD></TR>\r\n"},
        {"last row dropped above the header row", false, 3, 0,
         "<TR><TD>b3</TD><TD>a3</TD></TR>\r\n"
         "<TR><TD>b1</TD><TD>a1</TD></TR>\r\n"
         "<TR><TD>b2</TD><TD>a2</TD></TR>\r\n"},
    };
    // The moves add up: the second case starts with the columns already swapped, which is why its
    // rows still have "b" before "a". Changing the order of the cases changes what they expect.
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        (m.columns ? g->horizontalHeader() : g->verticalHeader())->moveSection(m.from, m.to);
        load("");
        // Page 8 is still open in the first round; after that the insert has closed it.
        if (Form11->OpenPage() != "8") {
            openPage(8);
        }
        Form11->Button1->click();
        EXPECT_EQ(text(), QString("<TABLE>\r\n") + m.rows + "</TABLE>\r\n");
    }
}

// OK, Abbruch and Esc alike leave the focus on the scrolling text, where it
// stands when the dialog opens the next time.
TEST_F(TagInsert, MarqueeDialogClosesWithTheFocusOnItsText) {
    showAssistant();
    openPage(6);
    const struct {
        const char* name;
        std::function<void(TForm14&)> close;
    } closes[] = {
        {"OK", [](TForm14& m) { m.Button1->click(); }},
        {"Abbruch", [](TForm14& m) { m.Button2->click(); }},
        {"Esc", [](TForm14& m) { QTest::keyClick(m.ComboBox3, Qt::Key_Escape); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        // Set by the handler, so a dialog that never ran is noticed. The form lives on after it
        // closes, which lets its focus be checked from outside the handler.
        TForm14* dialog = nullptr;
        fake.answerModal([&](QDialog& d) {
            auto& m = static_cast<TForm14&>(d);
            dialog = &m;
            // The fake platform runs the handler without showing the form, but the focus and the
            // Esc key need a shown, active window.
            m.show();
            QApplication::setActiveWindow(&m);
            m.ComboBox3->setFocus();
            // The focus must really be away from the text field first, or finding it there
            // afterwards would prove nothing.
            ASSERT_EQ(m.focusWidget(), m.ComboBox3);
            c.close(m);
        });
        Form11->SpeedButton43->click();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->Edit1);
        // OK inserts and closes the page, while the two ways of cancelling leave it open; page 6
        // is needed again for the next round.
        if (Form11->OpenPage() != "6") {
            openPage(6);
        }
    }
}
