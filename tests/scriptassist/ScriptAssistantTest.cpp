// The JavaScript assistant as the user works it: its pages, the generator
// writing into the editor, the input dialogs and the main window's toggle.
#include <QTest>

#include "editor/EditorFixture.h"
#include "launch/THelpViewer.h"
#include "scriptassist/TForm13.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm7.h"
#include "scriptassist/TForm8.h"
#include "scriptassist/TForm9.h"

using core::script::Page;

namespace {

// Fixture for the tests below. It works on the shared Form7 and finds pages through TForm7::Pages,
// the table that pairs a page with the member pointer of its button, so a changed button
// assignment there reaches every helper.
class ScriptAssistant : public EditorFixture {
  protected:
    // The base fixture comes first. Form7 is then built without being shown, because the tests
    // read its controls directly and many of them do so before any window is opened.
    void SetUp() override {
        EditorFixture::SetUp();
        Form7->EnsureBuilt();
    }
    // Walks the page table and applies the stored member pointer to Form7. A page that is not in
    // the table gives nullptr, and enter() calls click() on the result unchecked, so a page passed
    // to enter() needs an entry in TForm7::Pages.
    static TSpeedButton* button(Page page) {
        for (const TForm7::PageInfo& p : TForm7::Pages) {
            if (p.page == page) {
                return Form7->*p.button;
            }
        }
        return nullptr;
    }
    // Changes the page by a real button click, so the page's own entry work runs as it does for
    // the user: title, notebook index, tag box and choice fields are set along the way.
    static void enter(Page page) { button(page)->click(); }
    // Counts the checked page buttons over the whole table. A result of 1 rules out two failures
    // at once: a previous button that stays down and a page change that leaves no button down.
    static int buttonsDown() {
        int n = 0;
        for (const TForm7::PageInfo& p : TForm7::Pages) {
            n += (Form7->*p.button)->isChecked() ? 1 : 0;
        }
        return n;
    }
    // Inserts into an empty editor and returns what was inserted.
    QString insert() {
        // Loading an empty text first drops what an earlier insertion left and puts the new text
        // at offset 0, so text() is exactly the inserted part and its length is also the expected
        // caret position.
        load("");
        Form7->Button1->click();
        return text();
    }
};

}  // namespace

// Checks the state straight after the build, before any click. The values here are the ones that
// the close button and a page entry are measured against in later tests.
TEST_F(ScriptAssistant, StartsOnTheFormPage) {
    EXPECT_EQ(Form7->BaseCaption, "JavaScript");
    EXPECT_EQ(Form7->windowTitle(), "JavaScript - Form");
    EXPECT_TRUE(Form7->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Form7->SpeedButton8->isChecked());
    EXPECT_EQ(buttonsDown(), 1);
    // The notebook index is not the position of the button in the page table; the form page has
    // index 9 here although it is the last row in the table of the next test.
    EXPECT_EQ(Form7->Notebook1->currentIndex(), 9);
    // The tag box belongs to the pages that write script code. The form page writes HTML, so the
    // box is both off and locked.
    EXPECT_FALSE(Form7->CheckBox5->isChecked());
    EXPECT_FALSE(Form7->CheckBox5->isEnabled());
    EXPECT_EQ(Form7->Edit39->text(), "http://");
    EXPECT_EQ(Form7->ComboBox1->currentText(), "off");
    EXPECT_EQ(Form7->ComboBox2->currentText(), "GET");
    EXPECT_EQ(Form7->ComboBox3->currentText(), "application/x-www-form-urlencoded");
    EXPECT_EQ(Form7->ComboBox5->currentText(), "Alert");
    EXPECT_FALSE(Form7->ComboBox5->isEditable());
    // These three fields take free text besides their list entries, so a method such as "put" can
    // be typed. ComboBox5 above is a fixed choice between three dialog kinds.
    for (TComboBox* editable : {Form7->ComboBox1, Form7->ComboBox2, Form7->ComboBox3}) {
        EXPECT_TRUE(editable->isEditable()) << editable->objectName().toStdString();
    }
    EXPECT_EQ(Form7->ComboBox1->Items(), QStringList({"off", "virtual", "physical"}));
    EXPECT_EQ(Form7->ComboBox2->Items(), QStringList({"GET", "POST"}));
    EXPECT_EQ(Form7->ComboBox3->Items(),
              QStringList({"application/x-www-form-urlencoded", "multipart/form-data"}));
    EXPECT_EQ(Form7->ComboBox5->Items(), QStringList({"Alert", "Confirm", "Prompt"}));
    // isVisibleTo asks whether the memo would show if Form7 were shown. Plain isVisible() would be
    // false for any child of a window that is not open and would prove nothing.
    EXPECT_FALSE(Form7->Memo1->isVisibleTo(Form7));
    EXPECT_EQ(Form7->Button1->text(), "&Einfügen");
    EXPECT_EQ(Form7->Button2->text(), "&Schließen");
    EXPECT_EQ(Form7->Button3->text(), "&Verstecken");
    EXPECT_EQ(Form7->Image1->toolTip(), "Infos zu den Feldern");
    Form8->EnsureBuilt();
    Form9->EnsureBuilt();
    EXPECT_TRUE(Form8->Memo1->Lines().isEmpty());
    // The three memos of Form9 are read side by side, line by line: value, mark, text. Line one
    // gives value 1, marked with "x", and line two gives value 2 with an empty mark. The blank at
    // the end of "Beispiel 1 " is kept and turns up in the inserted option.
    EXPECT_EQ(Form9->Memo1->Lines(), QStringList({"1", "2"}));
    EXPECT_EQ(Form9->Memo2->Lines(), QStringList({"x", ""}));
    EXPECT_EQ(Form9->Memo3->Lines(), QStringList({"Beispiel 1 ", "Beispiel 2"}));
}

// Clicks through the pages in one run on the same window, so each row also checks that the page
// before it was left properly.
TEST_F(ScriptAssistant, EveryPageButtonShowsItsPage) {
    struct Case {
        Page page;
        const char* button;
        const char* hint;
        const char* title;
        int notebook;
        bool tags;
    };
    // The notebook column holds fixed page indexes that do not follow the row order. The tags
    // column is true for the status bar, dialog and snippet pages, and stands for both checked and
    // enabled.
    const Case cases[] = {
        {Page::Text, "SpeedButton6", "Text", "JavaScript - Text", 0, false},
        {Page::Textarea, "SpeedButton7", "Textarea", "JavaScript - Text (mehrzeilig)", 1, false},
        {Page::Select, "SpeedButton3", "Select", "JavaScript - Combobox", 2, false},
        {Page::Statusbar, "SpeedButton13", "Text in Statusbar", "JavaScript - Statusbar", 10, true},
        {Page::Password, "SpeedButton4", "Password", "JavaScript - Password", 3, false},
        {Page::Radiobutton, "SpeedButton5", "Radiobutton", "JavaScript - Radiobutton", 4, false},
        {Page::Dialogs, "SpeedButton15", "Dialogboxen", "JavaScript - Dialoge", 12, true},
        {Page::Checkbox, "SpeedButton2", "Checkbox", "JavaScript - Checkbox", 5, false},
        {Page::Button, "SpeedButton1", "Button", "JavaScript - Button", 6, false},
        {Page::Snippets, "SpeedButton14", "JavaScriptbausteine", "JavaScript - JavaScriptbausteine",
         11, true},
        {Page::Submit, "SpeedButton9", "Submit", "JavaScript - Submit", 7, false},
        {Page::Reset, "SpeedButton10", "Reset", "JavaScript - Reset", 8, false},
        {Page::Hidden, "SpeedButton19", "Hidden", "JavaScript - Hidden", 13, false},
        {Page::Form, "SpeedButton8", "Form", "JavaScript - Form", 9, false},
    };
    // An empty snippet index has to be in place before the loop reaches the snippets page. The
    // other tests that enter that page write it first too.
    home.write("scriptor.idx", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The lookup goes by object name, and the result is then compared with the pointer from
        // the page table. This ties the table entry to the named control, which a lookup through
        // the table alone could not show.
        auto* b = Form7->findChild<TSpeedButton*>(c.button);
        // ASSERT stops the test here, since the lines below use the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b, button(c.page));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint));
        b->click();
        EXPECT_EQ(Form7->CurrentPage(), c.page);
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(buttonsDown(), 1);
        EXPECT_EQ(Form7->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(Form7->Notebook1->currentIndex(), c.notebook);
        EXPECT_EQ(Form7->CheckBox5->isChecked(), c.tags);
        EXPECT_EQ(Form7->CheckBox5->isEnabled(), c.tags);
        // A second click on the button that is down keeps it down.
        b->click();
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(buttonsDown(), 1);
    }
}

// Separates two kinds of fields: choice fields fall back to their first entry when their page is
// entered, while text fields keep their content across page changes.
TEST_F(ScriptAssistant, EnteringAPageResetsItsChoiceFields) {
    // "put" is not in the list of ComboBox2 and "multipart/form-data" is not the first entry of
    // ComboBox3, so both a typed and a chosen value have something to lose. ComboBox1 and
    // ComboBox5 do not appear in the form page's text and are checked after entering their own
    // pages.
    Form7->ComboBox1->setText("physical");
    Form7->ComboBox2->setText("put");
    Form7->ComboBox3->setText("multipart/form-data");
    Form7->ComboBox5->setCurrentIndex(2);
    Form7->Edit37->setText("kept");
    // A value typed into the method field is written as typed ...
    EXPECT_EQ(insert(),
              "<Form name=\"kept\" target=\"\" action=\"http://\" method=\"put\" "
              "enctype=\"multipart/form-data\">\r\n</FORM>\r\n");
    // ... until the page is entered again.
    enter(Page::Form);
    EXPECT_EQ(Form7->ComboBox2->currentText(), "GET");
    EXPECT_EQ(Form7->ComboBox3->currentText(), "application/x-www-form-urlencoded");
    enter(Page::Textarea);
    EXPECT_EQ(Form7->ComboBox1->currentText(), "off");
    enter(Page::Dialogs);
    EXPECT_EQ(Form7->ComboBox5->currentText(), "Alert");
    // The name typed at the start has survived three page entries, among them one of the form page
    // itself.
    EXPECT_EQ(Form7->Edit37->text(), "kept");
}

// Table of generated texts, compared character by character including the line breaks. The form
// page has a separate test because it leaves the caret elsewhere, and so has the empty snippet.
TEST_F(ScriptAssistant, InsertsEachPageAtTheCaret) {
    struct Case {
        const char* name;
        Page page;
        std::function<void()> fill;
        QString inserted;
    };
    // The rows share one window, so text typed for one row stays in its field for the next; a row
    // has to set whatever its expected text depends on. In the select row the start lines of Form9
    // supply the options: the "x" beside value 1 becomes SELECTED, and the empty mark beside value
    // 2 adds nothing.
    const Case cases[] = {
        {"select with the start lines", Page::Select,
         [] {
             Form7->Edit11->setText("s");
             Form7->Edit12->setText("1");
         },
         "<SELECT name=\"s\" SIZE=\"1\">\r\n<OPTION Value=\"1\" SELECTED>Beispiel 1 \r\n"
         "<OPTION Value=\"2\">Beispiel 2\r\n</SELECT>\r\n"},
        {"text, all fields empty", Page::Text, [] {},
         "<INPUT TYPE=\"text\" name=\"\" VALUE=\"\" SIZE=\"\">\r\n"},
        {"radio button", Page::Radiobutton,
         [] {
             Form7->Edit23->setText("a");
             Form7->Edit24->setText("1");
             Form7->CheckBox2->setChecked(true);
             Form7->Edit25->setText("f()");
             Form7->Edit26->setText("Ja");
         },
         "<INPUT TYPE=\"radio\" name=\"a\" VALUE=\"1\" CHECKED onClick=\"f()\">Ja\r\n"},
        {"textarea with an empty default text", Page::Textarea, [] {},
         "<TEXTAREA name=\"\" ROWS=\"\" COLS=\"\" WRAP=\"off\">\r\n</TEXTAREA>\r\n"},
        {"status text in script tags", Page::Statusbar, [] { Form7->Edit41->setText("Hallo"); },
         "<SCRIPT Language=\"JavaScript\">\r\nwindow.status=\"Hallo\"\r\n</SCRIPT>\r\n"},
        {"status text without tags", Page::Statusbar,
         [] {
             Form7->Edit41->setText("Hallo");
             Form7->CheckBox5->setChecked(false);
         },
         "window.status=\"Hallo\"\r\n"},
        {"confirm dialog", Page::Dialogs,
         [] {
             Form7->ComboBox5->setCurrentIndex(1);
             Form7->Edit45->setText("Sicher?");
         },
         "<SCRIPT Language=\"JavaScript\">\r\nconfirm (\"Sicher?\")\r\n</SCRIPT>\r\n"},
        {"quotes and angle brackets unchanged", Page::Hidden,
         [] { Form7->Edit47->setText("\"<ä>"); },
         "<INPUT TYPE=\"hidden\" name=\"\" VALUE=\"\"<ä>\">\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is entered before the fields are filled. The other way round, the entry would
        // put ComboBox5 back to "Alert" and check CheckBox5 again, and the rows that change them
        // would test the defaults.
        enter(c.page);
        c.fill();
        EXPECT_EQ(insert(), c.inserted);
        // A line break counts as two characters. For window.status="Hallo" that makes 21
        // characters plus 2, so the caret stands at 23.
        EXPECT_EQ(editor()->SelStart(), c.inserted.size());  // after the last line break
    }
}

// The form page is the case where the user goes on writing inside the inserted element, so the
// caret must end between the two tags and not behind them.
TEST_F(ScriptAssistant, FormPageLeavesTheCaretAtTheStartOfTheEndTag) {
    // The editor has to be shown, because a widget in a hidden window cannot hold the keyboard
    // focus that is checked at the end.
    showEditor();
    load("vor\r\nnach");
    editor()->setSelStart(5);  // at the start of the second line
    Form7->Button1->click();
    // The part in front of the end tag is kept separately because its length gives the caret
    // position: 100 characters with the line break, so the caret is expected at 5 + 100 = 105.
    const QString form =
        "<Form name=\"\" target=\"\" action=\"http://\" method=\"GET\" "
        "enctype=\"application/x-www-form-urlencoded\">\r\n";
    EXPECT_EQ(text(), "vor\r\n" + form + "</FORM>\r\nnach");
    EXPECT_EQ(editor()->SelStart(), 5 + form.size());
    EXPECT_EQ(editor()->SelLength(), 0);
    EXPECT_TRUE(editor()->hasFocus());
    // The insertion counts as a change of the text. The empty snippet test checks the opposite, a
    // marker that stays empty when nothing is inserted.
    EXPECT_EQ(marker(), "*");
}

TEST_F(ScriptAssistant, EmptySnippetInsertsNothingWithoutTags) {
    home.write("scriptor.idx", "");
    enter(Page::Snippets);
    // Has to follow the page entry, which checks the box for this page.
    Form7->CheckBox5->setChecked(false);
    // A text that is not empty shows that the click neither adds to it nor replaces it. The marker
    // below shows that the editor was not even marked as changed.
    load("abc");
    Form7->Button1->click();
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(marker(), "");
    Form7->CheckBox5->setChecked(true);
    // With the box checked the pair of tags is written although there is nothing to put between
    // them.
    EXPECT_EQ(insert(), "<SCRIPT Language=\"JavaScript\">\r\n</SCRIPT>\r\n");
}

// The two buttons both close the window and release the toggle in the main window, but hiding
// keeps page and inputs while closing resets them. The first half of the test hides, the second
// half fills more fields and closes.
TEST_F(ScriptAssistant, CloseButtonClearsTheInputsAndHideKeepsThem) {
    Form1->SpeedButton10->click();
    ASSERT_TRUE(Form7->isVisible());
    enter(Page::Select);
    Form7->Edit11->setText("s");
    Form7->CheckBox1->setChecked(true);
    Form7->Button3->click();  // "&Verstecken"
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton10->isChecked());
    EXPECT_EQ(Form7->Edit11->text(), "s");
    EXPECT_EQ(Form7->CurrentPage(), Page::Select);

    // Shows the window again with the select page and CheckBox1 still as they were set before
    // hiding, so the reset below has to clear those as well.
    Form1->SpeedButton10->click();
    Form7->ComboBox5->setCurrentIndex(1);
    // Collects the fields by type instead of by name, so an input field added to the window later
    // is covered by the fill and by the check after closing without a change here.
    for (TEdit* e : Form7->findChildren<TEdit*>()) {
        e->setText("filled");
    }
    Form7->CheckBox2->setChecked(true);
    Form7->CheckBox3->setChecked(true);
    Form7->ComboBox1->setText("physical");
    // Form8 has to be built before its memo can take a line. The default text lives in that
    // dialog, so closing Form7 must reach beyond its own controls.
    Form8->EnsureBuilt();
    Form8->Memo1->LinesAdd("Vorgabe");
    Form7->Button2->click();  // "&Schließen"
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton10->isChecked());
    EXPECT_EQ(Form7->CurrentPage(), Page::Form);
    EXPECT_EQ(buttonsDown(), 1);
    EXPECT_EQ(Form7->windowTitle(), "JavaScript - Form");
    EXPECT_EQ(Form7->Notebook1->currentIndex(), 9);
    for (TEdit* e : Form7->findChildren<TEdit*>()) {
        // Edit39 goes back to its start value, not to empty, so the form page again writes the
        // same action as after the build.
        EXPECT_EQ(e->text(), e == Form7->Edit39 ? "http://" : "") << e->objectName().toStdString();
    }
    EXPECT_FALSE(Form7->CheckBox1->isChecked());
    EXPECT_FALSE(Form7->CheckBox2->isChecked());
    EXPECT_FALSE(Form7->CheckBox3->isChecked());
    EXPECT_FALSE(Form7->CheckBox5->isEnabled());
    EXPECT_EQ(Form7->ComboBox1->currentText(), "off");
    // ComboBox5 gets its reset from entering the dialogs page, not from closing the window, which
    // ends on the form page.
    EXPECT_EQ(Form7->ComboBox5->currentText(), "Confirm");  // left as it was
    EXPECT_TRUE(Form8->Memo1->Lines().isEmpty());
    EXPECT_TRUE(Form9->Memo1->Lines().isEmpty());
    // The start lines are gone: the select page has no options now.
    enter(Page::Select);
    EXPECT_EQ(insert(), "<SELECT name=\"\" SIZE=\"\">\r\n</SELECT>\r\n");
}

// Goes through the ways to close the window: toggle, close box, Esc and a page change in the main
// window. ScriptAssistantShown has to return to 0 each time, or the main window's record would
// disagree with what is on screen.
TEST_F(ScriptAssistant, ToggleAndPageChangeCloseTheWindow) {
    Form1->SpeedButton10->click();
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 1);
    EXPECT_TRUE(Form1->SpeedButton10->isChecked());
    Form1->SpeedButton10->click();
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton10->isChecked());
    // The close box and Esc close it as well.
    Form1->SpeedButton10->click();
    Form7->close();
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton10->isChecked());
    Form1->SpeedButton10->click();
    // The key goes to an input field, not to the window, so this also shows that a field does not
    // swallow Esc.
    QTest::keyClick(Form7->Edit16, Qt::Key_Escape);
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    // A page change of the main window closes it.
    Form1->SpeedButton10->click();
    ASSERT_TRUE(Form7->isVisible());
    // The target index has to differ from the current one, because the tab control reports a
    // change only when the index really changes. From page 0 it goes to 1, from any other page to
    // 0.
    Form1->PageControl1->setCurrentIndex(Form1->PageControl1->currentIndex() == 0 ? 1 : 0);
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form1->state().ScriptAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton10->isChecked());
}

TEST_F(ScriptAssistant, InputDialogsKeepOrEmptyTheirLines) {
    // Form8: OK keeps the typed text, "&Abbruch" empties it.
    fake.answerModal([](QDialog& d) {
        // The cast is unchecked and relies on the order of the openings. The list of opened forms
        // at the end of the test confirms that order.
        auto& f = static_cast<TForm8&>(d);
        f.Memo1->setLinesText("eins\r\nzwei");
        f.Button1->click();
    });
    enter(Page::Textarea);
    Form7->SpeedButton11->click();
    // Both typed lines land between the tags, each closed by its own line break, without further
    // markup.
    EXPECT_EQ(insert(),
              "<TEXTAREA name=\"\" ROWS=\"\" COLS=\"\" WRAP=\"off\">\r\neins\r\nzwei\r\n"
              "</TEXTAREA>\r\n");
    // The second opening gets an answer of its own, which must be set before the click that opens
    // the dialog.
    fake.answerModal([](QDialog& d) { static_cast<TForm8&>(d).Button2->click(); });
    Form7->SpeedButton11->click();
    EXPECT_TRUE(Form8->Memo1->Lines().isEmpty());

    // Form9: three values, two texts, "ja" selects like "x".
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm9&>(d);
        f.Memo1->setLinesText("a\r\nb\r\nc");
        // The first line is empty and the second is "ja", so the mark belongs to the second value,
        // "b".
        f.Memo2->setLinesText("\r\nja");
        f.Memo3->setLinesText("A\r\nB");
        f.Button1->click();
    });
    enter(Page::Select);
    Form7->SpeedButton12->click();
    // The values decide how many options are written. "a" pairs with an empty mark and text A, "b"
    // with "ja" and text B, and "c" has neither a mark nor a text line left, so it becomes an
    // unselected option with no text.
    EXPECT_EQ(insert(),
              "<SELECT name=\"\" SIZE=\"\">\r\n<OPTION Value=\"a\">A\r\n"
              "<OPTION Value=\"b\" SELECTED>B\r\n<OPTION Value=\"c\">\r\n"
              "</SELECT>\r\n");
    // Esc, sent to a memo inside the dialog, has to empty the three lists just as the cancel
    // button does for Form8.
    fake.answerModal(
        [](QDialog& d) { QTest::keyClick(static_cast<TForm9&>(d).Memo1, Qt::Key_Escape); });
    Form7->SpeedButton12->click();
    EXPECT_TRUE(Form9->Memo1->Lines().isEmpty());
    EXPECT_TRUE(Form9->Memo2->Lines().isEmpty());
    EXPECT_TRUE(Form9->Memo3->Lines().isEmpty());
    // Two openings of Form8 are followed by two of Form9. An extra, absent or wrong dialog would
    // show up here.
    EXPECT_EQ(fake.modalForms, (std::vector<QString>{"Form8", "Form8", "Form9", "Form9"}));
}

TEST_F(ScriptAssistant, InfoPictureShowsTheFixedHelpText) {
    // The checks inside the answer run while the dialog is open; its OK button then ends it so
    // that the click on the picture can return.
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm13&>(d);
        EXPECT_TRUE(f.Memo1->isReadOnly());
        EXPECT_EQ(f.Memo1->Lines(), TForm13::InfoLines());
        f.Button1->click();
    });
    Form7->Image1->click();
    EXPECT_EQ(fake.modalForms, std::vector<QString>{"Form13"});
    const QStringList lines = TForm13::InfoLines();
    // The count is asserted before single lines are read. With 54 lines, mid(51) below is exactly
    // the last three, indexes 51 to 53.
    ASSERT_EQ(lines.size(), 54);
    EXPECT_EQ(lines.first(), "Allgemein gilt:");
    EXPECT_EQ(lines.mid(1, 4), QStringList({"", "Name:", "Name des Objektes", ""}));
    // This block covers indexes 15 to 20 and the next one 21 to 24, so the two join without a gap.
    // Blanks at the end of a line and double empty lines are part of the text.
    EXPECT_EQ(lines.mid(15, 6),
              QStringList({"erscheint jenachdem neben Checkboxen oder ", "Radiobuttons.", "", "",
                           "Ereignisbehandlungen:", ""}));
    EXPECT_EQ(lines.mid(21, 4),
              QStringList({"onBlur:", "Hier Name einer Script-Funktion eintragen, die",
                           "ausgeführt werden soll, wenn das Objekt den", "Fokus verliert. "}));
    EXPECT_EQ(lines.mid(51),
              QStringList({"Beispiel einer Funktionsdefinition:", "", "function lese (a,b,c)"}));
}

// The window, its insert button and Edit16 share topic 12, while the name field of the form page
// leads to a topic of its own.
TEST_F(ScriptAssistant, HelpTopicOfTheFormPage) {
    EXPECT_EQ(HelpContextFor(Form7->Edit37), 9);
    EXPECT_EQ(HelpContextFor(Form7->Edit16), 12);
    EXPECT_EQ(HelpContextFor(Form7->Button1), 12);
    EXPECT_EQ(HelpContextFor(Form7), 12);
    // Edit1 is reached through Form15, so that dialog has to be built first.
    Form15->EnsureBuilt();
    EXPECT_EQ(HelpContextFor(Form15->Edit1), 11);
}

// Return and keypad Enter insert from a field, but on a focused button they press that button. The
// test drives this with real key events, which needs a shown window.
TEST_F(ScriptAssistant, EnterPressesTheFocusedButtonElseInserts) {
    home.write("scriptor.idx", "");
    Form1->SpeedButton10->click();
    // setFocus() takes effect only in the active window, so the window is activated after each
    // time it is shown.
    QApplication::setActiveWindow(Form7);
    struct Case {
        const char* name;
        std::function<QWidget*()> focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inserts;
        bool staysShown;
    };
    // The first three rows leave the window open. The last two close it through the focused button
    // and must not insert anything on the way.
    const Case cases[] = {
        {"Return in a field", [] { return Form7->Edit39; }, Qt::Key_Return, Qt::NoModifier, true,
         true},
        {"keypad Enter in a field", [] { return Form7->Edit37; }, Qt::Key_Enter, Qt::KeypadModifier,
         true, true},
        {"Return in an editable choice field", [] { return Form7->ComboBox2; }, Qt::Key_Return,
         Qt::NoModifier, true, true},
        {"Return on the focused hide button", [] { return Form7->Button3; }, Qt::Key_Return,
         Qt::NoModifier, false, false},
        {"keypad Enter on the focused close button", [] { return Form7->Button2; }, Qt::Key_Enter,
         Qt::KeypadModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hide button row leaves the window closed, so the row after it has to open and
        // activate the window again.
        if (!Form7->isVisible()) {
            Form1->SpeedButton10->click();
            QApplication::setActiveWindow(Form7);
        }
        // The fields in the table lie on the form page. The page is entered before the focus is
        // set, since the page change could move the focus.
        enter(Page::Form);
        load("");
        QWidget* w = c.focus();
        w->setFocus();
        QTest::keyClick(w, c.key, c.modifiers);
        // The form page writes its tags even with empty fields, so after load("") an empty editor
        // means that no insertion took place.
        EXPECT_EQ(text().isEmpty(), !c.inserts) << text().toStdString();
        EXPECT_EQ(Form7->isVisible(), c.staysShown);
    }
    // In the snippet text Return is a line break.
    Form1->SpeedButton10->click();
    // The last row closed the window, so the click above opens it again and it has to become
    // active once more.
    QApplication::setActiveWindow(Form7);
    enter(Page::Snippets);
    load("");
    Form7->Memo2->setFocus();
    QTest::keyClicks(Form7->Memo2, "a");
    QTest::keyClick(Form7->Memo2, Qt::Key_Return);
    QTest::keyClicks(Form7->Memo2, "b");
    EXPECT_EQ(Form7->Memo2->Lines(), QStringList({"a", "b"}));
    // On this page the tag box is checked after entry, so an insertion would have left at least
    // the script tags. The empty text proves that Return stayed in the memo.
    EXPECT_EQ(text(), "");
}

TEST_F(ScriptAssistant, CaptionsAndHintsOfTheWindowAndItsDialogs) {
    // The table below reads child controls of these dialogs while it is being filled, so they have
    // to be built before it. Of Form13 just the window title is looked at.
    Form8->EnsureBuilt();
    Form9->EnsureBuilt();
    Form15->EnsureBuilt();
    struct Case {
        QWidget* control;
        const char* caption;  // window title, button text or group title; empty: none checked
        // An empty hint means that the tool tip is not checked, not that it has to be empty.
        const char* hint;
    };
    const Case cases[] = {
        {Form7->Button1, "&Einfügen", "Script-Code in den Editor einfügen"},
        {Form7->Button3, "&Verstecken",
         "Dialog verstecken. Alle Ihre Eingaben im Dialog bleiben erhalten"},
        {Form7->Button2, "&Schließen",
         "Dialog schlließen und alle Ihre Eingaben im Dialog löschen"},
        {Form7->CheckBox5, "<SCRIPT></SCRIPT>-Tags einfügen", ""},
        {Form7->SpeedButton11, "", "Default-Text festlegen"},
        {Form7->SpeedButton12, "", "Boxinhalt festlegen"},
        {Form7->SpeedButton16, "", "JavaScriptbaustein hinzufügen"},
        {Form7->SpeedButton17, "", "JavaScriptbaustein löschen"},
        {Form7->SpeedButton18, "", "JavaScriptbaustein ändern"},
        {Form8, "Text für Textarea", ""},
        {Form8->GroupBox1,
         "Text:", "Hier Text eingeben die als Vorgabe in der Textarea erscheinen soll"},
        {Form8->Button1, "&OK", "Text akzeptieren"},
        {Form8->Button2, "&Abbruch", "Text löschen und Dialog schließen"},
        {Form9, "Selection - Inhalt", ""},
        {Form9->GroupBox1, "Wert:", ""},
        {Form9->Memo1, "", "Wert des Eintrags (für Script-Programmierung)"},
        {Form9->GroupBox2, "Ausgewählt:",
         "\"x\" eintragen wenn Wert ausgewählt (markiert) erscheinen soll, sonst leerzeile "
         "einfügen"},
        {Form9->GroupBox3, "Text:", "Text der in der Combobox erscheinen soll"},
        {Form9->Button1, "&OK", "Einträge akzeptieren"},
        {Form9->Button2, "&Abbruch", "Einträge löschen und Dialog schließen"},
        {Form13, "Infos zu JavaScript", ""},
        {Form15, "Script-Baustein zufügen", ""},
        {Form15->GroupBox1, "Name der Scriptdatei:",
         "Hier Name der Datei angeben worin der Scriptbaustein gespeichert werden soll (z.B.: "
         "script1)"},
        {Form15->GroupBox2, "Name des Sciptbausteines", ""},
        {Form15->Button1, "&OK", ""},
        {Form15->Button2, "&Abbruch", ""},
    };
    for (const Case& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const std::string name = c.control->objectName().toStdString();
        if (!caption.isEmpty()) {
            // The window title is the fallback for the dialogs themselves. Buttons, including
            // check boxes and speed buttons, give their text and group boxes their title instead.
            QString shown = c.control->windowTitle();
            if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
                shown = b->text();
            } else if (auto* g = qobject_cast<QGroupBox*>(c.control)) {
                shown = g->title();
            }
            EXPECT_EQ(shown, caption) << name;
        }
        if (*c.hint != '\0') {
            EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.hint)) << name;
        }
    }
    // The dialog's OK waits for a data file name; the first key release
    // with a text enables it.
    EXPECT_FALSE(Form15->Button1->isEnabled());
    // Being the default button does not depend on being enabled, so the property holds here
    // although OK is still locked.
    EXPECT_TRUE(Form15->Button1->isDefault());
    EXPECT_TRUE(Form8->Button1->isDefault());
    EXPECT_TRUE(Form9->Button1->isDefault());
}
