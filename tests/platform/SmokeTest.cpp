/*
 * Shows a bare widget and expects Qt to report it visible.
 */
#include <QWidget>
#include <gtest/gtest.h>

TEST(GuiSmoke, CreatesAWidgetOffscreen) {
    QWidget w;
    w.show();
    EXPECT_TRUE(w.isVisible());
}
