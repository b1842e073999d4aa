#pragma once
// The program's own small pictures for tool buttons: a glyph drawn on a
// coloured tile, so that every button shows a picture without image files.

#include <QColor>
#include <QIcon>
#include <QString>

QIcon GlyphPicture(const QString& glyph, const QColor& tile, const QColor& ink = Qt::white);

// The name of the icon theme the program installs and falls back to.
inline constexpr const char* kIconTheme = "Adwaita";

// A tool-bar picture from the icon theme by its freedesktop name (for
// example "document-save"), or the glyph tile when the theme has no such
// icon. The first call makes the theme reachable: the user's theme when the
// desktop names one, with ours behind it.
QIcon ThemePicture(const QString& iconName, const QString& glyph, const QColor& tile);
