// The project window: the project file and its notes, the size lines, the
// status and the caption, adding and removing files, loading a listed file
// into the editor, the browser button and the close query of the program.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QFileInfo>
#include <QGroupBox>
#include <QTextDocument>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/ProjectFile.h"
#include "project/ProjectFixture.h"
#include "support/TempDir.h"

using testsupport::readFile;
using Status = core::ProjectStatus;

namespace {

// Caption of most message boxes checked here. The question before opening another project and the
// one before closing the program use the shorter "Ostrel Quillora", so those tests spell it out.
const QString kCaption = QStringLiteral("Ostrel Quillora Pro");

// The path is converted to the file system's encoding first, and the content comes back as raw
// bytes. Comparisons therefore see CR LF pairs and single-byte characters such as \xFC exactly as
// they were written.
std::string bytesOf(const QString& path) {
    return readFile(QFile::encodeName(path).toStdString());
}

// Replaces the file's content without translating line ends, since the file is opened without Qt's
// text mode. A failed ASSERT leaves only this helper, not the calling test, and it needs the void
// return type.
void writeBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A listed file that exists but cannot be opened, even by root: a bound
// local socket. It lives as long as the object.
class Socket {
  public:
    // The bind puts a socket entry at the path. Such an entry exists for a lookup, but open()
    // refuses it whatever the permissions are, which a file with its mode bits cleared would not
    // guarantee for root.
    explicit Socket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        // Zeroed at the start so that the copied path is always terminated: strncpy writes no
        // terminator when it fills its whole count, and the count leaves the last byte alone. The
        // path has to fit into sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // bind fails when the name is already taken, so no file may have been created at this path
        // before.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    // Closing releases the descriptor; the name stays in the folder, since only an unlink would
    // remove it.
    ~Socket() { ::close(fd_); }
    // The object owns the descriptor. A copy would close the same number a second time, perhaps
    // after it was handed out again.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

  private:
    int fd_;
};

}  // namespace

using ProjectWindow = ProjectFixture;

// The caption, Label2 and the project path can be read before the controls exist; the rest is
// checked after EnsureBuilt has made them.
TEST_F(ProjectWindow, StartsEmptyWithItsControlsNotBuilt) {
    EXPECT_FALSE(Form16->ControlsBuilt());
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Kein Projekt geöffnet");
    EXPECT_EQ(Form16->Label2->Caption(), "-");
    EXPECT_TRUE(Form16->ProjectPath.isEmpty());
    Form16->EnsureBuilt();
    // Opening, saving under a name, starting anew and adding are possible at once. Saving and
    // deleting wait for a project file, removing and viewing for a selected entry.
    EXPECT_TRUE(Form16->SpeedButton3->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton4->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton6->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton8->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton5->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton1->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton2->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton7->isEnabled());
    EXPECT_EQ(Form16->PageControl1->currentWidget(), Form16->TabSheet1);
    EXPECT_EQ(Form16->Memo1->Lines(),
              QStringList{"Hier ist Platz für Ihre Notitzen, Anmerkungen usw."});
    // The count starts as a real zero, while names and sizes show a dash until there is something
    // to report.
    EXPECT_EQ(Form16->Label1->Caption(), "0");
    for (TLabel* l :
         {Form16->Label3, Form16->Label6, Form16->Label7, Form16->Label9, Form16->Label8}) {
        EXPECT_EQ(l->Caption(), "-") << l->objectName().toStdString();
    }
    // Building the controls is no change of the notes.
    EXPECT_EQ(status(), Status::None);
    EXPECT_EQ(Form16->Label2->Caption(), "-");
}

TEST_F(ProjectWindow, TextsOfTheWindowAndTheOrderOfItsToolbar) {
    // The window is opened through the main form's button, so that it is laid out before positions
    // are compared below.
    Form1->Button6->click();
    ASSERT_TRUE(Form16->isVisible());
    // The toolbar from left to right, the view button at the right end.
    const std::pair<TSpeedButton*, QString> toolbar[] = {
        {Form16->SpeedButton3, "Projekt öffnen"},
        {Form16->SpeedButton4, "Projektdatei speichern unter"},
        {Form16->SpeedButton6, "Projektdatei speichern"},
        {Form16->SpeedButton8, "Projekt löschen"},
        {Form16->SpeedButton5, "Neues Projekt anlegen"},
        {Form16->SpeedButton1, "Datei dem Projekt hinzufügen"},
        {Form16->SpeedButton2, "Datei aus dem Projekt entfernen"},
        {Form16->SpeedButton7, "Datei mit Browser betrachten"},
    };
    // Starts below zero so that a first button at x = 0 still passes. Afterwards each button has
    // to lie strictly to the right of the one before it.
    int left = -1;
    for (const auto& [button, hint] : toolbar) {
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_GT(button->x(), left) << hint.toStdString();
        EXPECT_LT(button->y() + button->height(), Form16->PageControl1->y());
        left = button->x();
    }
    // The order alone would also hold for a view button placed directly beside its neighbour, so
    // its place in the right half is checked separately.
    EXPECT_GT(Form16->SpeedButton7->x(), Form16->PageControl1->width() / 2);

    ASSERT_EQ(Form16->PageControl1->count(), 3);
    EXPECT_EQ(Form16->PageControl1->tabText(0), "Projekt-Dateien");
    EXPECT_EQ(Form16->PageControl1->tabText(1), "Projekt-Infos");
    EXPECT_EQ(Form16->PageControl1->tabText(2), "Projekt-Status");
    EXPECT_EQ(Form16->ListBox1->toolTip(), "Dateiname doppelklicken zum bearbeiten der Datei");
    EXPECT_EQ(Form16->Memo1->toolTip(), "Hier ist Platz für Ihre Notitzen, Anmerkungen usw.");
    EXPECT_EQ(Form16->Button1->text(), "&Verstecken");
    EXPECT_EQ(Form16->Button1->toolTip(), "Projektmanager ausblenden");
    EXPECT_EQ(Form1->Button6->toolTip(), "Projektmanager ein/ausblenden");
    EXPECT_EQ(Form1->SpeedButton16->toolTip(), "Projektmanager ein/ausblenden");

    // The status page: each value label in its group, the size lines top
    // to bottom.
    auto groupOf = [](QWidget* w) {
        // The cast gives null when the parent is no group box. The empty title returned then makes
        // the comparison fail with a readable message instead of crashing the test.
        auto* g = qobject_cast<QGroupBox*>(w->parentWidget());
        return g == nullptr ? QString() : g->title();
    };
    EXPECT_EQ(groupOf(Form16->Label3), "Name und Ort des Projektes:");
    EXPECT_EQ(groupOf(Form16->Label6), "Name und Ort des Projektes:");
    EXPECT_EQ(groupOf(Form16->Label1), "Anzahl der Dateien:");
    EXPECT_EQ(groupOf(Form16->Label2), "Status:");
    for (TLabel* l : {Form16->Label7, Form16->Label9, Form16->Label8}) {
        EXPECT_EQ(groupOf(l), "Größe des Projektes:");
    }
    // The status page is brought to the front before its labels are compared, because a tab page
    // that has not been shown may not have its final layout yet.
    Form16->PageControl1->setActivePage(Form16->TabSheet3);
    EXPECT_LT(Form16->Label7->y(), Form16->Label9->y());
    EXPECT_LT(Form16->Label9->y(), Form16->Label8->y());
    // The fixed captions are found by searching the group that holds Label3, so this part does not
    // depend on the names of those labels.
    QStringList captions;
    for (TLabel* l : Form16->Label3->parentWidget()->findChildren<TLabel*>()) {
        captions << l->Caption();
    }
    EXPECT_TRUE(captions.contains("Name:"));
    EXPECT_TRUE(captions.contains("Ort:"));
}

TEST_F(ProjectWindow, SaveAsWritesBothFilesAndNamesTheProject) {
    QDir(QString::fromStdString(dir.path().string())).mkdir("Web");
    // Both names have ten characters and no extension. Adding them in this order also fixes the
    // order of the lines expected in the project file.
    add(file("0123456789", 10));
    add(file("abcdefghij", 20));
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Ohne Namen");
    // The notes hold a character outside ASCII, a line break and a no-break space. The last is at
    // risk because Qt's plain text getters turn it into an ordinary space.
    Form16->Memo1->setPlainText(QStringLiteral("Notiz mit ü\nund\u00A0Schluss"));
    EXPECT_EQ(status(), Status::Modified);

    const QString project = path("Web/Site.QLP");
    fake.answerFile(project);
    Form16->SpeedButton4->click();
    const FileDialogRequest& asked = fake.fileDialogs.back();
    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.title, "Projekt speichern");
    EXPECT_EQ(asked.defaultExt, "qlp");
    EXPECT_EQ(asked.filter, "Quillora Projekt (*.qlp)|*.qlp|Alle Dateien (*.*)|*.*");

    const std::string list = bytesOf(project);
    // Every entry ends with CR LF, the last one included, and the entries keep the order in which
    // they were added.
    EXPECT_EQ(list, dir.file("0123456789") + "\r\n" + dir.file("abcdefghij") + "\r\n");
    // The notes go beside the project under the same base name with the extension i. The line feed
    // becomes CR LF, ü becomes the one byte FC, the no-break space stays A0, and nothing is
    // appended after the last line.
    EXPECT_EQ(bytesOf(path("Web/Site.i")), "Notiz mit \xFC\r\nund\xA0Schluss");
    EXPECT_EQ(Form16->ProjectPath, project);
    // The name keeps its letter case, while the folder below is shown in lower case with its
    // trailing slash.
    EXPECT_EQ(Form16->Label3->Caption(), "Site.QLP");
    EXPECT_EQ(Form16->Label6->Caption(),
              QString::fromStdString(core::lowerAscii(dir.file("Web/"))));
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Site.QLP");
    EXPECT_EQ(status(), Status::Saved);
    EXPECT_EQ(Form16->Label2->Caption(), "Gespeichert");
    EXPECT_TRUE(Form16->SpeedButton6->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton8->isEnabled());
    EXPECT_TRUE(fake.messageBoxes.empty());

    // Over an existing file it asks first; No writes nothing.
    const QString other = path("other.qlp");
    // Known old content makes a write visible: after No these bytes must still be there, after Yes
    // the list must have replaced them.
    writeBytes(other, "alt\r\n");
    fake.answerFile(other);
    fake.answerMessage(MsgResult::No);
    Form16->SpeedButton4Click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0], "Projektdatei wirklich überschreiben?", kCaption,
                     MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    EXPECT_EQ(bytesOf(other), "alt\r\n");
    // The refused name must not become the project's path, or the next plain save would go to the
    // file the user declined to overwrite.
    EXPECT_EQ(Form16->ProjectPath, project);
    fake.answerFile(other);
    fake.answerMessage(MsgResult::Yes);
    Form16->SpeedButton4Click();
    EXPECT_EQ(bytesOf(other), list);
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - other.qlp");
}

// The line break counts towards the size: "C:\a\b.htm" has 10 characters, with CR LF 12 bytes, and
// two such lines make 24.
TEST_F(ProjectWindow, TwoEntriesOfTenCharactersMakeTwentyFourBytes) {
    Form16->EnsureBuilt();
    // The entries go straight into the list box, so the add dialog and the files themselves are
    // not needed. Saving writes the entry text and does not require the files to exist.
    Form16->ListBox1->addItems({"C:\\a\\b.htm", "C:\\x\\y.htm"});
    // A freshly built memo holds the placeholder sentence. Without clearing it, that sentence
    // would end up in the notes file, which is expected to be empty.
    Form16->Memo1->clear();
    const QString project = path("p.qlp");
    // With a path set, the save handler writes there directly and shows no dialog, so no file
    // answer is queued.
    Form16->ProjectPath = project;
    Form16->SpeedButton6Click();
    EXPECT_EQ(bytesOf(project), "C:\\a\\b.htm\r\nC:\\x\\y.htm\r\n");
    EXPECT_EQ(QFileInfo(project).size(), 24);
    EXPECT_EQ(bytesOf(path("p.i")), "");
    EXPECT_EQ(status(), Status::Saved);

    // An empty project is a file of 0 bytes, and a notes file beside it.
    Form16->ListBox1->clear();
    Form16->Memo1->setPlainText("x");
    Form16->SpeedButton6Click();
    // Existence is checked on its own, because QFileInfo also reports size 0 for a file that does
    // not exist.
    EXPECT_TRUE(QFileInfo::exists(project));
    EXPECT_EQ(QFileInfo(project).size(), 0);
    EXPECT_EQ(bytesOf(path("p.i")), "x");
}

TEST_F(ProjectWindow, OpenReadsTheListTheNotesAndTheNames) {
    QDir(QString::fromStdString(dir.path().string())).mkdir("Web");
    const QString a = file("a.htm", 300);
    const QString project = path("Web/Site.QLP");
    // A duplicate, an empty line and a missing file are entries too; the
    // last line has no line break.
    writeBytes(project, (a + "\r\n\r\n" + a + "\r\n" + path("gone.htm")).toStdString());
    // A lone line feed and a lone carriage return both have to count as line breaks, so these
    // notes are read as three lines.
    writeBytes(path("Web/Site.i"), "eins\nzwei\rdrei");
    fake.answerFile(project);
    Form16->EnsureBuilt();
    Form16->SpeedButton3->click();

    const FileDialogRequest& asked = fake.fileDialogs.back();
    EXPECT_EQ(asked.title, "Projekt öffnen");
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.defaultExt, "qlp");
    EXPECT_EQ(asked.filter,
              "Quillora Projekt (*.qlp)|*.qlp|Alle Dateien (*.*)|*.*|HTML-Dateien "
              "(*.htm;*.html)|*.htm;*.html|Textdateien (*.txt)|*.txt");
    EXPECT_TRUE(fake.messageBoxes.empty());
    // The empty line between the two CR LF pairs stays an entry, and the unterminated last line is
    // not lost.
    EXPECT_EQ(Form16->Entries(), (QStringList{a, "", a, path("gone.htm")}));
    EXPECT_EQ(Form16->Label1->Caption(), "4");
    // Each listed entry counts with its size.
    EXPECT_EQ(Form16->ProjectBytes, 600);
    // 600 bytes are about 0.59 KB and round up to 1. In MB the total is below one half, which is
    // shown as a dash instead of 0.
    EXPECT_EQ(sizeLines(), (QStringList{"600 Bytes", "1 KB", "-"}));
    EXPECT_EQ(Form16->NotesText(), "eins\r\nzwei\r\ndrei");
    EXPECT_EQ(Form16->Label3->Caption(), "Site.QLP");
    EXPECT_EQ(Form16->Label6->Caption(),
              QString::fromStdString(core::lowerAscii(dir.file("Web/"))));
    EXPECT_TRUE(Form16->Label6->Caption().endsWith("/web/"));
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Site.QLP");
    // Loading the notes changed the memo; the open sets the status after it.
    EXPECT_EQ(status(), Status::None);
    EXPECT_TRUE(Form16->SpeedButton6->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton8->isEnabled());
    EXPECT_EQ(Form16->PageControl1->currentWidget(), Form16->TabSheet1);

    // Saved again, the file and the notes come out as CR LF lines.
    Form16->SpeedButton6Click();
    // The list is written from its entries, not copied from the old file, so the last line now
    // gets the CR LF it lacked before.
    EXPECT_EQ(bytesOf(project),
              (a + "\r\n\r\n" + a + "\r\n" + path("gone.htm") + "\r\n").toStdString());
    EXPECT_EQ(bytesOf(path("Web/Site.i")), "eins\r\nzwei\r\ndrei");
}

TEST_F(ProjectWindow, OpenOfMissingFilesOnlyAndWithoutNotes) {
    Form16->EnsureBuilt();
    // Gives the window a total of 700 bytes beforehand. If opening did not start the count again,
    // that total would still show below.
    add(file("x.htm", 700));
    const QString project = path("leer.qlp");
    writeBytes(project, (path("gone1.htm") + "\r\n" + path("gone2.htm") + "\r\n").toStdString());
    fake.answerFile(project);
    fake.answerMessage(MsgResult::Yes);  // the added file is an unsaved change
    Form16->SpeedButton3Click();
    EXPECT_EQ(Form16->ListBox1->count(), 2);
    EXPECT_EQ(Form16->ProjectBytes, 0);
    // None of the listed files could be measured, so even the byte line shows a dash. This differs
    // from a project with an existing empty file, which shows "0 Bytes".
    EXPECT_EQ(sizeLines(), (QStringList{"-", "-", "-"}));
    // There is no leer.i beside the project. The notes must then be empty and not keep the text
    // that was in the memo.
    EXPECT_TRUE(Form16->NotesText().isEmpty());
    EXPECT_EQ(status(), Status::None);
}

TEST_F(ProjectWindow, OpenAsksOnlyWhileTheProjectIsChanged) {
    const QString project = path("p.qlp");
    writeBytes(project, "eintrag\r\n");
    // One round of the loop: the status before opening, whether a question is expected, the answer
    // to it, and whether the new list replaces the old one.
    struct Case {
        Status before;
        bool asks;
        MsgResult answer;
        bool opens;
    };
    const Case cases[] = {
        {Status::None, false, MsgResult::None, true},
        {Status::Saved, false, MsgResult::None, true},
        {Status::Modified, true, MsgResult::No, false},
        {Status::Modified, true, MsgResult::Yes, true},
    };
    Form16->EnsureBuilt();
    for (const Case& c : cases) {
        Form16->ClearProject();
        Form16->ListBox1->addItem("alt");
        // Set after the list has been emptied and filled, so that the handler starts from exactly
        // the status of this case.
        Form1->state().setProjectStatus(c.before);
        fake.messageBoxes.clear();
        // The answer is used up in the No case as well, so the file dialog comes before the
        // question about unsaved changes.
        fake.answerFile(project);
        // An answer is queued only where a question is expected, since TearDown fails the test
        // when scripted answers are left over.
        if (c.asks) {
            fake.answerMessage(c.answer);
        }
        Form16->SpeedButton3Click();
        ASSERT_EQ(fake.messageBoxes.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            ExpectMessageBox(fake.messageBoxes[0],
                             "Die Änderungen im Projektmanager würden noch nicht gespeichert!\r\r"
                             "Wirklich anderes Projekt öffnen und alle Änderungen im aktuellen "
                             "Projekt verlieren?",
                             "Ostrel Quillora", MsgIcon::Information, MsgButtons::YesNo,
                             MsgResult::No);
        }
        // The old entry "alt" tells the outcomes apart: it survives a No and is replaced, not
        // joined, by "eintrag" when the open goes through.
        EXPECT_EQ(Form16->Entries(), c.opens ? QStringList{"eintrag"} : QStringList{"alt"});
        EXPECT_EQ(status(), c.opens ? Status::None : c.before);
    }
    // A cancelled dialog asks nothing and changes nothing.
    fake.messageBoxes.clear();
    fake.cancelFile();
    Form16->SpeedButton3Click();
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(Form16->Entries(), QStringList{"eintrag"});
}

TEST_F(ProjectWindow, OpenFailuresShowTheSystemsError) {
    Form16->EnsureBuilt();
    const QString project = path("fehlt.qlp");
    fake.answerFile(project);
    fake.answerMessage(MsgResult::OK);
    Form16->SpeedButton3Click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, kCaption);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    // The wording of the error belongs to the system, so only the file name is looked for in the
    // text.
    EXPECT_TRUE(fake.messageBoxes[0].text.contains("fehlt.qlp"));
    // What was done before the failure stays.
    EXPECT_EQ(Form16->ProjectPath, project);
    // The path is set before the file is read, the caption only after the reading. A failure in
    // between leaves the new path together with the old caption.
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Kein Projekt geöffnet");

    // A save into a folder that is gone fails the same way; the status stays.
    Form16->ProjectPath = path("weg/p.qlp");
    // Starts as Modified so that a save which marked the project as saved before it had written
    // the file would be noticed.
    Form1->state().setProjectStatus(Status::Modified);
    fake.answerMessage(MsgResult::OK);
    Form16->SpeedButton6Click();
    EXPECT_EQ(fake.messageBoxes.size(), 2u);
    EXPECT_EQ(fake.messageBoxes[1].icon, MsgIcon::Error);
    EXPECT_EQ(status(), Status::Modified);
}

TEST_F(ProjectWindow, AListedFileThatCannotBeOpenedIsReportedAndKept) {
    Form16->EnsureBuilt();
    // The unreadable entry stands between two good ones of 100 and 50 bytes. Stopping at it would
    // lose b.htm, which a blocked last entry would not reveal.
    const QString a = file("a.htm", 100);
    const QString b = file("b.htm", 50);
    const QString blocked = path("blocked.htm");
    Socket socket(dir.file("blocked.htm"));
    writeBytes(path("p.i"), "alte Notizen");

    // Open keeps every entry, so that a later save cannot drop the entries
    // after the failing one; its size is left out and it is reported, and
    // the open goes on with the notes, the names and the caption.
    const QString project = path("p.qlp");
    writeBytes(project, (a + "\r\n" + blocked + "\r\n" + b + "\r\n").toStdString());
    Form16->Memo1->setPlainText("bisher");
    // Setting the memo text marks the project as changed. Going back to Saved keeps the question
    // about unsaved changes away, so the one queued answer reaches the error box.
    Form1->state().setProjectStatus(Status::Saved);
    fake.answerFile(project);
    fake.answerMessage(MsgResult::OK);
    Form16->SpeedButton3Click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, kCaption);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(fake.messageBoxes[0].text.contains("blocked.htm"));
    EXPECT_EQ(Form16->Entries(), (QStringList{a, blocked, b}));
    EXPECT_EQ(Form16->ProjectPath, project);
    // 100 + 50, with the blocked entry left out. The total of 150 bytes is under half a kilobyte,
    // so the KB and MB lines show dashes.
    EXPECT_EQ(Form16->ProjectBytes, 150);
    EXPECT_EQ(sizeLines(), (QStringList{"150 Bytes", "-", "-"}));
    EXPECT_EQ(Form16->NotesText(), "alte Notizen");
    EXPECT_EQ(Form16->Label3->Caption(), "p.qlp");
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - p.qlp");
    EXPECT_EQ(status(), Status::None);
    // Saved again, the project file holds all three entries.
    Form16->SpeedButton6Click();
    // The entry with the error must survive the round trip, at its old place between the other
    // two.
    EXPECT_EQ(testsupport::readFile(project.toStdString()),
              (a + "\r\n" + blocked + "\r\n" + b + "\r\n").toStdString());

    // Adding it keeps the appended entry and the changed status; removing it
    // keeps the entry.
    Form16->ClearProject();
    // The boxes seen so far are dropped, so the counts below start from zero.
    fake.messageBoxes.clear();
    fake.answerMessage(MsgResult::OK);
    add(blocked);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    // The entry is appended before its size is read, so the error comes too late to keep it out of
    // the list.
    EXPECT_EQ(Form16->Entries(), QStringList{blocked});
    EXPECT_EQ(status(), Status::Modified);
    EXPECT_EQ(Form16->ProjectBytes, 0);
    select(0);
    fake.answerMessage(MsgResult::OK);
    // Removing reads the size first, to take it off the total. When that fails, the handler stops
    // before the entry is deleted.
    Form16->SpeedButton2Click();
    EXPECT_EQ(fake.messageBoxes.size(), 2u);
    EXPECT_EQ(Form16->Entries(), QStringList{blocked});
}

TEST_F(ProjectWindow, SizeLinesOfTheAddedFiles) {
    struct Case {
        std::vector<qint64> sizes;
        QStringList lines;
    };
    // Each unit rounds with halves going up, and a result of 0 becomes a dash. 500 bytes are 0.49
    // KB, so a dash; 512 are 0.5 KB, so 1; 1536 are 1.5 KB, so 2; 524288 are 512 KB and 0.5 MB, so
    // 1 MB. A single empty file still gives "0 Bytes".
    const Case cases[] = {
        {{300, 200}, {"500 Bytes", "-", "-"}},
        {{512}, {"512 Bytes", "1 KB", "-"}},
        {{1000, 536}, {"1536 Bytes", "2 KB", "-"}},
        {{524288}, {"524288 Bytes", "512 KB", "1 MB"}},
        {{0}, {"0 Bytes", "-", "-"}},
    };
    Form16->EnsureBuilt();
    // Runs on over all cases, so the seven files are named f0.htm to f6.htm and none is created
    // twice.
    int n = 0;
    for (const Case& c : cases) {
        // The total adds up over the added files, so it has to be emptied before each case.
        Form16->ClearProject();
        for (qint64 size : c.sizes) {
            add(file("f" + std::to_string(n++) + ".htm", size));
        }
        EXPECT_EQ(sizeLines(), c.lines) << c.lines.join(", ").toStdString();
    }
    // A missing file added keeps the lines as they were.
    Form16->ClearProject();
    // The path is never created. The entry is still listed, but there is no size to add and the
    // lines are not refreshed to "0 Bytes".
    add(path("gone.htm"));
    EXPECT_EQ(Form16->ListBox1->count(), 1);
    EXPECT_EQ(sizeLines(), (QStringList{"-", "-", "-"}));
}

TEST_F(ProjectWindow, SizeLinesOfATotalBeyondFourGiB) {
    // Sparse files: no disk space is used.
    const qint64 GiB = qint64(1) << 30;
    add(file("gross1.iso", 3 * GiB));
    add(file("gross2.iso", 2 * GiB + 512));
    EXPECT_EQ(Form16->ProjectBytes, 5 * GiB + 512);
    // 5 GiB + 512 bytes are 5242880.5 KB, rounded up to 5242881. In MB the extra 512 bytes vanish,
    // which leaves 5120.
    EXPECT_EQ(sizeLines(), (QStringList{"5368709632 Bytes", "5242881 KB", "5120 MB"}));
    // Row 0 is the 3 GiB file. What remains, 2 GiB + 512 bytes, is still above the largest signed
    // 32-bit number, so the subtraction is tested in that range too.
    select(0);
    Form16->SpeedButton2Click();
    EXPECT_EQ(sizeLines(), (QStringList{"2147484160 Bytes", "2097153 KB", "2048 MB"}));
}

TEST_F(ProjectWindow, AddingFilesAndTheCaption) {
    const QString a = file("Seite.htm", 100);
    add(a);
    const FileDialogRequest& asked = fake.fileDialogs.back();
    EXPECT_EQ(asked.title, "Datei dem Projekt hinzufügen");
    EXPECT_EQ(asked.filterIndex, 3);
    EXPECT_EQ(Form16->Entries(), QStringList{a});
    EXPECT_EQ(status(), Status::Modified);
    EXPECT_EQ(Form16->Label1->Caption(), "1");
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Ohne Namen");

    // Already listed, also in other letter case: only a beep.
    Form1->state().setProjectStatus(Status::Saved);
    const QStringList before = sizeLines();
    // The path as listed, all of it in capitals, and only the name with its letter case swapped.
    // Each one must be recognised and answered with one beep, three in all.
    for (const QString& again : {a, a.toUpper(), QString(a).replace("Seite", "sEITE")}) {
        add(again);
    }
    EXPECT_EQ(fake.beeps, 3);
    EXPECT_EQ(Form16->Entries(), QStringList{a});
    EXPECT_EQ(status(), Status::Saved);
    EXPECT_EQ(sizeLines(), before);
    EXPECT_EQ(Form16->ProjectBytes, 100);
    // Only a to z compare without case.
    EXPECT_TRUE(Form16->IsInProject(a.toLower()));
    // The text is compared whole and untrimmed, so a trailing space makes it another file.
    EXPECT_FALSE(Form16->IsInProject(a + " "));

    // Added to a saved project, the caption keeps its name.
    fake.answerFile(path("p.qlp"));
    Form16->SpeedButton4Click();
    // Adding to a project with a file changes the status but must not bring back "Ohne Namen",
    // which is meant for projects without a path.
    add(file("zwei.htm", 5));
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - p.qlp");
    EXPECT_EQ(status(), Status::Modified);
}

TEST_F(ProjectWindow, IsInProjectFoldsOnlyTheLettersAToZ) {
    Form16->EnsureBuilt();
    Form16->ListBox1->addItems({"/web/Seite.htm", "/web/Über.htm", ""});
    // Ü and ü stay different, so "/web/über.htm" is not found, while "/WEB/Über.HTM" is, because
    // its Ü matches exactly and the rest folds. A mere beginning does not match. The empty path is
    // found only because an empty entry is in the list.
    const std::pair<QString, bool> cases[] = {
        {"/web/Seite.htm", true},
        {"/WEB/SEITE.HTM", true},
        {"/web/über.htm", false},
        {"/WEB/Über.HTM", true},
        {"/web/Seite.htm ", false},
        {"/web/Seite", false},
        {"", true},
    };
    for (const auto& [path, listed] : cases) {
        EXPECT_EQ(Form16->IsInProject(path), listed) << path.toStdString();
    }
}

TEST_F(ProjectWindow, RemovingCountsTheSizeTheFileHasNow) {
    const QString a = file("a.htm", 1000);
    const QString b = file("b.htm", 300);
    add(a);
    add(b);
    EXPECT_EQ(Form16->ProjectBytes, 1300);
    EXPECT_FALSE(Form16->SpeedButton2->isEnabled());
    select(0);
    EXPECT_TRUE(Form16->SpeedButton2->isEnabled());
    EXPECT_TRUE(Form16->SpeedButton7->isEnabled());
    // a grew on disk since it was added.
    QFile(a).resize(1200);
    Form1->state().setProjectStatus(Status::Saved);
    Form16->SpeedButton2->click();
    EXPECT_EQ(Form16->Entries(), QStringList{b});
    EXPECT_EQ(Form16->ProjectBytes, 100);
    EXPECT_EQ(sizeLines(), (QStringList{"100 Bytes", "-", "-"}));
    EXPECT_EQ(status(), Status::Modified);
    // Removing leaves no row selected, and the two buttons that need a selection go off with it.
    EXPECT_EQ(Form16->ListBox1->selectedItems().size(), 0);
    EXPECT_FALSE(Form16->SpeedButton2->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton7->isEnabled());
    EXPECT_EQ(Form16->Label1->Caption(), "1");

    // Nothing selected: nothing removed.
    Form16->SpeedButton2Click();
    EXPECT_EQ(Form16->Entries(), QStringList{b});
}

TEST_F(ProjectWindow, DoubleClickOnAMissingFile) {
    const QString a = file("a.htm", 10);
    add(a);
    add(path("gone.htm"));
    // Adding the two files set the status to Modified. Saved is needed here to see that No leaves
    // the status alone and Yes changes it.
    Form1->state().setProjectStatus(Status::Saved);
    select(1);
    fake.answerMessage(MsgResult::No);
    Form16->ListBox1DblClick();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Datei nicht gefunden!\r\rDiesen Eintrag aus dem Projekt entfernen?", kCaption,
                     MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
    EXPECT_EQ(Form16->Entries(), (QStringList{a, path("gone.htm")}));
    EXPECT_EQ(status(), Status::Saved);
    EXPECT_EQ(Form16->ProjectBytes, 10);
    // Nothing was loaded, so the main window still has no current document.
    EXPECT_TRUE(Form1->state().OriginalFile.isEmpty());

    fake.answerMessage(MsgResult::Yes);
    // The missing entry is still selected after the No, so the second double click needs no new
    // selection.
    Form16->ListBox1DblClick();
    EXPECT_EQ(Form16->Entries(), QStringList{a});
    EXPECT_EQ(status(), Status::Modified);
    // A missing file has no size to take off, so the 10 bytes of a.htm remain.
    EXPECT_EQ(Form16->ProjectBytes, 10);
    EXPECT_EQ(Form16->Label1->Caption(), "1");
}

TEST_F(ProjectWindow, DoubleClickLoadsTheFileIntoTheEditor) {
    // No <HTML> tag: the project window loads it without a report.
    const QString a = path("notiz.txt");
    writeBytes(a, "Zeile \xFC\r\nzwei");
    add(a);
    // Starts on another page, so that the change to the editor can be noticed.
    Form1->ShowPage(Shell::Page::Tools);
    // Makes the editor content count as modified, which is what brings up the question. The next
    // lines leave traces of an earlier conversion that a successful load has to clear.
    Form1->RichEdit1->insertAtCaret("ungespeichert");
    Form1->state().ConvertedFile = path("Converted.htm");
    Form1->RichEdit2->loadFromBytes("alt");
    Form1->LogLines({"eine Zeile"});
    ASSERT_TRUE(Form1->state().Modified());
    select(0);

    std::vector<bool> editorUp;
    // The hook runs before the scripted answer is given, so it records what the user would see
    // behind the box. The editor must already be in front when its changes are at stake.
    fake.onMessage = [&](const MessageBoxRequest&) {
        editorUp.push_back(Form1->currentPage() == Shell::Page::Editor);
    };
    fake.answerMessage(MsgResult::No);
    Form16->ListBox1DblClick();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Die Änderungen im Editor würden noch nicht gespeichert!\r\rTrotzdem die "
                     "gewählte Datei im Editor laden und alle Änderungen verlieren?",
                     kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    EXPECT_EQ(editorUp, std::vector<bool>{true});
    EXPECT_TRUE(Form1->state().Modified());
    EXPECT_TRUE(Form1->state().OriginalFile.isEmpty());

    // Away from the editor again, so that the second recorded value proves a new page change and
    // not the one left from the first try.
    Form1->ShowPage(Shell::Page::Tools);
    fake.answerMessage(MsgResult::Yes);
    Form16->ListBox1DblClick();
    EXPECT_EQ(editorUp, (std::vector<bool>{true, true}));
    // The bytes come back as they were in the file: FC is shown as one character and not replaced,
    // and the CR LF stays a pair.
    EXPECT_EQ(Form1->RichEdit1->textBytes(), "Zeile \xFC\r\nzwei");
    EXPECT_FALSE(Form1->state().Modified());
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
    EXPECT_EQ(Form1->state().OriginalFile, a);
    EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
    EXPECT_EQ(Form1->RichEdit2->textBytes(), "");
    EXPECT_TRUE(Form1->Memo1->Lines().isEmpty());
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...");
    EXPECT_EQ(Form1->Label3->Caption(), a);
    EXPECT_EQ(Form1->Label5->Caption(), "noch kein Dokument konvertiert");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Datei geöffnet");
    EXPECT_EQ(Form1->currentPage(), Shell::Page::Editor);
    for (TButton* b : {Form1->Button1, Form1->Button2, Form1->Button4, Form1->Button5}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(fake.beeps, 0);
    EXPECT_EQ(fake.messageBoxes.size(), 2u);
    // The project itself is unchanged.
    EXPECT_EQ(status(), Status::Modified);
    EXPECT_EQ(Form16->Entries(), QStringList{a});

    // Without unsaved changes there is no question.
    fake.messageBoxes.clear();
    // The load has reset the modified flag of the editor, so the same double click now goes
    // through without a box.
    Form16->ListBox1DblClick();
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(Form1->state().OriginalFile, a);
}

TEST_F(ProjectWindow, AListedFileThatCannotBeReadLeavesTheEditorAsItWas) {
    // A regular file whose reading fails: the error box comes, and the
    // editor, the current document and the main window's labels stay.
    if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile()) {
        GTEST_SKIP() << "no /proc here";
    }
    Form16->EnsureBuilt();
    Form1->ShowPage(Shell::Page::Tools);
    Form1->RichEdit1->loadFromBytes("bleibt");
    Form1->state().documentOpened(path("alt.htm"));
    Form1->state().ConvertedFile = path("Converted.htm");
    // Typed after the document was opened, so that the editor counts as modified. The caret is at
    // the start, which is why "!bleibt" is expected later.
    Form1->RichEdit1->insertAtCaret("!");
    Form1->LogLines({"eine Zeile"});
    // These texts are remembered instead of spelled out, because the test is about their not
    // changing, whatever the set-up above made of them.
    const QString label1 = Form1->Label1->Caption();
    const QString label5 = Form1->Label5->Caption();
    const QString panel3 = Form1->StatusBar1->PanelText(3);
    Form16->ListBox1->addItem("/proc/self/mem");
    select(0);
    // Answers are used in the order they are queued: first the question about the unsaved changes,
    // then the error box for the failed read. Agreeing to lose the changes must not empty the
    // editor before the new content is there.
    fake.answerMessage(MsgResult::Yes);  // lose the unsaved changes
    fake.answerMessage(MsgResult::OK);
    Form16->ListBox1DblClick();
    ASSERT_EQ(fake.messageBoxes.size(), 2u);
    EXPECT_EQ(fake.messageBoxes[1].icon, MsgIcon::Error);
    EXPECT_EQ(fake.messageBoxes[1].caption, kCaption);
    EXPECT_TRUE(fake.messageBoxes[1].text.contains("/proc/self/mem"));
    EXPECT_EQ(Form1->RichEdit1->textBytes(), "!bleibt");
    EXPECT_TRUE(Form1->state().Modified());
    EXPECT_EQ(Form1->state().OriginalFile, path("alt.htm"));
    EXPECT_EQ(Form1->state().ConvertedFile, path("Converted.htm"));
    EXPECT_EQ(Form1->Memo1->Lines(), QStringList{"eine Zeile"});
    EXPECT_EQ(Form1->Label1->Caption(), label1);
    EXPECT_EQ(Form1->Label5->Caption(), label5);
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), panel3);
    // A failed read is no missing file, so there is no offer to remove the entry and it stays in
    // the list.
    EXPECT_EQ(Form16->ListBox1->count(), 1);
}

TEST_F(ProjectWindow, AFolderEntryIsNoFileToLoadOrShow) {
    Form16->EnsureBuilt();
    Form1->RichEdit1->loadFromBytes("bleibt");
    Form1->state().documentOpened(path("alt.htm"));
    // The path exists, so a plain test for existence would let it through. Both handlers have to
    // ask for a regular file.
    Form16->ListBox1->addItem(QString::fromStdString(dir.path().string()));
    select(0);
    fake.answerMessage(MsgResult::No);
    Form16->ListBox1DblClick();
    fake.answerMessage(MsgResult::OK);
    Form16->SpeedButton7Click();
    ASSERT_EQ(fake.messageBoxes.size(), 2u);
    EXPECT_EQ(fake.messageBoxes[0].text,
              "Datei nicht gefunden!\r\rDiesen Eintrag aus dem Projekt entfernen?");
    EXPECT_EQ(fake.messageBoxes[1].text, "Datei nicht gefunden!");
    // The second box comes in place of the start, so no browser process was requested for the
    // folder.
    EXPECT_TRUE(fake.started.empty());
    EXPECT_EQ(Form1->RichEdit1->textBytes(), "bleibt");
    EXPECT_EQ(Form1->state().OriginalFile, path("alt.htm"));
    EXPECT_EQ(Form16->ListBox1->count(), 1);
}

TEST_F(ProjectWindow, TheBrowserShowsTheListedFileUnquoted) {
    const QString spaced = file("mit leer zeichen.htm", 3);
    add(spaced);
    select(0);
    ASSERT_TRUE(Form16->SpeedButton7->isEnabled());
    Form16->SpeedButton7->click();
    ASSERT_EQ(fake.started.size(), 1u);
    // The program is the one the fixture puts into the fake registry before the forms are created.
    EXPECT_EQ(fake.started[0].program, "/usr/bin/test-browser");
    // The path is a single element of the argument list. Its spaces do not split it, and added
    // quotes would become part of the file name.
    EXPECT_EQ(fake.started[0].arguments, QStringList{spaced});

    // The file disappears while it is listed and selected, so the handler has to look at the disk
    // at the time of the click and cannot rely on the enabled button.
    QFile::remove(spaced);
    fake.answerMessage(MsgResult::OK);
    Form16->SpeedButton7Click();
    EXPECT_EQ(fake.started.size(), 1u);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0], "Datei nicht gefunden!", kCaption, MsgIcon::Information,
                     MsgButtons::OK, MsgResult::None);
}

namespace {
class ProjectWithoutBrowser : public ProjectFixture {
    // The fixture calls this after it has entered the browser and before it creates the forms.
    // Emptying the registry here means that the forms never see a browser.
    void configure() override { fake.registry.clear(); }
};
}  // namespace

TEST_F(ProjectWithoutBrowser, TheViewButtonNeverComesOn) {
    add(file("a.htm", 3));
    select(0);
    // The remove button does come on, so the selection was noticed and the view button stays off
    // for want of a browser.
    EXPECT_TRUE(Form16->SpeedButton2->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton7->isEnabled());
    // Called directly, past the disabled button, the handler must still start nothing.
    Form16->SpeedButton7Click();
    EXPECT_TRUE(fake.started.empty());
}

TEST_F(ProjectWindow, NewAsksOnlyWhenTheListHasEntries) {
    Form16->EnsureBuilt();
    // An empty list with changed notes: emptied without a question.
    Form16->Memo1->setPlainText("geändert");
    EXPECT_EQ(status(), Status::Modified);
    Form16->SpeedButton5->click();
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_TRUE(Form16->NotesText().isEmpty());
    // Emptying the memo is itself a change of the notes, so None has to be set after it.
    EXPECT_EQ(status(), Status::None);
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Ohne Namen");

    add(file("a.htm", 2000));
    fake.answerFile(path("p.qlp"));
    Form16->SpeedButton4Click();
    // The question comes even for a saved project, as the decision looks at the list and not at
    // the status.
    ASSERT_EQ(status(), Status::Saved);
    std::vector<bool> statusPageUp;
    // Records whether the status page is in front while the box is open, so the user can see the
    // state of the project before answering.
    fake.onMessage = [&](const MessageBoxRequest&) {
        statusPageUp.push_back(Form16->PageControl1->currentWidget() == Form16->TabSheet3);
    };
    fake.answerMessage(MsgResult::No);
    Form16->SpeedButton5Click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Wirklich das aktuelle Projekt schließen?\r\rAlle nicht gespeicherte "
                     "Änderungen gehen verloren.",
                     kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    EXPECT_EQ(statusPageUp, std::vector<bool>{true});
    EXPECT_EQ(Form16->ListBox1->count(), 1);
    // After No the project is still the same one, so its path must remain for the next save.
    EXPECT_EQ(Form16->ProjectPath, path("p.qlp"));

    fake.answerMessage(MsgResult::Yes);
    Form16->SpeedButton5Click();
    EXPECT_EQ(Form16->ListBox1->count(), 0);
    EXPECT_TRUE(Form16->ProjectPath.isEmpty());
    EXPECT_EQ(Form16->ProjectBytes, 0);
    EXPECT_EQ(sizeLines(), (QStringList{"-", "-", "-"}));
    EXPECT_EQ(Form16->Label3->Caption(), "-");
    EXPECT_EQ(Form16->Label6->Caption(), "-");
    EXPECT_EQ(Form16->Label1->Caption(), "0");
    EXPECT_FALSE(Form16->SpeedButton6->isEnabled());
    EXPECT_FALSE(Form16->SpeedButton8->isEnabled());
    // The question had switched to the status page; an emptied project goes back to the file list.
    EXPECT_EQ(Form16->PageControl1->currentWidget(), Form16->TabSheet1);
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Ohne Namen");
    // The project files stay on disk.
    EXPECT_TRUE(QFileInfo::exists(path("p.qlp")));
}

TEST_F(ProjectWindow, DeleteRemovesBothFilesButNotTheListedOnes) {
    const QString a = file("a.htm", 5);
    add(a);
    fake.answerFile(path("p.qlp"));
    Form16->SpeedButton4Click();
    // Saving has written the notes file too. Without this check, its absence after the deletion
    // would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(path("p.i")));

    fake.answerMessage(MsgResult::No);
    Form16->SpeedButton8->click();
    ExpectMessageBox(fake.messageBoxes.back(), "Wirklich die Projektdatei löschen?", kCaption,
                     MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    EXPECT_TRUE(QFileInfo::exists(path("p.qlp")));
    EXPECT_EQ(Form16->ListBox1->count(), 1);

    fake.answerMessage(MsgResult::Yes);
    // One answer is enough: after the confirmed deletion the list is emptied without the separate
    // question that starting a new project asks.
    Form16->SpeedButton8->click();
    EXPECT_FALSE(QFileInfo::exists(path("p.qlp")));
    EXPECT_FALSE(QFileInfo::exists(path("p.i")));
    // The project only refers to its listed files, so deleting it must leave them on disk.
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(Form16->ListBox1->count(), 0);
    EXPECT_TRUE(Form16->ProjectPath.isEmpty());
    EXPECT_FALSE(Form16->SpeedButton8->isEnabled());
    EXPECT_EQ(status(), Status::None);
    EXPECT_EQ(Form16->windowTitle(), "Projektverwaltung - Ohne Namen");
}

TEST_F(ProjectWindow, HidingKeepsTheProjectAndShowingResetsTheDialogFolders) {
    Form1->Button6->click();
    EXPECT_TRUE(Form16->isVisible());
    EXPECT_EQ(Form16->OpenDialog1.initialDir, Form1->state().ProgramDir);
    EXPECT_EQ(Form16->SaveDialog1.initialDir, Form1->state().ProgramDir);
    add(file("a.htm", 5));
    // A folder differing from the program's own shows that the next showing sets it again and does
    // not just keep the value from the first one.
    Form16->OpenDialog1.initialDir = "/anderswo";
    Form16->Button1->click();  // "Verstecken"
    EXPECT_FALSE(Form16->isVisible());
    // The number in the state and the pressed look of SpeedButton16 both follow the window and
    // have to change together with it.
    EXPECT_EQ(Form1->state().ProjectManagerShown, 0);
    EXPECT_FALSE(Form1->SpeedButton16->isChecked());
    EXPECT_EQ(status(), Status::Modified);
    // The other switch for the same window is used here, so both ways of showing it are covered by
    // this test.
    Form1->SpeedButton16->click();
    EXPECT_TRUE(Form16->isVisible());
    EXPECT_EQ(Form16->Label2->Caption(), "Geändert");
    EXPECT_EQ(Form16->ListBox1->count(), 1);
    EXPECT_EQ(Form16->OpenDialog1.initialDir, Form1->state().ProgramDir);
}

TEST_F(ProjectWindow, CloseOfTheProgramShowsTheHiddenWindowBeforeAsking) {
    // Adding builds the controls without showing the window, so the project is changed while its
    // window is hidden.
    add(file("a.htm", 5));
    ASSERT_FALSE(Form16->isVisible());
    std::vector<bool> shown;
    // Records the visibility at the moment of the question. A check after the call could not tell
    // whether the window came up before or after the box.
    fake.onMessage = [&](const MessageBoxRequest&) { shown.push_back(Form16->isVisible()); };
    fake.answerMessage(MsgResult::No);
    // False means that the program stays open. The window that was brought up for the question
    // then stays visible.
    EXPECT_FALSE(Form1->FormCloseQuery());
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    ExpectMessageBox(fake.messageBoxes[0],
                     "Die Änderungen im Projektmanager würden noch nicht gespeichert!\r\r"
                     "Programm wirklich beenden?",
                     "Ostrel Quillora", MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(Form1->state().ProjectManagerShown, 1);
    EXPECT_TRUE(Form1->SpeedButton16->isChecked());

    // Saved, the program closes without a question and hides the window.
    fake.answerFile(path("p.qlp"));
    Form16->SpeedButton4Click();
    EXPECT_TRUE(Form1->FormCloseQuery());
    // Still the one box from the first try, so the second close asked nothing.
    EXPECT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_FALSE(Form16->isVisible());
    EXPECT_EQ(Form1->state().ProjectManagerShown, 0);
}

TEST_F(ProjectWindow, KeyboardChoosesAnEntryAndEscapeHides) {
    add(file("a.htm", 5));
    add(file("b.htm", 5));
    Form1->Button6->click();
    // Keyboard focus belongs to the active window, so the window is activated before the list is
    // given the focus.
    QApplication::setActiveWindow(Form16);
    Form16->ListBox1->setFocus();
    ASSERT_FALSE(Form16->SpeedButton2->isEnabled());
    // The first key makes the first entry current, the second selects the next.
    QTest::keyClick(Form16->ListBox1, Qt::Key_Down);
    QTest::keyClick(Form16->ListBox1, Qt::Key_Down);
    // Moving with the keys has to enable the remove button just like a click, without the click
    // handler being called by the test.
    EXPECT_EQ(Form16->ListBox1->selectedItems().size(), 1);
    EXPECT_TRUE(Form16->SpeedButton2->isEnabled());
    QTest::keyClick(Form16, Qt::Key_Escape);
    EXPECT_FALSE(Form16->isVisible());
    EXPECT_EQ(Form1->state().ProjectManagerShown, 0);
}

TEST_F(ProjectWindow, EscapeAndF1WorkFromEveryPage) {
    add(file("a.htm", 5));
    Form16->EnsureBuilt();
    struct Case {
        QWidget* page;
        QWidget* focus;
    };
    // Each page is tried with the control that gets its keys. On the status page that is the page
    // control itself.
    const Case cases[] = {
        {Form16->TabSheet1, Form16->ListBox1},
        {Form16->TabSheet2, Form16->Memo1},
        {Form16->TabSheet3, Form16->PageControl1},
    };
    for (const Case& c : cases) {
        const std::string name = c.focus->objectName().toStdString();
        // Opened anew in every round, because Escape at the end of the round before has hidden it.
        Form1->Button6->click();
        ASSERT_TRUE(Form16->isVisible()) << name;
        QApplication::setActiveWindow(Form16);
        Form16->PageControl1->setCurrentWidget(c.page);
        c.focus->setFocus();
        // Cleared so that exactly one request is expected per round and the entry at index 0
        // belongs to this page.
        fake.help.clear();
        QTest::keyClick(c.focus, Qt::Key_F1);
        ASSERT_EQ(fake.help.size(), 1u) << name;
        EXPECT_EQ(fake.help[0].context, 8) << name;
        // The key goes to the focused control, not to the window. It works only if the control,
        // the memo included, does not keep Escape for itself.
        QTest::keyClick(c.focus, Qt::Key_Escape);
        EXPECT_FALSE(Form16->isVisible()) << name;
        EXPECT_EQ(Form1->state().ProjectManagerShown, 0) << name;
        EXPECT_FALSE(Form1->SpeedButton16->isChecked()) << name;
    }
    // Neither key changed the project or its notes.
    EXPECT_EQ(Form16->ListBox1->count(), 1);
    EXPECT_EQ(status(), Status::Modified);
}

TEST_F(ProjectWindow, TypingInTheNotesChangesTheProject) {
    // Built first, so that the memo exists and its first filling is over before the status is set.
    Form16->EnsureBuilt();
    Form1->state().setProjectStatus(Status::Saved);
    // Text inserted at the caret raises the same change signal as typing does. The status and the
    // label that shows it must both follow.
    Form16->Memo1->insertPlainText("x");
    EXPECT_EQ(status(), Status::Modified);
    EXPECT_EQ(Form16->Label2->Caption(), "Geändert");
}
