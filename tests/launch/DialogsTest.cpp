// The browser path dialog, the About window and the notes window.
#include <QFileInfo>
#include <QTest>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "platform/QtPlatform.h"
#include "support/AppFixture.h"

namespace {

// Runs three windows through the main form's own commands and checks what they leave behind. For
// the two modal dialogs, a handler queued with fake.answerModal before the command works the
// dialog while it is open; the lines after the command then compare the dialog result, the form's
// state and the calls the fake recorded. The notes window is not modal, so its tests act on it
// directly. Tests built on the class here start with an emptied registry and so know no browser,
// while plain AppFixture tests have one.
class NoBrowserKnown : public AppFixture {
    void configure() override { fake.registry.clear(); }
};

}  // namespace

// --- browser path dialog -------------------------------------------------------------

using BrowserPathDialog = NoBrowserKnown;

// Goes through the dialog twice: first OK with a typed path, followed by both commands that use
// it, then a reopening that ends in Cancel. The second half relies on the path the first half
// stored.
TEST_F(BrowserPathDialog, OkFollowsTheFieldAndSetsTheBrowser) {
    fake.answerModal([this](QDialog& d) {
        EXPECT_EQ(&d, Form10);
        EXPECT_EQ(d.windowTitle(), "Browser");
        EXPECT_EQ(Form10->Label1->Caption(), "Diesen Browser verwenden:");
        EXPECT_EQ(Form10->Edit1->text(), "");
        EXPECT_FALSE(Form10->Button1->isEnabled());
        // Every key release decides: a character enables OK, an empty field
        // disables it again.
        QTest::keyClick(Form10->Edit1, Qt::Key_F);
        EXPECT_TRUE(Form10->Button1->isEnabled());
        QTest::keyClick(Form10->Edit1, Qt::Key_Backspace);
        EXPECT_FALSE(Form10->Button1->isEnabled());
        QTest::keyClicks(Form10->Edit1, "/opt/mein browser/run");
        EXPECT_TRUE(Form10->Button1->isEnabled());
        Form10->Button1->click();
    });
    Form1->Browserpfad1->trigger();
    // The whole list is compared, so a second modal dialog opened along the way would fail here
    // too.
    EXPECT_EQ(fake.modalForms, std::vector<QString>{"Form10"});
    EXPECT_EQ(Form10->result(), QDialog::Accepted);
    EXPECT_EQ(Form1->state().BrowserPath, "/opt/mein browser/run");
    EXPECT_TRUE(Form1->state().BrowserKnown());
    EXPECT_TRUE(Form1->startbrowserbutton->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton6->isEnabled());
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Hinweis: Internetbrowser geändert.");

    // Both browser commands work now.
    Form1->startbrowserbutton->click();
    Form1->SpeedButton6->click();
    // ASSERT ends the test here if a start is absent, because the next lines index the list.
    ASSERT_EQ(fake.started.size(), 2u);
    EXPECT_EQ(fake.started[0].program, "/opt/mein browser/run");
    // The path contains a blank, yet all of it arrives as the program and no part spills into the
    // arguments: the stored path is not split like a command line.
    EXPECT_TRUE(fake.started[0].arguments.isEmpty());
    EXPECT_EQ(fake.started[1].arguments, QStringList{"http://"});

    // Opened again, the dialog shows the path; Cancel changes nothing.
    Form1->StatusBar1->setPanelText(3, "vorher");
    // The status panel was just overwritten with a marker. Without it the hint from the first OK
    // would still stand there, and a second one written by Cancel would go unnoticed.
    fake.answerModal([](QDialog&) {
        EXPECT_EQ(Form10->Edit1->text(), "/opt/mein browser/run");
        EXPECT_TRUE(Form10->Button1->isEnabled());
        // Puts a different path in the field so that Cancel has something to discard; with the old
        // text left in place, a Cancel that stored the field would look the same.
        Form10->Edit1->setText("/anders");
        Form10->Button2->click();
    });
    Form1->Launch->Browserpfad1Click();
    EXPECT_EQ(Form10->result(), QDialog::Rejected);
    EXPECT_EQ(Form1->state().BrowserPath, "/opt/mein browser/run");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "vorher");
}

// Browses twice in one dialog, first cancelled and then answered, and finally leaves with Escape.
// A chosen file therefore has to fill the field and enable OK without touching the stored path.
TEST_F(BrowserPathDialog, AChosenFileEnablesOk) {
    fake.answerModal([this](QDialog&) {
        // The answer has to be set before the click, since the click opens the file dialog and
        // takes it.
        fake.cancelFile();
        Form10->SpeedButton1->click();
        EXPECT_EQ(Form10->Edit1->text(), "");
        EXPECT_FALSE(Form10->Button1->isEnabled());
        fake.answerFile("/usr/bin/firefox");
        Form10->SpeedButton1->click();
        EXPECT_EQ(Form10->Edit1->text(), "/usr/bin/firefox");
        EXPECT_TRUE(Form10->Button1->isEnabled());
        // Escape closes without a change.
        QTest::keyClick(Form10, Qt::Key_Escape);
    });
    Form1->Launch->Browserpfad1Click();
    EXPECT_EQ(Form10->result(), QDialog::Rejected);
    EXPECT_FALSE(Form1->state().BrowserKnown());
    EXPECT_EQ(Form1->state().BrowserPath, "");
    EXPECT_FALSE(Form1->startbrowserbutton->isEnabled());
    // The cancelled browse is recorded as well, which makes two requests; the first of them is
    // examined below.
    ASSERT_EQ(fake.fileDialogs.size(), 2u);
    const FileDialogRequest& r = fake.fileDialogs[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(r.title, "Browser suchen");
    // The filter is a row of label and pattern pairs parted by "|", with ";" between the patterns
    // of one pair. The first two pairs are compared in full, the third is left open.
    EXPECT_TRUE(
        r.filter.startsWith("Anwendungen (*.exe *.com *.bat)|*.exe;*.com;*.bat|Windows "
                            "Scripting Host (*.vbs *.js)|*.vbs;*.js|"));
    // Programs here have no extension: the dialog starts with all files.
    EXPECT_EQ(QtPlatform::nameFilters(r.filter).size(), 3);
    // The index counts from 1, so 3 is the last of the three filters; counted from 0 it would lie
    // past the end.
    EXPECT_EQ(r.filterIndex, 3);
}

// Changes the field without key events and emits textEdited. An OK button that followed key
// releases alone would stay disabled at the first check.
TEST_F(BrowserPathDialog, PastedTextCountsLikeTypedText) {
    fake.answerModal([](QDialog&) {
        Form10->Edit1->insert("/opt/b");  // as a paste does, no key involved
        emit Form10->Edit1->textEdited(Form10->Edit1->text());
        EXPECT_TRUE(Form10->Button1->isEnabled());
        Form10->Edit1->selectAll();
        // With everything selected, del() removes the whole text and not just one character, so
        // the field is empty for the next check.
        Form10->Edit1->del();
        emit Form10->Edit1->textEdited(Form10->Edit1->text());
        EXPECT_FALSE(Form10->Button1->isEnabled());
    });
    Form1->Launch->Browserpfad1Click();
    // The handler never presses OK, so the text that stood in the field must not have reached the
    // state.
    EXPECT_FALSE(Form1->state().BrowserKnown());
}

// --- About -------------------------------------------------------------------------------

using AboutWindow = AppFixture;

TEST_F(AboutWindow, ShowsTheProgramAndItsMaker) {
    fake.answerModal([](QDialog& d) {
        EXPECT_EQ(&d, Form2);
        EXPECT_EQ(d.windowTitle(), "Über Ostrel Quillora Pro");
        EXPECT_EQ(Form2->Label3D1->Caption(), "Ostrel Quillora Pro V2.0");
        EXPECT_FALSE(Form2->Label6->Caption().isEmpty());
        EXPECT_TRUE(Form2->Label5->Caption().contains("Ostrel Software Development"));
        EXPECT_TRUE(Form2->Label3->Caption().startsWith("http://"));
        EXPECT_TRUE(Form2->Label3->font().underline());
        EXPECT_EQ(Form2->Label3->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(Form2->Label4->Caption().startsWith("Build: "));
        // "Build: " is 7 characters long, so a longer caption means that something follows the
        // prefix.
        EXPECT_GT(Form2->Label4->Caption().size(), 7);
        EXPECT_EQ(Form2->Button1->text(), "&Schließen");
        EXPECT_TRUE(Form2->Button1->isDefault());
        Form2->Button1->click();
    });
    Form1->Info1->trigger();
    EXPECT_EQ(fake.modalForms, std::vector<QString>{"Form2"});
    EXPECT_EQ(Form2->result(), QDialog::Accepted);
    // Closing with the button must not open the home page; that is left to the address label.
    EXPECT_TRUE(fake.started.empty());
}

// One click on the label has two effects: the dialog closes as accepted, and the browser starts
// with the label's caption as its single argument.
TEST_F(AboutWindow, AddressLabelOpensTheHomePage) {
    fake.answerModal([](QDialog&) {
        QTest::mouseClick(Form2->Label3, Qt::LeftButton);
        EXPECT_EQ(Form2->result(), QDialog::Accepted);  // closed by the click
    });
    Form1->Launch->Info1Click();
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.started[0].program, "/usr/bin/test-browser");
    // Compared with the caption itself, so a changed address needs no change here.
    EXPECT_EQ(fake.started[0].arguments, QStringList{Form2->Label3->Caption()});
    EXPECT_EQ(fake.beeps, 0);
}

using AboutWithoutBrowser = NoBrowserKnown;

// With no browser known, the label answers mouse and space bar with one beep each, hence 2. It
// starts nothing, shows no message and leaves the dialog open.
TEST_F(AboutWithoutBrowser, AddressLabelOnlyBeeps) {
    fake.answerModal([this](QDialog&) {
        QTest::mouseClick(Form2->Label3, Qt::LeftButton);
        QTest::keyClick(Form2->Label3, Qt::Key_Space);
        EXPECT_EQ(fake.beeps, 2);
        EXPECT_NE(Form2->result(), QDialog::Accepted);  // stays open
    });
    Form1->Launch->Info1Click();
    EXPECT_TRUE(fake.started.empty());
    EXPECT_TRUE(fake.messageBoxes.empty());
}

// --- notes window --------------------------------------------------------------------------

using NotesWindow = AppFixture;

TEST_F(NotesWindow, MenuAndToolButtonToggleIt) {
    // Checks the three places that hold the same fact: the state flag, the window's visibility and
    // the pressed look of the tool button. They have to agree after every toggle, whichever
    // command caused it.
    auto shown = [](bool yes) {
        EXPECT_EQ(Form1->state().NotesShown, yes ? 1 : 0);
        EXPECT_EQ(Form4->isVisible(), yes);
        EXPECT_EQ(Form1->Hinweisbutton->isChecked(), yes);
    };
    shown(false);
    // "&Schnellübersicht..." twice.
    Form1->Inhalt1->trigger();
    shown(true);
    Form1->Inhalt1->trigger();
    shown(false);
    // The tool button twice.
    Form1->Hinweisbutton->click();
    shown(true);
    Form1->Hinweisbutton->click();
    shown(false);
    // Mixed: opened by the button, closed from the menu, and the other way.
    Form1->Hinweisbutton->click();
    Form1->Inhalt1->trigger();
    shown(false);
    Form1->Inhalt1->trigger();
    Form1->Hinweisbutton->click();
    shown(false);
    // Not modal, so the main window can still be used while the notes stay on top of it.
    EXPECT_FALSE(Form4->isModal());
    EXPECT_TRUE(Form4->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(NotesWindow, EveryCloseReleasesTheButton) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and reach the
        // window through the global Form4.
        void (*close)();
    };
    const Case cases[] = {
        {"OK", [] { Form4->Button1->click(); }},
        {"close box", [] { Form4->close(); }},
        {"Enter", [] { QTest::keyClick(Form4->Memo2, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Inhalt1->trigger();
        // Without this check a window that never opened would pass the checks for being closed.
        ASSERT_TRUE(Form4->isVisible());
        c.close();
        EXPECT_FALSE(Form4->isVisible());
        EXPECT_EQ(Form1->state().NotesShown, 0);
        EXPECT_FALSE(Form1->Hinweisbutton->isChecked());
    }
    // The next click of the button opens the window again.
    Form1->Hinweisbutton->click();
    // This holds only if the last close released the button. A button still pressed would be
    // released by the click, and the window would stay shut.
    EXPECT_TRUE(Form4->isVisible());
}

TEST_F(NotesWindow, HoldsTheUsageNotesInTheirSections) {
    Form4->EnsureBuilt();  // as its first show does
    EXPECT_EQ(Form4->PageControl1->tabText(0), "Bedienungshinweise");
    EXPECT_TRUE(Form4->Memo2->isReadOnly());
    EXPECT_EQ(Form4->Button1->text(), "&OK");
    const QStringList& lines = Form4->Memo2->Lines();
    // Each section title with its number of numbered steps.
    const std::vector<std::pair<QString, int>> sections = {
        {"Bedienungsanleitung:", 0}, {"Allgemein:", 0},
        {"Programm Funktionen:", 0}, {"Sonderzeichen konvertieren (ä -> &auml; usw.):", 4},
        {"HTMLarzt einsetzen:", 3},  {"G@t Mail einsetzen:", 3},
        {"G@t Link einsetzen:", 3},  {"TXT2HTML einsetzen:", 3},
    };
    // Holds the line index of each title and, at the end, the number of lines. Section i covers
    // the lines from at[i] + 1 up to, but not including, at[i + 1].
    std::vector<qsizetype> at;
    for (const auto& s : sections) {
        // Looks for a line equal to the whole title; a title that is absent gives -1 and ends the
        // test.
        at.push_back(lines.indexOf(s.first));
        ASSERT_GE(at.back(), 0) << s.first.toStdString();
    }
    // Closes the last section: 8 titles give 9 entries, so at[i + 1] exists for each i.
    at.push_back(lines.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        ASSERT_LT(at[i], at[i + 1]) << "order of " << sections[i].first.toStdString();
        int steps = 0;
        int points = 0;
        for (qsizetype l = at[i] + 1; l < at[i + 1]; ++l) {
            // The size check comes first because the second character is read. Just one digit
            // before the dot is recognised, so a line starting "10." would not count as a step.
            if (lines[l].size() > 1 && lines[l][0].isDigit() && lines[l][1] == '.') {
                ++steps;
                // Numbering restarts in each section: the second numbered line found must begin
                // with "2. ", so a gap or a repeated number fails.
                EXPECT_TRUE(lines[l].startsWith(QString::number(steps) + ". "));
            }
            points += lines[l].startsWith("- ") ? 1 : 0;
        }
        EXPECT_EQ(steps, sections[i].second) << sections[i].first.toStdString();
        if (sections[i].first == "Allgemein:") {
            EXPECT_EQ(points, 3);
        }
    }
    QString text = lines.join('\n');
    for (const char* mention : {"Starte Windows-Explorer", "Starte Browser", "Go-Online",
                                "Hinweis:", "HTML-Dokument (Original)", "Konvertiere"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(mention))) << mention;
    }
}
