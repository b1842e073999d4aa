// The script snippet library as the user works it from the snippet page of
// the JavaScript assistant: the name list, loading, add, change, delete and
// the data file name dialog.
#include <QApplication>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/AppFixture.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm7.h"

using testsupport::readFile;

namespace {

// Message boxes of the library carry this caption, but the refusal of folder characters in the
// data file dialog is expected with a shorter one, so the two captions cannot be merged.
const QString kPro = QStringLiteral("Ostrel Quillora Pro");

// Tests first write their files into home, then open the library, and queue the answer to a box or
// dialog before the click that raises it. Message answers and dialog answers may be queued in
// either order relative to each other: one test queues five message answers before the dialog in
// which they are used.
class SnippetLibrary : public AppFixture {
  protected:
    // The index holds two lines per snippet, the name and then the data file name without ".dat".
    // Comparisons include the \r\n line ends, so a change of line end fails the tests.
    std::string index() const { return readFile(home.file("scriptor.idx")); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(home.path() / name);
    }
    // Shows the assistant through the main window's toggle and enters the
    // snippet page.
    void openLibrary() {
        Form1->SpeedButton10->click();
        Form7->SpeedButton14->click();
    }
    static QStringList names() { return Form7->ComboBox4->Items(); }
    static QString memo() { return Form7->Memo2->toPlainText(); }
    // Types a name into the name field key by key.
    static void typeName(const QString& name) {
        // The name is looked up while it is typed and the memo is replaced, by nothing if no entry
        // matches. A test that wants its own memo text must therefore set it after calling this.
        // An empty name sends no key and just clears the field.
        Form7->ComboBox4->lineEdit()->clear();
        QTest::keyClicks(Form7->ComboBox4->lineEdit(), name);
    }
    // Answers the data file dialog with a typed name and OK.
    void answerDataFile(const QString& name) {
        // The lambda runs later, when a click opens the dialog, so it holds its own copy of the
        // name. Clearing comes first because the dialog keeps its text from the previous use.
        fake.answerModal([name](QDialog& d) {
            auto& f = static_cast<TForm15&>(d);
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, name);
            f.Button1->click();
        });
    }
};

}  // namespace

TEST_F(SnippetLibrary, FirstShowCreatesAnEmptyIndex) {
    // The fixture's home is the program folder, so files written there are the ones the library
    // reads, and the folder string ends in a slash.
    EXPECT_EQ(Form1->state().ProgramDir, QString::fromStdString(home.path().string()) + "/");
    EXPECT_FALSE(exists("scriptor.idx"));
    openLibrary();
    EXPECT_TRUE(exists("scriptor.idx"));
    EXPECT_EQ(index(), "");
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(Form7->ComboBox4->currentText(), "");
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(SnippetLibrary, ShowingRefillsTheSortedListButKeepsTheMemo) {
    // The index order is zeta, Alpha, beta, so the expected list order can come from sorting
    // alone.
    home.write("scriptor.idx", "zeta\r\nz\r\nAlpha\r\na\r\nbeta\r\nb\r\n");
    home.write("a.dat", "alpha text");
    // The memo is filled before the form has ever been shown, so the form has to be built first.
    Form7->EnsureBuilt();
    Form7->Memo2->setLinesText("stays");
    Form1->SpeedButton10->click();
    EXPECT_EQ(names(), QStringList({"Alpha", "beta", "zeta"}));
    EXPECT_EQ(Form7->ComboBox4->currentText(), "Alpha");
    EXPECT_EQ(memo(), "stays");
    // Entering the page loads the first name's snippet.
    Form7->SpeedButton14->click();
    EXPECT_EQ(memo(), "alpha text");
}

TEST_F(SnippetLibrary, ChoosingOrTypingANameLoadsItsSnippet) {
    // Three pairs: Hallo uses script1, script1 uses other, Leer uses missing. A search over every
    // line instead of every second one would find "script1" first as the data file name of Hallo
    // and load the wrong snippet.
    home.write("scriptor.idx", "Hallo\r\nscript1\r\nscript1\r\nother\r\nLeer\r\nmissing\r\n");
    home.write("script1.dat", "alert(1);\r\nf();\r\n");
    // A lone \r and a lone \n both have to arrive in the memo as line breaks.
    home.write("other.dat", "second\rthird\nfourth");
    openLibrary();
    EXPECT_EQ(memo(), "alert(1);\nf();\n");
    // A name equal to another entry's data file name loads its own entry.
    Form7->ComboBox4->setCurrentIndex(names().indexOf("script1"));
    // Setting the index from code does not emit activated in Qt, so the test emits it to act as a
    // user's choice.
    emit Form7->ComboBox4->activated(Form7->ComboBox4->currentIndex());
    EXPECT_EQ(memo(), "second\nthird\nfourth");
    // Letter case counts: "hallo" is no entry.
    typeName("hallo");
    EXPECT_EQ(memo(), "");
    typeName("Hallo");
    EXPECT_EQ(memo(), "alert(1);\nf();\n");
    // A data file that has gone missing leaves the memo empty.
    typeName("Leer");
    EXPECT_EQ(memo(), "");
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(SnippetLibrary, AddWritesIndexAndDataFile) {
    openLibrary();
    typeName("Hallo");
    Form7->Memo2->setLinesText("alert(1);\r\nf();");
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm15&>(d);
        EXPECT_EQ(f.Label1->Caption(), "Hallo");
        // OK stays disabled while the data file name is empty and is enabled by typing.
        EXPECT_FALSE(f.Button1->isEnabled());
        QTest::keyClicks(f.Edit1, "script1");
        EXPECT_TRUE(f.Button1->isEnabled());
        f.Button1->click();
    });
    Form7->SpeedButton16->click();
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    // The memo text is written with \r\n between lines, and no line end is added after the last
    // one.
    EXPECT_EQ(readFile(home.file("script1.dat")), "alert(1);\r\nf();");
    EXPECT_EQ(names(), QStringList({"Hallo"}));
    EXPECT_EQ(memo(), "alert(1);\nf();");

    // A second one: the list then shows its first name and that snippet.
    typeName("Zweite");
    Form7->Memo2->setLinesText("var z;\r\n");
    answerDataFile("s2");
    Form7->SpeedButton16->click();
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\nZweite\r\ns2\r\n");
    EXPECT_EQ(readFile(home.file("s2.dat")), "var z;\r\n");
    // After an add the list is refilled and its first name selected, so "Hallo" and its text
    // appear instead of the snippet just added.
    EXPECT_EQ(Form7->ComboBox4->currentText(), "Hallo");
    EXPECT_EQ(memo(), "alert(1);\nf();");
    EXPECT_TRUE(fake.messageBoxes.empty());
    EXPECT_EQ(fake.modalForms.size(), 2u);

    // Cancel changes nothing.
    typeName("Dritte");
    Form7->Memo2->setLinesText("x");
    fake.answerModal(ModalResult::Cancel);
    Form7->SpeedButton16->click();
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\nZweite\r\ns2\r\n");
}

TEST_F(SnippetLibrary, AddRefusesAMissingTextOrATakenName) {
    home.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    home.write("script1.dat", "x");
    openLibrary();
    struct Case {
        const char* name;
        QString typed;
        QString memoText;
        QString message;
    };
    // The taken check ignores letter case, unlike loading, where "hallo" does not find "Hallo".
    // The last row has both faults and expects the taken message, which fixes the order: the name
    // is checked against the index before empty fields are refused.
    const Case cases[] = {
        {"empty memo", "Neu", "", "Bitte Script-Name und Script-Baustein eingeben!"},
        {"empty name", "", "text", "Bitte Script-Name und Script-Baustein eingeben!"},
        {"taken, other letter case", "hallo", "text", "Script-Name existiert bereits!"},
        {"taken, even with an empty memo", "HALLO", "", "Script-Name existiert bereits!"},
    };
    for (const Case& c : cases) {
        typeName(c.typed);
        Form7->Memo2->setLinesText(c.memoText);
        fake.answerMessage(MsgResult::OK);
        Form7->SpeedButton16->click();
        // Calling back() on an empty vector is undefined, so the test has to stop here if no box
        // was shown.
        ASSERT_FALSE(fake.messageBoxes.empty()) << c.name;
        ExpectMessageBox(fake.messageBoxes.back(), c.message, kPro, MsgIcon::Warning,
                         MsgButtons::OK, MsgResult::None);
    }
    // Each refusal comes before the data file dialog would open.
    EXPECT_TRUE(fake.modalForms.empty());
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
}

TEST_F(SnippetLibrary, DataFileDialogRefusesFolderCharactersAndExistingFiles) {
    home.write("scriptor.idx", "");
    home.write("taken.dat", "keep");
    openLibrary();
    typeName("Neu");
    Form7->Memo2->setLinesText("text");
    const QString refusal =
        "Fehler:\r\rDas Programm vergibt selber die Dateierweiterung!\r"
        "Die Script-Datei wird automatisch im Verzeichnis des Quilloras angelegt!";
    // The dot in "a.b" gives one refusal, and the colon, backslash and slash in "c:\d/e" give
    // three more, four in total.
    for (int i = 0; i < 4; ++i) {
        fake.answerMessage(MsgResult::OK);  // one refusal per character below
    }
    fake.answerMessage(MsgResult::OK);  // the existing file
    fake.answerModal([&](QDialog& d) {
        auto& f = static_cast<TForm15&>(d);
        QTest::keyClicks(f.Edit1, "a.b");
        EXPECT_EQ(f.Edit1->text(), "a b");
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "c:\\d/e");
        // Each refused character becomes a space rather than vanishing: the colon and the
        // backslash leave two spaces between c and d, the slash leaves one before e.
        EXPECT_EQ(f.Edit1->text(), "c  d e");
        // An existing data file keeps the dialog open.
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "taken");
        f.Button1->click();
        // Rejected is also the result of a dialog that has not been accepted, so this shows that
        // OK did not close it.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, "x");
        f.Edit1->clear();
        // Backspace in an already empty field changes no text, yet OK must be disabled afterwards.
        QTest::keyClick(f.Edit1, Qt::Key_Backspace);
        EXPECT_FALSE(f.Button1->isEnabled());
        QTest::keyClicks(f.Edit1, "a b");
        f.Button1->click();
    });
    Form7->SpeedButton16->click();
    ASSERT_EQ(fake.messageBoxes.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        ExpectMessageBox(fake.messageBoxes[i], refusal, "Quillora Pro", MsgIcon::Warning,
                         MsgButtons::OK, MsgResult::None);
    }
    ExpectMessageBox(fake.messageBoxes[4], "Ein Sript-Datei mit diesem Namen Existiert bereits!",
                     kPro, MsgIcon::Warning, MsgButtons::OK, MsgResult::None);
    EXPECT_EQ(readFile(home.file("taken.dat")), "keep");
    // A space inside a data file name is allowed and goes unchanged into the index and the file
    // name.
    EXPECT_EQ(index(), "Neu\r\na b\r\n");
    EXPECT_EQ(readFile(home.file("a b.dat")), "text");
    // The dialog keeps its text for the next use.
    EXPECT_EQ(Form15->Edit1->text(), "a b");
}

TEST_F(SnippetLibrary, PastedFolderInDataFileNameIsRefusedByTheLibrary) {
    home.write("scriptor.idx", "");
    openLibrary();
    typeName("Neu");
    Form7->Memo2->setLinesText("text");
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm15&>(d);
        f.Edit1->setText("../outside");  // pasted: no key presses
        // Text set from code brings no key press, so the per-key replacement does not run, and the
        // test enables OK itself.
        f.Button1->setEnabled(true);
        f.Button1->click();
    });
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton16->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, kPro);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(index(), "");
    // Appended to the program folder, "../outside" plus ".dat" would name a file one level up, so
    // the check looks in the parent folder.
    EXPECT_FALSE(std::filesystem::exists(home.path().parent_path() / "outside.dat"));
}

TEST_F(SnippetLibrary, ChangeAsksAndOverwritesOnlyAnExistingEntry) {
    // B sorts before Hallo and has no data file, which is why the list opens on B and the memo is
    // empty whenever B is selected.
    home.write("scriptor.idx", "Hallo\r\nscript1\r\nB\r\nb\r\n");
    home.write("script1.dat", "old");
    openLibrary();
    EXPECT_EQ(Form7->ComboBox4->currentText(), "B");
    typeName("Hallo");
    Form7->Memo2->setLinesText("new\r\ntext");
    fake.answerMessage(MsgResult::No);
    Form7->SpeedButton18->click();
    EXPECT_EQ(readFile(home.file("script1.dat")), "old");
    ExpectMessageBox(fake.messageBoxes.back(), "Scriptbaustein wirklich ändern?", kPro,
                     MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton18->click();
    EXPECT_EQ(readFile(home.file("script1.dat")), "new\r\ntext");
    // The list then shows its first name.
    EXPECT_EQ(Form7->ComboBox4->currentText(), "B");
    EXPECT_EQ(memo(), "");
    // A freshly typed name that no entry has writes nothing; nor does an
    // entry whose data file has gone.
    typeName("Neu");
    Form7->Memo2->setLinesText("x");
    // The question appears before the entry is looked up, so an answer is needed even for a name
    // that is not in the index.
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton18->click();
    typeName("B");
    Form7->Memo2->setLinesText("x");
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton18->click();
    // A change does not create files: neither the unknown name nor the entry without a data file
    // leaves one behind.
    EXPECT_FALSE(exists("Neu.dat"));
    EXPECT_FALSE(exists("b.dat"));
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\nB\r\nb\r\n");
}

TEST_F(SnippetLibrary, DeleteAsksAndRemovesEntryAndDataFile) {
    home.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    home.write("script1.dat", "x");
    openLibrary();
    // The single entry is already selected after opening, so no name needs to be typed.
    fake.answerMessage(MsgResult::No);
    Form7->SpeedButton17->click();
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    ExpectMessageBox(fake.messageBoxes.back(), "Scriptbaustein wirklich löschen?", kPro,
                     MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    // A name no entry has: the index stays as it was.
    typeName("hallo");
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton17->click();
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_TRUE(exists("script1.dat"));
    // The only snippet: an empty index, no data file, an empty list.
    typeName("Hallo");
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton17->click();
    EXPECT_EQ(index(), "");
    EXPECT_FALSE(exists("script1.dat"));
    // A successful delete must not leave scriptor.new in the folder.
    EXPECT_FALSE(exists("scriptor.new"));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(memo(), "");
    // An empty name asks and then stops.
    fake.answerMessage(MsgResult::Yes);
    Form7->SpeedButton17->click();
    EXPECT_EQ(index(), "");
    // Four questions, answered No, Yes, Yes and Yes, and no error box: deleting an unknown or
    // empty name ends silently.
    EXPECT_EQ(fake.messageBoxes.size(), 4u);
}

TEST_F(SnippetLibrary, FailedWriteShowsTheErrorAndLeavesTheFiles) {
    home.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    home.write("script1.dat", "eins");
    openLibrary();
    // A file size limit stands in for a full disk.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error the library can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    auto limit = [&] {
        struct rlimit small = old;
        // Lowering just the soft limit lets it be raised again without privileges. The index has
        // 16 bytes and would have 26 with the new entry, so it fits into 64, while the 200
        // character snippet does not.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    };
    const QString big(200, QLatin1Char('x'));

    typeName("Neu");
    Form7->Memo2->setLinesText(big);
    answerDataFile("neu");
    fake.answerMessage(MsgResult::OK);
    // The limit holds for the whole process, test output included, so it surrounds the click
    // alone.
    limit();
    Form7->SpeedButton16->click();
    setrlimit(RLIMIT_FSIZE, &old);

    typeName("Hallo");
    Form7->Memo2->setLinesText(big);
    fake.answerMessage(MsgResult::Yes);
    fake.answerMessage(MsgResult::OK);
    limit();
    Form7->SpeedButton18->click();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // Box 0 is the error of the add, box 1 the question of the change, box 2 its error.
    ASSERT_EQ(fake.messageBoxes.size(), 3u);
    for (int i : {0, 2}) {
        EXPECT_EQ(fake.messageBoxes[i].caption, kPro);
        EXPECT_EQ(fake.messageBoxes[i].icon, MsgIcon::Error);
        EXPECT_TRUE(
            fake.messageBoxes[i].text.contains(QString::fromStdString(home.path().string())))
            << fake.messageBoxes[i].text.toStdString();
    }
    // A failed add leaves neither an index entry nor a partial data file, and a failed change
    // keeps the old text.
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_EQ(readFile(home.file("script1.dat")), "eins");
    EXPECT_FALSE(exists("neu.dat"));
}

TEST_F(SnippetLibrary, OddIndexesLoadWithoutHarm) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        // A \r or \n would split the long name into several index lines and shift the pairs after
        // it.
        if (b != '\r' && b != '\n' && b != 26) {
            all += static_cast<char>(b);
        }
    }
    // Three entries: an empty name with leer, the long name with all, and "Letzter", which has
    // neither a data file line nor a closing line end. The empty name sorts first, so its snippet
    // is loaded on opening.
    home.write("scriptor.idx", "\r\nleer\r\n" + all + "\r\nall\r\nLetzter");
    home.write("leer.dat", "empty name");
    openLibrary();
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(names().first(), "");
    EXPECT_EQ(memo(), "empty name");
    typeName("Letzter");
    EXPECT_EQ(memo(), "");
    EXPECT_TRUE(fake.messageBoxes.empty());
}

TEST_F(SnippetLibrary, ReadOnlyFolderShowsTheErrorAndLeavesTheFiles) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    home.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    home.write("script1.dat", "eins");
    // The library opens while the folder is still writable, so the read-only folder affects the
    // add and the delete that follow.
    openLibrary();
    ::chmod(home.path().c_str(), 0555);
    // A read-only folder prevents creating, renaming and removing files in it, whereas existing
    // files could still be overwritten. That is why this test uses add and delete and leaves out
    // change.
    typeName("Neu");
    Form7->Memo2->setLinesText("text");
    answerDataFile("neu");
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton16->click();
    typeName("Hallo");
    fake.answerMessage(MsgResult::Yes);
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton17->click();
    ::chmod(home.path().c_str(), 0755);
    // Write permission is restored before this line because a failed ASSERT leaves the test at
    // once and would keep home read-only.
    ASSERT_EQ(fake.messageBoxes.size(), 3u);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(fake.messageBoxes[2].icon, MsgIcon::Error);
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_EQ(readFile(home.file("script1.dat")), "eins");
    EXPECT_FALSE(exists("neu.dat"));
}

TEST_F(SnippetLibrary, UnreadableIndexShowsTheErrorAndAnEmptyList) {
    // A folder under the index's name exists but cannot be read as a file.
    std::filesystem::create_directory(home.path() / "scriptor.idx");
    fake.answerMessage(MsgResult::OK);
    Form1->SpeedButton10->click();
    EXPECT_TRUE(Form7->isVisible());
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, kPro);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(fake.messageBoxes[0].text.contains("scriptor.idx"));
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(SnippetLibrary, DeleteWithAMissingDataFileReportsItAfterRewritingTheIndex) {
    home.write("scriptor.idx", "Alt\r\nweg\r\nB\r\nb\r\n");
    home.write("b.dat", "bbb");
    openLibrary();
    ASSERT_EQ(Form7->ComboBox4->currentText(), "Alt");
    // Yes answers the question, OK the error about the data file that cannot be removed.
    fake.answerMessage(MsgResult::Yes);
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton17->click();
    // The entry leaves the index before the data file is removed, so the failure comes too late to
    // keep it. Until the next refill the list still shows "Alt", which the index no longer has.
    EXPECT_EQ(index(), "B\r\nb\r\n");
    EXPECT_FALSE(exists("scriptor.new"));
    ASSERT_EQ(fake.messageBoxes.size(), 2u);
    EXPECT_EQ(fake.messageBoxes[1].caption, kPro);
    EXPECT_EQ(fake.messageBoxes[1].icon, MsgIcon::Error);
    EXPECT_TRUE(fake.messageBoxes[1].text.contains("weg.dat"))
        << fake.messageBoxes[1].text.toStdString();
    // The delete stopped before the list was refilled.
    EXPECT_EQ(names(), QStringList({"Alt", "B"}));
    EXPECT_EQ(Form7->ComboBox4->currentText(), "Alt");
}

TEST_F(SnippetLibrary, EnteringThePageAndATakenNameFocusTheNameField) {
    home.write("scriptor.idx", "B\r\nb\r\nA\r\na\r\n");
    home.write("a.dat", "aaa");
    Form1->SpeedButton10->click();
    // A Qt widget reports focus only while its window is active, so the form is activated first.
    QApplication::setActiveWindow(Form7);
    // Focus starts in another field, so entering the page has to move it.
    Form7->Edit16->setFocus();
    Form7->SpeedButton14->click();
    EXPECT_TRUE(Form7->ComboBox4->hasFocus());
    // A typed name is replaced by the first name when the page is entered
    // again.
    typeName("Ax");
    EXPECT_EQ(memo(), "");
    Form7->SpeedButton13->click();
    Form7->SpeedButton14->click();
    EXPECT_EQ(Form7->ComboBox4->currentText(), "A");
    EXPECT_EQ(memo(), "aaa");

    // "b" counts as taken because of "B". Focus then goes to the memo, so the last check proves
    // that the refusal brings it back to the name field.
    typeName("b");
    Form7->Memo2->setLinesText("text");
    Form7->Memo2->setFocus();
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton16->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text, "Script-Name existiert bereits!");
    EXPECT_TRUE(Form7->ComboBox4->hasFocus());
}

TEST_F(SnippetLibrary, PastedLineBreakInANameIsRefusedByTheLibrary) {
    home.write("scriptor.idx", "Hallo\r\nscript1\r\n");
    openLibrary();
    // Written to the index, this name would take two lines, "zwei" and "Zeilen", and "s1" a third,
    // so names and data file names would no longer pair up.
    Form7->ComboBox4->lineEdit()->setText("zwei\r\nZeilen");  // pasted
    Form7->Memo2->setLinesText("text");
    answerDataFile("s1");
    fake.answerMessage(MsgResult::OK);
    Form7->SpeedButton16->click();
    // The data file dialog is still answered first; the refusal follows it, before the index or
    // s1.dat is written.
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, kPro);
    EXPECT_EQ(fake.messageBoxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(index(), "Hallo\r\nscript1\r\n");
    EXPECT_FALSE(exists("s1.dat"));
}
