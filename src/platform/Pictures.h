#pragma once
// The program's own small pictures for tool buttons: a glyph drawn on a
// coloured tile, so that every button shows a picture without image files.

#include <QColor>
#include <QIcon>
#include <QString>

QIcon GlyphPicture(const QString& glyph, const QColor& tile, const QColor& ink = Qt::white);
