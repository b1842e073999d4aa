// The Tag assistant window: tool bar, page states, fields set when a page
// opens, Reset, the field buttons and the controls that switch others.
#include <QApplication>
#include <QHBoxLayout>

#include "tagassist/TagAssistantFixture.h"

using TagWindow = TagAssistantFixture;

namespace {

// The table is checked by position: row i describes the widget at layout index i, so the order of
// the rows is the order on the bar. A button added to the bar needs a row at the same place here.
struct ToolButton {
    const char* name;
    const char* hint;
    // A positive value is the number of the notebook page the button opens. The sign alone picks
    // which group rules the tool bar test applies, so 0 and -1 are markers and not page numbers.
    int page;  // 0 immediate, -1 toggle
};

const ToolButton kToolBar[] = {
    {"SpeedButton10", "Zeilenumbruch einfügen", 0},
    {"SpeedButton4", "Fette Schrift", -1},
    {"SpeedButton8", "Kursive Schrift", -1},
    {"SpeedButton7", "Unterstrichene Schrift", -1},
    {"SpeedButton2", "Mehr Textformatierungen...", 6},
    {"SpeedButton15", "Andere Schriftart einfügen", 4},
    {"SpeedButton1", "Text zentrieren", -1},
    {"SpeedButton31", "Überschrift einfügen", 9},
    {"SpeedButton36", "Absatz einfügen", 10},
    {"SpeedButton5", "Aufzählung einfügen", 2},
    {"SpeedButton6", "Link einfügen", 3},
    {"SpeedButton52", "Anker einfügen", 12},
    {"SpeedButton9", "Bild einfügen", 1},
    {"SpeedButton21", "Trennlinie einfügen", 5},
    {"SpeedButton20", "Tabelle einfügen", 8},
    {"SpeedButton49", "Frames einfügen", 11},
    {"SpeedButton32", "Neues HTML-Doukument anlegen", 7},
};

}  // namespace

TEST_F(TagWindow, ToolBarHasSeventeenButtonsInOrder) {
    // The window is not shown in this test, so its widgets have to be built before they are looked
    // up.
    Form11->EnsureBuilt();
    EXPECT_TRUE(Form11->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Form11->windowFlags() & Qt::Tool);
    EXPECT_EQ(Form11->property("helpContext").toInt(), 9);
    auto* bar = Form11->findChild<QWidget*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    ASSERT_NE(row, nullptr);
    // The count is asserted before the loop because itemAt gives null past the end and the loop
    // uses its result at once.
    ASSERT_EQ(row->count(), 18);  // the buttons and the stretch after them
    for (int i = 0; i < 17; ++i) {
        const ToolButton& t = kToolBar[i];
        SCOPED_TRACE(t.name);
        auto* b = qobject_cast<TSpeedButton*>(row->itemAt(i)->widget());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), t.name);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(t.hint));
        EXPECT_FALSE(b->icon().isNull());
        // Page buttons share group 1, so pressing one releases the others, and AllowAllUp lets the
        // pressed one be released to close its page. A toggle must stay out of group 1, or a page
        // button would release it.
        if (t.page > 0) {
            EXPECT_EQ(b->GroupIndex(), 1);
            EXPECT_TRUE(b->AllowAllUp());
        } else if (t.page < 0) {
            EXPECT_TRUE(b->AllowAllUp());
            EXPECT_NE(b->GroupIndex(), 1);
        } else {
            EXPECT_EQ(b->GroupIndex(), 0);
        }
    }
    EXPECT_EQ(Form11->Button1->text(), "&Einfügen");
    EXPECT_EQ(Form11->Button2->text(), "&Reset");
    // isVisible would be false for a child of a window that is not shown, so the test asks whether
    // the player would show together with its window.
    EXPECT_FALSE(Form11->MediaPlayer1->isVisibleTo(Form11));
}

TEST_F(TagWindow, StartsWithoutAnyPageBuilt) {
    showAssistant();
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_FALSE(Form11->PageBuilt(p)) << p;
    }
    // Pages are built one at a time: opening page 4 leaves page 3 unbuilt.
    openPage(4);
    EXPECT_TRUE(Form11->PageBuilt(4));
    EXPECT_FALSE(Form11->PageBuilt(3));
}

TEST_F(TagWindow, PageButtonsOpenTheirPageAndSetItsFields) {
    struct Case {
        int page;
        bool insertEnabled;
        const char* focus;  // nullptr: unchanged
    };
    // The pages are opened one after the other in the same window, so from the second case on
    // another page is already open. Going from 6 to 7 and from 9 to 10 shows that the insert
    // button is enabled again after a page that disables it.
    const Case cases[] = {{1, true, "Edit1"},  {2, true, "ComboBox6"}, {3, true, "ComboBox21"},
                          {4, true, "Edit12"}, {5, true, "Edit18"},    {6, false, nullptr},
                          {7, true, "Edit22"}, {8, true, "Edit27"},    {9, false, "Edit28"},
                          {10, true, nullptr}, {11, true, "Edit29"},   {12, true, "Edit38"}};
    showAssistant();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A widget gets the keyboard focus only in the active window; otherwise focusWidget below
        // could be null.
        QApplication::setActiveWindow(Form11);
        // The focus is parked on a known button before each page. Pages 6 and 10 set no focus, so
        // they must leave it here; without this line it could still be in a field of the page
        // before.
        Form11->Button2->setFocus();
        openPage(c.page);
        EXPECT_EQ(Form11->height(), TForm11::ExpandedHeight);
        EXPECT_EQ(Form11->Notebook1->ActivePage(), QString::number(c.page));
        EXPECT_TRUE(Form11->Notebook1->isVisible());
        EXPECT_EQ(Form11->Button1->isEnabled(), c.insertEnabled);
        // All twelve buttons are checked for each page: with page 3 open, button 3 is down and the
        // other eleven are up.
        for (int other = 1; other <= 12; ++other) {
            EXPECT_EQ(pageButton(other)->isChecked(), other == c.page) << other;
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A combo box's focus is in its line edit.
        QString name = focus->objectName().isEmpty() && focus->parentWidget() != nullptr
                           ? focus->parentWidget()->objectName()
                           : focus->objectName();
        EXPECT_EQ(name, c.focus == nullptr ? QString("Button2") : QString(c.focus));
    }
    // Pressing the open page's button again closes it; "Einfügen" keeps its state.
    // Nothing of the page shows through the collapsed window.
    EXPECT_LT(Form11->Notebook1->geometry().top(), TForm11::CollapsedHeight);
    // The loop ended with page 12 open, so this click is the second press on its button. It moves
    // the top of the notebook from inside the collapsed height to below it.
    pageButton(12)->click();
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    EXPECT_GE(Form11->Notebook1->geometry().top(), Form11->height());
    EXPECT_EQ(Form11->OpenPage(), "");
    EXPECT_FALSE(pageButton(12)->isChecked());
    openPage(9);
    // Page 9 is used because it disables the insert button. After a page that enables it, a kept
    // state could not be told from one that closing sets back to enabled.
    pageButton(9)->click();
    EXPECT_FALSE(Form11->Button1->isEnabled());
}

TEST_F(TagWindow, OpeningAPageResetsOnlyItsChoiceFields) {
    showAssistant();
    openPage(1);
    // The typed file name has to survive closing and opening again, while the two choice boxes go
    // back to "Keine".
    Form11->Edit1->setText("bild.gif");
    Form11->ComboBox1->setCurrentIndex(4);
    Form11->ComboBox2->setText("ISMAP=\"\"");
    pageButton(1)->click();
    openPage(1);
    EXPECT_EQ(Form11->Edit1->text(), "bild.gif");
    EXPECT_EQ(Form11->ComboBox1->currentText(), "Keine");
    EXPECT_EQ(Form11->ComboBox2->currentText(), "Keine");

    openPage(3);
    // addItem fills the list of the box and setEditText changes just the typed text. Opening the
    // page again has to clear the text and still leave "anker" in the list.
    Form11->ComboBox21->addItem("anker");
    Form11->ComboBox21->setEditText("http://x");
    Form11->Edit11->setText("Beschreibung");
    Form11->Edit17->setText("zeige()");
    Form11->ComboBox3->setText("_Top");
    // Page 3 is left here by going to another page and not by closing it, so the reset is checked
    // for this way too.
    openPage(4);
    openPage(3);
    EXPECT_EQ(Form11->ComboBox21->currentText(), "");
    EXPECT_EQ(Form11->ComboBox21->Items(), QStringList{"anker"});
    EXPECT_EQ(Form11->Edit11->text(), "Beschreibung");
    EXPECT_EQ(Form11->Edit17->text(), "zeige()");
    EXPECT_EQ(Form11->ComboBox3->currentText(), "Keins");

    // The colour is changed while page 3 is still open, so it is opening page 4 that brings
    // "BLACK" back.
    Form11->ComboBox4->setText("RED");
    openPage(4);
    EXPECT_EQ(Form11->ComboBox4->currentText(), "BLACK");
    EXPECT_EQ(Form11->ComboBox4->Items().size(), 13);

    openPage(2);
    // Unlike the single line fields above, the list text is not kept: the two lines set here are
    // gone when the page opens again.
    Form11->Memo2->setLinesText("a\r\nb");
    Form11->ComboBox6->setText("Menu list");
    Form11->ListBox1->setCurrentRow(3);
    openPage(5);
    openPage(2);
    EXPECT_EQ(Form11->Memo2->LineCount(), 0);
    EXPECT_EQ(Form11->ComboBox6->currentText(), "Ordered List");
    EXPECT_EQ(Form11->ListBox1->currentItem()->text(), "Normal");
    EXPECT_EQ(Form11->ListBox2->currentItem()->text(), "Normal");
    // "Menu list" hides this notebook, so putting the list kind back to "Ordered List" must also
    // show it again, with its first page in front.
    EXPECT_TRUE(Form11->Notebook3->isVisibleTo(Form11->Notebook1));
    EXPECT_EQ(Form11->Notebook3->currentIndex(), 0);

    // The tab is moved before page 8 has been opened in this test, so the return to the first tab
    // comes from opening the page. The same is done with the tabs of page 11.
    Form11->PageControl2->setCurrentIndex(1);
    openPage(8);
    EXPECT_EQ(Form11->PageControl2->currentIndex(), 0);
    Form11->PageControl3->setCurrentIndex(2);
    openPage(11);
    EXPECT_EQ(Form11->PageControl3->currentIndex(), 0);
}

TEST_F(TagWindow, NewDocumentPageWarnsAfterItOpens) {
    showAssistant();
    Form11->EnsureBuilt();
    // The tab and the colour are changed beforehand, so the checks after the warning show that the
    // fields are still reset on a page that also raises a message.
    Form11->PageControl1->setCurrentIndex(1);
    Form11->ComboBox8->setText("RED");
    openPage(7);
    // Asserted and not just expected, since the next check reads the first entry of the list.
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Wenn Sie eine neue HTML-Seite einfügen gehen alle nicht gespeicherten "
                     "Änderungen des alten Dokumentes verloren!",
                     "Ostrel Quillora Pro", MsgIcon::Information, MsgButtons::OK, MsgResult::None);
    EXPECT_EQ(Form11->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Form11->ComboBox8->currentText(), "Keine");
    EXPECT_EQ(Form11->ComboBox7->Items().size(), 14);
}

TEST_F(TagWindow, ToggleButtonsInsertOpeningAndClosingTags) {
    // Each button is pressed twice: the first press writes the opening tag and stays down, the
    // second writes the closing tag and comes up.
    struct Case {
        const char* button;
        const char* open;
        const char* close;
    };
    const Case cases[] = {{"SpeedButton4", "<B>", "</B>"},
                          {"SpeedButton8", "<I>", "</I>"},
                          {"SpeedButton7", "<U>", "</U>"},
                          {"SpeedButton1", "<CENTER>", "</CENTER>"}};
    showAssistant();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = Form11->findChild<TSpeedButton*>(c.button);
        ASSERT_NE(b, nullptr);
        // The editor is emptied in each round so that its whole text can be compared with the
        // tags.
        load("");
        QApplication::setActiveWindow(Form11);
        // A page is opened first so that the click also has to collapse the window and release the
        // page's button.
        openPage(5);
        b->click();
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(text(), c.open);
        // The caret must stand behind the opening tag, at 3 for "<B>" and at 8 for "<CENTER>", so
        // that what is typed next lies between the two tags.
        EXPECT_EQ(editor()->SelStart(), QString(c.open).size());
        EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
        EXPECT_FALSE(pageButton(5)->isChecked());
        EXPECT_TRUE(editorHasFocus());
        // Opening a page between the two presses must not release the toggle. If it did, the next
        // click would write the opening tag a second time instead of the closing one.
        openPage(3);
        b->click();
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(text(), QString(c.open) + c.close);
        // After the second press the caret is behind both tags, at 7 for "<B></B>".
        EXPECT_EQ(editor()->SelStart(), text().size());
        EXPECT_EQ(Form11->OpenPage(), "");
    }
    // The toggles are independent of each other.
    Form11->SpeedButton4->click();
    // The loop left both toggles up, so these clicks press them down. In one shared group the
    // second click would release the first button.
    Form11->SpeedButton8->click();
    EXPECT_TRUE(Form11->SpeedButton4->isChecked());
    EXPECT_TRUE(Form11->SpeedButton8->isChecked());
    // The two toggles above have written their tags, so the editor is emptied before the line
    // break is checked alone.
    load("");
    openPage(1);
    Form11->SpeedButton10->click();
    EXPECT_EQ(text(), "<BR>");
    EXPECT_EQ(editor()->SelStart(), 4);
    EXPECT_EQ(Form11->OpenPage(), "");
}

TEST_F(TagWindow, ResetClearsItsFieldsAndKeepsTheRest) {
    showAssistant();
    buildAllPages();
    // Every field Reset touches, set to something else.
    QList<TEdit*> edits = Form11->findChildren<TEdit*>();
    // The list of fields is kept and used again after Reset, so the same widgets are filled here
    // and checked there.
    for (TEdit* e : edits) {
        e->setText("x");
    }
    for (TCheckBox* c : Form11->findChildren<TCheckBox*>()) {
        c->setChecked(true);
    }
    Form11->CheckBox4->setChecked(false);
    Form11->RadioGroup3->setItemIndex(0);
    Form11->SpinEdit1->setValue(3);
    Form11->SpinEdit2->setValue(2);
    Form11->CheckBox4->setChecked(true);
    // This value is set after CheckBox4 has been switched off and on, because switching it off
    // puts the spin back to 1 and disables it.
    Form11->SpinEdit3->setValue(5);
    // The calls take the column first. The spins above made a grid of 4 rows with the header and 2
    // columns, so (1, 3) is its last cell. "A1" lies inside the 2 by 1 grid that Reset leaves,
    // "B3" outside it.
    Form11->StringGrid1->setCells(0, 1, "A1");
    Form11->StringGrid1->setCells(1, 3, "B3");
    Form11->ComboBox21->addItem("anker");
    Form11->ComboBox21->setEditText("http://x");
    Form11->ComboBox4->setText("RED");
    // Four boxes are missing from this list because they behave differently: ComboBox4 goes back
    // to "BLACK", ComboBox21 loses its text but not its items, and ComboBox6 and ComboBox16 are
    // left alone.
    const char* firstItemCombos[] = {
        "ComboBox1",  "ComboBox2",  "ComboBox3",  "ComboBox5",  "ComboBox7",  "ComboBox8",
        "ComboBox9",  "ComboBox10", "ComboBox11", "ComboBox12", "ComboBox13", "ComboBox14",
        "ComboBox15", "ComboBox17", "ComboBox18", "ComboBox19", "ComboBox20"};
    for (const char* name : firstItemCombos) {
        Form11->findChild<TComboBox*>(name)->setCurrentIndex(1);
    }
    // What Reset leaves alone.
    Form11->ComboBox6->setText("Menu list");
    Form11->ListBox1->setCurrentRow(2);
    Form11->ListBox2->setCurrentRow(3);
    Form11->Memo2->setLinesText("eins\r\nzwei");
    Form11->ComboBox16->setText("top");
    // The loop at the start gave this field "x" like the others. It gets its own text because it
    // is the one edit field here that Reset keeps.
    Form11->Edit29->setText("10,*");
    Form11->RadioGroup1->setItemIndex(2);
    Form11->RadioGroup2->setItemIndex(1);
    // The two dialogs have fields of their own. They are built and filled here without being
    // opened, to show that Reset does not reach into them.
    Form12->EnsureBuilt();
    Form12->Edit2->setText("server");
    Form14->EnsureBuilt();
    Form14->Edit1->setText("lauf");

    // No keeps everything.
    openPage(5);
    // The answer has to be set before the click, since the question is asked and answered while
    // the click is handled.
    fake.answerMessage(MsgResult::No);
    Form11->Button2->click();
    ExpectMessageBox(fake.messageBoxes.back(),
                     "Alle Eingaben die Sie in diesem Dialog gemacht haben werden "
                     "gelöscht!\r\rMöchten Sie dies wirklich?",
                     "Ostrel Quillora Pro", MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    EXPECT_EQ(Form11->Edit18->text(), "x");
    // After a No even the open page stays open; after the Yes below the window collapses as well.
    EXPECT_EQ(Form11->OpenPage(), "5");

    fake.answerMessage(MsgResult::Yes);
    Form11->Button2->click();
    for (TEdit* e : edits) {
        // The fields filled with "x" must now be empty, but for the one that was given its own
        // text.
        if (e->objectName() == "Edit29") {
            EXPECT_EQ(e->text(), "10,*");
        } else {
            EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        }
    }
    for (TCheckBox* c : Form11->findChildren<TCheckBox*>()) {
        // Unchecked is the reset state except for CheckBox4, the table border, which is also
        // checked when page 8 first opens.
        EXPECT_EQ(c->isChecked(), c->objectName() == "CheckBox4") << c->objectName().toStdString();
    }
    EXPECT_EQ(Form11->RadioGroup3->ItemText(), "Auto");
    // These controls depend on CheckBox8. Reset unchecks it and has to disable them too, just as a
    // click on the box does.
    EXPECT_FALSE(Form11->Edit39->isEnabled());
    EXPECT_FALSE(Form11->Label53->isEnabled());
    EXPECT_FALSE(Form11->SpeedButton53->isEnabled());
    EXPECT_EQ(Form11->SpinEdit1->value(), 1);
    EXPECT_EQ(Form11->SpinEdit2->value(), 1);
    EXPECT_EQ(Form11->SpinEdit3->value(), 1);
    // With both spins at 1 the grid has the header row, one data row and one column. Reset changes
    // its size but does not empty it, so the cell that still fits keeps "A1".
    EXPECT_EQ(Form11->StringGrid1->rowCount(), 2);
    EXPECT_EQ(Form11->StringGrid1->columnCount(), 1);
    EXPECT_EQ(Form11->StringGrid1->Cells(0, 1), "A1");
    EXPECT_EQ(Form11->ComboBox21->currentText(), "");
    EXPECT_EQ(Form11->ComboBox21->Items(), QStringList{"anker"});
    EXPECT_EQ(Form11->ComboBox4->currentText(), "BLACK");
    for (const char* name : firstItemCombos) {
        auto* c = Form11->findChild<TComboBox*>(name);
        EXPECT_EQ(c->currentIndex(), 0) << name;
        // The first item reads "Keins" in ComboBox3 and "Keine" in the other boxes of the list.
        EXPECT_EQ(c->currentText(), QString(name) == "ComboBox3" ? "Keins" : "Keine") << name;
    }
    EXPECT_EQ(Form11->ComboBox6->currentText(), "Menu list");
    EXPECT_EQ(Form11->ListBox1->currentRow(), 2);
    EXPECT_EQ(Form11->ListBox2->currentRow(), 3);
    EXPECT_EQ(Form11->Memo2->Lines(), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(Form11->ComboBox16->currentText(), "top");
    EXPECT_EQ(Form11->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(Form11->RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(Form12->Edit2->text(), "server");
    EXPECT_EQ(Form14->Edit1->text(), "lauf");
    EXPECT_FALSE(Form11->MediaPlayer1->isVisibleTo(Form11));
    EXPECT_EQ(Form11->OpenPage(), "");
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
}

TEST_F(TagWindow, BrowseButtonsWriteTheFullPathWithForwardSlashes) {
    struct Case {
        const char* button;
        const char* field;
        const char* title;
        int filter;  // 0: the image dialog keeps its filter
    };
    const Case cases[] = {{"SpeedButton12", "Edit1", "Bild suchen", 0},
                          {"SpeedButton13", "Edit8", "Bild suchen", 0},
                          {"SpeedButton33", "Edit21", "Bild suchen", 0},
                          {"SpeedButton50", "Edit34", "Dateien suchen", 1},
                          {"SpeedButton51", "ComboBox21", "Dateien suchen", 1},
                          {"SpeedButton53", "Edit39", "Dateien suchen", 3},
                          {"SpeedButton54", "Edit40", "Dateien suchen", 2}};
    showAssistant();
    buildAllPages();
    // click() does nothing on a disabled button, so the two buttons that depend on other controls
    // are enabled first: SpeedButton53 by this check box and SpeedButton51 by link kind 1.
    Form11->CheckBox8->setChecked(true);
    Form11->RadioGroup1->setItemIndex(1);
    // The handler is called directly so that the buttons follow the new link kind before the loop
    // starts.
    Form11->RadioGroup1Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = Form11->findChild<TSpeedButton*>(c.button);
        ASSERT_NE(b, nullptr);
        // ComboBox21 is not a TEdit, so the first lookup finds nothing for it and the text is read
        // from the combo box instead.
        auto fieldText = [&] {
            if (auto* e = Form11->findChild<TEdit*>(c.field)) {
                return e->text();
            }
            return Form11->findChild<TComboBox*>(c.field)->currentText();
        };
        // The path has a drive, backslashes and spaces. The separators are turned round and the
        // spaces stay as they are, not encoded: "C:/Web Seiten/bilder/a b.gif".
        fake.answerFile("C:\\Web Seiten\\bilder\\a b.gif");
        b->click();
        EXPECT_EQ(fake.fileDialogs.back().title, c.title);
        if (c.filter > 0) {
            // The index counts the filter's entries from 1, so Edit40, the music file, starts with
            // the sound files at 2 and Edit39 with all files at 3.
            EXPECT_EQ(fake.fileDialogs.back().filterIndex, c.filter);
            EXPECT_EQ(fake.fileDialogs.back().filter,
                      "HTML-Dateien (*.htm;*.html)|*.htm;*.html|Klangdateien "
                      "(*.mid;*.wav)|*.mid;*.wav|Alle Dateien (*.*)|*.*");
        } else {
            EXPECT_EQ(fake.fileDialogs.back().filter,
                      "Bilder (*.jpg *.gif)|*.jpg;*.gif|Alle Dateien (*.*)|*.*");
        }
        EXPECT_EQ(fieldText(), "C:/Web Seiten/bilder/a b.gif");
        // The same button is pressed again with a cancelled dialog, and the path from the first
        // choice must still be there.
        fake.cancelFile();
        b->click();
        EXPECT_EQ(fieldText(), "C:/Web Seiten/bilder/a b.gif") << "a cancel changes nothing";
    }
}

TEST_F(TagWindow, FontButtonsFillNameAndSize) {
    showAssistant();
    openPage(4);
    FontChoice f;
    f.font = QFont("DejaVu Serif", 14);
    fake.answerFont(f);
    Form11->SpeedButton16->click();
    EXPECT_EQ(Form11->Edit13->text(), "DejaVu Serif");
    EXPECT_EQ(Form11->Edit12->text(), "14");
    const std::pair<const char*, const char*> others[] = {
        {"SpeedButton17", "Edit14"}, {"SpeedButton18", "Edit15"}, {"SpeedButton19", "Edit16"}};
    for (const auto& [button, field] : others) {
        // The size 30 differs from the 14 chosen first, so a button that also wrote the size would
        // be noticed after the loop.
        f.font = QFont(QString("Schrift ") + field, 30);
        fake.answerFont(f);
        Form11->findChild<TSpeedButton*>(button)->click();
        EXPECT_EQ(Form11->findChild<TEdit*>(field)->text(), QString("Schrift ") + field);
    }
    EXPECT_EQ(Form11->Edit12->text(), "14") << "only the first choice writes the size";
    // The last font chosen was "Schrift Edit16", so a cancel that still used the old choice would
    // change the name here.
    fake.cancelFont();
    Form11->SpeedButton16->click();
    EXPECT_EQ(Form11->Edit13->text(), "DejaVu Serif");
}

TEST_F(TagWindow, LinkKindSwitchesLabelAndButtons) {
    struct Case {
        int kind;
        const char* label;
        bool urlButton;
        bool fileButton;
    };
    // Kind 0 comes last because the page opens with it; starting with kinds 1 and 2 makes each
    // click a real change.
    const Case cases[] = {{1, "URL oder Dateiname:", false, true},
                          {2, "Anker:", false, false},
                          {0, "URL:", true, false}};
    showAssistant();
    openPage(3);
    EXPECT_EQ(Form11->Label11->Caption(), "URL:");
    EXPECT_TRUE(Form11->SpeedButton14->isVisibleTo(Form11));
    EXPECT_FALSE(Form11->SpeedButton51->isVisibleTo(Form11));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The radio buttons are found by a name made from group and index: kind 1 is
        // "RadioGroup1_Item1".
        Form11->findChild<QRadioButton*>(QString("RadioGroup1_Item%1").arg(c.kind))->click();
        EXPECT_EQ(Form11->Label11->Caption(), c.label);
        // Visible and enabled go together for both buttons. An anchor has neither of them, and the
        // other two kinds have one each.
        EXPECT_EQ(Form11->SpeedButton14->isVisibleTo(Form11), c.urlButton);
        EXPECT_EQ(Form11->SpeedButton14->isEnabled(), c.urlButton);
        EXPECT_EQ(Form11->SpeedButton51->isVisibleTo(Form11), c.fileButton);
        EXPECT_EQ(Form11->SpeedButton51->isEnabled(), c.fileButton);
    }
}

TEST_F(TagWindow, ListKindShowsItsStylesAndExplainsDefinitionLists) {
    struct Case {
        const char* kind;
        bool notebook;
        int notebookPage;
    };
    // "Ordered List" stands behind two kinds that hide the notebook, so it has to show it again
    // and also go back from page 1 to page 0. For hidden rows the page number is not compared.
    const Case cases[] = {{"Un-ordered List", true, 1},
                          {"Menu list", false, 0},
                          {"Directory list", false, 0},
                          {"Ordered List", true, 0},
                          {"Definition list", false, 0}};
    showAssistant();
    openPage(2);
    // The answer is prepared before the loop, but the message comes with the last case. The count
    // of one afterwards shows that neither opening the page nor the other four kinds raise a
    // message.
    fake.answerMessage(MsgResult::OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Form11->ComboBox6->setText(c.kind);
        EXPECT_EQ(Form11->Notebook3->isVisibleTo(Form11), c.notebook);
        if (c.notebook) {
            EXPECT_EQ(Form11->Notebook3->currentIndex(), c.notebookPage);
        }
    }
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Geben Sie die Listenfelder wie folgt ein:\r\rErst das Wort eintragen (z.B. "
                     "WWW). Danach betätigen Sie die Enter-Taste und geben Sie die Definiton des "
                     "Wortes ein (z.B. World Wide Web)",
                     "Wörterverzeichnis mit Erklärungen", MsgIcon::Information, MsgButtons::OK,
                     MsgResult::None);
}

TEST_F(TagWindow, TableGridFollowsTheSpinsAndTheBorder) {
    showAssistant();
    openPage(8);
    TStringGrid* g = Form11->StringGrid1;
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->columnCount(), 1);
    EXPECT_TRUE(Form11->CheckBox4->isChecked());
    EXPECT_EQ(g->property("GridLineWidth").toInt(), 1);
    // This cell stays inside the grid through all the size changes below, so its text has to
    // survive them.
    g->setCells(0, 1, "a");
    Form11->SpinEdit1->setValue(3);
    Form11->SpinEdit2->setValue(2);
    // The row count is one more than the spin, because the header row is not counted there: 3
    // gives 4 rows.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->columnCount(), 2);
    for (int c = 0; c < 2; ++c) {
        // Columns added by the spin need a header item as well; the flags are read through this
        // pointer, so it is asserted first.
        ASSERT_NE(g->item(0, c), nullptr);
        EXPECT_FALSE(g->item(0, c)->flags() & Qt::ItemIsEditable) << "the header row is fixed";
    }
    g->setCells(1, 3, "z");
    // Going from 3 to 2 drops row 3 and going back to 3 makes it anew, so the text in it is lost
    // while "a" in row 1 stays.
    Form11->SpinEdit1->setValue(2);
    Form11->SpinEdit2->setValue(2);
    Form11->SpinEdit1->setValue(3);
    EXPECT_EQ(g->Cells(0, 1), "a");
    EXPECT_EQ(g->Cells(1, 3), "") << "a cell outside the smaller grid is gone";
    // The spin limits 500 to its highest value, 200, which with the header gives 201 rows.
    Form11->SpinEdit1->setValue(500);
    EXPECT_EQ(Form11->SpinEdit1->value(), 200);
    EXPECT_EQ(g->rowCount(), 201);

    Form11->SpinEdit3->setValue(7);
    EXPECT_EQ(g->property("GridLineWidth").toInt(), 7);
    // Without a border the spin goes back to 1 and is disabled, but the lines of the grid get the
    // width 0 and not the value of the spin.
    Form11->CheckBox4->click();
    EXPECT_FALSE(Form11->SpinEdit3->isEnabled());
    EXPECT_FALSE(Form11->Label37->isEnabled());
    EXPECT_EQ(Form11->SpinEdit3->value(), 1);
    EXPECT_EQ(g->property("GridLineWidth").toInt(), 0);
    // Switching the border on again starts at 1; the 7 from before is not remembered.
    Form11->CheckBox4->click();
    EXPECT_TRUE(Form11->SpinEdit3->isEnabled());
    EXPECT_TRUE(Form11->Label37->isEnabled());
    EXPECT_EQ(Form11->SpinEdit3->value(), 1);
    EXPECT_EQ(g->property("GridLineWidth").toInt(), 1);
}

TEST_F(TagWindow, FramesLabelAndIndexDatabaseFollowTheirControls) {
    showAssistant();
    openPage(11);
    EXPECT_EQ(Form11->Label46->Caption(), "Zeilen:");
    // The label already says "Zeilen:" at first, so the other item is chosen before going back to
    // it.
    Form11->findChild<QRadioButton*>("RadioGroup2_Item1")->click();
    EXPECT_EQ(Form11->Label46->Caption(), "Spalten:");
    Form11->findChild<QRadioButton*>("RadioGroup2_Item0")->click();
    EXPECT_EQ(Form11->Label46->Caption(), "Zeilen:");

    openPage(7);
    EXPECT_FALSE(Form11->Edit39->isEnabled());
    Form11->CheckBox8->click();
    EXPECT_TRUE(Form11->Edit39->isEnabled());
    EXPECT_TRUE(Form11->Label53->isEnabled());
    EXPECT_TRUE(Form11->SpeedButton53->isEnabled());
    Form11->Edit39->setText("suche.idx");
    // Unchecking the box disables the field and also empties it, so the file name does not come
    // back when the box is checked again.
    Form11->CheckBox8->click();
    EXPECT_FALSE(Form11->Edit39->isEnabled());
    EXPECT_FALSE(Form11->SpeedButton53->isEnabled());
    EXPECT_EQ(Form11->Edit39->text(), "");
}

TEST_F(TagWindow, MainToggleAndClosingKeepTheFlagInStep) {
    showEditor();
    Form1->SpeedButton11->click();
    EXPECT_EQ(Form1->state().TagAssistantShown, 1);
    EXPECT_TRUE(Form1->SpeedButton11->isChecked());
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    openPage(1);
    // The window is closed by itself and not through the main window's button, so the flag and
    // that button have to follow on their own. The open page is closed too.
    Form11->close();
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton11->isChecked());
    EXPECT_EQ(Form11->OpenPage(), "");
    EXPECT_FALSE(pageButton(1)->isChecked());
    Form1->SpeedButton11->click();
    openPage(3);
    // The same is checked the other way round: the button hides the assistant while page 3 is
    // open, and the page must not be there when it is shown again.
    Form1->SpeedButton11->click();
    EXPECT_FALSE(Form11->isVisible());
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
    EXPECT_EQ(Form11->OpenPage(), "");
    Form1->SpeedButton11->click();
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight) << "shown again collapsed";
}

// The lines between the grid's cells, as drawn, are as thick as the table's
// border: none without border.
TEST_F(TagWindow, GridLinesAreDrawnAsThickAsTheBorder) {
    showAssistant();
    openPage(8);
    Form11->PageControl2->setCurrentIndex(1);
    // Two columns are needed, since the line that is measured runs between two cells of the data
    // row.
    Form11->SpinEdit2->setValue(2);
    TStringGrid* g = Form11->StringGrid1;
    // A current or selected cell is drawn with its own colours or frame, which would be counted as
    // part of the line.
    g->setCurrentItem(nullptr);
    g->clearSelection();
    // Pixels that differ from an empty cell's background on a line across
    // the border between the two cells of the data row.
    auto drawnWidth = [g] {
        QImage image = g->viewport()->grab().toImage();
        // The middle of the data row keeps the measured line away from the horizontal grid lines.
        const int y = g->rowViewportPosition(1) + g->rowHeight(1) / 2;
        const int edge = g->columnViewportPosition(1);
        // The background is taken 20 pixels left of the border, outside the measured range of 12
        // pixels on either side, so it is not part of a line up to 9 wide.
        const QRgb background = image.pixel(edge - 20, y);
        int width = 0;
        for (int x = edge - 12; x < edge + 12; ++x) {
            width += image.pixel(x, y) != background ? 1 : 0;
        }
        return width;
    };
    const struct {
        bool border;
        int width;
    } cases[] = {{true, 1}, {true, 5}, {true, 9}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The click happens only when the state differs, because switching the border off and on
        // would needlessly reset the spin.
        if (Form11->CheckBox4->isChecked() != c.border) {
            Form11->CheckBox4->click();
        }
        // In the last case the spin holds 1 while the border is off, and the drawn width must
        // still be 0.
        Form11->SpinEdit3->setValue(c.width);
        EXPECT_EQ(drawnWidth(), c.border ? c.width : 0);
    }
}
