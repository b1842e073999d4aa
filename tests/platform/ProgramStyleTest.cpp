/*
 * Compares the icons of the style from MakeProgramStyle with those of a plain Fusion style, pixel
 * by pixel. The two toolbar overflow icons must also be non-null, report the same size and survive
 * copying.
 */
#include "platform/ProgramStyle.h"

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Both sides are rendered at 16 by 16 and brought to one pixel format, because QImage comparison
// should depend on the picture and not on how each pixmap is stored.
QImage picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST(ProgramStyle, OverflowPicturesAreTheBaseStylesOnes) {
    std::unique_ptr<QStyle> reference(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> style(
        MakeProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        QIcon deferred = style->standardIcon(which);
        QIcon direct = reference->standardIcon(which);
        EXPECT_FALSE(deferred.isNull());
        EXPECT_EQ(deferred.actualSize(QSize(16, 16)), direct.actualSize(QSize(16, 16)));
        EXPECT_EQ(picture(deferred), picture(direct)) << which;
        EXPECT_EQ(picture(QIcon(deferred)), picture(direct)) << "copies show it too";
    }
    // Every other picture comes from the base style unchanged.
    EXPECT_EQ(picture(style->standardIcon(QStyle::SP_MessageBoxWarning)),
              picture(reference->standardIcon(QStyle::SP_MessageBoxWarning)));
}
