/*
 * Exercises the program's main window and the tool windows around it, from creation to the
 * confirmed close. Most tests run on the shared fixture, which supplies Form1 to Form16 and a fake
 * platform; they act on the forms directly and then compare the widgets with the values in
 * Form1->state(). Message box answers are queued on the fake before the action that asks, and the
 * recorded boxes are checked afterwards. The browser look-up tests create and destroy the forms
 * themselves, because their registry has to be filled before the forms exist. A confirmed close
 * frees the text views, so a test can go through it just once for a set of forms.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>

#include "app/FileAndEditMenus.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "editor/TFindDialog.h"
#include "editor/TForm3.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "project/TForm16.h"
#include "scriptassist/TForm13.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm7.h"
#include "scriptassist/TForm8.h"
#include "scriptassist/TForm9.h"
#include "support/AppFixture.h"
#include "tagassist/TForm11.h"
#include "tagassist/TForm12.h"
#include "tagassist/TForm14.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

namespace {

// Records the order in which windows receive their close event.
class CloseRecorder : public QObject {
  public:
    // Object names in the order the close events arrived; a window that gets no close event leaves
    // no entry.
    std::vector<QString> closed;
    // Works for the objects it is installed on with installEventFilter, so a test chooses which
    // windows are watched.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            closed.push_back(o->objectName());
        }
        // False lets the event travel on to the window, so its own close handling still runs and
        // the recorder changes nothing about the close.
        return false;
    }
};

}  // namespace

using MainWindow = AppFixture;

// Checks the state before anything is shown or clicked. The captions are compared as exact text,
// spacing included, so changing a caption in the program means changing it here too.
TEST_F(MainWindow, StartsWithTheDocumentedState) {
    EXPECT_EQ(Form1->windowTitle(), "Ostrel Quillora  V2.0 Pro");
    EXPECT_FALSE(Form1->state().AutoConvertOn);
    EXPECT_FALSE(Form1->state().Closing);
    EXPECT_TRUE(Form1->state().OriginalFile.isEmpty());
    EXPECT_TRUE(Form1->state().ConvertedFile.isEmpty());
    EXPECT_EQ(Form1->state().ConvertCount, 0);
    EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet1);
    QStringList tabs;
    for (int i = 0; i < Form1->PageControl1->count(); ++i) {
        tabs << Form1->PageControl1->tabText(i);
    }
    EXPECT_EQ(tabs, QStringList({"HTML Tools", "HTML-Dokument (Original)",
                                 "HTML-Dokument (konvertiert)", "Meldungen"}));
    EXPECT_EQ(Form1->Label3->Caption(), "noch nicht gewählt");
    EXPECT_EQ(Form1->Label5->Caption(), "noch kein Dokument konvertiert");
    EXPECT_EQ(Form1->Label6->Caption(), "Zeile: ? Spalte: ?");
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...");
    // The buttons have different classes, so each is cast to QWidget* to give the braced list one
    // element type.
    for (QWidget* b : {static_cast<QWidget*>(Form1->Button1), static_cast<QWidget*>(Form1->Button2),
                       static_cast<QWidget*>(Form1->Button4), static_cast<QWidget*>(Form1->Button5),
                       static_cast<QWidget*>(Form1->SpeedButton15)}) {
        // The object name in the failure text tells which button of the loop was enabled.
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(Form1->Button3->isEnabled());
    EXPECT_TRUE(Form1->Button6->isEnabled());
    EXPECT_EQ(Form1->ComboBox1->currentText(), "http://");
    EXPECT_EQ(Form1->ComboBox1->Items(), QStringList({"http://", "ftp://", "file://"}));
    EXPECT_EQ(Form1->StatusBar1->PanelCount(), 5);
    // A fixed date and time can be expected here because the window reads the fake platform's
    // clock, the one ClockWritesDateAndTime sets to another moment.
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), "17.02.2003");
    EXPECT_EQ(Form1->StatusBar1->PanelText(1), "14:05:33");
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
    EXPECT_EQ(Form1->StatusBar1->PanelText(3), "Keine Datei geöffnet");
    EXPECT_EQ(Form1->StatusBar1->PanelText(4), "Windows-1252");
    EXPECT_TRUE(Form1->Zeilenumbruch1->isChecked());
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(Form1->Timer1->interval(), 1000);
    // The trailing slash is part of the value, so code may append a file name to ProgramDir
    // directly.
    EXPECT_TRUE(Form1->state().ProgramDir.endsWith('/'));
    EXPECT_TRUE(QFileInfo(Form1->state().ProgramDir).isDir());
}

// The tool windows exist from the start but stay hidden. Each must be a window of its own, not a
// child laid out inside the main window, which is what isWindow tells apart.
TEST_F(MainWindow, CreatesEveryWindowWithItsCaption) {
    const std::vector<std::pair<QWidget*, QString>> windows = {
        {Form2, "Über Ostrel Quillora Pro"},
        {Form3, "HTML <Tags>"},
        {Form4, "Hinweise zum Programm"},
        {Form5, "TXT2HTML Assistent"},
        {Form6, "Konvertier Assistent"},
        {Form7, "JavaScript"},
        {Form8, "Text für Textarea"},
        {Form9, "Selection - Inhalt"},
        {Form10, "Browser"},
        {Form11, "Tag-Assistent"},
        {Form12, "URL-Assistent"},
        {Form13, "Infos zu JavaScript"},
        {Form14, "Laufschrift (MS Internet Explorer)"},
        {Form15, "Script-Baustein zufügen"},
        {Form16, "Projektverwaltung - Kein Projekt geöffnet"},
    };
    for (const auto& [w, caption] : windows) {
        // Asserts instead of expecting, since the lines below would dereference a null form.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_TRUE(w->isWindow());
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(Form16->Label2->Caption(), "-");
}

// The windows with many controls build them when they are first shown; the
// window itself, its caption and its size limits are there from the start.
TEST_F(MainWindow, HeavyWindowsBuildTheirControlsOnFirstShow) {
    // Each window is listed twice, as the widget and as its LazyControls side, because the loop
    // needs both the Qt child list and the ControlsBuilt flag.
    const std::vector<std::pair<QWidget*, LazyControls*>> lazy = {
        {Form2, Form2},
        {Form3, Form3},
        {Form4, Form4},
        {Form5, Form5},
        {Form6, Form6},
        {Form7, Form7},
        {Form10, Form10},
        {Form11, Form11},
        {Form1->Editor->FindDialog1, static_cast<TFindDialog*>(Form1->Editor->FindDialog1)}};
    for (const auto& [w, controls] : lazy) {
        EXPECT_FALSE(controls->ControlsBuilt()) << w->objectName().toStdString();
        // Looks at the real child widgets as well as the flag, so a window that creates controls
        // early without reporting it is still caught.
        EXPECT_TRUE(w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            << w->objectName().toStdString();
    }
    // The sizes must already be right while the windows are empty, so they cannot depend on the
    // layout of controls that come later.
    EXPECT_EQ(Form4->size(), QSize(560, 480));
    EXPECT_EQ(Form11->width(), 560);
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);

    Form1->show();
    EXPECT_FALSE(Form3->ControlsBuilt()) << "showing the main window builds none of them";
    // Only Form4 is shown here, and its size must be the same before and after its controls are
    // built: 560 by 480 both times.
    Form4->show();
    EXPECT_TRUE(Form4->ControlsBuilt());
    ASSERT_NE(Form4->Memo2, nullptr);
    EXPECT_TRUE(Form4->Memo2->isVisible());
    EXPECT_EQ(Form4->size(), QSize(560, 480));
    Form3->show();
    ASSERT_NE(Form3->SpeedButton3, nullptr);
    EXPECT_TRUE(Form3->SpeedButton3->isVisible());
    // Unlike Form4, this window takes its size from its finished layout, so the comparison makes
    // sense only after the first show.
    EXPECT_EQ(Form3->size(), Form3->sizeHint());
    EXPECT_GT(Form3->width(), 2 * 76);
    // Built once: a second show keeps the same controls.
    TSpeedButton* first = Form3->SpeedButton3;
    Form3->close();
    Form3->show();
    EXPECT_EQ(Form3->SpeedButton3, first);
    // Counts the buttons as well as comparing one pointer: a second build that added another set
    // would raise the number above 16.
    EXPECT_EQ(Form3->findChildren<TSpeedButton*>().size(), 16);
    // Preset builds the TXT2HTML dialog before the tool runs it.
    Form5->Preset();
    EXPECT_TRUE(Form5->ControlsBuilt());
    EXPECT_TRUE(Form5->RadioButton1->isChecked());
    Form3->close();
    Form4->close();
}

TEST_F(MainWindow, PictureButtonsCarryTheirHintAsAccessibleName) {
    // Walks whatever speed buttons the main window holds at this moment; those on pages that are
    // not built yet are not among them.
    for (auto* b : Form1->findChildren<TSpeedButton*>()) {
        if (b->text().isEmpty() && !b->toolTip().isEmpty()) {
            // The tool tip is the hint, followed by the button's keys if any.
            const QKeySequence keys = ToolButtonKeys(b->objectName());
            // A button without keys must show just its hint. With keys, the tool tip is the hint,
            // a space and the keys in brackets, written in the platform's native form so that both
            // sides of the comparison use the same spelling.
            EXPECT_EQ(b->toolTip(), keys.isEmpty()
                                        ? b->accessibleName()
                                        : b->accessibleName() + " (" +
                                              keys.toString(QKeySequence::NativeText) + ")")
                << b->objectName().toStdString();
            // With no text on the button, the icon is all the user sees, so a missing picture
            // would leave it blank.
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(Form1->ToolButton3->accessibleName(), "Datei  öffnen");
}

// Calls the timer's handler directly, so the test need not wait for the one second interval.
// Single digits are chosen on purpose: 9, 8 and 7 must come out as 09:08:07, which shows the
// padding with zeros.
TEST_F(MainWindow, ClockWritesDateAndTime) {
    fake.clock = QDateTime(QDate(2026, 12, 22), QTime(9, 8, 7));
    Form1->Timer1Timer();
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), "22.12.2026");
    EXPECT_EQ(Form1->StatusBar1->PanelText(1), "09:08:07");
}

// --- browser look-up --------------------------------------------------------------

struct BrowserCase {
    const char* name;
    // Placed in the fake registry before the forms are created; a key left out of the map stands
    // for a key that does not exist.
    std::map<QString, QString> registry;
    // Kept apart from the path because an empty path does not mean that no browser was found: a
    // key with an empty value gives known = true and path = "".
    bool known;
    QString path;
};

// GoogleTest finds this function through the type's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const BrowserCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no forms of its own, unlike the fixture of the other tests, so the test body can fill the
// registry first and create the forms afterwards.
class BrowserLookup : public ::testing::TestWithParam<BrowserCase> {};

// The Internet Explorer key wins whenever it exists, even with an empty value; the Netscape key
// counts only without it. With /opt/netscape and /opt/ie both present the result is /opt/ie, and
// with /opt/netscape and an empty second value it is the empty path.
TEST_P(BrowserLookup, FollowsTheTwoKeys) {
    const BrowserCase& c = GetParam();
    // Declared before the forms are created, so the folder QUILLORA_HOME points to is still there
    // when DestroyForms runs at the end.
    testsupport::TempDir home;
    qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
    FakePlatform fake;
    fake.registry = c.registry;
    // The look-up happens during this call, so the registry must be complete by now; changing it
    // later would not affect the checks below.
    CreateForms();
    EXPECT_EQ(Form1->state().BrowserKnown(), c.known);
    EXPECT_EQ(Form1->state().BrowserPath, c.path);
    EXPECT_EQ(Form1->startbrowserbutton->isEnabled(), c.known);
    EXPECT_EQ(Form1->SpeedButton6->isEnabled(), c.known);
    EXPECT_EQ(Form1->StatusBar1->PanelText(3),
              c.known ? "Keine Datei geöffnet" : "Hinweis: Internetbrowser nicht gefunden.");
    // A missing browser is reported in the status bar alone; a message box at the start would fail
    // the test.
    EXPECT_TRUE(fake.messageBoxes.empty());
    // No fixture cleans up here. The checks above are all EXPECTs, which carry on after a failure,
    // so this call is reached even when one of them fails.
    DestroyForms();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserLookup,
    ::testing::Values(
        BrowserCase{
            "both", {{kNetscapeKey, "/opt/netscape"}, {kIExploreKey, "/opt/ie"}}, true, "/opt/ie"},
        BrowserCase{"netscape only", {{kNetscapeKey, "/opt/netscape"}}, true, "/opt/netscape"},
        BrowserCase{"iexplore only", {{kIExploreKey, "/opt/ie"}}, true, "/opt/ie"},
        BrowserCase{"empty value still counts", {{kIExploreKey, ""}}, true, ""},
        BrowserCase{"second empty value wins",
                    {{kNetscapeKey, "/opt/netscape"}, {kIExploreKey, ""}},
                    true,
                    ""},
        BrowserCase{"none", {}, false, ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test, so "netscape only" becomes "netscape_only". Two cases whose names differ just in
        // punctuation would collide.
        std::string n = info.param.name;
        for (char& ch : n) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

// The pages other than "HTML Tools" build their controls when first shown or
// first used; showing the main window builds none of them.
TEST_F(MainWindow, PagesBuildTheirControlsWhenFirstNeeded) {
    Form1->show();
    EXPECT_FALSE(Form1->EditorPage.Built());
    EXPECT_FALSE(Form1->ConvertedPage.Built());
    EXPECT_FALSE(Form1->LogPage.Built());
    EXPECT_TRUE(Form1->TabSheet2->findChildren<QWidget*>().isEmpty());

    // Showing the editor page builds it, with the caret display the
    // window's first layout asked for.
    Form1->ShowPage(Shell::Page::Editor);
    // ShowPage both builds and shows, so the controls must be visible right away without a further
    // call.
    EXPECT_TRUE(Form1->EditorPage.Built());
    EXPECT_TRUE(Form1->RichEdit1->isVisible());
    EXPECT_TRUE(Form1->Panel3->isVisible());
    EXPECT_EQ(Form1->Label6->Caption(), "Zeile:   1   Spalte:   1 ");
    EXPECT_GT(Form1->RichEdit1->height(), Form1->Panel3->height());
    EXPECT_FALSE(Form1->SpeedButton15->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton7->isCheckable());
    // The page's buttons run their handlers once built.
    Form1->SpeedButton7->click();
    EXPECT_EQ(Form1->state().QuickTagsShown, 1);

    // Using a control of a page builds that page without showing it.
    Form1->LogLines({QStringLiteral("eine Zeile")});
    EXPECT_TRUE(Form1->LogPage.Built());
    EXPECT_EQ(Form1->Memo1->Lines(), QStringList({"eine Zeile"}));
    EXPECT_EQ(Form1->Label1->Caption(), "Warte...");
    // Has to stand before the first use of RichEdit2 below, because using a control builds its
    // page and would change the answer.
    EXPECT_FALSE(Form1->ConvertedPage.Built());
    EXPECT_TRUE(Form1->RichEdit2->wordWrap());
    EXPECT_TRUE(Form1->RichEdit2->isReadOnly());
    Form1->ShowPage(Shell::Page::Converted);
    EXPECT_TRUE(Form1->RichEdit2->isVisible());
}

// --- closing ---------------------------------------------------------------------

TEST_F(MainWindow, ProjectLabelAndModifiedMarkerMirrorTheState) {
    // Goes through the state's setters only and reads the labels afterwards, so it is the state
    // that has to pass its changes on to the windows.
    EXPECT_EQ(Form16->Label2->Caption(), "-");
    const std::pair<core::ProjectStatus, QString> statuses[] = {
        {core::ProjectStatus::Modified, "Geändert"},
        {core::ProjectStatus::Saved, "Gespeichert"},
        {core::ProjectStatus::None, "-"},
    };
    for (const auto& [status, text] : statuses) {
        Form1->state().setProjectStatus(status);
        EXPECT_EQ(Form16->Label2->Caption(), text);
    }
    // An edit through the control, not setModified, must raise the marker; clearing it goes
    // through the state.
    Form1->RichEdit1->insertAtCaret("x");
    EXPECT_TRUE(Form1->state().Modified());
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");
    Form1->state().clearModified();
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "");
}

TEST_F(MainWindow, CloseWithoutUnsavedWorkAsksNothing) {
    for (core::ProjectStatus status : {core::ProjectStatus::None, core::ProjectStatus::Saved}) {
        Form1->state().setProjectStatus(status);
        Form1->state().Closing = false;
        // The query does more than answer: when it returns true it has already set Closing and
        // released the text views, which the next checks rely on.
        EXPECT_TRUE(Form1->FormCloseQuery()) << Form16->Label2->Caption().toStdString();
        EXPECT_TRUE(fake.messageBoxes.empty());
        EXPECT_TRUE(Form1->state().Closing);
        EXPECT_EQ(Form1->RichEdit1, nullptr);
        break;  // the text views are gone after the first confirmed close
    }
}

// Both questions are asked whatever the first answer is, and the program ends only on two Yes
// answers. For example, No for the editor and Yes for the project still brings up two boxes and
// returns false.
TEST_F(MainWindow, CloseAsksBothQuestionsAndNoKeepsTheProgram) {
    struct Case {
        MsgResult editor;
        MsgResult project;
        bool closes;
    };
    // The case that closes must stay last: it releases the text views, and the rounds before it
    // need them.
    const Case cases[] = {{MsgResult::No, MsgResult::Yes, false},
                          {MsgResult::Yes, MsgResult::No, false},
                          {MsgResult::No, MsgResult::No, false},
                          {MsgResult::Yes, MsgResult::Yes, true}};
    for (const Case& c : cases) {
        // The recorded boxes pile up otherwise, and the check for exactly two would fail in the
        // second round.
        fake.messageBoxes.clear();
        Form1->state().setModified();
        Form1->state().setProjectStatus(core::ProjectStatus::Modified);
        // A refused close leaves the project window open, so it is closed here to make every round
        // start alike.
        if (Form16->isVisible()) {
            Form16->close();
        }
        // Moves away from the editor page, so that finding it in front afterwards proves that the
        // query brought it there.
        Form1->ShowPage(Shell::Page::Tools);
        // The answers are used in the order they are queued, so the editor's must come before the
        // project's.
        fake.answerMessage(c.editor);
        fake.answerMessage(c.project);
        bool closes = Form1->FormCloseQuery();
        EXPECT_EQ(closes, c.closes);
        // Asserted because the next lines index the first two boxes.
        ASSERT_EQ(fake.messageBoxes.size(), 2u);
        const MessageBoxRequest& q1 = fake.messageBoxes[0];
        ExpectMessageBox(
            q1,
            "Die Änderungen in der Original HTML-Datei sind noch nicht gespeichert!\r\r"
            "Programm wirklich beenden?",
            "Ostrel Quillora", MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
        EXPECT_EQ(fake.messageBoxes[1].text,
                  "Die Änderungen im Projektmanager würden noch nicht gespeichert!\r\r"
                  "Programm wirklich beenden?");
        EXPECT_EQ(fake.messageBoxes[1].defaultButton, MsgResult::No);
        // The editor page was shown for the first question, the project
        // window for the second; both stay so after a No.
        EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet2);
        // After a refusal the main window must still be usable: Closing is off, the editor exists
        // and the modified marker is kept.
        if (!c.closes) {
            EXPECT_EQ(Form1->state().ProjectManagerShown, 1);
            EXPECT_TRUE(Form1->SpeedButton16->isChecked());
            EXPECT_FALSE(Form1->state().Closing);
            EXPECT_NE(Form1->RichEdit1, nullptr);
            EXPECT_EQ(Form1->StatusBar1->PanelText(2), "*");
        } else {
            EXPECT_TRUE(Form1->state().Closing);
            EXPECT_EQ(Form1->state().ProjectManagerShown, 0);  // closed on the way out
        }
    }
}

// Form11 is shown first but must be closed second, so the order comes from the program and not
// from the order of showing. Form4, Form7 and Form16 are watched too and must get no close event,
// since they are not open.
TEST_F(MainWindow, CloseShutsTheShownToolWindowsInOrder) {
    CloseRecorder rec;
    for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form4, Form7, Form11, Form16}) {
        w->installEventFilter(&rec);
    }
    Form11->show();
    // Showing the window directly bypasses the button that normally records it, so the flag is set
    // by hand to match.
    Form1->state().TagAssistantShown = 1;
    Form3->show();
    Form1->state().QuickTagsShown = 1;
    Form1->SpeedButton7->setDown(true);
    EXPECT_TRUE(Form1->FormCloseQuery());
    EXPECT_EQ(rec.closed, (std::vector<QString>{"Form3", "Form11"}));
    EXPECT_EQ(Form1->state().QuickTagsShown, 0);
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
    EXPECT_FALSE(Form1->SpeedButton7->isChecked());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form11->isVisible());
}

// The page file must survive a refused close and go with a confirmed one, so the same file is
// taken through a No and then a Yes.
TEST_F(MainWindow, ConfirmedCloseRemovesTheTemporaryBrowserPage) {
    QString page = path("Quillora.htm");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HTML></HTML>\r\n");
    f.close();
    // The close removes the file named here, so the test's own file stands in the place of one
    // written for the browser.
    Form1->state().BrowserTempFile = page;
    Form1->state().setModified();
    fake.answerMessage(MsgResult::No);
    EXPECT_FALSE(Form1->FormCloseQuery());
    EXPECT_TRUE(QFileInfo::exists(page));
    fake.answerMessage(MsgResult::Yes);
    EXPECT_TRUE(Form1->FormCloseQuery());
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(Form1->state().BrowserTempFile.isEmpty());
}

// Goes through Qt's close() to show that the window's close event obeys FormCloseQuery: a No keeps
// the window visible and makes close() return false.
TEST_F(MainWindow, CloseEventFollowsTheQuery) {
    Form1->show();
    Form1->state().setModified();
    fake.answerMessage(MsgResult::No);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    fake.answerMessage(MsgResult::Yes);
    EXPECT_TRUE(Form1->close());
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(MainWindow, DeleteBrowserTempFileIgnoresMissingFiles) {
    Form1->state().BrowserTempFile = path("gone.htm");
    Form1->DeleteBrowserTempFile();
    // When the file is already gone the path stays recorded; neither that nor an empty path may
    // lead to an error.
    EXPECT_EQ(Form1->state().BrowserTempFile, path("gone.htm"));
    Form1->state().BrowserTempFile.clear();
    Form1->DeleteBrowserTempFile();
    EXPECT_TRUE(Form1->state().BrowserTempFile.isEmpty());
}

TEST_F(MainWindow, ToolWindowCloseReleasesItsToggle) {
    Form1->SpeedButton16->click();
    EXPECT_EQ(Form1->state().ProjectManagerShown, 1);
    EXPECT_TRUE(Form16->isVisible());
    EXPECT_TRUE(Form1->SpeedButton16->isChecked());
    // Closing the window itself, not the button, must reset both the flag and the pressed button,
    // or the next click would try to close a window that is no longer open.
    Form16->close();
    EXPECT_EQ(Form1->state().ProjectManagerShown, 0);
    EXPECT_FALSE(Form1->SpeedButton16->isChecked());
    Form1->Button6->click();
    EXPECT_EQ(Form1->state().ProjectManagerShown, 1);
    // Opening the project window also points the shared open dialog to the program's folder.
    EXPECT_EQ(Form1->OpenDialog1.initialDir, Form1->state().ProgramDir);
    // The same button works as a toggle: with the window open, a second click closes it.
    Form1->Button6->click();
    EXPECT_EQ(Form1->state().ProjectManagerShown, 0);
    EXPECT_FALSE(Form16->isVisible());
}

TEST_F(MainWindow, PageChangeByTheUserOpensAndClosesTheAssistants) {
    Form1->show();
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet2);  // as a tab click does
    EXPECT_EQ(Form1->state().TagAssistantShown, 1);
    EXPECT_TRUE(Form11->isVisible());
    EXPECT_EQ(Form11->height(), TForm11::CollapsedHeight);
    EXPECT_TRUE(Form1->SpeedButton11->isChecked());
    // The quick tags window is opened without its button, so flag and button are set to match
    // before the page is left.
    Form3->show();
    Form1->state().QuickTagsShown = 1;
    Form1->SpeedButton7->setDown(true);
    // Leaving the editor page must close both helpers, including the one the user opened
    // separately.
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet4);
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
    EXPECT_EQ(Form1->state().QuickTagsShown, 0);
    EXPECT_FALSE(Form11->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form1->SpeedButton11->isChecked());
    EXPECT_FALSE(Form1->SpeedButton7->isChecked());
    // A page the program selects itself changes nothing.
    Form1->ShowPage(Shell::Page::Editor);
    // Contrasts with setCurrentWidget above: the same page is reached, but through ShowPage the
    // tag assistant stays closed.
    EXPECT_EQ(Form1->state().TagAssistantShown, 0);
}
