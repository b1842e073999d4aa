// The settings the main window remembers from one run to the next: the
// window, the editor's font and word wrap, the browser, the last folder of
// the file dialogs and the recently opened files.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "launch/TForm10.h"
#include "platform/ProgramSettings.h"
#include "platform/TRichEdit.h"
#include "support/AppFixture.h"

namespace {

// Makes rectangles readable in failure messages: x 60, y 50, width 640 and height 480 give "60,50
// 640x480".
std::string rectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Gives each test a settings file in a temporary folder and a restart() that closes the window and
// creates the forms anew from that file. What a test finds after restart() must therefore have
// been written at the close and read back at the start.
class RememberedSettings : public AppFixture {
  protected:
    // The path must be set before the forms are created, and brokenSettings() comes after it
    // because an override needs the path to write to.
    void configure() override {
        settingsFile = QString::fromStdString(config.file("quillora/quillora.conf"));
        brokenSettings();
    }
    // Runs before the first start: a test may put a file in place.
    virtual void brokenSettings() {}
    // The last dialog folder lives outside the forms and would otherwise leak into the next test
    // of this process.
    void TearDown() override {
        AppFixture::TearDown();
        SetLastDialogFolder(QString());
    }

    // Ends the run as the user does (the settings are written) and starts
    // the next one, a new process that knows nothing but the settings file.
    void restart() {
        // The caller must have no unsaved work or must queue an answer first, because the close
        // asks its usual questions. A failed ASSERT leaves only this function, so the test itself
        // goes on.
        Form1->show();
        ASSERT_TRUE(Form1->close());
        DestroyForms();
        SetLastDialogFolder(QString());
        CreateForms(settingsFile);
    }

    // Writes the file's own name into it, so a test can tell from the editor's text which file was
    // loaded. A folder in the name must already exist, since a failed write is not reported here.
    QString file(const std::string& name) {
        std::ofstream(dir.file(name)) << "<HTML>" << name << "</HTML>";
        return path(name);
    }

    // Turns the menu into plain strings, with " (aus)" added to disabled entries, so one
    // comparison covers order, text and state.
    QStringList recentMenu() const {
        QStringList out;
        for (QAction* a : Form1->Zuletzt1->actions()) {
            out << a->text() + (a->isEnabled() ? "" : " (aus)");
        }
        return out;
    }

    // Searches by the path stored in the action, because the visible text also carries a number
    // and doubled ampersands. Gives null when the path is not listed.
    QAction* recentItem(const QString& p) const {
        for (QAction* a : Form1->Zuletzt1->actions()) {
            if (a->data().toString() == p) {
                return a;
            }
        }
        return nullptr;
    }

    // Kept apart from the folder of the test documents, and owned by the fixture so that the file
    // outlasts each restart().
    testsupport::TempDir config;
};

TEST_F(RememberedSettings, FirstStartIsMaximisedWithinTheUsableArea) {
    EXPECT_FALSE(QFile::exists(settingsFile));
    // Checked before show(): the maximised state is already set when the window is created.
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMaximized);
    Form1->show();
    const QRect area = Form1->screen()->availableGeometry();
    EXPECT_TRUE(Form1->isMaximized());
    EXPECT_TRUE(area.contains(Form1->frameGeometry())) << rectText(Form1->frameGeometry());
    // Un-maximised it has a size of its own, inside the area.
    const QRect normal = Form1->normalGeometry();
    EXPECT_TRUE(area.contains(normal)) << rectText(normal);
    EXPECT_LT(normal.width(), area.width());
}

// Two rounds are needed: the first remembers a normal window, the second a maximised one. In the
// second, the normal place of 640 by 480 at 60,50 must be saved beside the maximised state, which
// shows once the window is restored.
TEST_F(RememberedSettings, ThePlaceSizeAndMaximisedStateComeBack) {
    Form1->show();
    Form1->showNormal();
    Form1->setGeometry(60, 50, 640, 480);
    restart();
    EXPECT_FALSE(Form1->windowState() & Qt::WindowMaximized);
    Form1->show();
    EXPECT_EQ(Form1->geometry(), QRect(60, 50, 640, 480));

    Form1->showMaximized();
    restart();
    Form1->show();
    EXPECT_TRUE(Form1->isMaximized());
    Form1->showNormal();
    EXPECT_EQ(Form1->geometry(), QRect(60, 50, 640, 480)) << "its normal place too";
}

TEST_F(RememberedSettings, FontWordWrapAndTheViewSwitchesComeBack) {
    FontChoice choice;
    choice.font = QFont("DejaVu Sans", 15);
    choice.font.setItalic(true);
    choice.color = Qt::darkRed;
    // Queued first, because triggering the menu entry opens the dialog and needs its answer at
    // once.
    fake.answerFont(choice);
    Form1->EditorFont1->trigger();
    // These switches are on at the start, so each trigger turns one off; after the restart an off
    // state can come only from the file.
    Form1->Zeilenumbruch1->trigger();
    Form1->Hervorheben1->trigger();
    Form1->Zeilennummern1->trigger();
    restart();

    EXPECT_EQ(Form1->FontDialog1.font.family(), "DejaVu Sans");
    EXPECT_EQ(Form1->FontDialog1.font.pointSize(), 15);
    EXPECT_EQ(Form1->FontDialog1.color, QColor(Qt::darkRed));
    EXPECT_FALSE(Form1->Zeilenumbruch1->isChecked());
    // The font, colour and word wrap belong to both text views, so each one is checked, not just
    // the editor.
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_EQ(v->font().family(), "DejaVu Sans");
        EXPECT_EQ(v->font().pointSize(), 15);
        EXPECT_TRUE(v->font().italic());
        EXPECT_EQ(v->palette().color(QPalette::Text), QColor(Qt::darkRed));
        EXPECT_FALSE(v->wordWrap());
    }
    EXPECT_FALSE(Form1->Hervorheben1->isChecked());
    EXPECT_FALSE(Form1->Zeilennummern1->isChecked());
    EXPECT_FALSE(Form1->RichEdit1->highlighting());
    EXPECT_FALSE(Form1->RichEdit2->highlighting());
    EXPECT_FALSE(Form1->RichEdit1->lineNumbers());
}

TEST_F(RememberedSettings, WithoutAChosenFontTheSystemsFixedFontStays) {
    restart();
    // Reads the file directly: a font nobody chose must not be written at all, so the default is
    // worked out afresh at the next start.
    EXPECT_FALSE(ReadProgramSettings(settingsFile).editorFont.has_value());
    EXPECT_EQ(Form1->RichEdit1->font(), EditorDefaultFont());
}

TEST_F(RememberedSettings, TheBrowserSetInItsDialogComesBackWithoutTheLookUp) {
    // A looked-up browser is looked up again next time, not remembered.
    fake.registry.clear();
    restart();
    EXPECT_FALSE(Form1->state().BrowserKnown());
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Hinweis: Internetbrowser nicht gefunden.");

    // The handler runs while the dialog is open, so it has to be queued before the menu entry is
    // triggered.
    fake.answerModal([](QDialog&) {
        QTest::keyClicks(Form10->Edit1, "/opt/mein browser/run");
        Form10->Button1->click();
    });
    Form1->Browserpfad1->trigger();
    // A different browser is offered to the look-up, so a result of /opt/mein browser/run proves
    // that the remembered path takes precedence.
    fake.registry[kIExploreKey] = "/usr/bin/anderer-browser";
    restart();
    EXPECT_TRUE(Form1->state().BrowserKnown());
    EXPECT_EQ(Form1->state().BrowserPath, "/opt/mein browser/run");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Keine Datei geöffnet");

    // Cancel in the dialog keeps the remembered one.
    fake.answerModal([](QDialog&) {
        Form10->Edit1->setText("/anders");
        Form10->Button2->click();
    });
    Form1->Browserpfad1->trigger();
    restart();
    EXPECT_EQ(Form1->state().BrowserPath, "/opt/mein browser/run");
}

TEST_F(RememberedSettings, TheFileDialogsStartInTheLastFolderOfTheRunBefore) {
    // Created by hand because file() makes no folders.
    std::filesystem::create_directory(dir.path() / "seiten");
    const QString page = file("seiten/a.htm");
    fake.answerFile(page);
    Form1->ToolButton3->click();
    ASSERT_EQ(Form1->state().OriginalFile, page);
    restart();
    // A cancelled dialog is still recorded with the folder it was opened in, which is all the last
    // check needs.
    fake.cancelFile();
    Form1->ToolButton3->click();
    EXPECT_EQ(fake.fileDialogs.back().initialDir, path("seiten"));
}

// Opening a, b and a again gives a, b: a known file moves to the front instead of being listed
// twice. The ampersand in b&c.htm is doubled in the menu text, since Qt takes a single one as the
// mark of a shortcut letter, while the stored path keeps it single.
TEST_F(RememberedSettings, RecentFilesNewestFirstEachOnceAtMostTenAndRemembered) {
    EXPECT_EQ(recentMenu(), QStringList({"(keine) (aus)"}));
    const QString a = file("a.htm");
    const QString b = file("b&c.htm");
    Form1->OpenDocument(a);
    Form1->OpenDocument(b);
    Form1->OpenDocument(a);
    EXPECT_EQ(recentMenu(), QStringList({"&1  " + a, "&2  " + path("b&&c.htm")}));
    restart();
    EXPECT_EQ(Form1->Settings.recentFiles, QStringList({a, b}));
    EXPECT_EQ(recentMenu(), QStringList({"&1  " + a, "&2  " + path("b&&c.htm")}));

    QStringList opened;
    // Eleven new files are one more than the list holds. They push out a and b as well as n1,
    // which leaves n11 down to n2.
    for (int i = 1; i <= 11; ++i) {
        opened.prepend(file("n" + std::to_string(i) + ".htm"));
        Form1->OpenDocument(opened.front());
    }
    EXPECT_EQ(Form1->Settings.recentFiles, opened.mid(0, 10));
    ASSERT_EQ(Form1->Zuletzt1->actions().size(), 10);
    EXPECT_EQ(Form1->Zuletzt1->actions().first()->text(), "&1  " + path("n11.htm"));
    // The tenth entry has its shortcut on the 0, because the digit 1 already belongs to the first
    // entry.
    EXPECT_EQ(Form1->Zuletzt1->actions().last()->text(), "1&0  " + path("n2.htm"));
}

TEST_F(RememberedSettings, ARecentFileOpensAfterTheUnsavedChangesQuestion) {
    const QString a = file("a.htm");
    const QString b = file("b.htm");
    Form1->OpenDocument(a);
    Form1->OpenDocument(b);
    // Marks the document as changed, without which opening another file would not ask.
    setMarker(true);
    fake.answerMessage(MsgResult::Cancel);
    recentItem(a)->trigger();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text,
              "Die Änderungen am aktuellen Dokument wurden noch nicht gespeichert. Jetzt "
              "speichern?");
    // Cancel keeps the current document; the No further down drops the changes and opens the
    // chosen file.
    EXPECT_EQ(Form1->state().OriginalFile, b);

    fake.answerMessage(MsgResult::No);
    recentItem(a)->trigger();
    EXPECT_EQ(Form1->state().OriginalFile, a);
    EXPECT_EQ(Form1->RichEdit1->textBytes(), "<HTML>a.htm</HTML>");
    EXPECT_EQ(Form1->Settings.recentFiles, QStringList({a, b}));
}

TEST_F(RememberedSettings, AVanishedRecentFileIsShownDisabledAndNeverOpened) {
    const QString a = file("a.htm");
    const QString gone = file("weg.htm");
    Form1->OpenDocument(gone);
    Form1->OpenDocument(a);
    std::filesystem::remove(dir.file("weg.htm"));
    // The menu checks which files exist when it is about to open, so the signal is sent by hand in
    // place of a user opening it.
    emit Form1->Zuletzt1->aboutToShow();
    EXPECT_EQ(recentMenu(), QStringList({"&1  " + a, "&2  " + gone + " (aus)"}));

    // Gone between the menu and the click: reported and taken off the list.
    setMarker(true);
    fake.answerMessage(MsgResult::OK);
    // Called directly because the entry is disabled by now and triggering it would do nothing.
    Form1->OpenRecentFile(gone);
    // Just one box may appear: the missing file is noticed before the question about unsaved
    // changes, so the user is not asked to save for a file that cannot be opened.
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Die Datei \"" + gone +
                         "\" gibt es nicht mehr.\r\rSie wird aus der Liste der zuletzt "
                         "geöffneten Dateien entfernt.",
                     "Ostrel Quillora", MsgIcon::Warning, MsgButtons::OK, MsgResult::None);
    EXPECT_EQ(Form1->state().OriginalFile, a);
    EXPECT_TRUE(Form1->state().Modified()) << "the unsaved text stays";
    EXPECT_EQ(recentMenu(), QStringList({"&1  " + a}));
}

class BrokenSettings : public RememberedSettings {
  protected:
    // Fills in the hook of the base fixture, so the damaged file is in place when the forms first
    // read their settings.
    void brokenSettings() override {
        std::filesystem::create_directories(config.path() / "quillora");
        // Opened as binary so the bytes are written unchanged. The explicit length is needed
        // because the text starts with a zero byte, where a plain C string would end.
        std::ofstream(settingsFile.toStdString(), std::ios::binary)
            << std::string("\0\xFF[window\ngeometry=\x01\x02\n[editor]\nwordWrap=\xFE", 40);
    }
};

// An unreadable file must behave like none: maximised window, word wrap on and the browser from
// the look-up. The second half turns word wrap off and restarts; finding it still off shows that
// the close replaced the damaged file with a readable one.
TEST_F(BrokenSettings, AreIgnoredAndReplacedAtTheClose) {
    EXPECT_TRUE(Form1->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(Form1->Zeilenumbruch1->isChecked());
    EXPECT_EQ(Form1->state().BrowserPath, "/usr/bin/test-browser");
    Form1->Zeilenumbruch1->trigger();
    restart();
    EXPECT_FALSE(Form1->Zeilenumbruch1->isChecked());
}

}  // namespace
