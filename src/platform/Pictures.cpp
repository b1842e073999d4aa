#include "platform/Pictures.h"

#include <QPainter>
#include <QPixmap>

QIcon GlyphPicture(const QString& glyph, const QColor& tile, const QColor& ink) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(tile.darker(140));
        p.setBrush(tile);
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(glyph.size() > 2 ? size * 2 / 5 : size * 3 / 5);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
        icon.addPixmap(pm);
    }
    return icon;
}
