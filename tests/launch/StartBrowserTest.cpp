// "Starte Browser", "Starte Windows Explorer" and "Go Online!" on the fake
// platform, which records every started program with its arguments.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <filesystem>
#include <functional>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "launch/TForm2.h"
#include "platform/QtPlatform.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using testsupport::readFile;

namespace {

const QString kBrowser = QStringLiteral("/usr/bin/test-browser");
const char* const kSaveQuestion =
    "Die Änderungen im Dokument wurden noch nicht gespeichert. Um die Seite korrekt im Browser "
    "anzuzeigen, muß dies aber geschehen.\r\rDokument jetzt speichern?";

// The editor's text; set before the marker, since a text change may set it.
void setEditor(const QString& text, bool marker) {
    Form1->RichEdit1->setPlainText(text);
    setMarker(marker);
}

// The marker as the user sees it in the status bar: "*" for unsaved changes, an empty text
// otherwise.
QString marker() {
    return Form1->StatusBar1->PanelText(2);
}

}  // namespace

// --- every page, with and without documents and the marker -----------------------

namespace {

// What the browser gets as its argument. NoPage still means that the browser starts, but with an
// empty argument list.
enum class Gets { NoPage, Original, Converted, TempPage };

// One starting situation and its expected outcome. The two document flags say whether the form's
// state names a file; the files themselves exist on disk in every case.
struct PageCase {
    const char* name;
    int page;  // 0 "HTML Tools", 1 editor, 2 converted, 3 "Meldungen"
    bool original;
    bool converted;
    bool marker;
    MsgResult answer;  // None: no question is asked
    Gets gets;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class StartBrowser : public AppFixture, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

// Sets up page, documents and marker, clicks the button once and then compares four things: the
// question asked, the program started, the files on disk and the form's state.
TEST_P(StartBrowser, ShowsThePageOfTheShownDocument) {
    const PageCase& c = GetParam();
    // Names with a blank: each must arrive as one argument.
    const QString original = path("mein dokument.htm");
    const QString converted = path("konvertiert fertig.htm");
    // The disk holds "alt" while the editor is given "neu ä", so reading the file afterwards tells
    // whether the document was saved. Both files are written in every case because both are read
    // at the end, even when the state names neither.
    dir.write("mein dokument.htm", "alt\r\n");
    dir.write("konvertiert fertig.htm", "konvertiert\r\n");
    if (c.original) {
        Form1->state().OriginalFile = original;
    }
    if (c.converted) {
        Form1->state().ConvertedFile = converted;
    }
    Form1->ShowPage(static_cast<Shell::Page>(c.page));
    setEditor(QString::fromUtf8("<HTML>\nneu ä\n</HTML>"), c.marker);
    if (c.answer != MsgResult::None) {
        // The answer must be queued before the click, since the question comes up while the click
        // handler is still running.
        fake.answerMessage(c.answer);
    }

    Form1->startbrowserbutton->click();

    if (c.answer == MsgResult::None) {
        EXPECT_TRUE(fake.messageBoxes.empty());
    } else {
        ASSERT_EQ(fake.messageBoxes.size(), 1u);
        const MessageBoxRequest& q = fake.messageBoxes[0];
        ExpectMessageBox(q, QString::fromUtf8(kSaveQuestion), "Ostrel Quillora", MsgIcon::Question,
                         MsgButtons::YesNo, MsgResult::Yes);
    }
    QStringList expected;
    const QString temp = path("Quillora.htm");
    switch (c.gets) {
        case Gets::NoPage:
            break;
        case Gets::Original:
            expected = {original};
            break;
        case Gets::Converted:
            expected = {converted};
            break;
        case Gets::TempPage:
            expected = {temp};
            break;
    }
    // Exactly one start is expected in every case, also after the answer No. The check is an
    // ASSERT because the next lines index the first entry.
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.started[0].program, kBrowser);
    EXPECT_EQ(fake.started[0].arguments, expected);

    // Only Yes writes the document, and only then is the marker cleared.
    const bool saved = c.answer == MsgResult::Yes;
    // The state was set without opening the file, and the save then writes ä as the single byte E4
    // and turns the editor's "\n" into "\r\n". After No, or without a question, the old "alt" must
    // still be there.
    EXPECT_EQ(readFile(original.toStdString()),
              saved ? std::string("<HTML>\r\nneu \xe4\r\n</HTML>") : std::string("alt\r\n"));
    // The marker stays on pages that ignore it and after No. With Yes it is cleared, so the row
    // "editor_document_changed_yes" expects an empty panel.
    EXPECT_EQ(marker(), c.marker && !saved ? "*" : "");
    // The temporary page is written only for a new document with text.
    EXPECT_EQ(QFileInfo::exists(temp), c.gets == Gets::TempPage);
    EXPECT_EQ(Form1->state().BrowserTempFile, c.gets == Gets::TempPage ? temp : QString());
    // Showing a new document through the temporary page must not turn that page into the
    // document's own file, so OriginalFile stays empty there.
    EXPECT_EQ(Form1->state().OriginalFile, c.original ? original : QString());
    EXPECT_EQ(readFile(converted.toStdString()), "konvertiert\r\n");
}

// The last argument turns the case names into test names. GoogleTest accepts only letters, digits
// and underscores there and needs them to be unique, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(
    Pages, StartBrowser,
    ::testing::Values(
        PageCase{"tools_page", 0, false, false, false, MsgResult::None, Gets::NoPage},
        PageCase{"tools_page_with_documents_and_marker", 0, true, true, true, MsgResult::None,
                 Gets::NoPage},
        PageCase{"log_page_with_documents", 3, true, true, true, MsgResult::None, Gets::NoPage},
        PageCase{"converted_page_without_file", 2, true, false, true, MsgResult::None,
                 Gets::NoPage},
        PageCase{"converted_page_with_file", 2, false, true, false, MsgResult::None,
                 Gets::Converted},
        PageCase{"converted_page_ignores_the_marker", 2, true, true, true, MsgResult::None,
                 Gets::Converted},
        PageCase{"editor_empty", 1, false, false, false, MsgResult::None, Gets::NoPage},
        PageCase{"editor_new_document_ignores_converted", 1, false, true, false, MsgResult::None,
                 Gets::NoPage},
        PageCase{"editor_new_document_with_text", 1, false, false, true, MsgResult::None,
                 Gets::TempPage},
        PageCase{"editor_document_unchanged", 1, true, true, false, MsgResult::None,
                 Gets::Original},
        PageCase{"editor_document_changed_yes", 1, true, false, true, MsgResult::Yes,
                 Gets::Original},
        PageCase{"editor_document_changed_no", 1, true, false, true, MsgResult::No,
                 Gets::Original}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the temporary page ------------------------------------------------------------------

using TemporaryPage = AppFixture;

// Follows the temporary page from the first click through a change of folder to its removal. The
// page is a copy for the browser and no save, so the marker remains and the document stays without
// a name.
TEST_F(TemporaryPage, HoldsTheEditorTextAndGoesWithTheNextOpen) {
    Form1->ShowPage(Shell::Page::Editor);
    setEditor(QString::fromUtf8("<P>Grüße</P>\nzweite Zeile"), true);
    Form1->Launch->startbrowserbuttonClick();
    const QString temp = path("Quillora.htm");
    // The literal is split after \xdf because a hex escape takes in as many hex digits as follow,
    // and the "e" of "Grüße" is one. FC and DF are the one-byte forms of ü and ß.
    EXPECT_EQ(readFile(temp.toStdString()),
              "<P>Gr\xfc\xdf"
              "e</P>\r\nzweite Zeile");
    EXPECT_EQ(Form1->state().BrowserTempFile, temp);
    EXPECT_EQ(marker(), "*");
    EXPECT_TRUE(Form1->state().OriginalFile.isEmpty());

    // A second click in another folder writes the page there; the field
    // names only the latest page, the first one stays.
    testsupport::TempDir other;
    // The page goes into the platform's current folder, so changing cwd between the two clicks
    // gives a second, different path.
    fake.cwd = QString::fromStdString(other.path().string());
    Form1->Launch->startbrowserbuttonClick();
    const QString temp2 = QString::fromStdString(other.file("Quillora.htm"));
    EXPECT_EQ(Form1->state().BrowserTempFile, temp2);
    EXPECT_TRUE(QFileInfo::exists(temp));
    ASSERT_EQ(fake.started.size(), 2u);
    EXPECT_EQ(fake.started[1].arguments, QStringList{temp2});

    // Removes the file named by BrowserTempFile and empties the field. At this point that is the
    // second page, since the field holds a single path.
    Form1->DeleteBrowserTempFile();
    EXPECT_FALSE(QFileInfo::exists(temp2));
    EXPECT_TRUE(Form1->state().BrowserTempFile.isEmpty());
}

// The document saved for the browser keeps its encoding and line breaks.
TEST_F(TemporaryPage, AChangedUtf8DocumentIsSavedInUtf8ForTheBrowser) {
    // Here ü and ß take two bytes each (C3 BC and C3 9F) and the lines end in a bare "\n". Both
    // features must survive the save, unlike in the page tests above, where the result has
    // one-byte characters and "\r\n".
    dir.write("seite.htm",
              "<HTML>\n<P>Gr\xC3\xBC\xC3\x9F"
              "e</P>\n</HTML>\n");
    // The file is really opened, not just named in the state, so that the save can go by the
    // encoding and line breaks found in it.
    Form1->OpenDocument(path("seite.htm"));
    Form1->ShowPage(Shell::Page::Editor);
    Form1->RichEdit1->setSelStart(0);
    // Ω has no place in the one-byte Western character sets, so a save in such a set could not
    // produce CE A9. No marker is set by hand: the insertion itself must count as a change, or the
    // question and the save would not happen.
    Form1->RichEdit1->insertAtCaret(QString::fromUtf8("<!-- ΩÄ -->"));
    fake.answerMessage(MsgResult::Yes);
    Form1->Launch->startbrowserbuttonClick();
    EXPECT_EQ(readFile(dir.file("seite.htm")),
              "<!-- \xCE\xA9\xC3\x84 --><HTML>\n<P>Gr\xC3\xBC\xC3\x9F"
              "e</P>\n</HTML>\n");
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.started[0].arguments, QStringList{path("seite.htm")});
}

// The link carries the name the temporary page will get. The click must put a regular file in its
// place and leave the linked file in the other folder untouched.
TEST_F(TemporaryPage, ReplacesALinkNamedLikeThePage) {
    testsupport::TempDir elsewhere;
    std::string victim = elsewhere.write("profil.txt", "nicht anfassen");
    fs::create_symlink(victim, dir.file("Quillora.htm"));
    Form1->ShowPage(Shell::Page::Editor);
    setEditor("<HTML></HTML>", true);
    Form1->Launch->startbrowserbuttonClick();
    EXPECT_EQ(readFile(victim), "nicht anfassen");
    EXPECT_FALSE(fs::is_symlink(dir.file("Quillora.htm")));
    EXPECT_EQ(readFile(dir.file("Quillora.htm")), "<HTML></HTML>");
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.started[0].arguments, QStringList{path("Quillora.htm")});
}

// --- files that cannot be written ---------------------------------------------------------

using WriteFailure = AppFixture;

// A failed write must end the command: an error message appears, no browser starts, and both the
// marker and the name of the previous temporary page stay as they were.
TEST_F(WriteFailure, StopsBeforeTheBrowserStarts) {
    // A way to make the write fail. setup runs after the common reset in the loop, so that it can
    // override the document name or the current folder.
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"document in a vanished folder",
         [this] {
             Form1->state().OriginalFile = path("weg") + "/seite.htm";
             fake.answerMessage(MsgResult::Yes);
         }},
        {"temporary page in a vanished folder", [this] { fake.cwd = path("weg"); }},
        {"temporary page where a folder stands",
         [this] { fs::create_directory(dir.file("Quillora.htm")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->state().OriginalFile.clear();
        // A made-up earlier page. It is compared again at the end of the round to show that a
        // failed write does not replace or clear the field.
        Form1->state().BrowserTempFile = "/frueher/Quillora.htm";
        fake.cwd = QString::fromStdString(dir.path().string());
        fake.messageBoxes.clear();
        fake.started.clear();
        Form1->ShowPage(Shell::Page::Editor);
        setEditor("<HTML></HTML>", true);
        c.setup();
        // Queued after setup on purpose. In the first case setup has already queued Yes for the
        // save question, and the error message comes second.
        fake.answerMessage(MsgResult::OK);  // the error message
        Form1->Launch->startbrowserbuttonClick();
        ASSERT_FALSE(fake.messageBoxes.empty());
        // The last box is the error in all three cases. In the first case the save question stands
        // before it, so looking at the first box would be wrong there.
        const MessageBoxRequest& error = fake.messageBoxes.back();
        EXPECT_EQ(error.icon, MsgIcon::Error);
        EXPECT_EQ(error.caption, "Ostrel Quillora");
        EXPECT_FALSE(error.text.isEmpty());
        EXPECT_TRUE(fake.started.empty());
        EXPECT_EQ(marker(), "*");
        EXPECT_EQ(Form1->state().BrowserTempFile, "/frueher/Quillora.htm");
        // Clears away the empty folder made by the third case. In the other two cases there is
        // nothing of that name, and fs::remove then just returns false.
        fs::remove(dir.file("Quillora.htm"));
    }
}

// --- no browser ------------------------------------------------------------------------------

namespace {

// Empties the fake registry, and with it the entry that names the browser.
class NoBrowser : public AppFixture {
    void configure() override { fake.registry.clear(); }
};

}  // namespace

// With no browser the command must do nothing at all: no start, no question about the changed
// document and no temporary page.
TEST_F(NoBrowser, StartBrowserDoesNothing) {
    EXPECT_FALSE(Form1->startbrowserbutton->isEnabled());
    EXPECT_FALSE(Form1->SpeedButton6->isEnabled());
    Form1->state().OriginalFile = path("seite.htm");
    for (Shell::Page page : {Shell::Page::Tools, Shell::Page::Editor, Shell::Page::Converted}) {
        Form1->ShowPage(page);
        setEditor("text", true);
        // Calls the handler directly, because click() on a disabled button does nothing in Qt and
        // the handler's own check would never run.
        Form1->Launch->startbrowserbuttonClick();
    }
    EXPECT_TRUE(fake.started.empty());
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_FALSE(QFileInfo::exists(path("Quillora.htm")));
}

// --- the file manager --------------------------------------------------------------------------

namespace {

struct ExplorerCase {
    const char* name;
    int page;
    bool original;
    bool converted;
    // The trailing slash belongs to the expected text, since the folder is what remains of the
    // path once the file name is cut off.
    const char* folder;  // nullptr: the home folder
};

void PrintTo(const ExplorerCase& c, std::ostream* os) {
    *os << c.name;
}

class StartExplorer : public AppFixture, public ::testing::WithParamInterface<ExplorerCase> {
    void configure() override { fake.registry.clear(); }  // needs no browser
};

}  // namespace

// The document names are plain texts in the state, and no such files are created. In the editor
// "/daten/mein web/index.htm" must lead to the single argument "/daten/mein web/", blank included.
TEST_P(StartExplorer, OpensTheDocumentsFolder) {
    const ExplorerCase& c = GetParam();
    if (c.original) {
        Form1->state().OriginalFile = "/daten/mein web/index.htm";
    }
    if (c.converted) {
        Form1->state().ConvertedFile = "/ausgabe/Converted.htm";
    }
    Form1->ShowPage(static_cast<Shell::Page>(c.page));
    Form1->winexplorerbutton->click();
    ASSERT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.started[0].program, QtPlatform::fileManagerProgram());
    // Compared with the literal as well, so that a change inside fileManagerProgram does not go
    // unnoticed.
    EXPECT_EQ(fake.started[0].program, "xdg-open");
    EXPECT_EQ(fake.started[0].arguments,
              QStringList{c.folder != nullptr ? QString::fromUtf8(c.folder) : QDir::homePath()});
    EXPECT_TRUE(fake.messageBoxes.empty());
}

// The page decides which document counts. The editor ignores a converted file, the converted page
// ignores the original, and the other two pages use the home folder even when both documents are
// set.
INSTANTIATE_TEST_SUITE_P(
    Pages, StartExplorer,
    ::testing::Values(ExplorerCase{"editor_with_document", 1, true, true, "/daten/mein web/"},
                      ExplorerCase{"editor_without_document", 1, false, true, nullptr},
                      ExplorerCase{"converted_with_file", 2, true, true, "/ausgabe/"},
                      ExplorerCase{"converted_without_file", 2, true, false, nullptr},
                      ExplorerCase{"tools_page", 0, true, true, nullptr},
                      ExplorerCase{"log_page", 3, true, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Go Online
// ------------------------------------------------------------------------------------

using GoOnline = AppFixture;

TEST_F(GoOnline, StartsTheAddressAndKeepsItInTheList) {
    struct Case {
        QString typed;
        QStringList arguments;
    };
    const Case cases[] = {
        {"http://", {"http://"}},
        {"http://www.beispiel.example/eine seite.htm",
         {"http://www.beispiel.example/eine seite.htm"}},
        {"-remote", {"./-remote"}},
    };
    // A running copy of the expected list. It grows by one entry per round, because the addresses
    // of earlier rounds stay in the box.
    QStringList items = Form1->ComboBox1->Items();
    for (const Case& c : cases) {
        fake.started.clear();
        Form1->ComboBox1->setText(c.typed);
        Form1->SpeedButton6->click();
        ASSERT_EQ(fake.started.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(fake.started[0].program, kBrowser);
        EXPECT_EQ(fake.started[0].arguments, c.arguments);
        // The list keeps what was typed. For "-remote" the browser gets "./-remote", but the entry
        // has no "./".
        items << c.typed;  // appended also when the list holds it already
        EXPECT_EQ(Form1->ComboBox1->Items(), items);
        EXPECT_EQ(Form1->ComboBox1->currentText(), "http://");
    }
    // One of the two was in the list from the start, the other was added by the first round.
    // Duplicates are therefore not merged.
    EXPECT_EQ(Form1->ComboBox1->Items().count("http://"), 2);
    EXPECT_EQ(fake.beeps, 0);

    // Enter in the prompt adds nothing to the list: only "Go Online!" does.
    Form1->ComboBox1->setText("http://eingetippt.example/");
    // An editable QComboBox by default inserts its text as a new item when Return is pressed, so
    // this behaviour has to be switched off for the list to stay the same.
    QTest::keyClick(Form1->ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Form1->ComboBox1->Items(), items);
}

TEST_F(GoOnline, EmptyAddressOnlyBeeps) {
    QStringList items = Form1->ComboBox1->Items();
    Form1->ComboBox1->setText("");
    Form1->Launch->SpeedButton6Click();
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_TRUE(fake.started.empty());
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(Form1->ComboBox1->Items(), items);
    EXPECT_EQ(Form1->ComboBox1->currentText(), "");
}

// --- over-long command lines
// ----------------------------------------------------------------------

using CommandLineLimit = AppFixture;

// Runs every command at its limit, where it must start, and at one character more, where it must
// show a warning and start nothing. The limit is 250 for pages and folders and 240 for the two
// addresses.
TEST_F(CommandLineLimit, LongerLinesAreRefused) {
    // Each case prepares a command line of the given length and runs the
    // command; the limit is the longest line that still starts.
    struct Case {
        const char* name;
        int limit;
        // Receives the wanted length of the whole command line, not of the path, so each case
        // subtracts what the rest of the line takes up.
        std::function<void(int)> run;
    };
    // Fills the middle with "x" so that head, filling and tail together have exactly the given
    // length. For padded("/doc/", 228, ".htm") that is 5 + 219 + 4 characters.
    auto padded = [](const QString& head, int length, const QString& tail = QString()) {
        return head + QString(length - head.size() - tail.size(), QLatin1Char('x')) + tail;
    };
    // The path has 21 characters and the blank after it makes 22, which leaves 228 for the
    // document in a line of 250.
    const int browser = kBrowser.size() + 1;  // "…/test-browser "
    const Case cases[] = {
        {"browser without page", 250,
         [&](int n) {
             // No argument follows on this page, so the browser's path alone makes up the whole
             // line.
             Form1->state().BrowserPath = padded("/opt/", n);
             Form1->ShowPage(Shell::Page::Tools);
             Form1->Launch->startbrowserbuttonClick();
         }},
        {"document", 250,
         [&](int n) {
             Form1->state().OriginalFile = padded("/doc/", n - browser, ".htm");
             Form1->ShowPage(Shell::Page::Editor);
             // Without the marker no save question comes up, so this case needs no answer other
             // than the one for the warning.
             Form1->state().clearModified();
             Form1->Launch->startbrowserbuttonClick();
         }},
        {"changed document asks nothing first", 250,
         [&](int n) {
             Form1->state().OriginalFile = padded("/doc/", n - browser, ".htm");
             Form1->ShowPage(Shell::Page::Editor);
             Form1->state().setModified();
             // At 250 the save question appears and gets No. At 251 the length must be refused
             // before any question, so no answer is queued and the warning is the single box
             // expected.
             if (n <= 250) {
                 fake.answerMessage(MsgResult::No);
             }
             Form1->Launch->startbrowserbuttonClick();
         }},
        {"converted file", 250,
         [&](int n) {
             Form1->state().ConvertedFile = padded("/conv/", n - browser, ".htm");
             Form1->ShowPage(Shell::Page::Converted);
             Form1->Launch->startbrowserbuttonClick();
         }},
        {"temporary page", 250,
         [&](int n) {
             QString page = path("Quillora.htm");
             // The length of the temporary folder's path differs from run to run, so here the
             // browser's path is padded to make up the difference. The 1 is the blank between
             // them.
             Form1->state().BrowserPath = padded("/opt/", n - 1 - page.size());
             Form1->ShowPage(Shell::Page::Editor);
             setEditor("x", true);
             Form1->Launch->startbrowserbuttonClick();
             // A refused line must not leave a page behind. The page is then removed, since
             // otherwise the file from the run with 250 would still exist in the run with 251.
             EXPECT_EQ(QFileInfo::exists(page), n <= 250);
             QFile::remove(page);
         }},
        {"file manager", 250,
         [&](int n) {
             // The length is counted with "Explorer.exe ", 13 characters, although the program
             // started is xdg-open. A limit of 250 therefore allows a folder of 237 characters,
             // slashes included; the file name "a.htm" does not count.
             Form1->state().OriginalFile = padded("/", n - 13, "/") + "a.htm";  // "Explorer.exe "
             Form1->ShowPage(Shell::Page::Editor);
             Form1->Launch->winexplorerbuttonClick();
         }},
        {"Go Online", 240,
         [&](int n) {
             Form1->ComboBox1->setText(padded("http://", n - browser));
             Form1->Launch->SpeedButton6Click();
             if (n > 240) {  // a refused address stays where it is
                 EXPECT_EQ(Form1->ComboBox1->currentText().size(), n - browser);
             }
         }},
        {"About address", 240,
         [&](int n) {
             Form2->EnsureBuilt();  // the About window is open
             // The address is the label's fixed caption, so again the browser's path is the part
             // that gets padded.
             Form1->state().BrowserPath = padded("/opt/", n - 1 - Form2->Label3->Caption().size());
             Form2->Label3Click();
         }},
    };
    for (const Case& c : cases) {
        for (int n : {c.limit, c.limit + 1}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
            fake.started.clear();
            fake.messageBoxes.clear();
            // Some cases replace the browser's path or set a document, so all three fields are
            // reset before every run. Without this a long path would leak into the next case.
            Form1->state().BrowserPath = kBrowser;
            Form1->state().OriginalFile.clear();
            Form1->state().ConvertedFile.clear();
            const bool fits = n <= c.limit;
            if (!fits) {
                fake.answerMessage(MsgResult::OK);
            }
            c.run(n);
            EXPECT_EQ(fake.started.size(), fits ? 1u : 0u);
            // The file manager is left out because its real line is shorter than the counted one:
            // "xdg-open " and 237 characters give 246, not 250.
            if (fits && !fake.started.empty() && fake.started[0].program != "xdg-open") {
                // The browser's command line is exactly as long as prepared.
                QString line = fake.started[0].program;
                for (const QString& a : fake.started[0].arguments) {
                    line += " " + a;
                }
                EXPECT_EQ(line.size(), n);
            }
            if (!fits) {
                ASSERT_EQ(fake.messageBoxes.size(), 1u);
                EXPECT_TRUE(fake.messageBoxes[0].text.contains("zu lang"));
                EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Warning);
            }
            EXPECT_TRUE(fake.scriptDone());
        }
    }
}
