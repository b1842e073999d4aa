/*
 * Exercises ToolWindows with three stub windows and real toggle buttons, then the state rules of
 * MainState by themselves. The fixture registers the windows in a fixed order, and the tests open
 * and close them through ToolWindows or through the window's own close(). After each step they
 * compare window visibility, the shown flag in the shared MainState and the checked state of the
 * button, which have to agree. Counters in the stubs tell a real close from a mere hide and show
 * when the before-show callback ran.
 */
#include <QCloseEvent>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ToolWindows.h"
#include "platform/Controls.h"
#include "shell/MainState.h"

namespace {

// A tool window whose close handler may refuse the close and counts its runs.
class Window : public QWidget {
  public:
    bool refuse = false;
    int closeRuns = 0;

  protected:
    // Counts before deciding, so a refused close is counted too. Qt hides the window only if the
    // event is still accepted on return; ignore() keeps it visible and makes close() return false.
    void closeEvent(QCloseEvent* e) override {
        ++closeRuns;
        if (refuse) {
            e->ignore();
        } else {
            e->accept();
        }
    }
};

class ToolWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The buttons become checkable here, before the windows are registered, because the tests
        // read isChecked() on them.
        for (TSpeedButton* t : {&toggleA, &toggleB, &toggleC}) {
            t->makeToggle();
        }
        // Registration order a, b, c matters: the close order test expects it. Each window gets
        // its own flag, button and page behaviour, and only c has a before-show callback.
        windows.add(
            {&a, [this] { return &toggleA; }, &MainState::QuickTagsShown, ToolWindows::Closes, {}});
        windows.add(
            {&b, [this] { return &toggleB; }, &MainState::NotesShown, ToolWindows::Stays, {}});
        windows.add({&c, [this] { return &toggleC; }, &MainState::TagAssistantShown,
                     ToolWindows::ComesWithEditor, [this] { ++beforeShowRuns; }});
    }

    MainState state;
    // Bound to state, so state has to be declared before it: members are initialised in
    // declaration order.
    ToolWindows windows{state};
    Window a, b, c;
    TSpeedButton toggleA, toggleB, toggleC;
    int beforeShowRuns = 0;
};

TEST_F(ToolWindowsTest, ToggleShowsAndClosesAndFlagAndButtonFollow) {
    windows.toggle(&a);
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(state.QuickTagsShown, 1);
    EXPECT_TRUE(toggleA.isChecked());
    windows.toggle(&a);
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(state.QuickTagsShown, 0);
    EXPECT_FALSE(toggleA.isChecked());
    // A plain hide() would satisfy the visibility check as well; the count proves that the second
    // toggle went through closeEvent.
    EXPECT_EQ(a.closeRuns, 1);
}

TEST_F(ToolWindowsTest, EveryAcceptedCloseReleasesTheToggle) {
    windows.show(&b);
    // The window's own close box, not the toggle.
    b.close();
    EXPECT_EQ(state.NotesShown, 0);
    EXPECT_FALSE(toggleB.isChecked());
    EXPECT_EQ(b.closeRuns, 1) << "the window's own handler runs once";
}

TEST_F(ToolWindowsTest, RefusedCloseKeepsFlagAndToggle) {
    windows.show(&b);
    // Set after show(), so b is open with its flag at 1 and its button checked when the refusal
    // happens.
    b.refuse = true;
    EXPECT_FALSE(b.close());
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(state.NotesShown, 1);
    EXPECT_TRUE(toggleB.isChecked());
}

TEST_F(ToolWindowsTest, PageChangeClosesAndTheEditorPageBringsItsWindowBack) {
    struct Case {
        bool editorPage;
        bool aShown, bShown, cShown;
    };
    // Leaving for another page closes a and c and keeps b. Changing to the editor page ends with b
    // and c visible, while a stays closed.
    const Case cases[] = {
        {false, false, true, false},
        {true, false, true, true},
    };
    for (const Case& k : cases) {
        // Opens the windows again for each row, as the first row leaves a and c closed.
        for (QWidget* w :
             {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b), static_cast<QWidget*>(&c)}) {
            windows.show(w);
        }
        // Reset after the show() calls, so both counts cover pageChanged() alone.
        beforeShowRuns = 0;
        c.closeRuns = 0;
        windows.pageChanged(k.editorPage);
        EXPECT_EQ(a.isVisible(), k.aShown) << k.editorPage;
        EXPECT_EQ(b.isVisible(), k.bShown) << k.editorPage;
        EXPECT_EQ(c.isVisible(), k.cShown) << k.editorPage;
        EXPECT_EQ(state.TagAssistantShown, k.cShown ? 1 : 0);
        EXPECT_EQ(toggleC.isChecked(), k.cShown);
        EXPECT_EQ(c.closeRuns, 1) << "closed first, also when it comes back";
        EXPECT_EQ(beforeShowRuns, k.cShown ? 1 : 0);
    }
}

TEST_F(ToolWindowsTest, CloseShownClosesInRegistrationOrder) {
    std::vector<QWidget*> order;
    struct Recorder : QObject {
        std::vector<QWidget*>* order;
        // Returning false passes the event on, so the window still handles its own close. The cast
        // holds because the filter is installed on widgets only.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Close) {
                order->push_back(static_cast<QWidget*>(o));
            }
            return false;
        }
    } recorder;
    recorder.order = &order;
    // Opened in the reverse of the registration order, so a list sorted by opening time would give
    // c, a and fail.
    windows.show(&c);
    windows.show(&a);
    for (QWidget* w :
         {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b), static_cast<QWidget*>(&c)}) {
        w->installEventFilter(&recorder);
    }
    windows.closeShown();
    EXPECT_EQ(order, (std::vector<QWidget*>{&a, &c})) << "b was not shown";
    EXPECT_EQ(state.QuickTagsShown + state.NotesShown + state.TagAssistantShown, 0);
}

TEST(MainStateTest, RulesChangeTheStateAndSignalRealChangesOnly) {
    MainState s;
    QSignalSpy modified(&s, &MainState::modifiedChanged);
    QSignalSpy browser(&s, &MainState::browserKnownChanged);
    s.setModified();
    // The second call changes nothing and must not signal, hence a count of 1 below.
    s.setModified();
    EXPECT_TRUE(s.Modified());
    EXPECT_EQ(modified.count(), 1);

    s.ConvertedFile = "/a/out.htm";
    s.documentOpened("/a/seite.htm");
    EXPECT_EQ(s.OriginalFile, "/a/seite.htm");
    EXPECT_TRUE(s.ConvertedFile.isEmpty());
    EXPECT_FALSE(s.Modified());
    // Opening a document reset the modified flag from true to false, which is the second real
    // change.
    EXPECT_EQ(modified.count(), 2);

    s.ConvertedFile = "/a/out.htm";
    s.setModified();
    s.documentSaved("/b/neu.htm");
    EXPECT_EQ(s.OriginalFile, "/b/neu.htm");
    EXPECT_EQ(s.ConvertedFile, "/a/out.htm") << "saving keeps the last output";
    EXPECT_FALSE(s.Modified());

    s.documentCleared();
    EXPECT_TRUE(s.OriginalFile.isEmpty());
    EXPECT_TRUE(s.ConvertedFile.isEmpty());

    s.browserFound("");
    EXPECT_TRUE(s.BrowserKnown()) << "an empty value counts";
    // Replaces the path while the browser is already known, so the signal count stays at 1 until
    // browserUnknown() raises it to 2.
    s.browserFound("/usr/bin/b");
    EXPECT_EQ(s.BrowserPath, "/usr/bin/b");
    EXPECT_EQ(browser.count(), 1);
    s.browserUnknown();
    EXPECT_FALSE(s.BrowserKnown());
    EXPECT_TRUE(s.BrowserPath.isEmpty());
    EXPECT_EQ(browser.count(), 2);
}

}  // namespace
