/*
 * Checks the behaviour the program relies on in its own controls, which sit on top of Qt widgets
 * and differ from them in places. Most tests drive a control through its own methods and read the
 * result back, partly through the underlying Qt calls to see what is really displayed. Signal
 * spies separate what a user action reports from what a call by the program does. No window is
 * shown.
 */
#include "platform/Controls.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "support/QtPrint.h"

TEST(CaptionText, AmpersandConvention) {
    EXPECT_EQ(CaptionText("&& Zeichen in &&amp; konvertieren"), "& Zeichen in &amp; konvertieren");
    EXPECT_EQ(CaptionText("&OK"), "OK");
    EXPECT_EQ(CaptionText("worden dann wieder das korrekte &&auml)."),
              "worden dann wieder das korrekte &auml).");
    // The label keeps two texts: text() is what is displayed, with the "&" mark removed, and
    // Caption() gives back the string as it was set.
    TLabel l("Pr&eformated");
    EXPECT_EQ(l.text(), "Preformated");
    EXPECT_EQ(l.Caption(), "Pr&eformated");
}

TEST(SpeedButton, ToggleStaysDownUntilTheNextClick) {
    QWidget parent;
    auto* a = new TSpeedButton(&parent);
    auto* b = new TSpeedButton(&parent);
    a->makeToggle();
    b->makeToggle();
    a->click();
    EXPECT_TRUE(a->isChecked());
    b->click();
    EXPECT_TRUE(a->isChecked()) << "separate toggles are independent";
    EXPECT_TRUE(b->isChecked());
    a->click();
    EXPECT_FALSE(a->isChecked());
}

// Buttons with the same group index release each other. With setAllowAllUp(true) a second click on
// the pressed button releases it too, so the whole group can be up.
TEST(SpeedButton, GroupIsExclusiveAndMayBeAllUp) {
    QWidget parent;
    std::vector<TSpeedButton*> group;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(&parent);
        b->setGroupIndex(1);
        b->setAllowAllUp(true);
        group.push_back(b);
    }
    QSignalSpy clicks(group[1], &QAbstractButton::clicked);
    group[0]->click();
    group[1]->click();
    EXPECT_FALSE(group[0]->isChecked());
    EXPECT_TRUE(group[1]->isChecked());
    // Group 1's button was clicked once. Being pushed up or down by the group would not be a
    // click, so the counter follows real clicks.
    EXPECT_EQ(clicks.count(), 1);
    group[1]->click();
    EXPECT_FALSE(group[1]->isChecked());
    group[2]->setDown(true);
    EXPECT_EQ(clicks.count(), 2) << "setDown runs no click handler";
    group[0]->setDown(true);
    EXPECT_FALSE(group[2]->isChecked());
}

// Without setAllowAllUp the second click has no effect, and the button stays down.
TEST(SpeedButton, GroupWithoutAllowAllUpKeepsOneDown) {
    QWidget parent;
    auto* a = new TSpeedButton(&parent);
    a->setGroupIndex(2);
    a->click();
    a->click();
    EXPECT_TRUE(a->isChecked());
}

TEST(Memo, LineListAndText) {
    TMemo m;
    EXPECT_EQ(m.LineCount(), 0);
    m.LinesAdd("Lese neue Zeile...");
    m.LinesAdd("");
    m.LinesAdd("Länge: 5");
    EXPECT_EQ(m.LineCount(), 3);
    EXPECT_EQ(m.Line(1), "");
    // Every line ends in "\r\n", the last one too, and the empty line in the middle shows as two
    // breaks in a row.
    EXPECT_EQ(m.Text(), "Lese neue Zeile...\r\n\r\nLänge: 5\r\n");
    EXPECT_EQ(m.document()->blockCount(), 3);
    m.LinesClear();
    EXPECT_EQ(m.LineCount(), 0);
    EXPECT_EQ(m.toPlainText(), "");
    // A log that starts with an empty line shows it.
    m.LinesAdd("");
    m.LinesAdd("Start");
    EXPECT_EQ(m.document()->blockCount(), 2);
    EXPECT_EQ(m.toPlainText(), "\nStart");
    // "\r\n", "\n" and a lone "\r" all separate lines, and the break at the end does not add an
    // empty fourth one.
    m.setLinesText("a\r\nb\rc\n");
    EXPECT_EQ(m.Lines(), QStringList({"a", "b", "c"}));
}

TEST(ComboBox, TextAndItemIndex) {
    TComboBox c(true);
    c.setItems({"AQUA", "BLACK", "WHITE"});
    // A plain QComboBox selects its first item as soon as it is filled. This one must start with
    // nothing chosen.
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_EQ(c.currentText(), "");
    // A text found in the list also selects its item, here index 2. A free text such as "#FF0000"
    // is shown but leaves the index at -1.
    c.setText("WHITE");
    EXPECT_EQ(c.currentIndex(), 2);
    c.setText("#FF0000");
    EXPECT_EQ(c.currentText(), "#FF0000");
    EXPECT_EQ(c.currentIndex(), -1);
    c.setCurrentIndex(0);
    EXPECT_EQ(c.currentText(), "AQUA");
    c.clearSelection();
    EXPECT_EQ(c.currentText(), "");
    EXPECT_EQ(c.currentIndex(), -1);
}

// The signal must stay silent for setActivePageIndex, which the program calls, and fire for
// setCurrentIndex, which stands for a click on a tab.
TEST(PageControl, TellsUserChangesFromTheProgramsOwn) {
    TPageControl pc;
    pc.addTab(new QWidget, "a");
    pc.addTab(new QWidget, "b");
    QSignalSpy user(&pc, &TPageControl::pageChangedByUser);
    pc.setActivePageIndex(1);
    EXPECT_EQ(user.count(), 0);
    pc.setCurrentIndex(0);  // what a tab click does
    EXPECT_EQ(user.count(), 1);
}

TEST(RadioGroup, ItemIndex) {
    TRadioGroup g("Scrolling:");
    g.setItems({"Auto", "Ja", "Nein"});
    // Filling the group selects nothing, so the index is -1 until one is set.
    EXPECT_EQ(g.ItemIndex(), -1);
    g.setItemIndex(2);
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_EQ(g.ItemText(), "Nein");
    g.setItemIndex(0);
    EXPECT_EQ(g.ItemIndex(), 0);
}

TEST(StringGrid, Cells) {
    TStringGrid g;
    g.setColumnCount(2);
    g.setRowCount(2);
    g.setCells(1, 1, "x");
    EXPECT_EQ(g.Cells(1, 1), "x");
    // A cell that was never filled reads as an empty text.
    EXPECT_EQ(g.Cells(0, 0), "");
}

TEST(Animate, RunsOnlyWhileActive) {
    TAnimate a;
    EXPECT_FALSE(a.Active());
    a.setCommonAVI(TAnimate::aviFindFolder);
    a.setActive(true);
    EXPECT_TRUE(a.Active());
    a.setActive(false);
    EXPECT_FALSE(a.Active());
}
