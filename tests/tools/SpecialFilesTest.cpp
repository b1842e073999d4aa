// The windows and files that are not regular files, file names that are not
// UTF-8, and links that point nowhere.
#include <QFileInfo>
#include <filesystem>
#include <thread>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "support/AppFixture.h"
#include "tools/TForm5.h"

using testsupport::readFile;

namespace {

const char kPage[] = "<HTML>\r\n<BODY>\r\n\xE4\r\n</BODY>\r\n</HTML>\r\n";

class SpecialFiles : public AppFixture {
  protected:
    void openThroughDialog(const QString& file) {
        fake.answerFile(file);
        Form1->ToolButton3->click();
    }
};

}  // namespace

// A device, a pipe with no writer or a link to one is refused with a message
// at once; the open document stays as it was.
TEST_F(SpecialFiles, OnlyRegularFilesOpen) {
    dir.write("page.htm", kPage);
    openThroughDialog(path("page.htm"));
    Form1->RichEdit1->insertAtCaret("unsaved ");
    Form1->state().setModified();
    const std::string before = Form1->RichEdit1->textBytes();
    ASSERT_EQ(::mkfifo(dir.file("pipe.htm").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pipe.htm", dir.file("link.htm").c_str()), 0);
    for (const QString& special :
         {QStringLiteral("/dev/zero"), path("pipe.htm"), path("link.htm")}) {
        // First the question about the unsaved text: No goes on.
        fake.messageBoxes.clear();
        fake.answerMessage(MsgResult::No);
        fake.answerMessage(MsgResult::OK);
        openThroughDialog(special);
        ASSERT_EQ(fake.messageBoxes.size(), 2u) << special.toStdString();
        EXPECT_TRUE(fake.messageBoxes[1].text.startsWith("Keine gewöhnliche Datei"))
            << fake.messageBoxes[1].text.toStdString();
        EXPECT_TRUE(fake.messageBoxes[1].text.contains(special));
        EXPECT_EQ(fake.messageBoxes[1].icon, MsgIcon::Error);
        EXPECT_EQ(Form1->RichEdit1->textBytes(), before);
        EXPECT_EQ(Form1->state().OriginalFile, path("page.htm"));
        EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");
    }
    // The same for a file named when the program starts.
    fake.messageBoxes.clear();
    fake.answerMessage(MsgResult::OK);
    Form1->OpenDocument(path("pipe.htm"));
    EXPECT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(Form1->RichEdit1->textBytes(), before);
}

// Text to HTML does not read a pipe chosen as its text file.
TEST_F(SpecialFiles, TextToHtmlRefusesAPipe) {
    ASSERT_EQ(::mkfifo(dir.file("text.txt").c_str(), 0644), 0);
    fake.answerFile(path("text.txt"));
    fake.answerMessage(MsgResult::OK);
    Form1->Button3->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_TRUE(fake.messageBoxes[0].text.startsWith("Keine gewöhnliche Datei"));
    EXPECT_TRUE(fake.modalForms.empty());
    EXPECT_FALSE(QFileInfo::exists(path("TXT2HTM.HTM")));
}

// A name in Latin-1 opens as given, and saving writes back to the same name.
TEST_F(SpecialFiles, NameThatIsNotUtf8OpensAndSaves) {
    const std::string latin1 = dir.file("\xE4rger.htm");
    dir.write("\xE4rger.htm", kPage);
    Form1->OpenDocument(FileNameFromBytes(QByteArray::fromStdString(latin1)));
    EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes[0].text.toStdString();
    EXPECT_EQ(Form1->RichEdit1->textBytes(), kPage);
    Form1->RichEdit1->insertAtCaret("neu ");
    Form1->SpeedButton15->click();
    EXPECT_EQ(readFile(latin1), std::string("neu ") + kPage);
    std::size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

// The same name given relative to the current folder, as on the command
// line: it is made absolute without losing its bytes.
TEST_F(SpecialFiles, RelativeNameThatIsNotUtf8Opens) {
    dir.write("\xE4rger.htm", kPage);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Form1->OpenDocument(FileNameFromBytes(QByteArray("\xE4rger.htm")));
    std::filesystem::current_path(before);
    EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes[0].text.toStdString();
    EXPECT_EQ(Form1->RichEdit1->textBytes(), kPage);
    EXPECT_EQ(FileNameBytes(Form1->state().OriginalFile).toStdString(), dir.file("\xE4rger.htm"));
}

// Save as onto a dangling link writes the file it names, as the tools do, and
// onto a pipe writes into the pipe.
TEST_F(SpecialFiles, SaveAsOntoDanglingLinkAndPipe) {
    dir.write("page.htm", kPage);
    openThroughDialog(path("page.htm"));
    ASSERT_EQ(::symlink("new.htm", dir.file("link.htm").c_str()), 0);
    fake.answerFile(path("link.htm"));
    Form1->SpeedButton3->click();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.htm")));
    EXPECT_EQ(readFile(dir.file("new.htm")), kPage);

    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::string got;
    std::thread reader([&] { got = readFile(dir.file("pipe")); });
    fake.answerFile(path("pipe"));
    fake.answerMessage(MsgResult::Yes);  // "Datei überschreiben?"
    Form1->SpeedButton3->click();
    reader.join();
    EXPECT_EQ(got, kPage);
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A writable document in a folder that takes no new file is still saved, in
// place (as the superuser, the test writes with the rights of an ordinary
// user).
TEST_F(SpecialFiles, WritableFileInReadOnlyFolderIsSaved) {
    std::filesystem::create_directory(dir.path() / "ro");
    const std::string doc = dir.write("ro/doc.htm", kPage);
    ASSERT_EQ(::chmod(doc.c_str(), 0666), 0);
    openThroughDialog(QString::fromStdString(doc));
    Form1->RichEdit1->insertAtCaret("neu ");
    ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0555), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ::setfsuid(65534);
    }
    Form1->SpeedButton15->click();
    if (root) {
        ::setfsuid(0);
    }
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(readFile(doc), std::string("neu ") + kPage);
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
}

// A relative name from the command line is taken from the folder the program
// was started in and kept as an absolute path; a missing one is named.
TEST_F(SpecialFiles, RelativeNameFromTheCallersFolder) {
    dir.write("seite.htm", kPage);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Form1->OpenDocument(QStringLiteral("seite.htm"));
    fake.answerMessage(MsgResult::OK);
    Form1->OpenDocument(QStringLiteral("fehlt.htm"));
    std::filesystem::current_path(before);
    EXPECT_EQ(Form1->state().OriginalFile, path("seite.htm"));
    EXPECT_EQ(Form1->RichEdit1->textBytes(), kPage);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text,
              "Runerror: Datei nicht gefunden! (Check_For_Tag)\r\n" + path("fehlt.htm"));
}

// Converting into a pipe writes the page into it; the converted view stays
// empty without an error (there is nothing to read back).
TEST_F(SpecialFiles, ConvertIntoAPipe) {
    dir.write("page.htm", kPage);
    openThroughDialog(path("page.htm"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::string got;
    std::thread reader([&] { got = readFile(dir.file("pipe")); });
    fake.answerFile(path("pipe"));
    fake.answerModal(ModalResult::OK);
    Form1->Button1->click();
    reader.join();
    EXPECT_EQ(got, "<HTML>\r\n<BODY>\r\n&auml;\r\n</BODY>\r\n</HTML>\r\n");
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(Form1->RichEdit2->textBytes(), "");
    EXPECT_EQ(Form1->Label1->Caption(), "Fertig!");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
