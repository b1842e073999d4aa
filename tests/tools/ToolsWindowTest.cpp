// The document tools as the user runs them from the main window.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/Cp1252.h"
#include "support/AppFixture.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

using testsupport::readFile;

namespace {

// Bytes in Windows-1252: \xFC is ü and \xDF is ß. The literal is split after \xDF because a hex
// escape takes in as many hex digits as follow, so the "e" of "Grüße" would be read as part of it.
// The page has exactly three characters that a default conversion replaces, namely ü, ß and the
// bare & between the links; tests that count conversions depend on this.
const char kPage[] =
    "<html>\r\n<HEAD>\r\n<TITLE>Gr\xFC\xDF"
    "e</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
    "<A HREF=\"mailto:a@b.de\">Mail</A> & <A HREF=\"http://x.de/\">x</A>\r\n"
    "</BODY>\r\n</HTML>\r\n";

// Each test scripts the user's answers on the fake first and then clicks, because the dialogs come
// up inside the click. Answers have to be queued in the order in which the tool asks for them.
class ToolsWindow : public AppFixture {
  protected:
    // Opens a page through the open dialog, as the tool button does.
    void open(const std::string& name, const std::string& bytes) {
        // Writing comes first, so a test can call this again under the same name to open new
        // content. A subfolder in the name has to exist before the call.
        dir.write(name, bytes);
        fake.answerFile(path(name));
        Form1->ToolButton3->click();
    }
    QStringList log() const { return Form1->Memo1->Lines(); }
    // Closes the next modal form with its OK button.
    void okModal() {
        // One helper serves both option dialogs: the cast that does not fit gives null, so Form6
        // (convert) and Form5 (text to HTML) each get their own Button1 pressed. Another kind of
        // dialog would get no click from it.
        fake.answerModal([](QDialog& d) {
            if (auto* f6 = qobject_cast<TForm6*>(&d)) {
                f6->Button1->click();
            } else if (auto* f5 = qobject_cast<TForm5*>(&d)) {
                f5->Button1->click();
            }
        });
    }
};

}  // namespace

// The label and the log get old values first, so that "Warte..." and the empty log at the end
// prove that opening resets them, not that they were like this from the start.
TEST_F(ToolsWindow, OpeningAPageWithItsHtmlTag) {
    Form1->Label1->setCaption("Fertig!");
    Form1->Memo1->LinesAdd("old");
    open("page.htm", kPage);
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(fake.fileDialogs[0].title, "Datei öffnen - Ostrel Quillora");
    EXPECT_EQ(fake.fileDialogs[0].filterIndex, 1);
    EXPECT_EQ(fake.fileDialogs[0].fileName, "");
    EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "HTML-Datei geöffnet");
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
    EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet2);
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...");
    EXPECT_EQ(Form1->Label3->Caption(), path("page.htm"));
    EXPECT_EQ(Form1->Label5->Caption(), "noch kein Dokument konvertiert");
    EXPECT_TRUE(log().isEmpty());
    // The comparison is by bytes: the editor has to hand back the Windows-1252 letters and the CR
    // LF line ends exactly as they stood in the file.
    EXPECT_EQ(Form1->RichEdit1->textBytes(), std::string(kPage) + "");
    // These tools need a document to work on. SpeedButton15, the save button, is in the list too,
    // in contrast to text to HTML, which leaves it disabled.
    for (QWidget* b :
         std::initializer_list<QWidget*>{Form1->Button1, Form1->Button2, Form1->Button4,
                                         Form1->Button5, Form1->SpeedButton15}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(fake.beeps, 0);
    // The page chosen by the program opens no tool window.
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
}

// A missing tag is a warning and no refusal: the file is loaded and the tools are enabled, but the
// log page comes to the front instead of the editor page, with one beep.
TEST_F(ToolsWindow, OpeningAFileWithoutHtmlTagWarns) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last two cases mark the limits of the search. In "<HTMLLANG=de>" the tag name runs on
    // into the attribute, so it is another name; in "< HTML" a blank parts the bracket from the
    // name. Neither counts as an HTML tag.
    const Case cases[] = {{"empty", ""},
                          {"no tag at all", "just text\r\n"},
                          {"tag broken by its attribute", "<HTMLLANG=de>\r\n<BODY></BODY>\r\n"},
                          {"blank after <", "< HTML LANG=de>\r\n"}};
    for (const Case& c : cases) {
        // The fake adds up beeps, so the count starts anew for each case.
        fake.beeps = 0;
        open("file.txt", c.bytes);
        EXPECT_EQ(fake.beeps, 1) << c.name;
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Datei geöffnet. <HTML>-Tag nicht gefunden!");
        // The whole log is compared. From the second case on, this also shows that opening clears
        // the log; otherwise the five lines of the case before would still stand above these.
        EXPECT_EQ(log(), QStringList({"Achtung:", "", "Kann keinen <HTML>-Tag finden!",
                                      "Es ist möglich, daß die geöffnete Datei kein gültiges "
                                      "HTML-Dokument ist.",
                                      ""}))
            << c.name;
        EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet4);
        EXPECT_TRUE(Form1->Button1->isEnabled());
        EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
    }
}

// Three ways for an open to come to nothing: the dialog is cancelled, the file is missing, or the
// name belongs to a folder. In all three the text, the document name and the "*" for unsaved
// changes have to survive, so nothing may be replaced before the new file has been read.
TEST_F(ToolsWindow, OpeningCancelledOrMissingKeepsEverything) {
    open("page.htm", kPage);
    Form1->RichEdit1->insertAtCaret("unsaved ");
    Form1->state().setModified();
    std::string before = Form1->RichEdit1->textBytes();

    // Each open first asks about the unsaved text; No goes on.
    fake.answerMessage(MsgResult::No);
    fake.cancelFile();
    Form1->ToolButton3->click();
    fake.answerMessage(MsgResult::No);
    fake.answerFile(path("missing.htm"));
    fake.answerMessage(MsgResult::OK);
    Form1->ToolButton3->click();
    // The cancelled open gives one box, the question. The missing file gives two, the question and
    // the refusal. So the refusal is at index 2, and the folder below adds indexes 3 and 4.
    ASSERT_EQ(fake.messageBoxes.size(), 3u);
    // The refusal names the file it looked for.
    EXPECT_EQ(fake.messageBoxes[2].text,
              "Runerror: Datei nicht gefunden! (Check_For_Tag)\r\n" + path("missing.htm"));
    EXPECT_EQ(fake.messageBoxes[2].caption, "Ostrel Quillora");
    EXPECT_EQ(fake.messageBoxes[2].icon, MsgIcon::Error);
    EXPECT_EQ(Form1->RichEdit1->textBytes(), before);
    EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");

    // A folder given as the document: the system's message, nothing changes.
    QDir().mkpath(path("folder.htm"));
    fake.answerMessage(MsgResult::No);
    fake.answerFile(path("folder.htm"));
    fake.answerMessage(MsgResult::OK);
    Form1->ToolButton3->click();
    ASSERT_EQ(fake.messageBoxes.size(), 5u);
    EXPECT_EQ(fake.messageBoxes[4].icon, MsgIcon::Error);
    EXPECT_TRUE(fake.messageBoxes[4].text.contains("folder.htm"));
    EXPECT_EQ(Form1->RichEdit1->textBytes(), before);
    EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
}

// Opening over unsaved text asks first: Yes saves (save as without a name)
// and opens only when that worked, No opens, Cancel changes nothing.
TEST_F(ToolsWindow, OpeningOverUnsavedTextAsksToSaveFirst) {
    // The columns describe what the user sees and what is left afterwards. The loop derives the
    // script from them, so a new row needs no code of its own unless it brings another kind of
    // dialog.
    struct Case {
        const char* name;
        MsgResult answer;
        const char* document;  // OriginalFile before; "" for a new document
        bool saveAs;           // a save-as dialog comes up ...
        bool saveAsChosen;     // ... and a name is chosen in it
        bool opened;
        bool saved;
    };
    // Opening depends on the save having worked: with Yes, a cancelled save-as or a failed write
    // stops the open just as Cancel does. "nofolder" is not created by the test, so the write to
    // "nofolder/old.htm" has to fail.
    const Case cases[] = {
        {"cancel", MsgResult::Cancel, "old.htm", false, false, false, false},
        {"no", MsgResult::No, "old.htm", false, false, true, false},
        {"yes", MsgResult::Yes, "old.htm", false, false, true, true},
        {"yes, new document, saved as", MsgResult::Yes, "", true, true, true, true},
        {"yes, new document, save as cancelled", MsgResult::Yes, "", true, false, false, false},
        {"yes, save fails", MsgResult::Yes, "nofolder/old.htm", false, false, false, false},
    };
    dir.write("page.htm", kPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases save to this name. Without the removal, a copy from an earlier case
        // would look like a save in a later one; the check below reads an absent file as "".
        QFile::remove(path("old.htm"));
        Form1->RichEdit1->loadFromBytes("unsaved");
        Form1->state().OriginalFile = c.document[0] != 0 ? path(c.document) : QString();
        Form1->state().setModified();
        fake.messageBoxes.clear();
        fake.fileDialogs.clear();
        fake.answerMessage(c.answer);
        // File answers are used up in order, so the one for save-as has to be queued before
        // page.htm. For "yes, new document, saved as" the script is Yes, then old.htm for the
        // save, then page.htm for the open.
        if (c.saveAs) {
            if (c.saveAsChosen) {
                fake.answerFile(path("old.htm"));
            } else {
                fake.cancelFile();
            }
        }
        // A slash in the document name marks the case whose folder is absent. Only there does a
        // second message box come up, and it needs an answer.
        if (std::string(c.document).find('/') != std::string::npos) {
            fake.answerMessage(MsgResult::OK);  // the system's message of the failed save
        }
        // The open dialog comes after the question has been settled. Where the open is given up,
        // it does not appear, and an answer queued for it would be left over.
        if (c.opened) {
            fake.answerFile(path("page.htm"));
        }
        Form1->ToolButton3->click();
        // Catches a dialog that was expected but did not come up: its answer would still be
        // waiting and would be taken by the next case.
        EXPECT_TRUE(fake.scriptDone());
        ASSERT_FALSE(fake.messageBoxes.empty());
        ExpectMessageBox(fake.messageBoxes[0],
                         "Die Änderungen am aktuellen Dokument wurden noch nicht gespeichert. "
                         "Jetzt speichern?",
                         "Ostrel Quillora Pro", MsgIcon::Question, MsgButtons::YesNoCancel,
                         MsgResult::Cancel);
        // "unsaved" must be on disk exactly where a save was to happen. With No, the document is
        // replaced and old.htm must not be written.
        EXPECT_EQ(readFile(dir.file("old.htm")), c.saved ? "unsaved" : "");
        if (c.opened) {
            EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
            EXPECT_EQ(Form1->RichEdit1->textBytes(), kPage);
            EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
        } else {
            EXPECT_EQ(Form1->RichEdit1->textBytes(), "unsaved");
            EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");
        }
    }

    // Without unsaved changes nothing is asked.
    Form1->state().clearModified();
    fake.messageBoxes.clear();
    open("page.htm", kPage);
    EXPECT_TRUE(fake.messageBoxes.empty());
}

// Text to HTML asks the same before its page replaces the editor's text;
// Cancel writes no page and keeps the text.
TEST_F(ToolsWindow, TextToHtmlOverUnsavedTextAsksToSaveFirst) {
    // The text inserted below is enough to mark the document as changed; no call of setModified is
    // needed for the question to come up.
    dir.write("notes.txt", "Zeile\r\n");
    Form1->RichEdit1->insertAtCaret("old text");
    fake.answerFile(path("notes.txt"));
    okModal();
    // The question is the third step, after the file dialog and the options. Cancelling this late
    // still has to leave no page on disk.
    fake.answerMessage(MsgResult::Cancel);
    Form1->Button3->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_FALSE(QFileInfo::exists(path("TXT2HTM.HTM")));
    EXPECT_EQ(Form1->RichEdit1->textBytes(), "old text");
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");

    fake.answerFile(path("notes.txt"));
    okModal();
    // No gives up the old text. The OK after it answers the closing message that a finished run
    // shows, which the cancelled run above did not reach.
    fake.answerMessage(MsgResult::No);
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    EXPECT_EQ(Form1->state().OriginalFile, path("TXT2HTM.HTM"));
    EXPECT_EQ(Form1->RichEdit1->textBytes(), readFile(dir.file("TXT2HTM.HTM")));
}

// File dialogs start in the document's folder, else in the folder of the
// file last chosen, else in the home folder; never in the folder the
// program was started from. An output's default name stands in the
// document's folder.
TEST_F(ToolsWindow, FileDialogsStartInTheDocumentsFolder) {
    // If home and the start folder were the same, the checks below could not tell which of them a
    // dialog had used.
    ASSERT_NE(QDir::homePath(), fake.cwd);
    fake.cancelFile();
    Form1->ToolButton3->click();
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(fake.fileDialogs[0].initialDir, QDir::homePath()) << "nothing chosen yet";

    // The folder has to exist before open() writes the page into it.
    QDir().mkpath(path("seiten"));
    open("seiten/page.htm", kPage);
    const QString folder = path("seiten");
    // This is the second dialog. The first was cancelled and so chose no file, which is why home
    // is still the start folder here.
    EXPECT_EQ(fake.fileDialogs[1].initialDir, QDir::homePath());
    fake.cancelFile();
    Form1->Button1->click();  // Konvertiere
    fake.cancelFile();
    Form1->Button4->click();  // G@t Mail
    fake.cancelFile();
    Form1->SpeedButton3->click();  // save as
    // Dialogs 2, 3 and 4 are convert, mail extraction and save as, in the order of the clicks. All
    // were cancelled, so they share the folder of the open document and nothing was written in
    // between.
    for (std::size_t i = 2; i < 5; ++i) {
        SCOPED_TRACE(fake.fileDialogs[i].title.toStdString());
        EXPECT_EQ(fake.fileDialogs[i].initialDir, folder);
    }
    // Convert proposes a fixed name, while save as proposes the name of the current document.
    EXPECT_EQ(fake.fileDialogs[2].fileName, "Converted.htm");
    EXPECT_EQ(fake.fileDialogs[4].fileName, "page.htm");

    // Without a document: the folder of the file last chosen.
    Form1->SpeedButton9->click();  // new document
    // The document is gone now, but page.htm was the last file chosen, so its folder is used and
    // not home. The cancelled dialogs since then have not changed that.
    fake.cancelFile();
    Form1->ToolButton3->click();
    EXPECT_EQ(fake.fileDialogs[5].initialDir, folder);
}

// Both the file and the remembered name have to go. The test sets the name by hand, as if a page
// had been shown in the browser before.
TEST_F(ToolsWindow, OpeningRemovesTheTemporaryBrowserPage) {
    std::string temp = dir.write("Quillora.htm", "x");
    Form1->state().BrowserTempFile = QString::fromStdString(temp);
    open("page.htm", kPage);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(temp)));
    EXPECT_TRUE(Form1->state().BrowserTempFile.isEmpty());
}

// Follows one conversion from the dialogs to the file, the converted view, the labels and the log.
// The file is read once, and the view is compared with it, so the two cannot drift apart.
TEST_F(ToolsWindow, ConvertWritesTheFileAndReports) {
    open("page.htm", kPage);
    fake.answerFile(path("out.htm"));
    okModal();
    Form1->Button1->click();
    ASSERT_EQ(fake.fileDialogs.size(), 2u);
    EXPECT_EQ(fake.fileDialogs[1].title, "Datei speichern - Ostrel Quillora");
    EXPECT_EQ(fake.fileDialogs[1].fileName, "Converted.htm");
    EXPECT_EQ(fake.fileDialogs[1].defaultExt, "htm");
    EXPECT_EQ(fake.modalForms, std::vector<QString>{"Form6"});
    std::string out = readFile(dir.file("out.htm"));
    EXPECT_NE(out.find("Gr&uuml;&szlig;e"), std::string::npos);
    EXPECT_NE(out.find("&amp;"), std::string::npos);
    // The quotes and brackets of the tags stay as they are under the preset options; converting
    // them would break the links.
    EXPECT_NE(out.find("<A HREF=\"mailto:a@b.de\">"), std::string::npos) << "tags survive";
    EXPECT_EQ(Form1->state().ConvertedFile, path("out.htm"));
    EXPECT_EQ(Form1->Label5->Caption(), path("out.htm"));
    EXPECT_EQ(Form1->Label1->Caption(), "Fertig!");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "HTML-Datei konvertiert (ä in &auml; usw)");
    EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet4);
    EXPECT_EQ(Form1->RichEdit2->textBytes() + "", out.substr(0, out.size()));
    // ü, ß and & make three, the same number that the log reports in its third line from the end.
    EXPECT_EQ(Form1->state().ConvertCount, 3);
    EXPECT_FALSE(Form1->Animate1->Active());
    EXPECT_FALSE(fake.busy);
    // The busy state is off again at the end. That alone would also hold if it had never been
    // switched on, so the number of changes is checked as well.
    EXPECT_GT(fake.busyChanges, 0);
    QStringList l = log();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first(), "Lese neue Zeile...");
    EXPECT_TRUE(l.contains("17.02.2003,14:05:33"));
    EXPECT_EQ(l.at(l.size() - 3), "3 Buchstaben konvertiert.");
    EXPECT_EQ(l.last(), "Ende Ostrel Quillora Report");
    EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
}

// The first run changes the options and the second looks at them again: a choice made for one
// conversion must not carry over to the next, where it could turn the tags of a page into text
// unnoticed.
TEST_F(ToolsWindow, ConvertOptionsArePresetAtEveryRun) {
    open("page.htm", "<HTML>a<b>\"\r\n");
    fake.answerFile(path("out.htm"));
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm6&>(d);
        EXPECT_TRUE(f.CheckBox1->isChecked());
        EXPECT_FALSE(f.CheckBox2->isChecked());
        f.CheckBox1->setChecked(false);
        f.CheckBox2->setChecked(true);
        f.CheckBox4->setChecked(true);
        f.Button1->click();
    });
    Form1->Button1->click();
    // With these three settings the opening brackets and the quote are replaced and ">" is left:
    // "<HTML>a<b>" and a quote become "&lt;HTML>a&lt;b>" and "&quot;".
    EXPECT_EQ(readFile(dir.file("out.htm")), "&lt;HTML>a&lt;b>&quot;\r\n");
    fake.answerFile(path("out2.htm"));
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm6&>(d);
        EXPECT_TRUE(f.CheckBox1->isChecked());
        EXPECT_FALSE(f.CheckBox2->isChecked());
        EXPECT_FALSE(f.CheckBox4->isChecked());
        // The output name was already chosen at this point. As the file must not exist afterwards,
        // it may not be created before the options are confirmed.
        f.Button2->click();  // cancel: nothing written
    });
    Form1->Button1->click();
    EXPECT_FALSE(QFileInfo::exists(path("out2.htm")));
}

// The page has no HTML tag so that opening it fills the log with the warning. With an empty log
// the comparison below could not show that a cancelled run leaves it alone.
TEST_F(ToolsWindow, ConvertCancelledChangesNothing) {
    open("page.htm", "no tag\r\n");
    QStringList before = log();
    fake.cancelFile();
    Form1->Button1->click();
    // The second way to cancel: a name is chosen, but the options are not confirmed. The name must
    // not be kept as the converted file.
    fake.answerFile(path("out.htm"));
    fake.answerModal(ModalResult::Cancel);
    Form1->Button1->click();
    EXPECT_EQ(log(), before) << "the log is not even cleared";
    EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("out.htm")));
}

// Writing the output over its own source would destroy the page, so the refusal has to come before
// the output file is opened. It must also recognise the document under another spelling or through
// a link.
TEST_F(ToolsWindow, TheDocumentAsItsOwnOutputIsRefused) {
    open("page.htm", kPage);
    Form1->RichEdit1->insertAtCaret("unsaved");
    std::string editor = Form1->RichEdit1->textBytes();
    QFile::link(path("page.htm"), path("link.htm"));
    // "PAGE.HTM" is refused although a file system that tells case apart would treat it as another
    // file: the comparison ignores case. "link.htm" has a different name but leads to the same
    // file, so names alone are not enough.
    const QString outputs[] = {path("PAGE.HTM"), path("link.htm")};
    for (const QString& output : outputs) {
        fake.messageBoxes.clear();
        fake.answerFile(output);
        okModal();
        fake.answerMessage(MsgResult::OK);
        Form1->Button1->click();
        // The one box is the refusal. Convert does not ask about the unsaved text, since it leaves
        // the editor as it is.
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].text,
                  "Die Originaldatei darf nicht mit sich selbst überschrieben werden");
        EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
        EXPECT_EQ(readFile(dir.file("page.htm")), kPage);
        EXPECT_EQ(Form1->RichEdit1->textBytes(), editor);
        EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
    }
    // Mail and link extraction share one handler, which picks its mode by the button passed as
    // sender. Neither shows an options dialog, so the script has just the file and the message.
    for (QObject* sender :
         {static_cast<QObject*>(Form1->Button4), static_cast<QObject*>(Form1->Button5)}) {
        fake.answerFile(path("link.htm"));
        fake.answerMessage(MsgResult::OK);
        Form1->Tools->Button4Click(sender);
        EXPECT_EQ(readFile(dir.file("page.htm")), kPage);
    }
}

TEST_F(ToolsWindow, AFileErrorStopsTheToolButKeepsTheProgramUsable) {
    open("page.htm", kPage);
    QDir().mkpath(path("ro"));
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner);
    // The folder "vanished" is not created, so the output cannot be opened there. This case works
    // for any user, unlike the one below.
    QStringList outputs = {path("vanished/out.htm")};
    // The permissions set above do not bind the superuser: the folder still counts as writable,
    // the conversion would succeed, and the case would fail for the wrong reason.
    if (!QFileInfo(path("ro")).isWritable()) {  // root may write anywhere
        outputs << path("ro/out.htm");
    }
    for (const QString& output : outputs) {
        fake.messageBoxes.clear();
        fake.answerFile(output);
        okModal();
        fake.answerMessage(MsgResult::OK);
        Form1->Button1->click();
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
        EXPECT_TRUE(fake.messageBoxes[0].text.contains("out.htm"))
            << fake.messageBoxes[0].text.toStdString();
        // The label shows how far the run came: it stays at "Arbeite" and does not go on to
        // "Fertig!". The chosen name is kept too, since it is set before the writing fails.
        EXPECT_EQ(Form1->Label1->Caption(), "Arbeite");
        EXPECT_EQ(Form1->state().ConvertedFile, output);
        // Animation and busy state have to be ended on the error path as well, or the window would
        // look as if it were still working.
        EXPECT_FALSE(Form1->Animate1->Active());
        EXPECT_FALSE(fake.busy);
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_NE(Form1->StatusBar1->PanelText(3), "HTML-Datei konvertiert (ä in &auml; usw)");
    }
    // The next run works.
    fake.answerFile(path("ok.htm"));
    okModal();
    Form1->Button1->click();
    EXPECT_EQ(Form1->Label1->Caption(), "Fertig!");
}

// Equal logs after two runs mean that the second run cleared the first report; had it been
// appended, the log would be twice as long.
TEST_F(ToolsWindow, DoctorReportsAndTwoRunsKeepOnlyTheSecondLog) {
    open("page.htm", "<HTML>\r\n\r\n</HTML>\r\n");
    Form1->Button2->click();
    QStringList first = log();
    EXPECT_EQ(Form1->Label1->Caption(), "Fertig!");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Datei geprüft");
    EXPECT_EQ(first.last(), "Ende Ostrel HTMLarzt Report");
    EXPECT_EQ(first.at(1), "Start Ostrel HTMLarzt Report");
    Form1->Button2->click();
    EXPECT_EQ(log(), first);
    EXPECT_EQ(Form1->state().ConvertCount, 2);
    // Opening another page resets the label, so "Fertig!" does not seem to refer to the new
    // document.
    open("page.htm", kPage);
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...");
}

// A full run from the text file to the new document. The page is named TXT2HTM.HTM and put in the
// folder of the text file without asking for a name, so the script has no second file dialog.
TEST_F(ToolsWindow, TextToHtmlMakesTheNewDocument) {
    dir.write("notes.txt", "a<b>\r\n\r\n");
    Form1->RichEdit1->insertAtCaret("old text");
    // Without this the inserted text would bring up the question about saving, and the script has
    // no answer for it.
    Form1->state().clearModified();
    fake.answerFile(path("notes.txt"));
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm5&>(d);
        EXPECT_EQ(f.Edit1->text(), "");
        EXPECT_TRUE(f.RadioButton1->isChecked());
        EXPECT_FALSE(f.Edit2->isEnabled());
        // Leaves the dialog on its second page on purpose; the check of the index after the run
        // relies on it.
        f.PageControl1->setActivePageIndex(1);
        f.Edit1->setText("Mein Titel");
        f.Button1->click();
    });
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(fake.fileDialogs[0].filterIndex, 2);
    QString page = path("TXT2HTM.HTM");
    // The whole page is compared. "a<b>" becomes "a&lt;b&gt;", and the empty line after it becomes
    // <P>. Because the text is plain ASCII, the head has no META line with a character set.
    EXPECT_EQ(
        readFile(dir.file("TXT2HTM.HTM")),
        "<HTML>\r\n<HEAD>\r\n<TITLE>Mein Titel</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"WHITE\">\r\n"
        "<FONT FACE=\"ARIAL\" SIZE=\"2\" COLOR=\"BLACK\">\r\na&lt;b&gt;\r\n<P>\r\n</FONT>\r\n"
        "</BODY>\r\n</HTML>\r\n");
    EXPECT_EQ(Form1->state().OriginalFile, page);
    EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
    EXPECT_EQ(Form1->Label3->Caption(), page + " erstellt aus: " + path("notes.txt"));
    EXPECT_EQ(Form1->Label5->Caption(), "");
    EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet2);
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "HTML-Datei mittels TXT2HTML erstellt");
    EXPECT_TRUE(Form1->Button1->isEnabled());
    EXPECT_FALSE(Form1->SpeedButton15->isEnabled()) << "text to HTML does not enable save";
    EXPECT_EQ(Form1->RichEdit1->textBytes(), readFile(dir.file("TXT2HTM.HTM")));
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text,
              "Sie können jetzt -falls erwünscht- noch selber Änderungen anbringen.");
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Information);
    // The handler left the dialog at page 1, so finding 0 here shows that the index is put back
    // and does not stay where the user was.
    EXPECT_EQ(Form5->PageControl1->currentIndex(), 0) << "the dialog opens on Allgemein";
    EXPECT_EQ(log().last(), "Ende Ostrel TXT2HTML Report");
    EXPECT_EQ(log().first(), "Schreibe <HTML>-Tag");
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...") << "text to HTML leaves the label";

    // The next run shows the dialog preset again.
    fake.answerFile(path("notes.txt"));
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm5&>(d);
        // "Mein Titel" from the run before must be gone. Button2 then cancels, so no closing
        // message comes up and none is scripted.
        EXPECT_EQ(f.Edit1->text(), "");
        EXPECT_TRUE(f.CheckBox5->isChecked());
        f.Button2->click();
    });
    Form1->Button3->click();
}

// Text that already holds HTML tags is refused. The log, the label and the editor have to stay as
// they were, so the input must be checked before any of them is touched.
TEST_F(ToolsWindow, TextToHtmlRefusesHtmlInput) {
    // The text is read once, after the dialog: the refusal comes then, and
    // nothing else changes.
    Form1->RichEdit1->insertAtCaret("old text");
    Form1->Memo1->LinesAdd("old log");
    // The tags are found in small letters, with attributes, at the very start, and in a last line
    // without a line end.
    for (const char* text :
         {"text\r\nwith <br> break\r\n", "<br clear=\"all\">\r\n", "x\r\n<html lang=\"de\">"}) {
        dir.write("in.txt", text);
        std::string before = Form1->RichEdit1->textBytes();
        QString caption = Form1->Label3->Caption();
        fake.beeps = 0;
        fake.messageBoxes.clear();
        fake.modalForms.clear();
        fake.answerFile(path("in.txt"));
        okModal();
        // The unsaved text is asked about first: No goes on.
        fake.answerMessage(MsgResult::No);
        fake.answerMessage(MsgResult::OK);
        Form1->Button3->click();
        EXPECT_EQ(fake.beeps, 1) << text;
        ASSERT_EQ(fake.messageBoxes.size(), 2u) << text;
        EXPECT_EQ(fake.messageBoxes[1].text,
                  "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!");
        EXPECT_EQ(fake.modalForms.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(path("TXT2HTM.HTM")));
        EXPECT_EQ(Form1->RichEdit1->textBytes(), before);
        EXPECT_EQ(log(), QStringList({"old log"}));
        EXPECT_EQ(Form1->Label3->Caption(), caption);
        // The one entry is in.txt: a refused run may not leave a page or a temporary file behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// Every field of the text-to-HTML dialog is announced by its own label,
// not by the title of its group.
TEST_F(ToolsWindow, TextToHtmlFieldsAreNamedByTheirOwnLabels) {
    // Has to come before the table, which copies the widget pointers as they are at that moment.
    Form5->EnsureBuilt();
    const std::pair<QWidget*, const char*> fields[] = {
        {Form5->Edit1, "Titel des zu erstellenden HTML-Dokuments:"},
        {Form5->ComboBox1, "Farbe:"},
        {Form5->Edit2, "Bild (Pfad oder URL):"},
        {Form5->SpeedButton1, "Datei auswählen"},
    };
    for (const auto& [field, name] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Qt takes the name of a field without one of its own from the label whose buddy it is,
        // and falls back on the title of the surrounding group box. A lost buddy would therefore
        // show up here as the group's title.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(name));
    }
    EXPECT_EQ(Form5->Label4->buddy(), Form5->ComboBox1);
    EXPECT_EQ(Form5->Label3->buddy(), Form5->Edit2);
}

TEST_F(ToolsWindow, TextToHtmlBackgroundPicture) {
    dir.write("in.txt", "x\r\n");
    QString picture = path("a\\b.gif");  // a backslash is a legal file name character here
    fake.answerFile(path("in.txt"));
    fake.answerModal([&](QDialog& d) {
        auto& f = static_cast<TForm5&>(d);
        f.RadioButton2->click();
        EXPECT_FALSE(f.ComboBox1->isEnabled());
        EXPECT_TRUE(f.Edit2->isEnabled());
        // Queued inside the handler, next to the click that uses it. By then the answer for in.txt
        // has been taken, so the two cannot be mixed up.
        fake.answerFile(picture);
        f.SpeedButton1->click();
        f.Button1->click();
    });
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    EXPECT_NE(readFile(dir.file("TXT2HTM.HTM"))
                  .find("<BODY BACKGROUND=\"" + Shell::SlashPath(picture).toStdString() + "\">"),
              std::string::npos);
    EXPECT_EQ(fake.fileDialogs.back().title, "Grafikdatei auswählen");
}

// Both modes run on the same page, first mails, then links. They report the same prefix
// "Maildatei: " in the label but differ in the proposed name, the status text and the log.
TEST_F(ToolsWindow, MailAndLinkExtraction) {
    open("page.htm", kPage);
    struct Case {
        TButton* button;
        QString name;
        QString message;
        QString logLine;
    };
    const Case cases[] = {
        {Form1->Button4, "MyMails.htm", "G@t Mail HTML-Datei erstellt",
         "Adresse gefunden: <A HREF=\"mailto:a@b.de\">"},
        {Form1->Button5, "MyLinks.htm", "G@t Links HTML-Datei erstellt",
         "Link gefunden: <A HREF=\"mailto:a@b.de\">"},
    };
    for (const Case& c : cases) {
        fake.answerFile(path(c.name.toStdString()));
        c.button->click();
        EXPECT_EQ(fake.fileDialogs.back().fileName, c.name);
        EXPECT_EQ(fake.fileDialogs.back().filterIndex, 1);
        EXPECT_TRUE(QFileInfo::exists(path(c.name.toStdString())));
        EXPECT_EQ(Form1->state().ConvertedFile, path(c.name.toStdString()));
        EXPECT_EQ(Form1->Label5->Caption(), "Maildatei: " + path(c.name.toStdString()));
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), c.message);
        EXPECT_EQ(Form1->Label1->Caption(), "Fertig!");
        ASSERT_FALSE(log().isEmpty());
        EXPECT_EQ(log().first(), c.logLine);
        EXPECT_EQ(Form1->RichEdit2->textBytes(), readFile(dir.file(c.name.toStdString())));
    }
    EXPECT_EQ(log().size(), 2) << "links mode lists the mail anchor too";
}

// The window and the command line share one engine: same bytes, same log.
TEST_F(ToolsWindow, WindowAndCommandLineAgree) {
    // Adds what is easy to treat differently in two places: more umlauts, an entity that is
    // already written out, the byte \x99, and a link without an end tag.
    std::string page =
        std::string(kPage) + "<P>\xE4\xF6\xFC &amp; \x99\r\n<A HREF=\"mailto:x@y.de\">\r\n";
    open("page.htm", page);
    // Runs the real program as a process of its own, with a date given through the environment,
    // and returns its output by lines. The output ends in a line feed, so split() yields an empty
    // last entry, which is removed to match the lines of the log.
    auto cli = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLORA_DATETIME", "01.01.2000,00:00:00");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLORA_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    };
    // The window and the process have different fixed dates, so both are replaced by one mark
    // before comparing. Only a line that consists of nothing but the date is changed.
    auto withoutDate = [](QStringList l) {
        for (QString& s : l) {
            if (s == "17.02.2003,14:05:33" || s == "01.01.2000,00:00:00") {
                s = "<date>";
            }
        }
        return l;
    };

    fake.answerFile(path("gui.htm"));
    okModal();
    Form1->Button1->click();
    QStringList cliLog = cli({"convert", path("page.htm"), path("cli.htm")});
    QStringList guiLog = log();
    // The log names the output file, and the two runs write to different files. The window's path
    // is replaced by the other so that just real differences remain.
    guiLog.replaceInStrings(path("gui.htm"), path("cli.htm"));
    EXPECT_EQ(withoutDate(guiLog), withoutDate(cliLog));
    EXPECT_EQ(readFile(dir.file("gui.htm")), readFile(dir.file("cli.htm")));

    Form1->Button2->click();
    EXPECT_EQ(withoutDate(log()), withoutDate(cli({"doctor", path("page.htm")})));

    for (const char* mode : {"mails", "links"}) {
        QString gui = path(std::string("gui-") + mode + ".htm");
        QString cl = path(std::string("cli-") + mode + ".htm");
        fake.answerFile(gui);
        Form1->Tools->Button4Click(std::string(mode) == "mails" ? Form1->Button4 : Form1->Button5);
        // Compared without removing dates. As the two sides have different dates, the logs of
        // these modes can agree only if they contain none.
        EXPECT_EQ(log(), cli({mode, path("page.htm"), cl})) << mode;
        EXPECT_EQ(readFile(gui.toStdString()), readFile(cl.toStdString())) << mode;
    }

    // A folder of its own for the text: the page is written beside its source, here as
    // txt/TXT2HTM.HTM.
    QDir().mkpath(path("txt"));
    dir.write("txt/t.txt",
              "Gr\xFC\xDF"
              "e & <b>\r\n\r\nEnde");
    fake.answerFile(path("txt/t.txt"));
    okModal();
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    std::string guiPage = readFile(dir.file("txt/TXT2HTM.HTM"));
    QStringList guiTxtLog = log();
    QStringList cliTxtLog = cli({"txt2html", path("txt/t.txt"), path("txt/cli.htm")});
    guiTxtLog.replaceInStrings(path("txt/TXT2HTM.HTM"), path("txt/cli.htm"));
    EXPECT_EQ(withoutDate(guiTxtLog), withoutDate(cliTxtLog));
    EXPECT_EQ(guiPage, readFile(dir.file("txt/cli.htm")));
}

// The window's tools read a UTF-8 page as characters, as the command line
// does: the same outputs (in UTF-8) and logs.
TEST_F(ToolsWindow, WindowAndCommandLineAgreeOnAUtf8Page) {
    // The same page as above in UTF-8. What is added has characters of both kinds: ä, ö, ü and ™
    // exist in Windows-1252, Ω does not.
    const std::string page = core::cp1252::toUtf8(kPage) +
                             "<P>\xC3\xA4\xC3\xB6\xC3\xBC &amp; \xE2\x84\xA2 \xCE\xA9\r\n"
                             "<A HREF=\"mailto:\xCE\xA9@y.de\">\r\n";
    open("page.htm", page);
    auto cli = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLORA_DATETIME", "17.02.2003,14:05:33");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLORA_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    };
    auto dateless = [](QStringList l) {
        for (QString& s : l) {
            // Finds a date by its shape: "17.02.2003,14:05:33" has 19 characters, a dot at index 2
            // and the comma at index 10. The length is tested first, so shorter lines are not read
            // past their end.
            if (s.size() == 19 && s[2] == '.' && s[10] == ',') {
                s = "<date>";
            }
        }
        return l;
    };

    fake.answerFile(path("gui.htm"));
    okModal();
    Form1->Button1->click();
    QStringList guiLog = log();
    guiLog.replaceInStrings(path("gui.htm"), path("cli.htm"));
    EXPECT_EQ(dateless(guiLog), dateless(cli({"convert", path("page.htm"), path("cli.htm")})));
    const std::string converted = readFile(dir.file("gui.htm"));
    EXPECT_EQ(converted, readFile(dir.file("cli.htm")));
    EXPECT_NE(converted.find("<TITLE>Gr&uuml;&szlig;e</TITLE>"), std::string::npos);
    // ä becomes &auml; and not two entities for its two bytes. The & of an existing &amp; is
    // converted again, giving &amp;amp;. ™ becomes &#153;, its number in Windows-1252 (0x99), and
    // Ω has no place there and stays as UTF-8.
    EXPECT_NE(converted.find("<P>&auml;&ouml;&uuml; &amp;amp; &#153; \xCE\xA9\r\n"),
              std::string::npos);

    Form1->Button2->click();
    EXPECT_EQ(dateless(log()), dateless(cli({"doctor", path("page.htm")})));
    EXPECT_TRUE(log().contains("Sonderzeichen gefunden"));

    fake.answerFile(path("gui-mails.htm"));
    Form1->Tools->Button4Click(Form1->Button4);
    // The log writes Ω as &#937; (U+03A9), while the output file checked below keeps it as UTF-8
    // bytes. The two forms are meant to differ.
    EXPECT_EQ(log(), (QStringList{"Adresse gefunden: <A HREF=\"mailto:a@b.de\">",
                                  "Adresse gefunden: <A HREF=\"mailto:&#937;@y.de\">"}));
    EXPECT_EQ(log(), cli({"mails", path("page.htm"), path("cli-mails.htm")}));
    EXPECT_NE(
        readFile(dir.file("gui-mails.htm")).find("Adresse: <A HREF=\"mailto:\xCE\xA9@y.de\">"),
        std::string::npos);

    QDir().mkpath(path("txt"));
    dir.write("txt/t.txt",
              "Gr\xC3\xBC\xC3\x9F"
              "e & <b> \xE6\x97\xA5\r\n\r\nEnde");
    fake.answerFile(path("txt/t.txt"));
    okModal();
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    const std::string guiPage = readFile(dir.file("txt/TXT2HTM.HTM"));
    // The text contains a character outside Windows-1252, which stays in the page as UTF-8 bytes.
    // The page therefore has to state its character set, and does so directly after <HEAD>.
    EXPECT_NE(guiPage.find("<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                           "charset=utf-8\">\r\n"),
              std::string::npos);
    EXPECT_NE(guiPage.find("Gr&uuml;&szlig;e &amp; &lt;b&gt; \xE6\x97\xA5\r\n"), std::string::npos);
    // Called for the file it writes; its log is not compared here.
    cli({"txt2html", path("txt/t.txt"), path("txt/cli.htm")});
    EXPECT_EQ(guiPage, readFile(dir.file("txt/cli.htm")));
}

// A page whose HTML tag carries attributes opens as an HTML page.
TEST_F(ToolsWindow, OpeningAPageWhoseHtmlTagHasAttributes) {
    // The counterpart to "<HTMLLANG=de>", which is refused as a tag: here a blank, a tab or a
    // slash ends the name. Small letters and a DOCTYPE line before the tag do not matter either,
    // and no closing tag is needed.
    for (const char* bytes :
         {"<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>", "<HTML\tLANG=de>", "<html/>"}) {
        // Opening must stay silent; a beep would mean that the warning about the missing tag had
        // been given.
        fake.beeps = 0;
        open("modern.htm", bytes);
        EXPECT_EQ(fake.beeps, 0) << bytes;
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), "HTML-Datei geöffnet") << bytes;
        EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet2) << bytes;
    }
}
