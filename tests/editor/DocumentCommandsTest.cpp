// New document, save, save as, print, clipboard commands, undo, the caret
// label, word wrap, the editor font and the page change of the main window.
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/fsuid.h>
#include <unistd.h>

#include "editor/EditorFixture.h"
#include "editor/TFindDialog.h"
#include "editor/TForm3.h"
#include "platform/ProgramSettings.h"
#include "tagassist/TForm11.h"

namespace {

using testsupport::readFile;

// Runs a block without the administrator's right to write anywhere, so that
// a read-only folder is read-only for the test also when it runs as root.
class WithoutAdminRights {
  public:
    // setfsuid changes just the id that Linux checks for file access, and just for the calling
    // thread. The effective id stays 0, so the destructor is still permitted to switch back. A
    // save that ran on another thread would keep its root rights.
    WithoutAdminRights() {
        if (geteuid() == 0) {
            setfsuid(65534);
            active_ = true;
        }
    }
    // The id goes back at the end of the scope, so file checks made after the block run with the
    // test's normal rights again.
    ~WithoutAdminRights() {
        if (active_) {
            setfsuid(0);
        }
    }

  private:
    // True when the constructor switched the id. For an ordinary user it stays false and both the
    // constructor and the destructor do nothing, since file permissions already apply to that
    // user.
    bool active_ = false;
};

// Lists the names directly inside dir, subfolders included but not entered. The order of a
// directory_iterator is unspecified, so the names are sorted to be comparable with a fixed vector.
// A missing folder makes the iterator throw.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

using DocumentCommands = EditorFixture;

// --- new document -------------------------------------------------------------

TEST_F(DocumentCommands, NewDocumentAsksOnlyWithTheMarkerAndClearsEverything) {
    // An empty answer means that no question may appear at all. With an answer, exactly one
    // question is expected, and clears says whether the document is gone afterwards.
    struct Case {
        const char* name;
        bool marker;
        std::optional<MsgResult> answer;
        bool clears;
    };
    const Case cases[] = {{"no marker", false, std::nullopt, true},
                          {"marker, No", true, MsgResult::No, false},
                          {"marker, Yes", true, MsgResult::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps its requests from one pass to the next, so without this the count of one
        // box would fail in the second asking case.
        fake.messageBoxes.clear();
        load("<HTML>\r\n</HTML>");
        Form1->RichEdit2->loadFromBytes("converted");
        Form1->Memo1->LinesAdd("log line");
        Form1->state().OriginalFile = path("doc.htm");
        Form1->state().ConvertedFile = path("Converted.htm");
        Form1->Label3->setCaption(Form1->state().OriginalFile);
        Form1->Label5->setCaption(Form1->state().ConvertedFile);
        // The buttons are switched on first, so that finding them disabled later proves that the
        // command disabled them.
        for (QWidget* w :
             {static_cast<QWidget*>(Form1->Button1), static_cast<QWidget*>(Form1->Button2),
              static_cast<QWidget*>(Form1->Button4), static_cast<QWidget*>(Form1->Button5),
              static_cast<QWidget*>(Form1->SpeedButton15)}) {
            w->setEnabled(true);
        }
        // This has to follow load(), which clears the marker. The text in panel 3 is a sentinel:
        // it must survive a No and be replaced by the success text otherwise.
        setMarker(c.marker);
        Form1->StatusBar1->setPanelText(3, "before");
        // The answer must be queued before the click, because the question is asked and answered
        // while click() is still running.
        if (c.answer) {
            fake.answerMessage(*c.answer);
        }

        Form1->SpeedButton9->click();

        if (c.answer) {
            ASSERT_EQ(fake.messageBoxes.size(), 1u);
            const MessageBoxRequest& q = fake.messageBoxes[0];
            ExpectMessageBox(q,
                             "Ihre noch nicht gesicherten Daten gehen verloren!\r\r"
                             "Wirklich neues Dokument anfangen?",
                             "Ostrel Quillora", MsgIcon::Question, MsgButtons::YesNo,
                             MsgResult::No);
        } else {
            EXPECT_TRUE(fake.messageBoxes.empty());
        }
        if (c.clears) {
            EXPECT_EQ(text(), "");
            EXPECT_EQ(Form1->RichEdit2->textBytes(), "");
            EXPECT_EQ(Form1->Memo1->LineCount(), 0);
            EXPECT_TRUE(Form1->state().OriginalFile.isEmpty());
            EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
            EXPECT_EQ(Form1->Label3->Caption(), "");
            EXPECT_EQ(Form1->Label5->Caption(), "");
            EXPECT_EQ(marker(), "");
            EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Neue Datei angelegt");
            for (QWidget* w :
                 {static_cast<QWidget*>(Form1->Button1), static_cast<QWidget*>(Form1->Button2),
                  static_cast<QWidget*>(Form1->Button4), static_cast<QWidget*>(Form1->Button5),
                  static_cast<QWidget*>(Form1->SpeedButton15)}) {
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            }
        } else {
            // After No, each part of the state that was filled above must still hold its old
            // value, the marker included.
            EXPECT_EQ(text(), "<HTML>\r\n</HTML>");
            EXPECT_EQ(marker(), "*");
            EXPECT_EQ(Form1->state().OriginalFile, path("doc.htm"));
            EXPECT_EQ(Form1->StatusBar1->PanelText(3), "before");
            EXPECT_TRUE(Form1->SpeedButton15->isEnabled());
            EXPECT_EQ(Form1->Memo1->LineCount(), 1);
        }
    }
}

// --- save and save as -----------------------------------------------------------

TEST_F(DocumentCommands, SaveWritesThePlainTextWithCrLfAndClearsOnlyTheMarker) {
    // The file starts with other content, so the comparison below can succeed only if the save
    // really wrote it.
    dir.write("doc.htm", "old");
    // The text mixes LF, CR alone and CR LF. All three must reach the file as CR LF, and the
    // umlaut as the single byte E4 of code page 1252 rather than as two UTF-8 bytes.
    load("<HTML>\n<BODY>\rä\r\n</HTML>");
    Form1->state().OriginalFile = path("doc.htm");
    Form1->SpeedButton15->setEnabled(true);
    Form1->StatusBar1->setPanelText(3, "unchanged");
    // The second pass saves with no marker set, which must write the file just the same. Saving
    // does not depend on there being unsaved changes.
    for (bool withMarker : {true, false}) {
        setMarker(withMarker);
        Form1->SpeedButton15->click();
        EXPECT_EQ(readFile(dir.file("doc.htm")), "<HTML>\r\n<BODY>\r\n\xE4\r\n</HTML>");
        EXPECT_EQ(marker(), "");
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), "unchanged");
        // Puts the old content back so that the next pass cannot pass on what the previous one
        // wrote.
        dir.write("doc.htm", "old");
    }
    EXPECT_TRUE(fake.messageBoxes.empty());
    // The document must be the sole entry in the folder, so a temporary or backup file left behind
    // by the save would fail here.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"doc.htm"});
}

TEST_F(DocumentCommands, SaveAsCancelledChangesNothingAndPresetsTheNamePartOnly) {
    load("text");
    Form1->state().setModified();
    // The folder sub does not exist and need not, because the name is only stored. It is there to
    // show that the dialog is offered Seite.html without its folder.
    Form1->state().OriginalFile = path("sub/Seite.html");
    fake.cancelFile();
    Form1->SpeedButton3->click();
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    const FileDialogRequest& d = fake.fileDialogs[0];
    EXPECT_EQ(d.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(d.title, "Datei speichern - Ostrel Quillora");
    EXPECT_EQ(d.filter, "HTM (*.htm)|*.htm|HTML (*.html)|*.html|TXT (*.txt)|*.txt");
    EXPECT_EQ(d.fileName, "Seite.html");
    EXPECT_EQ(d.defaultExt, "") << "a name typed without extension is used as typed";
    EXPECT_EQ(Form1->state().OriginalFile, path("sub/Seite.html"));
    EXPECT_EQ(marker(), "*");
    EXPECT_TRUE(fake.messageBoxes.empty());
    // The folder was empty at the start, so a file created before the dialog was answered would
    // show up here.
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(DocumentCommands, SaveAsOfANewDocumentNamesItAndEnablesTheTools) {
    // There is no marker at this point, so no question needs an answer. The command also leaves
    // the five tool buttons disabled, which gives the later check that they are enabled its
    // meaning.
    Form1->SpeedButton9->click();  // new, unnamed document
    // Real key events are used instead of load(), because load() clears the marker and this
    // document must count as changed.
    type("<P>");
    ASSERT_EQ(marker(), "*");
    // The converted file belongs to a separate step. The sentinel shows that naming the document
    // touches neither this path nor its label.
    Form1->state().ConvertedFile = "keep";
    Form1->Label5->setCaption("keep");
    // The name has no extension, and the file must be called exactly neu, with none added from the
    // dialog's filter.
    const QString target = path("neu");
    fake.answerFile(target);
    Form1->SpeedButton3->click();
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(fake.fileDialogs[0].fileName, "");
    EXPECT_EQ(readFile(dir.file("neu")), "<P>");
    EXPECT_EQ(Form1->state().OriginalFile, target);
    EXPECT_EQ(Form1->Label3->Caption(), target);
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), target + " gespeichert");
    for (QWidget* w : {static_cast<QWidget*>(Form1->Button1), static_cast<QWidget*>(Form1->Button2),
                       static_cast<QWidget*>(Form1->Button4), static_cast<QWidget*>(Form1->Button5),
                       static_cast<QWidget*>(Form1->SpeedButton15)}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_EQ(Form1->state().ConvertedFile, "keep");
    EXPECT_EQ(Form1->Label5->Caption(), "keep");
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(DocumentCommands, SaveAsOntoAnExistingFileAsksFirst) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        const bool yes = answer == MsgResult::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        fake.messageBoxes.clear();
        // Written again in each pass, so both answers meet an existing file with the old content.
        dir.write("da.htm", "old");
        load("new");
        Form1->state().setModified();
        Form1->StatusBar1->setPanelText(3, "before");
        // The current name differs from the chosen one, which makes it visible whether the
        // document took over the new name.
        Form1->state().OriginalFile = path("doc.htm");
        fake.answerFile(path("da.htm"));
        fake.answerMessage(answer);
        // Declining leads to a second box, the warning that nothing was saved, and that box needs
        // an answer of its own. Answers are used in the order in which they were queued.
        if (!yes) {
            fake.answerMessage(MsgResult::OK);
        }
        Form1->SpeedButton3->click();
        ASSERT_EQ(fake.messageBoxes.size(), yes ? 1u : 2u);
        const MessageBoxRequest& q = fake.messageBoxes[0];
        ExpectMessageBox(q, "Datei überschreiben?", "Ostrel Quillora", MsgIcon::Information,
                         MsgButtons::YesNo, MsgResult::No);
        if (yes) {
            EXPECT_EQ(readFile(dir.file("da.htm")), "new");
            EXPECT_EQ(Form1->state().OriginalFile, path("da.htm"));
            EXPECT_EQ(marker(), "");
        } else {
            const MessageBoxRequest& w = fake.messageBoxes[1];
            EXPECT_EQ(w.text, "Datei nicht gesichert!");
            EXPECT_EQ(w.caption, "Ostrel Quillora");
            EXPECT_EQ(w.icon, MsgIcon::Warning);
            EXPECT_EQ(w.buttons, MsgButtons::OK);
            EXPECT_EQ(readFile(dir.file("da.htm")), "old");
            EXPECT_EQ(Form1->state().OriginalFile, path("doc.htm"));
            EXPECT_EQ(marker(), "*");
            EXPECT_EQ(Form1->StatusBar1->PanelText(3), "before");
        }
    }
}

// A folder that cannot be written, or that is gone: the system's message,
// and the old file, the document's name, the marker and the status bar stay.
TEST_F(DocumentCommands, FailedSaveKeepsTheOldFileAndTheState) {
    // The two flags span four combinations: save or save as, into a read-only folder or into one
    // that was removed. The name also serves as the folder name, so no case sees the files of
    // another.
    struct Case {
        const char* name;
        bool saveAs;
        bool vanished;
    };
    const Case cases[] = {{"save_readonly", false, false},
                          {"save_vanished", false, true},
                          {"saveas_readonly", true, false},
                          {"saveas_vanished", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messageBoxes.clear();
        const std::filesystem::path folder = dir.path() / c.name;
        std::filesystem::create_directory(folder);
        const std::string old = (folder / "doc.htm").string();
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the permissions change or the folder is removed.
        std::ofstream(old, std::ios::binary) << "old text";
        const QString target = QString::fromStdString(old);

        load("new text");
        Form1->state().setModified();
        Form1->StatusBar1->setPanelText(3, "before");
        // For save as, the document has another name, and the failing target comes from the dialog
        // alone. A failed attempt must not make that target the document's name.
        Form1->state().OriginalFile = c.saveAs ? path("elsewhere.htm") : target;
        Form1->Label3->setCaption(Form1->state().OriginalFile);
        // A successful save as enables this button, so it starts disabled to reveal a failure that
        // is treated as a success.
        Form1->Button1->setEnabled(false);
        // A disabled button ignores click(), so plain save needs it enabled. For save as it starts
        // disabled and has to stay that way after the failure.
        Form1->SpeedButton15->setEnabled(!c.saveAs);
        const QString originalBefore = Form1->state().OriginalFile;

        if (c.vanished) {
            std::filesystem::remove_all(folder);
        } else {
            // Neither the folder nor the file may be written (a writable
            // file in a read-only folder is written in place).
            std::filesystem::permissions(old, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
            // The folder keeps its read and execute bits, so the file can still be found, read and
            // listed. Without the write bit no entry can be created, renamed or deleted in it,
            // which also rules out saving through a temporary file.
            std::filesystem::permissions(
                folder,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
        }
        // The replace question appears only if the target exists. In the vanished case there is
        // nothing to replace, and an extra Yes would be taken by the error box instead.
        if (c.saveAs) {
            fake.answerFile(target);
            if (!c.vanished) {
                fake.answerMessage(MsgResult::Yes);  // replace the existing file
            }
        }
        fake.answerMessage(MsgResult::OK);
        {
            // The inner block limits the reduced rights to the click itself. The checks below run
            // after the destructor has restored the id.
            WithoutAdminRights unprivileged;
            if (c.saveAs) {
                Form1->SpeedButton3->click();
            } else {
                Form1->SpeedButton15->click();
            }
        }

        ASSERT_FALSE(fake.messageBoxes.empty());
        // The last box is examined because saveas_readonly shows two: the replace question first
        // and then the error.
        const MessageBoxRequest& e = fake.messageBoxes.back();
        EXPECT_EQ(e.caption, "Ostrel Quillora");
        EXPECT_EQ(e.icon, MsgIcon::Error);
        EXPECT_EQ(e.buttons, MsgButtons::OK);
        EXPECT_TRUE(e.text.contains(target)) << e.text.toStdString();
        EXPECT_EQ(Form1->state().OriginalFile, originalBefore);
        EXPECT_EQ(Form1->Label3->Caption(), originalBefore);
        EXPECT_EQ(marker(), "*");
        EXPECT_EQ(Form1->StatusBar1->PanelText(3), "before");
        EXPECT_FALSE(Form1->Button1->isEnabled());
        EXPECT_EQ(Form1->SpeedButton15->isEnabled(), !c.saveAs);
        if (c.vanished) {
            EXPECT_FALSE(std::filesystem::exists(folder)) << "no folder is created";
        } else {
            EXPECT_EQ(readFile(old), "old text");
            // A failed save must not leave a half-written helper file beside the document either.
            EXPECT_EQ(filesIn(folder), std::vector<std::string>{"doc.htm"});
        }
        EXPECT_EQ(text(), "new text");
    }
}

// Every byte value survives a load and a save. Unedited, save and save as
// write the file's own bytes; edited, every line end is the file's first
// one (here the LF among the byte values), CR alone and CR LF included.
TEST_F(DocumentCommands, LoadedBytesAreSavedBackUnchanged) {
    // The text holds all 256 byte values in order, then lines ended by CR, CR, CR LF and LF, and a
    // last line with no end. The first line end in it is therefore the LF with value 10, ahead of
    // the CR with value 13.
    std::string in;
    for (int b = 0; b < 256; ++b) {
        in += static_cast<char>(b);
    }
    in += "\rzweite Zeile\rdritte\r\nvierte\nletzte ohne Zeilenende";
    // Builds the result for an edited document. A CR alone becomes LF, and a CR LF becomes one LF
    // because its second byte is skipped, so "dritte\r\nvierte" turns into "dritte\nvierte". An LF
    // is copied by the last branch like an ordinary byte.
    std::string expected;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            expected += "\n";
            if (i + 1 < in.size() && in[i + 1] == '\n') {
                ++i;
            }
        } else {
            expected += in[i];
        }
    }
    dir.write("alle.htm", in);
    // The file is loaded directly, not through the fixture's load(), which would start from a
    // QString and encode it first. Here the editor sees the raw bytes, zero included.
    editor()->loadFromFile(path("alle.htm"));
    Form1->state().clearModified();
    Form1->state().OriginalFile = path("alle.htm");
    Form1->SpeedButton15->setEnabled(true);
    Form1->SpeedButton15->click();
    EXPECT_EQ(readFile(dir.file("alle.htm")), in);

    fake.answerFile(path("kopie.htm"));
    Form1->SpeedButton3->click();
    EXPECT_EQ(readFile(dir.file("kopie.htm")), in);
    EXPECT_TRUE(fake.messageBoxes.empty());

    // The smallest possible edit, placed at the very end, is enough to move the document from
    // keeping its own bytes to uniform line ends.
    editor()->setSelStart(editor()->textLength());
    editor()->insertAtCaret("!");
    // This writes kopie.htm and not alle.htm, because the save as above made the copy the current
    // document.
    Form1->SpeedButton15->click();
    EXPECT_EQ(readFile(dir.file("kopie.htm")), expected + "!");
}

TEST_F(DocumentCommands, PastedCharactersBeyondTheCharacterSetAreSavedAsReferences) {
    load("a");
    editor()->setSelStart(1);
    // The three characters cover three cases. The Omega, U+03A9, is not in code page 1252 and
    // becomes &#937;. The euro sign is in it, as byte 80. The emoji, U+1F600, is two UTF-16 units
    // but must give the single reference &#128512;, not one for each half.
    fake.clipboard = QString::fromUtf8("Ω€😀");
    Form1->SpeedButton2->click();
    Form1->state().OriginalFile = path("ref.htm");
    Form1->SpeedButton15->setEnabled(true);
    Form1->SpeedButton15->click();
    EXPECT_EQ(readFile(dir.file("ref.htm")), "a&#937;\x80&#128512;");
}

// --- print ---------------------------------------------------------------------------

namespace {

// Counts the page objects in the raw PDF text. The search text is also the beginning of "/Type
// /Pages", the entry of the page tree, so a match is compared over 12 characters and dropped if it
// is a tree node.
int pdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) {
            ++pages;
        }
    }
    return pages;
}

}  // namespace

TEST_F(DocumentCommands, PrintsTheWholeTextWrappedAsOneJob) {
    // One long line of words: on paper it must wrap over several pages, also
    // while the editor itself does not wrap.
    QString line;
    for (int i = 0; i < 4000; ++i) {
        line += QStringLiteral("Wort%1 ").arg(i);
    }
    load(line);
    // Word wrap is on when the window starts, so this one call switches it off.
    Form1->Editor->Zeilenumbruch1Click();
    ASSERT_FALSE(editor()->wordWrap());
    const QString pdf = path("druck.pdf");
    QString jobTitle;
    // The callback stands in for the user at the print dialog: it receives the printer, sets it up
    // and returns true to accept. Reading the title here shows that it was set before the dialog
    // opened. The locals are captured by reference and must outlive the click.
    fake.answerPrint([&](QPrinter& p) {
        jobTitle = p.docName();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    Form1->SpeedButton4->click();
    EXPECT_EQ(jobTitle, "Ostrel Quillo");
    std::string out = readFile(pdf.toStdString());
    // Checked before counting, so that a missing or empty output stops the test here and is not
    // reported as a wrong page count.
    ASSERT_EQ(out.substr(0, 5), "%PDF-");
    EXPECT_GE(pdfPages(out), 3);
    EXPECT_EQ(text(), line) << "printing leaves the text alone";
    EXPECT_FALSE(editor()->wordWrap()) << "and the editor's wrapping";

    // Returning false is a cancelled dialog. The printer already has a valid output file, so the
    // missing PDF proves that no print job was begun.
    fake.answerPrint([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path("abbruch.pdf"));
        return false;
    });
    Form1->SpeedButton4->click();
    EXPECT_FALSE(QFileInfo::exists(path("abbruch.pdf")));
}

// The pages and copies chosen in the print dialog are printed: a range
// prints only its pages, copies repeat them (collated or page by page), no
// range prints every page.
TEST_F(DocumentCommands, PrintsTheChosenPagesAndCopies) {
    // Short lines with real line ends, so here the pages fill by line count and not by wrapping.
    QString lines;
    for (int i = 0; i < 150; ++i) {
        lines += QStringLiteral("Zeile %1\r\n").arg(i);
    }
    load(lines);
    struct Case {
        const char* name;
        int from;  // 0: no range
        int to;
        int copies;
        bool collate;
    };
    const Case cases[] = {
        {"everything", 0, 0, 1, false},
        {"page 2 only", 2, 2, 1, false},
        {"pages 2 to 3", 2, 3, 1, false},
        {"three copies", 0, 0, 3, false},
        {"two collated copies of page 1", 1, 1, 2, true},
        {"a range past the end", 2, 99, 1, false},
    };
    // The number of pages of the whole text.
    const QString all = path("alles.pdf");
    // The page count depends on the font and paper in use, so it is measured with a plain print
    // first and the cases are calculated from it.
    fake.answerPrint([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(all);
        return true;
    });
    Form1->SpeedButton4->click();
    const int total = pdfPages(readFile(all.toStdString()));
    ASSERT_GE(total, 3) << "the text must fill at least three pages";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = path(std::string(c.name) + ".pdf");
        fake.answerPrint([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            // Without a range the printer keeps its default, which is to print all pages.
            if (c.from > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(c.from, c.to);
            }
            p.setCopyCount(c.copies);
            p.setCollateCopies(c.collate);
            return true;
        });
        Form1->SpeedButton4->click();
        // The end of the range is cut to the pages that exist. With a total of 3, the range 2 to
        // 99 gives 3 - 2 + 1 = 2 pages, three copies of everything give 3 * 3 = 9, and two copies
        // of page 1 give 2.
        const int chosen = c.from > 0 ? std::min(c.to, total) - c.from + 1 : total;
        EXPECT_EQ(pdfPages(readFile(pdf.toStdString())), chosen * c.copies);
    }
}

// --- clipboard and undo -----------------------------------------------------------------

// The buttons, the popup items and the keys all act through the program's
// clipboard and never through the system clipboard directly.
TEST_F(DocumentCommands, CutCopyPasteAndUndoByButtonItemAndKey) {
    enum class Via { Button, Item, Key };
    struct Case {
        const char* name;
        Via via;
    };
    for (const Case& c :
         {Case{"button", Via::Button}, Case{"item", Via::Item}, Case{"key", Via::Key}}) {
        SCOPED_TRACE(c.name);
        showEditor();
        // A sentinel in the real clipboard. It must still be there at the end of the pass, after a
        // copy, a cut and a paste.
        QGuiApplication::clipboard()->setText("system");
        load("eins zwei\r\ndrei");
        // Performs one command in the way this pass tests. The caller names the button, the menu
        // item and the key together, so the steps below are the same for all three.
        auto run = [&](TSpeedButton* button, QAction* item, QKeySequence::StandardKey key) {
            Form1->UpdateCaretInfo();
            switch (c.via) {
                case Via::Button:
                    button->click();
                    break;
                case Via::Item:
                    item->trigger();
                    break;
                case Via::Key: {
                    // The standard key is resolved to the platform's own binding and sent to the
                    // editor, which could otherwise handle it itself and use the system clipboard.
                    QKeySequence seq(key);
                    QTest::keySequence(editor(), seq);
                    break;
                }
            }
        };
        // Positions count a line break as two characters, so 6 covers the four letters of the word
        // plus CR and LF.
        editor()->setSelection(5, 6);  // "zwei" and the line break
        run(Form1->SpeedButton1, Form1->Copy1, QKeySequence::Copy);
        EXPECT_EQ(fake.clipboard, "zwei\r\n");
        EXPECT_EQ(marker(), "") << "copying changes nothing";

        editor()->setSelection(0, 5);
        run(Form1->SpeedButton5, Form1->Cut1, QKeySequence::Cut);
        EXPECT_EQ(fake.clipboard, "eins ");
        EXPECT_EQ(text(), "zwei\r\ndrei");
        EXPECT_EQ(marker(), "*");
        EXPECT_FALSE(Form1->SpeedButton1->isEnabled()) << "nothing is selected after the cut";

        Form1->state().clearModified();
        // The end of the text: 4 letters, 2 for the line break and 4 more letters. Pasting 5
        // characters there moves the caret to 15.
        editor()->setSelStart(10);
        fake.clipboard = "Grüße";
        run(Form1->SpeedButton2, Form1->Paste1, QKeySequence::Paste);
        EXPECT_EQ(text(), "zwei\r\ndreiGrüße");
        EXPECT_EQ(editor()->SelStart(), 15);
        EXPECT_EQ(marker(), "*");

        // The marker is cleared so that the star seen after the undo can come only from the undo.
        // One step takes back the paste and leaves the earlier cut in place.
        Form1->state().clearModified();
        run(Form1->SpeedButton8, Form1->Undo1, QKeySequence::Undo);
        EXPECT_EQ(text(), "zwei\r\ndrei");
        EXPECT_EQ(marker(), "*") << "an undo is a change too";

        EXPECT_EQ(QGuiApplication::clipboard()->text(), "system");
    }
}

TEST_F(DocumentCommands, CopyAndCutWithoutSelectionDoNothing) {
    load("abc");
    editor()->setSelStart(1);
    fake.clipboard = "keep";
    // The handlers are called directly, so the result does not depend on whether the buttons are
    // enabled. An empty selection must not overwrite the clipboard with nothing.
    Form1->Editor->SpeedButton1Click();
    Form1->Editor->SpeedButton5Click();
    EXPECT_EQ(fake.clipboard, "keep");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(marker(), "");
    // With an empty clipboard, pasting must leave the text as it is.
    fake.clipboard.clear();
    Form1->Editor->SpeedButton2Click();
    EXPECT_EQ(text(), "abc");
}

// --- line/column label --------------------------------------------------------------------

TEST_F(DocumentCommands, CaretLabelHasTheExactFormat) {
    QString thousand;
    for (int i = 0; i < 1200; ++i) {
        thousand += QStringLiteral("Zeile\r\n");
    }
    struct Case {
        QString text;
        int line;  // from 0
        int column;
        const char* label;
    };
    // Line and column are shown from 1, right-aligned in a width of three after one space. Line
    // index 999 gives 1000, which is wider than the field and pushes the rest along without being
    // cut.
    const Case cases[] = {
        {"abc", 0, 0, "Zeile:   1   Spalte:   1 "},
        {"eins\r\nzwei\r\ndrei", 2, 0, "Zeile:   3   Spalte:   1 "},
        {"eins\r\nzwei\r\ndrei", 1, 3, "Zeile:   2   Spalte:   4 "},
        {thousand, 999, 4, "Zeile: 1000   Spalte:   5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load(c.text);
        editor()->setSelStart(editor()->lineStart(c.line) + c.column);
        Form1->UpdateCaretInfo();
        EXPECT_EQ(label(), c.label);
    }
}

TEST_F(DocumentCommands, CaretLabelIsLeftAloneWhileClosing) {
    load("a\r\nb");
    editor()->setSelStart(3);
    Form1->UpdateCaretInfo();
    ASSERT_EQ(label(), "Zeile:   2   Spalte:   1 ");
    Form1->state().Closing = true;
    editor()->setSelStart(0);
    Form1->UpdateCaretInfo();
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   1 ");
    Form1->state().Closing = false;
}

TEST_F(DocumentCommands, EveryChangeSetsTheMarkerAndRefreshesTheLabel) {
    load("abc");
    ASSERT_EQ(marker(), "");
    editor()->setSelStart(3);
    editor()->insertAtCaret("\r\nx");
    EXPECT_EQ(marker(), "*");
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   2 ");
}

// --- word wrap, font --------------------------------------------------------------------------

TEST_F(DocumentCommands, WordWrapSwitchesBothViewsAndTheirScrollBars) {
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_TRUE(v->wordWrap());
        EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(v->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    // Triggering a checkable action flips its check mark by itself, whereas the direct handler
    // call further down does not go through the action. Check mark and views must agree after
    // both.
    Form1->Zeilenumbruch1->trigger();  // as the menu does
    EXPECT_FALSE(Form1->Zeilenumbruch1->isChecked());
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_FALSE(v->wordWrap());
        EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(v->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    Form1->Editor->Zeilenumbruch1Click();
    EXPECT_TRUE(Form1->Zeilenumbruch1->isChecked());
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_TRUE(v->wordWrap());
        EXPECT_EQ(v->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(DocumentCommands, EditorFontGoesToBothViewsAndIsOfferedNextTime) {
    // Both views and the dialog start with the system's fixed-width font.
    const QFont fixed = EditorDefaultFont();
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_EQ(v->font().family(), fixed.family());
        EXPECT_EQ(v->font().pointSizeF(), fixed.pointSizeF());
        // Equal widths for a narrow and a wide letter show that the font really is fixed-width,
        // whatever its family is called.
        const QFontMetricsF m(v->font());
        EXPECT_EQ(m.horizontalAdvance('i'), m.horizontalAdvance('W'));
    }
    EXPECT_EQ(Form1->FontDialog1.font, fixed);
    // A cancelled dialog must leave the views with the font they had.
    fake.cancelFont();
    Form1->EditorFont1->trigger();
    EXPECT_EQ(Form1->RichEdit1->font().pointSizeF(), fixed.pointSizeF());

    FontChoice choice;
    choice.font = QFont("DejaVu Sans Mono", 14);
    choice.font.setItalic(true);
    choice.color = Qt::darkBlue;
    fake.answerFont(choice);
    Form1->EditorFont1->trigger();
    for (TRichEdit* v : {Form1->RichEdit1, Form1->RichEdit2}) {
        EXPECT_EQ(v->font().family(), "DejaVu Sans Mono");
        EXPECT_EQ(v->font().pointSize(), 14);
        EXPECT_TRUE(v->font().italic());
        // The colour is not part of a QFont, so it has to reach the views separately, through
        // their palette.
        EXPECT_EQ(v->palette().color(QPalette::Text), QColor(Qt::darkBlue));
    }
    EXPECT_EQ(Form1->FontDialog1.font.pointSize(), 14);
}

// --- page change ---------------------------------------------------------------------------------

TEST_F(DocumentCommands, ArrivingOnTheEditorPageOpensTheTagAssistantCollapsed) {
    Form1->show();
    // Qt reports a focus widget only for the active window, so the focus check below needs this.
    QApplication::setActiveWindow(Form1);
    // The assistant starts at the other height, so that finding it collapsed proves the page
    // change did it.
    Form11->setWindowHeight(TForm11::ExpandedHeight);
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);  // as a tab click does
    EXPECT_TRUE(Form11->isVisible());
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    EXPECT_EQ(Form1->state().TagAssistantShown, 1);
    EXPECT_TRUE(Form1->SpeedButton11->isChecked());
    // Opening the assistant must not take the focus away from the editor, where the user is about
    // to type.
    EXPECT_EQ(QApplication::focusWidget(), editor());
    EXPECT_NE(label(), "Zeile: ? Spalte: ?");

    // Opens a second tool window, so that leaving the page can be seen to hide both windows and
    // release both buttons.
    Form1->SpeedButton7->click();
    ASSERT_TRUE(Form3->isVisible());
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet1);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form11->isVisible());
    EXPECT_FALSE(Form1->SpeedButton7->isChecked());
    EXPECT_FALSE(Form1->SpeedButton11->isChecked());
}

// --- keyboard commands
// -----------------------------------------------------------------------------

TEST_F(DocumentCommands, CtrlSSavesOrAsksForANameWhileTheDocumentHasNone) {
    showEditor();
    load("x");
    Form1->state().setModified();
    fake.cancelFile();
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fake.fileDialogs.size(), 1u) << "save is disabled: save as";

    Form1->state().OriginalFile = path("s.htm");
    Form1->SpeedButton15->setEnabled(true);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    // The fake's list still holds the request from the first key press, so a count of one means
    // that this press opened no dialog.
    EXPECT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(readFile(dir.file("s.htm")), "x");
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(text(), "x") << "the key types nothing";
}

// With word wrap on, the label and the find range count the lines as shown.
TEST_F(DocumentCommands, WrappedLinesCountAsShown) {
    showEditor();
    Form1->resize(400, 500);
    QString words;
    for (int i = 0; i < 30; ++i) {
        words += QStringLiteral("wort%1 ").arg(i, 2, 10, QLatin1Char('0'));
    }
    words += "ziel";  // at 240, beyond 100 characters from the start
    load(words);
    // Lets the pending resize and layout take effect, as the wrapped line starts read below depend
    // on the width.
    QApplication::processEvents();
    ASSERT_GT(editor()->lineCount(), 2) << "the line must wrap at this width";
    // The start of the second line as shown, although the text contains no line break. Its value
    // depends on font and width, so it is read from the editor and not fixed.
    const int second = editor()->lineStart(1);
    ASSERT_GT(second, 0);
    editor()->setSelStart(second + 2);
    Form1->UpdateCaretInfo();
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   3 ");

    editor()->setSelStart(0);
    static_cast<TFindDialog*>(Form1->Editor->FindDialog1)->setFindText("ziel");
    Form1->Editor->FindDialog1Find();
    // The word is the last four characters of the text, so its start is the length minus 4.
    EXPECT_EQ(editor()->SelStart(), words.size() - 4) << "found and selected";
    EXPECT_EQ(editor()->SelLength(), 4);

    Form1->Editor->Zeilenumbruch1Click();
    editor()->setSelStart(second + 2);
    Form1->UpdateCaretInfo();
    EXPECT_EQ(label(), QString::asprintf("Zeile:   1   Spalte: %3d ", second + 3));
    editor()->setSelStart(0);
    Form1->Editor->FindDialog1Find();
    EXPECT_EQ(editor()->SelStart(), words.size() - 4)
        << "one line without wrap: found all the same";
    EXPECT_TRUE(fake.messageBoxes.empty());
}
