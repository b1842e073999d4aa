#include "platform/Pictures.h"

#include <QDir>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Paints the picture when it is first shown, at the size asked for, so that
// creating the windows costs nothing for their pictures.
class GlyphEngine : public QIconEngine {
  public:
    GlyphEngine(QString glyph, QColor tile, QColor ink)
        : glyph_(std::move(glyph)), tile_(tile), ink_(ink) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor tile = mode == QIcon::Disabled ? QColor(170, 170, 170) : tile_;
        QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        p->setPen(tile.darker(140));
        p->setBrush(tile);
        qreal radius = rect.height() / 5.0;
        p->drawRoundedRect(r, radius, radius);
        QFont f = p->font();
        f.setBold(true);
        f.setPixelSize(qMax(6, glyph_.size() > 2 ? rect.height() * 2 / 5 : rect.height() * 3 / 5));
        p->setFont(f);
        p->setPen(mode == QIcon::Disabled ? QColor(230, 230, 230) : ink_);
        p->drawText(rect, Qt::AlignCenter, glyph_);
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new GlyphEngine(glyph_, tile_, ink_); }

  private:
    QString glyph_;
    QColor tile_;
    QColor ink_;
};

}  // namespace

QIcon GlyphPicture(const QString& glyph, const QColor& tile, const QColor& ink) {
    return QIcon(new GlyphEngine(glyph, tile, ink));
}

namespace {

// Qt looks for themes only where its platform plugin says (offscreen: no
// folder at all); the system's icon folders of XDG_DATA_DIRS are added, and
// our theme is used when the desktop names none.
void useIconTheme() {
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = QDir(dir).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QDir(icons).exists()) {
            paths.append(icons);
        }
    }
    QIcon::setThemeSearchPaths(paths);
    const QString ours = QString::fromLatin1(kIconTheme);
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor")) {
        QIcon::setThemeName(ours);
    } else if (current != ours) {
        QIcon::setFallbackThemeName(ours);
    }
}

}  // namespace

namespace {

// The theme's picture, looked up when it is first shown: finding a theme
// reads its index and the first picture loads the image reader, which would
// otherwise slow down the start of the program. The glyph tile stands in
// when the theme has no such picture.
class ThemeEngine : public QIconEngine {
  public:
    ThemeEngine(QString name, QString glyph, QColor tile)
        : name_(std::move(name)), glyph_(std::move(glyph)), tile_(tile) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // The theme's name of the picture; empty while the glyph stands in.
    QString iconName() override { return icon().name(); }
    QIconEngine* clone() const override { return new ThemeEngine(name_, glyph_, tile_); }

  private:
    const QIcon& icon() {
        if (icon_.isNull()) {
            static const bool themeReady = (useIconTheme(), true);
            (void)themeReady;
            icon_ =
                QIcon::hasThemeIcon(name_) ? QIcon::fromTheme(name_) : GlyphPicture(glyph_, tile_);
        }
        return icon_;
    }

    QString name_;
    QString glyph_;
    QColor tile_;
    QIcon icon_;
};

}  // namespace

QIcon ThemePicture(const QString& iconName, const QString& glyph, const QColor& tile) {
    return QIcon(new ThemeEngine(iconName, glyph, tile));
}
