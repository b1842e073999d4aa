// The encoding of the editor's document: the status panel, reopening the
// file in the other encoding, saving it converted, and the typing aids,
// snippets and find on a UTF-8 page.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Encoding.h"
#include "editor/EditorFixture.h"
#include "editor/TFindDialog.h"
#include "support/TempDir.h"

using TRichEditEncoding = TRichEdit::Encoding;

namespace {

using testsupport::readFile;

// A German UTF-8 page with LF line breaks.
const std::string kUtf8Page =
    "<meta charset=\"utf-8\">\n<p>\xC3\x9C"
    "ber unsere B\xC3\xA4"
    "ckerei</p>\n";
// The same page in Windows-1252 with CR LF.
const std::string kCp1252Page =
    "<meta charset=\"utf-8\">\r\n<p>\xDC"
    "ber unsere B\xE4"
    "ckerei</p>\r\n";

class EncodingCommands : public EditorFixture {
  protected:
    // Opens a file as the open command does.
    void open(const std::string& name, const std::string& bytes) {
        dir.write(name, "<html>" + bytes);
        Form1->OpenDocument(path(name));
    }
    // Chooses a menu item as a user does: the menu is opened first.
    static void choose(QAction* item) {
        emit Form1->Programm1->aboutToShow();
        item->trigger();
    }
    QString panel() const { return Form1->StatusBar1->PanelText(4); }
    QString shown() const { return editor()->Text(); }
};

}  // namespace

TEST_F(EncodingCommands, StatusPanelShowsTheEncodingOfTheDocument) {
    EXPECT_EQ(panel(), "Windows-1252");
    open("utf8.htm", kUtf8Page);
    EXPECT_EQ(panel(), "UTF-8");
    EXPECT_EQ(shown(), QString::fromUtf8("<html><meta charset=\"utf-8\">\r\n<p>Über unsere "
                                         "Bäckerei</p>\r\n"));
    open("cp1252.htm", kCp1252Page);
    EXPECT_EQ(panel(), "Windows-1252");
    EXPECT_EQ(shown(), QString::fromUtf8("<html><meta charset=\"utf-8\">\r\n<p>Über unsere "
                                         "Bäckerei</p>\r\n"));
    open("utf8.htm", kUtf8Page);
    Form1->SpeedButton9->click();  // a new document
    EXPECT_EQ(panel(), "Windows-1252");
    EXPECT_EQ(editor()->format(), TRichEdit::Format{});
}

TEST_F(EncodingCommands, MenuItemsNameTheOtherEncoding) {
    emit Form1->Programm1->aboutToShow();
    EXPECT_EQ(Form1->AndereCodierungOeffnen1->text(), "Als UTF-8 neu ö&ffnen");
    EXPECT_EQ(Form1->AndereCodierungSpeichern1->text(), "Als UTF-8 s&peichern");
    EXPECT_FALSE(Form1->AndereCodierungOeffnen1->isEnabled()) << "no file to read again";
    EXPECT_TRUE(Form1->AndereCodierungSpeichern1->isEnabled());
    EXPECT_TRUE(Form1->Programm1->actions().contains(Form1->AndereCodierungOeffnen1));
    EXPECT_TRUE(Form1->Programm1->actions().contains(Form1->AndereCodierungSpeichern1));
    open("utf8.htm", kUtf8Page);
    emit Form1->Programm1->aboutToShow();
    EXPECT_EQ(Form1->AndereCodierungOeffnen1->text(), "Als Windows-1252 neu ö&ffnen");
    EXPECT_EQ(Form1->AndereCodierungSpeichern1->text(), "Als Windows-1252 s&peichern");
    EXPECT_TRUE(Form1->AndereCodierungOeffnen1->isEnabled());
}

// Reading the file again asks about unsaved changes as opening does: Yes
// saves them first, No drops them, Cancel keeps everything.
TEST_F(EncodingCommands, ReopenInTheOtherEncodingAsksAboutUnsavedChanges) {
    struct Case {
        const char* what;
        std::optional<MsgResult> answer;  // none: no changes, no question
        bool reopened;
        std::string fileAfter;
    };
    const std::string edited = "!<html>" + kUtf8Page;
    const std::vector<Case> cases = {
        {"unchanged", std::nullopt, true, "<html>" + kUtf8Page},
        {"yes", MsgResult::Yes, true, edited},
        {"no", MsgResult::No, true, "<html>" + kUtf8Page},
        {"cancel", MsgResult::Cancel, false, "<html>" + kUtf8Page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("seite.htm", kUtf8Page);
        fake.messageBoxes.clear();
        if (c.answer) {
            editor()->setSelStart(0);
            type("!");
            fake.answerMessage(*c.answer);
        }
        choose(Form1->AndereCodierungOeffnen1);
        EXPECT_EQ(fake.messageBoxes.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(fake.messageBoxes[0].text,
                      "Die Änderungen am aktuellen Dokument wurden noch nicht gespeichert. Jetzt "
                      "speichern?");
        }
        EXPECT_EQ(readFile(dir.file("seite.htm")), c.fileAfter);
        if (c.reopened) {
            EXPECT_EQ(panel(), "Windows-1252");
            EXPECT_EQ(editor()->encoding(), TRichEditEncoding::Windows1252);
            EXPECT_TRUE(shown().contains(QString::fromUtf8("<p>Ãœber unsere BÃ¤ckerei</p>")));
            EXPECT_EQ(marker(), "");
            EXPECT_EQ(Form1->StatusBar1->PanelText(3),
                      path("seite.htm") + " als Windows-1252 geöffnet");
            // Unchanged, the file is written back as it is; and back again.
            Form1->SpeedButton15->click();
            EXPECT_EQ(readFile(dir.file("seite.htm")), c.fileAfter);
            choose(Form1->AndereCodierungOeffnen1);
            EXPECT_EQ(panel(), "UTF-8");
            EXPECT_TRUE(shown().contains(QString::fromUtf8("<p>Über unsere Bäckerei</p>")));
        } else {
            EXPECT_EQ(panel(), "UTF-8");
            EXPECT_TRUE(shown().startsWith("!<html>"));
            EXPECT_EQ(marker(), "*");
        }
    }
}

TEST_F(EncodingCommands, ReopenOfAVanishedFileKeepsTheText) {
    open("weg.htm", kUtf8Page);
    std::filesystem::remove(dir.file("weg.htm"));
    fake.answerMessage(MsgResult::OK);
    choose(Form1->AndereCodierungOeffnen1);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_TRUE(fake.messageBoxes[0].text.contains("No such file or directory"));
    EXPECT_EQ(panel(), "UTF-8");
    EXPECT_TRUE(shown().contains(QString::fromUtf8("Bäckerei")));
}

// Converted both ways: characters Windows-1252 cannot hold become
// references, the file's line breaks stay, the text keeps the new encoding.
TEST_F(EncodingCommands, SaveConvertedWritesTheOtherEncoding) {
    struct Case {
        const char* what;
        std::string file;
        std::string converted;
        const char* panelAfter;
    };
    const std::vector<Case> cases = {
        {"to Windows-1252",
         "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC \xCE\xA9 \xE6\x97\xA5\n<html>\n",
         "Gr\xFC\xDF"
         "e \x80 &#937; &#26085;\n<html>\n",
         "Windows-1252"},
        {"to UTF-8",
         "Gr\xFC\xDF"
         "e \x80\r<html>\r",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC\r<html>\r",
         "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("seite.htm", c.file);
        Form1->OpenDocument(path("seite.htm"));
        EXPECT_TRUE(Form1->AndereCodierungSpeichern1->isEnabled());
        choose(Form1->AndereCodierungSpeichern1);
        EXPECT_EQ(readFile(dir.file("seite.htm")), c.converted);
        EXPECT_EQ(panel(), c.panelAfter);
        EXPECT_EQ(marker(), "");
        // Saved again: the same bytes.
        Form1->SpeedButton15->click();
        EXPECT_EQ(readFile(dir.file("seite.htm")), c.converted);
    }
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(EncodingCommands, SaveConvertedOfANewDocumentAsksForANameAndKeepsTheEncodingWhenCancelled) {
    Form1->SpeedButton9->click();
    editor()->insertAtCaret(QString::fromUtf8("Grüße\r\nΩ"));
    fake.answerFile(QString());  // cancelled
    choose(Form1->AndereCodierungSpeichern1);
    EXPECT_EQ(panel(), "Windows-1252");
    EXPECT_EQ(editor()->encoding(), TRichEditEncoding::Windows1252);
    EXPECT_EQ(marker(), "*");

    fake.answerFile(path("neu.htm"));
    choose(Form1->AndereCodierungSpeichern1);
    EXPECT_EQ(readFile(dir.file("neu.htm")),
              "Gr\xC3\xBC\xC3\x9F"
              "e\r\n\xCE\xA9");
    EXPECT_EQ(panel(), "UTF-8");
    EXPECT_EQ(Form1->state().OriginalFile, path("neu.htm"));
}

// --- typing aids, snippets and find on a UTF-8 page ---------------------------------

TEST_F(EncodingCommands, AutoconvertSnippetsAndFindWorkOnCharactersOfAUtf8Page) {
    open("seite.htm", kUtf8Page);
    ASSERT_EQ(editor()->encoding(), TRichEditEncoding::Utf8);
    showEditor();
    // Autoconvert: at the end of the second line.
    const int lineEnd = editor()->lineStart(2) - 2;
    editor()->setSelStart(lineEnd);
    Form1->state().AutoConvertOn = true;
    type(QString::fromUtf8(" schön 日"));
    EXPECT_TRUE(shown().contains(QString::fromUtf8("Bäckerei</p> sch&ouml;n 日\r\n")));
    EXPECT_EQ(editor()->SelStart(), lineEnd + QString::fromUtf8(" sch&ouml;n 日").size());
    Form1->state().AutoConvertOn = false;

    // A tag pair goes in at the caret, the caret between its tags.
    Form1->Editor->InsertSnippet(Form1->Edit1, QStringLiteral("<B></B>"), 4, false);
    EXPECT_TRUE(shown().contains(QString::fromUtf8("日<B></B>\r\n")));
    type(QString::fromUtf8("ä"));
    EXPECT_TRUE(shown().contains(QString::fromUtf8("日<B>ä</B>\r\n")));

    // Find is blind to case, umlauts included, and selects characters.
    editor()->setSelStart(0);
    Form1->Editor->FindDialog1->setFindText(QString::fromUtf8("BÄCKEREI"));
    Form1->Editor->FindDialog1Find();
    EXPECT_EQ(editor()->SelText(), QString::fromUtf8("Bäckerei"));
    EXPECT_EQ(editor()->SelStart(),
              QString::fromUtf8("<html><meta charset=\"utf-8\">\r\n<p>Über unsere ").size());

    Form1->SpeedButton15->click();
    const std::string saved = readFile(dir.file("seite.htm"));
    EXPECT_TRUE(core::utf8::isValid(saved));
    EXPECT_EQ(saved,
              "<html><meta charset=\"utf-8\">\n<p>\xC3\x9C"
              "ber unsere B\xC3\xA4"
              "ckerei</p> sch&ouml;n \xE6\x97\xA5<B>\xC3\xA4</B>\n");
}
