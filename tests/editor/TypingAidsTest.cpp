// Autoconvert, the date line, find, and the label refresh on key release and
// mouse press.
#include <QMouseEvent>
#include <QTextBlock>

#include "editor/EditorFixture.h"
#include "editor/TFindDialog.h"

using TypingAids = EditorFixture;

namespace {

TFindDialog* findDialog() {
    return static_cast<TFindDialog*>(Form1->Editor->FindDialog1);
}

}  // namespace

// --- autoconvert ------------------------------------------------------------------

TEST_F(TypingAids, AutoconvertFollowsItsToggle) {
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
    const Case cases[] = {
        {"off", false, "Grüße", "Grüße", ""},
        {"umlauts", true, "Grüße", "Gr&uuml;&szlig;e", "&szlig"},
        {"all seven", true, "äÄöÖüÜß", "&auml;&Auml;&ouml;&Ouml;&uuml;&Uuml;&szlig;", "&szlig"},
        {"others unchanged", true, "éàñ€x;", "éàñ€x;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("");
        fake.clipboard.clear();
        Form1->state().AutoConvertOn = c.on;
        type(c.typed);
        EXPECT_EQ(text(), c.result);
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
    EXPECT_EQ(text(), "Zeile<BR>\r\n");
    EXPECT_EQ(editor()->SelStart(), 11);
    EXPECT_EQ(editor()->lineStart(1), 11) << "the caret is at the start of the new line";
    EXPECT_EQ(fake.clipboard, "<BR>");
}

TEST_F(TypingAids, AutoconvertReplacesASelection) {
    load("ein Wort hier");
    editor()->setSelection(4, 4);
    Form1->state().AutoConvertOn = true;
    type("ö");
    EXPECT_EQ(text(), "ein &ouml; hier");
    EXPECT_EQ(editor()->SelStart(), 10);
}

TEST_F(TypingAids, PastedUmlautsAreNotConverted) {
    showEditor();
    load("");
    Form1->state().AutoConvertOn = true;
    fake.clipboard = "Grüße";
    Form1->SpeedButton2->click();
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "GrüßeGrüße");
}

// --- date line ------------------------------------------------------------------------

TEST_F(TypingAids, DateLineGoesInAtTheCaretWithoutMovingTheFocus) {
    showEditor();
    load("ab");
    editor()->setSelStart(1);
    Form1->ComboBox1->setFocus();
    Form1->SpeedButton13->click();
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
    EXPECT_FALSE(d->MatchCase->isEnabled());
    EXPECT_FALSE(d->WholeWord->isEnabled());
    EXPECT_FALSE(d->Direction->isEnabled());
    EXPECT_TRUE(d->Down->isChecked());
    EXPECT_FALSE(d->FindNext->isEnabled()) << "nothing to look for yet";
    d->setFindText("x");
    EXPECT_TRUE(d->FindNext->isEnabled());
    d->CancelButton->click();
    EXPECT_FALSE(d->isVisible());
    Form1->SpeedButton14->click();
    EXPECT_EQ(d->FindText(), "x") << "the find text stays for the run";
}

TEST_F(TypingAids, FindNextStepsThroughTheMatchesThenSaysSo) {
    load("axbxc");
    editor()->setSelStart(0);
    findDialog()->setFindText("x");
    findDialog()->FindNext->click();
    EXPECT_EQ(editor()->SelStart(), 2);
    EXPECT_EQ(editor()->SelLength(), 0);
    findDialog()->FindNext->click();
    EXPECT_EQ(editor()->SelStart(), 4);
    EXPECT_TRUE(fake.messageBoxes.empty());
    fake.answerMessage(MsgResult::OK);
    findDialog()->FindNext->click();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const MessageBoxRequest& m = fake.messageBoxes[0];
    EXPECT_EQ(m.text, "Keine weitere Übereinstimmungen gefunden.");
    EXPECT_EQ(m.caption, "Ostrel Quillora Pro");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::OK);
    EXPECT_EQ(editor()->SelStart(), 4);
}

TEST_F(TypingAids, FindIsCaseBlindStartsAtTheSelectionAndStaysInItsRange) {
    struct Case {
        const char* name;
        QString text;
        int selStart;
        int selLength;
        QString needle;
        int caret;  // -1: not found
    };
    const Case cases[] = {
        {"case-insensitive", "<html><HTML>", 0, 0, "html", 5},
        {"umlauts case-insensitive", "xx GRÜSSE Grüße", 0, 0, "grüße", 15},
        {"selection equal to the text", "ab ab", 3, 2, "ab", 5},
        {"selection start counts", "ab ab", 1, 3, "ab", 5},
        {"on the next line", "eins\r\nzwei x", 0, 0, "x", 12},
        {"beyond 100 per line", QString(150, 'a') + "x" + QString(149, 'a'), 0, 0, "x", -1},
        {"just inside the range", QString(99, 'a') + "x", 0, 0, "x", 100},
        {"crossing the range end", QString(99, 'a') + "xy", 0, 0, "xy", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messageBoxes.clear();
        load(c.text);
        editor()->setSelection(c.selStart, c.selLength);
        findDialog()->setFindText(c.needle);
        if (c.caret < 0) {
            fake.answerMessage(MsgResult::OK);
        }
        Form1->Editor->FindDialog1Find();
        EXPECT_EQ(editor()->SelLength(), 0);
        if (c.caret < 0) {
            EXPECT_EQ(fake.messageBoxes.size(), 1u);
            EXPECT_EQ(editor()->SelStart(), c.selStart);
        } else {
            EXPECT_TRUE(fake.messageBoxes.empty());
            EXPECT_EQ(editor()->SelStart(), c.caret);
        }
    }
}

TEST_F(TypingAids, FindKeysOpenTheDialogAndFindTheNextMatch) {
    showEditor();
    load("axbxc");
    editor()->setSelStart(0);
    QTest::keyClick(editor(), Qt::Key_F3);  // nothing to look for yet: the dialog
    EXPECT_TRUE(findDialog()->isVisible());
    findDialog()->hide();
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(findDialog()->isVisible());
    findDialog()->setFindText("x");
    findDialog()->FindNext->click();
    EXPECT_EQ(editor()->SelStart(), 2);
    EXPECT_EQ(QApplication::focusWidget(), editor());
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(editor()->SelStart(), 4);
    EXPECT_EQ(text(), "axbxc");
}

// --- key release and mouse press --------------------------------------------------------

TEST_F(TypingAids, KeyReleaseUpdatesTheLabelAndTheCopyAndCutCommands) {
    showEditor();
    load("eins\r\nzwei");
    editor()->setSelStart(6);
    QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor()->SelLength(), 1);
    EXPECT_EQ(label(), "Zeile:   2   Spalte:   1 ");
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
    QTextCursor c(editor()->document()->findBlockByNumber(2));
    const QRect r = editor()->cursorRect(c);
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(label(), "Zeile:   3   Spalte:   1 ");
}

TEST_F(TypingAids, RightClickOffersCopyAndCutForTheSelection) {
    showEditor();
    load("eins zwei");
    editor()->setSelection(0, 4);
    EXPECT_TRUE(Form1->Copy1->isEnabled()) << "the selection enables copy at once";
    const QRect r = editor()->cursorRect(editor()->textCursor());
    QTest::mousePress(editor()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    EXPECT_TRUE(Form1->Copy1->isEnabled());
    EXPECT_TRUE(Form1->Cut1->isEnabled());
    EXPECT_EQ(editor()->SelLength(), 4) << "a right click keeps the selection";
    QTest::mouseRelease(editor()->viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    Form1->PopupMenu1->close();
}

// Copy and cut follow every change of the selection at once: a mouse drag
// (before the button is released), a selection made by a command, one made
// by the keyboard before its key is released, and a click that ends it.
TEST_F(TypingAids, CopyAndCutFollowEverySelectionChange) {
    showEditor();
    load("eins zwei drei");
    auto offered = [] {
        const bool copy = Form1->SpeedButton1->isEnabled();
        EXPECT_EQ(Form1->SpeedButton5->isEnabled(), copy);
        EXPECT_EQ(Form1->Copy1->isEnabled(), copy);
        EXPECT_EQ(Form1->Cut1->isEnabled(), copy);
        return copy;
    };
    auto at = [this](int pos) {
        QTextCursor c(editor()->document());
        c.setPosition(pos);
        return editor()->cursorRect(c).center();
    };
    editor()->setSelStart(0);
    EXPECT_FALSE(offered());

    QWidget* view = editor()->viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(0));
    QMouseEvent drag(QEvent::MouseMove, at(4), view->mapToGlobal(at(4)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drag);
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

    QTest::sendKeyEvent(QTest::Press, editor(), Qt::Key_Right, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(offered()) << "before the key is released";
    QTest::sendKeyEvent(QTest::Release, editor(), Qt::Key_Right, QString(), Qt::ShiftModifier);
}
