// Help: the contents command, F1 and the help window with its pages.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <set>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "editor/TForm3.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "launch/THelpViewer.h"
#include "platform/QtPlatform.h"
#include "project/TForm16.h"
#include "scriptassist/TForm15.h"
#include "scriptassist/TForm7.h"
#include "support/AppFixture.h"
#include "tagassist/TForm11.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

namespace {

// Follows help from the command to the page. Menu and F1 tests read the requests the fake
// recorded, two tests hand requests to a real QtPlatform and inspect the window it shows, and the
// page tests check the topics, links and history of THelpViewer. A number ties the parts together:
// HelpContextFor finds it for a control, the request carries it, and the topic table maps it to a
// page. Page texts come from the resources under :/help/, so a viewer must have been constructed
// before they are read; a page that cannot be opened fails the test and reads as empty.
QString pageText(const QString& page) {
    QFile f(QStringLiteral(":/help/") + page);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
    return QString::fromUtf8(f.readAll());
}

}  // namespace

using Help = AppFixture;

// The command sends two requests in a fixed order, first the contents and then a jump to the
// contents topic, both with the same help file.
TEST_F(Help, ContentsOpensTheContentsTopic) {
    Form1->Inhalt2->trigger();
    ASSERT_EQ(fake.help.size(), 2u);
    EXPECT_EQ(Form1->state().HelpFile, Form1->state().ProgramDir + "quillora.hlp");
    EXPECT_EQ(fake.help[0].kind, HelpRequest::Kind::Contents);
    EXPECT_EQ(fake.help[0].helpFile, Form1->state().HelpFile);
    EXPECT_EQ(fake.help[1].kind, HelpRequest::Kind::JumpId);
    EXPECT_EQ(fake.help[1].topicId, "topic_inhalt");
    EXPECT_EQ(fake.help[1].helpFile, Form1->state().HelpFile);
}

// The number comes from the control itself or from the nearest parent that has one. The search
// ends at the control's window: Form6 gives 0, not the 1 of the main window it belongs to.
TEST_F(Help, F1FindsTheNumberOfTheControlOrItsWindow) {
    struct Case {
        const char* name;
        QWidget* widget;
        int context;
    };
    // A number may appear more than once: a button and the window for the same topic share it, as
    // Button3 and Form5 do with 4.
    const Case cases[] = {
        {"main window", Form1, 1},
        {"address prompt", Form1->ComboBox1, 1},
        {"message log", Form1->Memo1, 1},
        {"Konvertiere", Form1->Button1, 2},
        {"HTML-Arzt", Form1->Button2, 3},
        {"TXT » HTML", Form1->Button3, 4},
        {"G@t Mail", Form1->Button4, 6},
        {"G@t Links", Form1->Button5, 7},
        {"Projektmanager", Form1->Button6, 8},
        {"editor", Form1->RichEdit1, 5},
        {"editor tool panel", Form1->Panel3, 5},
        {"line label on the tool panel", Form1->Label6, 5},
        {"TXT2HTML Assistent", Form5, 4},
        {"Tag-Assistent", Form11, 9},
        {"QuickTags", Form3, 10},
        {"Script-Baustein zufügen", Form15, 11},
        {"JavaScript", Form7, 12},
        {"Projektverwaltung", Form16, 8},
        // Windows without a number, although they belong to the main window.
        {"About", Form2->Button1, 0},
        {"notes", Form4->Memo2, 0},
        {"browser path dialog", Form10->Edit1, 0},
        {"Konvertier Assistent", Form6, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelpContextFor(c.widget), c.context) << c.name;
    }
    // A control of a numbered window without a number of its own.
    auto* inner = new QWidget(Form5);
    // Neither widget has a number, so the search climbs from deeper over inner to Form5 and
    // returns its 4. Form5 owns both through the parent chain and deletes them.
    auto* deeper = new QWidget(inner);
    EXPECT_EQ(HelpContextFor(deeper), 4);
    EXPECT_EQ(HelpContextFor(nullptr), 0);
}

// The first two keys must each give a request with the number of the control that got the key. The
// five after them must give none, so the count stays at 2.
TEST_F(Help, F1KeyShowsTheTopicOfTheFocusedControl) {
    QTest::keyClick(Form1->Button2, Qt::Key_F1);
    QTest::keyClick(Form1->RichEdit1, Qt::Key_F1);
    ASSERT_EQ(fake.help.size(), 2u);
    EXPECT_EQ(fake.help[0].kind, HelpRequest::Kind::Context);
    EXPECT_EQ(fake.help[0].context, 3);
    EXPECT_EQ(fake.help[0].helpFile, Form1->state().HelpFile);
    EXPECT_EQ(fake.help[1].context, 5);
    // Nothing in windows without a number, and nothing for other keys
    // (the windows' controls as their first show builds them).
    Form2->EnsureBuilt();
    Form4->EnsureBuilt();
    Form10->EnsureBuilt();
    QTest::keyClick(Form10->Edit1, Qt::Key_F1);
    QTest::keyClick(Form2->Button1, Qt::Key_F1);
    QTest::keyClick(Form4->Memo2, Qt::Key_F1);
    // F1 counts only without modifiers: the same button answered plain F1 above with topic 3.
    QTest::keyClick(Form1->Button2, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(Form1->Button2, Qt::Key_F2);
    EXPECT_EQ(fake.help.size(), 2u);
    // The key left no character in the field either.
    EXPECT_EQ(Form10->Edit1->text(), "");
}

// Uses the real platform in place of the fake, so a window actually appears. The second request
// has to reuse it, which the count of viewers under Form1 shows.
TEST_F(Help, TheRealPlatformShowsTheHelpWindow) {
    QtPlatform real;
    HelpRequest r;
    r.kind = HelpRequest::Kind::Context;
    r.context = 2;
    r.helpFile = Form1->state().HelpFile;
    real.showHelp(r);
    auto viewers = Form1->findChildren<THelpViewer*>();
    ASSERT_EQ(viewers.size(), 1);
    THelpViewer* v = viewers[0];
    EXPECT_TRUE(v->isVisible());
    // The viewer is a child of Form1 in ownership, yet a window of its own on the screen.
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->Browser1->source().fileName(), "konvertiere.html");
    r.kind = HelpRequest::Kind::JumpId;
    // The request still carries number 2 from before. The kind decides which field is used, so the
    // topic id wins and the contents page appears.
    r.topicId = "topic_inhalt";
    real.showHelp(r);
    EXPECT_EQ(Form1->findChildren<THelpViewer*>().size(), 1);  // the same window
    EXPECT_EQ(v->Browser1->source().fileName(), "inhalt.html");
}

// The help window comes up beside the main window's right edge, under its
// tool bars, and Escape closes it.
TEST_F(Help, HelpWindowStandsBesideTheMainWindowAndEscapeClosesIt) {
    Form1->show();
    Form1->setGeometry(40, 30, 1000, 700);
    QtPlatform real;
    HelpRequest r;
    r.kind = HelpRequest::Kind::Contents;
    real.showHelp(r);
    THelpViewer* v = Form1->findChild<THelpViewer*>();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->isVisible());
    // Read back instead of taken from the call above, in case the window system placed the window
    // differently.
    const QRect main = Form1->geometry();
    // With the geometry as set, right() is 40 + 1000 - 1 = 1039, so the viewer's left edge is 1015
    // minus its width and its top is 30 + 130 = 160.
    EXPECT_EQ(v->pos(), QPoint(main.right() - v->width() - 24, main.top() + 130));
    // The key goes to the text browser, not to the window, so Escape has to work from inside the
    // page as well.
    QTest::keyClick(v->Browser1, Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    // v is used again after the close, so closing may only hide the viewer; deleting it would
    // leave the pointer dangling.
    real.showHelp(r);
    EXPECT_TRUE(v->isVisible()) << "help shows it again";
}

// --- the help pages ------------------------------------------------------------------------

TEST(HelpPages, EveryNumberHasATopicAndEveryPageIsThere) {
    THelpViewer viewer;  // registers the pages
    std::set<int> contexts;
    std::set<QString> ids;
    for (const HelpTopic& t : THelpViewer::Topics()) {
        contexts.insert(t.context);
        ids.insert(t.id);
        QString html = pageText(t.page);
        // Each page must carry an anchor named after its topic id.
        EXPECT_TRUE(html.contains("name=\"" + t.id + "\"")) << t.page.toStdString();
        EXPECT_TRUE(html.contains("<title>")) << t.page.toStdString();
    }
    // Compares the complete set, so a gap and an extra number both fail. Two topics may share a
    // number.
    EXPECT_EQ(contexts, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // A set drops duplicates, so equal sizes mean that no two topics have the same id.
    EXPECT_EQ(ids.size(), THelpViewer::Topics().size());
    EXPECT_EQ(THelpViewer::Topics().front().id, "topic_inhalt");

    // Every link of every page leads to a page and an anchor that exist;
    // the contents page leads to every topic.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)#?([^\"]*)\""));
    // Collects the link targets found on pages with number 0; the last loop checks the other
    // topics against it.
    std::set<QString> fromContents;
    for (const HelpTopic& t : THelpViewer::Topics()) {
        QString html = pageText(t.page);
        // A link such as href="editor.html#topic_editor" splits into "editor.html" and
        // "topic_editor"; without a "#" the second part is empty and only the file is checked.
        for (auto m = href.globalMatch(html); m.hasNext();) {
            auto link = m.next();
            // The target is looked up below :/help/, so a page that links to a web address fails
            // too.
            QString target = link.captured(1);
            QString anchor = link.captured(2);
            ASSERT_TRUE(QFile::exists(":/help/" + target))
                << t.page.toStdString() << " -> " << target.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(pageText(target).contains("name=\"" + anchor + "\""))
                    << t.page.toStdString() << " -> " << anchor.toStdString();
            }
            if (t.context == 0) {
                fromContents.insert(target);
            }
        }
    }
    // Needs a loop of its own, since the targets are complete only after all pages have been read.
    for (const HelpTopic& t : THelpViewer::Topics()) {
        if (t.context != 0) {
            EXPECT_TRUE(fromContents.count(t.page)) << t.page.toStdString();
        }
    }
}

// Asks for the address alone, without opening a window. An unknown id, number 0 and number 13, one
// past the highest, all fall back to the contents page.
TEST(HelpPages, RequestsFindTheirTopic) {
    struct Case {
        HelpRequest::Kind kind;
        QString id;
        int context;
        QString page;
    };
    const Case cases[] = {
        {HelpRequest::Kind::Contents, "", 0, "inhalt.html"},
        {HelpRequest::Kind::JumpId, "topic_inhalt", 0, "inhalt.html"},
        {HelpRequest::Kind::JumpId, "topic_editor", 0, "editor.html"},
        {HelpRequest::Kind::JumpId, "gibt_es_nicht", 0, "inhalt.html"},
        {HelpRequest::Kind::Context, "", 1, "hauptfenster.html"},
        {HelpRequest::Kind::Context, "", 5, "editor.html"},
        {HelpRequest::Kind::Context, "", 9, "tagassistent.html"},
        {HelpRequest::Kind::Context, "", 12, "javascript.html"},
        {HelpRequest::Kind::Context, "", 0, "inhalt.html"},
        {HelpRequest::Kind::Context, "", 13, "inhalt.html"},
    };
    for (const Case& c : cases) {
        HelpRequest r;
        r.kind = c.kind;
        r.topicId = c.id;
        r.context = c.context;
        QUrl url = THelpViewer::TopicUrl(r);
        EXPECT_EQ(url.scheme(), "qrc");
        EXPECT_EQ(url.fileName(), c.page) << c.id.toStdString() << " " << c.context;
    }
}

// Follows the history through one step: contents, then the topic for number 3, back, and forward
// again.
TEST(HelpPages, WindowGoesBackAndForward) {
    THelpViewer v;
    v.ShowContents();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.Browser1->source().fileName(), "inhalt.html");
    // The first page shown is no step, so there is nothing to go back to.
    EXPECT_FALSE(v.BackButton->isEnabled());
    EXPECT_TRUE(v.Browser1->documentTitle().contains("Hilfe"));
    EXPECT_TRUE(v.Browser1->toPlainText().contains("Hauptfenster"));

    HelpRequest r;
    r.kind = HelpRequest::Kind::Context;
    r.context = 3;
    v.ShowTopic(r);
    EXPECT_EQ(v.Browser1->source().fileName(), "htmlarzt.html");
    EXPECT_TRUE(v.Browser1->toPlainText().contains("HTML-Arzt"));
    // The same topic again is no new step.
    v.ShowTopic(r);
    // Asserted because a click on a disabled button does nothing, and the checks after it would
    // then mislead.
    ASSERT_TRUE(v.BackButton->isEnabled());
    v.BackButton->click();
    EXPECT_EQ(v.Browser1->source().fileName(), "inhalt.html");
    // One click back reached the start. Had the repeated topic been stored as a second step, the
    // button would still be enabled here.
    EXPECT_FALSE(v.BackButton->isEnabled());
    ASSERT_TRUE(v.ForwardButton->isEnabled());
    v.ForwardButton->click();
    EXPECT_EQ(v.Browser1->source().fileName(), "htmlarzt.html");
    EXPECT_FALSE(v.ForwardButton->isEnabled());
    v.ContentsButton->click();
    EXPECT_EQ(v.Browser1->source().fileName(), "inhalt.html");
}
