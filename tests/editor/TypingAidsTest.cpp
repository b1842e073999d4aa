// Autoconvert, the date line, find, and the label refresh on key release and
// mouse press.
#include <QMouseEvent>
#include <QTextBlock>

#include "editor/EditorFixture.h"
#include "editor/TFindDialog.h"

using TypingAids = EditorFixture;

namespace {

// The cast is not checked at run time, so FindDialog1 must really be a TFindDialog. The tests
// share this one object with the editor: they set the text here and then either press its button
// or call FindDialog1Find directly.
TFindDialog* findDialog() {
    return static_cast<TFindDialog*>(Form1->Editor->FindDialog1);
}

}  // namespace

// --- autoconvert ------------------------------------------------------------------

TEST_F(TypingAids, AutoconvertFollowsItsToggle) {
    // Off is the starting state. The tests below set the flag itself instead of pressing the
    // button, so this test is what ties the two together.
    EXPECT_FALSE(Form1->state().AutoConvertOn);
    Form1->SpeedButton12->click();
    EXPECT_TRUE(Form1->SpeedButton12->isChecked());
    EXPECT_TRUE(Form1->state().AutoConvertOn);
    Form1->SpeedButton12->click();
    EXPECT_FALSE(Form1->SpeedButton12->isChecked());
    EXPECT_FALSE(Form1->state().AutoConvertOn);
}

TEST_F(TypingAids, TypedCharactersAreConvertedOnlyWhileAutoconvertIsOn) {
    struct Case {
        const char* name;
        bool on;
        QString typed;
        QString result;
        QString clipboard;  // the last text inserted through it
    };
    // An entity's semicolon does not come through the clipboard: the text gets "&szlig;" while the
    // clipboard ends with "&szlig". Characters that are not converted leave the clipboard alone,
    // as the first and last cases show.
    const Case cases[] = {
        {"off", false, "Grüße", "Grüße", ""},
        {"umlauts", true, "Grüße", "Gr&uuml;&szlig;e", "&szlig"},
        {"all seven", true, "äÄöÖüÜß", "&auml;&Auml;&ouml;&Ouml;&uuml;&Uuml;&szlig;", "&szlig"},
        {"others unchanged", true, "éàñ€x;", "éàñ€x;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("");
        // Without this the "&szlig" of an earlier case would still be there when the last one
        // expects an empty clipboard.
        fake.clipboard.clear();
        Form1->state().AutoConvertOn = c.on;
        type(c.typed);
        EXPECT_EQ(text(), c.result);
        // The caret counts the characters written, not the keys typed: the five of "Grüße" become
        // 2 + 6 + 7 + 1 = 16.
        EXPECT_EQ(editor()->SelStart(), c.result.size());
        EXPECT_EQ(marker(), "*");
        EXPECT_EQ(fake.clipboard, c.clipboard);
    }
}

TEST_F(TypingAids, EnterWithAutoconvertEndsTheLineWithABreakTag) {
    load("Zeile");
    editor()->setSelStart(5);
    Form1->state().AutoConvertOn = true;
    type("\r");
    // The tag goes before the break, so the line it ends is the old one: 5 + 4 + 2 puts the caret
    // at 11.
    EXPECT_EQ(text(), "Zeile<BR>\r\n");
    EXPECT_EQ(editor()->SelStart(), 11);
    EXPECT_EQ(editor()->lineStart(1), 11) << "the caret is at the start of the new line";
    // Just the tag passes through the clipboard; the line break is not part of it.
    EXPECT_EQ(fake.clipboard, "<BR>");
}

TEST_F(TypingAids, AutoconvertReplacesASelection) {
    load("ein Wort hier");
    editor()->setSelection(4, 4);
    Form1->state().AutoConvertOn = true;
    type("ö");
    EXPECT_EQ(text(), "ein &ouml; hier");
    // "&ouml;" has 6 characters and starts at 4, where the selection started.
    EXPECT_EQ(editor()->SelStart(), 10);
}

TEST_F(TypingAids, PastedUmlautsAreNotConverted) {
    showEditor();
    load("");
    Form1->state().AutoConvertOn = true;
    fake.clipboard = "Grüße";
    // Both ways of pasting are tried, the button and then the shortcut, so the word stands there
    // twice, unconverted.
    Form1->SpeedButton2->click();
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "GrüßeGrüße");
}

// --- date line ------------------------------------------------------------------------

TEST_F(TypingAids, DateLineGoesInAtTheCaretWithoutMovingTheFocus) {
    showEditor();
    load("ab");
    editor()->setSelStart(1);
    // The focus is put elsewhere so that the last check can tell whether the command moved it.
    Form1->ComboBox1->setFocus();
    Form1->SpeedButton13->click();
    // A fixed date and time can be expected only because the test does not run on the real clock.
    // The blank at the end belongs to the line and is counted in the caret: 1 + 37 = 38.
    const QString line = "Letzte Änderung: 17.02.2003,14:05:33 ";
    EXPECT_EQ(text(), "a" + line + "b");
    EXPECT_EQ(editor()->SelStart(), 1 + line.size());
    EXPECT_EQ(fake.clipboard, line);
    EXPECT_EQ(marker(), "*");
    EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
}

// --- find -----------------------------------------------------------------------------

TEST_F(TypingAids, FindDialogIsModelessWithItsOptionsDisabled) {
    Form1->show();
    Form1->SpeedButton14->click();
    TFindDialog* d = findDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    // The options are shown but cannot be changed: the search ignores case and runs downwards, as
    // the tests below check.
    EXPECT_FALSE(d->MatchCase->isEnabled());
    EXPECT_FALSE(d->WholeWord->isEnabled());
    EXPECT_FALSE(d->Direction->isEnabled());
    EXPECT_TRUE(d->Down->isChecked());
    EXPECT_FALSE(d->FindNext->isEnabled()) << "nothing to look for yet";
    d->setFindText("x");
    EXPECT_TRUE(d->FindNext->isEnabled());
    // Cancel hides the dialog without destroying it, so the pointer is still valid below and the
    // text is kept.
    d->CancelButton->click();
    EXPECT_FALSE(d->isVisible());
    Form1->SpeedButton14->click();
    EXPECT_EQ(d->FindText(), "x") << "the find text stays for the run";
}

// Each step selects the next match; the one after the last says so and
// leaves the caret after that match.
TEST_F(TypingAids, FindNextStepsThroughTheMatchesThenSaysSo) {
    load("axbxc");
    editor()->setSelStart(0);
    findDialog()->setFindText("x");
    findDialog()->FindNext->click();
    EXPECT_EQ(editor()->SelStart(), 1);
    EXPECT_EQ(editor()->SelLength(), 1);
    EXPECT_EQ(editor()->textCursor().position(), 2) << "the caret stands after the match";
    // The match just selected is not found a second time: the search goes on behind it, from 1 to
    // 3.
    findDialog()->FindNext->click();
    EXPECT_EQ(editor()->SelStart(), 3);
    EXPECT_EQ(editor()->SelLength(), 1);
    EXPECT_TRUE(fake.messageBoxes.empty());
    // Queued only now, since the first two steps must not ask for anything.
    fake.answerMessage(MsgResult::OK);
    findDialog()->FindNext->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const MessageBoxRequest& m = fake.messageBoxes[0];
    EXPECT_EQ(m.text, "Keine weitere Übereinstimmungen gefunden.");
    EXPECT_EQ(m.caption, "Ostrel Quillora Pro");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::OK);
    // The last match was at 3 with length 1. The failed step drops its selection and leaves the
    // caret at 4; it does not start again from the top.
    EXPECT_EQ(editor()->SelStart(), 4);
    EXPECT_EQ(editor()->SelLength(), 0);
}

// The search runs from the selection's start to the end of the text,
// however long its lines are.
TEST_F(TypingAids, FindIsCaseBlindStartsAtTheSelectionAndRunsToTheEnd) {
    struct Case {
        const char* name;
        QString text;
        int selStart;
        int selLength;
        QString needle;
        int match;  // -1: not found
    };
    const QString longLine = QString(150, 'a') + "x" + QString(149, 'a');
    // Case is ignored character by character, so "GRÜSSE" at 3 is no match for "grüße" and the
    // result is 10. With "ab ab" selected from 1 to 4, the match at 3 reaches beyond the
    // selection, so only its start counts, not its end. In "x aaa" the x lies before the caret and
    // is not found, because the search does not wrap round.
    const Case cases[] = {
        {"case-insensitive", "<html><HTML>", 0, 0, "HTML", 1},
        {"umlauts case-insensitive", "xx GRÜSSE Grüße", 0, 0, "grüße", 10},
        {"a selection equal to the text is found", "ab ab", 3, 2, "ab", 3},
        {"selection start counts", "ab ab", 1, 3, "ab", 3},
        {"on the next line", "eins\r\nzwei x", 0, 0, "x", 11},
        {"far into one long line", longLine, 0, 0, "x", 150},
        {"at the very end", QString(99, 'a') + "xy", 0, 0, "xy", 99},
        {"after the caret only", "x aaa", 1, 0, "x", -1},
        {"not there", "eins\r\nzwei", 0, 0, "drei", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messageBoxes.clear();
        load(c.text);
        editor()->setSelection(c.selStart, c.selLength);
        findDialog()->setFindText(c.needle);
        // An answer is queued just for the cases that fail; a case that finds its text must not
        // open a box.
        if (c.match < 0) {
            fake.answerMessage(MsgResult::OK);
        }
        Form1->Editor->FindDialog1Find();
        if (c.match < 0) {
            EXPECT_EQ(fake.messageBoxes.size(), 1u);
            // Both failing cases begin with a bare caret, and it stays where it was.
            EXPECT_EQ(editor()->SelStart(), c.selStart);
            EXPECT_EQ(editor()->SelLength(), 0);
        } else {
            EXPECT_TRUE(fake.messageBoxes.empty());
            EXPECT_EQ(editor()->SelStart(), c.match);
            EXPECT_EQ(editor()->SelLength(), c.needle.size());
        }
    }
}

// A match far down a big page is found, selected and scrolled into view.
TEST_F(TypingAids, FindSelectsAMatchFarDownAndShowsIt) {
    showEditor();
    // A fixed size, far too small for 20000 lines, so the match cannot be in view without
    // scrolling.
    Form1->resize(800, 600);
    QString page;
    // The link number equals the line number counted from 0, which is what lets the test expect
    // 19990 from lineFromPos.
    for (int i = 0; i < 20000; ++i) {
        page += QStringLiteral("<A HREF=\"seite%1.htm\">Link %1</A>\r\n").arg(i);
    }
    load(page);
    editor()->setSelStart(0);
    QApplication::processEvents();
    findDialog()->setFindText("link 19990<");
    Form1->Editor->FindDialog1Find();
    // The selection holds the page's own spelling with its capital L, not the lower-case text that
    // was looked for.
    EXPECT_EQ(editor()->SelText(), "Link 19990<");
    EXPECT_EQ(editor()->lineFromPos(editor()->SelStart()), 19990);
    // cursorRect is given in the coordinates of the viewport, so it has to be compared with the
    // viewport's rectangle and not the editor's.
    EXPECT_TRUE(editor()->viewport()->rect().contains(editor()->cursorRect()))
        << "the match is scrolled into view";
}

// The find dialog keeps the keyboard focus: Enter in it finds the next
// match and types nothing into the editor. F3 in the editor finds the next
// match and leaves the focus in the editor.
TEST_F(TypingAids, FindDialogKeepsTheFocusAndEnterFindsTheNext) {
    showEditor();
    load("axbxc");
    editor()->setSelStart(0);
    QTest::keyClick(editor(), Qt::Key_F3);  // nothing to look for yet: the dialog
    EXPECT_TRUE(findDialog()->isVisible());
    findDialog()->hide();
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(findDialog()->isVisible());
    // The focus widget is that of the active window, so the dialog has to be active before the
    // checks on its edit field mean anything.
    QApplication::setActiveWindow(findDialog());
    findDialog()->FindEdit->setFocus();
    findDialog()->setFindText("x");
    QTest::keyClick(findDialog()->FindEdit, Qt::Key_Return);
    EXPECT_EQ(editor()->SelStart(), 1);
    EXPECT_EQ(QApplication::focusWidget(), findDialog()->FindEdit);
    QTest::keyClick(findDialog()->FindEdit, Qt::Key_Return);
    EXPECT_EQ(editor()->SelStart(), 3);
    EXPECT_EQ(QApplication::focusWidget(), findDialog()->FindEdit);
    EXPECT_EQ(text(), "axbxc");

    QApplication::setActiveWindow(Form1);
    editor()->setFocus();
    // Back to the start: F3 then finds the first match again, so the search follows the caret and
    // not the last match found.
    editor()->setSelStart(0);
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(editor()->SelStart(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor());
    EXPECT_EQ(text(), "axbxc");
}

// --- key release and mouse press --------------------------------------------------------

TEST_F(TypingAids, KeyReleaseUpdatesTheLabelAndTheCopyAndCutCommands) {
    showEditor();
    load("eins\r\nzwei");
    // Position 6 is the start of "zwei", behind the four letters and the two characters of the
    // break.
    editor()->setSelStart(6);
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor()->SelLength(), 1);
    // The label gives the start of the selection: the cursor itself has moved on to 7, which would
    // be column 2.
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   1 ");
    // The two tool buttons must follow the selection together with the menu's copy and cut.
    for (QObject* o :
         {static_cast<QObject*>(Form1->SpeedButton1), static_cast<QObject*>(Form1->SpeedButton5)}) {
        EXPECT_TRUE(static_cast<QWidget*>(o)->isEnabled());
    }
    EXPECT_TRUE(Form1->Copy1->isEnabled());
    EXPECT_TRUE(Form1->Cut1->isEnabled());

    QTest::keyClick(editor(), Qt::Key_Left);  // ends the selection at its start
    EXPECT_EQ(editor()->SelLength(), 0);
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   1 ");
    EXPECT_FALSE(Form1->SpeedButton1->isEnabled());
    EXPECT_FALSE(Form1->SpeedButton5->isEnabled());
    EXPECT_FALSE(Form1->Copy1->isEnabled());
    EXPECT_FALSE(Form1->Cut1->isEnabled());
}

TEST_F(TypingAids, ClickUpdatesTheLabelToTheClickedPlace) {
    showEditor();
    load("eins\r\nzwei\r\ndrei");
    editor()->setSelStart(0);
    Form1->UpdateCaretInfo();
    // Blocks count from 0, so this is the start of "drei". The cursor is a separate one and does
    // not move the editor's own.
    QTextCursor c(editor()->document()->findBlockByNumber(2));
    const QRect r = editor()->cursorRect(c);
    // The click goes to the viewport, since that is the widget which receives a text edit's mouse
    // events and whose coordinates cursorRect uses.
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(label(), "Zeile:   3   Spalte:   1 ");
}

TEST_F(TypingAids, RightClickOffersCopyAndCutForTheSelection) {
    showEditor();
    load("eins zwei");
    editor()->setSelection(0, 4);
    EXPECT_TRUE(Form1->Copy1->isEnabled()) << "the selection enables copy at once";
    // The place of the editor's own cursor, at the end of the selection, so the right click falls
    // on its edge.
    const QRect r = editor()->cursorRect(editor()->textCursor());
    QTest::mousePress(editor()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    EXPECT_TRUE(Form1->Copy1->isEnabled());
    EXPECT_TRUE(Form1->Cut1->isEnabled());
    EXPECT_EQ(editor()->SelLength(), 4) << "a right click keeps the selection";
    QTest::mouseRelease(editor()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    // Closed here so that the menu does not stay open over the tests that follow.
    Form1->PopupMenu1->close();
}

// Copy and cut follow every change of the selection at once: a mouse drag
// (before the button is released), a selection made by a command, one made
// by the keyboard before its key is released, and a click that ends it.
TEST_F(TypingAids, CopyAndCutFollowEverySelectionChange) {
    showEditor();
    load("eins zwei drei");
    // Gives the state of the copy button and at the same time demands that the other three agree
    // with it, so each call below checks all four.
    auto offered = [] {
        const bool copy = Form1->SpeedButton1->isEnabled();
        EXPECT_EQ(Form1->SpeedButton5->isEnabled(), copy);
        EXPECT_EQ(Form1->Copy1->isEnabled(), copy);
        EXPECT_EQ(Form1->Cut1->isEnabled(), copy);
        return copy;
    };
    // Turns a text position into a point in the viewport, through a cursor of its own so that
    // asking does not disturb the selection under test.
    auto at = [this](int pos) {
        QTextCursor c(editor()->document());
        c.setPosition(pos);
        return editor()->cursorRect(c).center();
    };
    editor()->setSelStart(0);
    EXPECT_FALSE(offered());

    QWidget* view = editor()->viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(0));
    // A move changes no button, hence NoButton, but the held left button has to be named in the
    // next argument or the editor would not take it for a drag.
    QMouseEvent drag(QEvent::MouseMove, at(4), view->mapToGlobal(at(4)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drag);
    // Just more than nothing: how many characters a drag covers depends on where the points fall
    // in the font.
    EXPECT_GT(editor()->SelLength(), 0);
    EXPECT_TRUE(offered()) << "while the mouse is still down";
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(4));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(10));
    EXPECT_EQ(editor()->SelLength(), 0);
    EXPECT_FALSE(offered());

    editor()->SelectAll();
    EXPECT_TRUE(offered());
    editor()->setSelStart(3);
    EXPECT_FALSE(offered());

    // Only the press is sent, where keyClick would send the release with it and hide whether the
    // commands had waited for that.
    QTest::sendKeyEvent(QTest::Press, editor(), Qt::Key_Right, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(offered()) << "before the key is released";
    QTest::sendKeyEvent(QTest::Release, editor(), Qt::Key_Right, QString(), Qt::ShiftModifier);
}
