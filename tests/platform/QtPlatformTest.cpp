/*
 * Checks the Qt side of the platform layer without opening a dialog: file filter texts, date and
 * time texts, the browser lookup and the setup of message boxes. The expected words and formats
 * are German, so the test program must have set that language up first.
 */
#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "platform/Controls.h"

#include "support/QtPrint.h"

TEST(QtPlatform, FiltersInQtForm) {
    // The input is pairs of label and patterns split by "|". The bracket is built from the
    // patterns, with semicolons turned into spaces, and "*.*" becomes "*" because Qt would
    // otherwise match only names containing a dot.
    EXPECT_EQ(
        QtPlatform::nameFilters("HTML-Dateien  (*.htm *.html)|*.htm;*.html|Text-Dateien "
                                "(*.txt)|*.txt|Alle Dateien (*.*)|*.*"),
        QStringList({"HTML-Dateien (*.htm *.html)", "Text-Dateien (*.txt)", "Alle Dateien (*)"}));
    EXPECT_EQ(QtPlatform::nameFilters("HTM (*.htm)|*.htm"), QStringList({"HTM (*.htm)"}));
    EXPECT_EQ(QtPlatform::nameFilters("Programme|*.exe;*.sh"),
              QStringList({"Programme (*.exe *.sh)"}));
}

TEST(QtPlatform, DateAndTimeInTheSystemFormats) {
    QDateTime t(QDate(2003, 2, 17), QTime(14, 5, 33));
    EXPECT_EQ(Platform::shortDateText(t), "17.02.2003");
    EXPECT_EQ(Platform::longTimeText(t), "14:05:33");
}

TEST(QtPlatform, BrowserKeysOnLinux) {
    QtPlatform p;
    // BROWSER can list several programs split by colons; the first one is expected. The key is
    // given in mixed case, so the lookup must ignore case.
    qputenv("BROWSER", "/bin/true:other");
    auto ie =
        p.browserKeyValue("Software\\microsoft\\windows\\currentversion\\app paths\\IEXPLORE.EXE");
    ASSERT_TRUE(ie.has_value());
    EXPECT_EQ(*ie, "/bin/true");
    EXPECT_FALSE(p.browserKeyValue("Software\\nothing").has_value());
    // The environment belongs to the whole process, so the variable is removed for later tests.
    qunsetenv("BROWSER");
}

TEST(QtPlatform, StandardButtonsReadGerman) {
    // The test program loads the translations as the program does.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                           QMessageBox::Cancel);
    EXPECT_EQ(CaptionText(box.button(QMessageBox::Yes)->text()), "Ja");
    EXPECT_EQ(CaptionText(box.button(QMessageBox::No)->text()), "Nein");
    EXPECT_EQ(CaptionText(box.button(QMessageBox::Ok)->text()), "OK");
    EXPECT_EQ(CaptionText(box.button(QMessageBox::Cancel)->text()), "Abbrechen");
}

// The question before another document replaces unsaved text: Yes, No and
// Cancel, with Cancel for Enter and for Escape.
TEST(QtPlatform, YesNoCancelQuestionEscapesToCancel) {
    QMessageBox box;
    MessageBoxRequest r;
    r.text = "Jetzt speichern?";
    r.caption = "Ostrel Quillora Pro";
    r.icon = MsgIcon::Question;
    r.buttons = MsgButtons::YesNoCancel;
    r.defaultButton = MsgResult::Cancel;
    QtPlatform::prepareMessageBox(box, r);
    EXPECT_EQ(box.windowTitle(), "Ostrel Quillora Pro");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
    EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
}
