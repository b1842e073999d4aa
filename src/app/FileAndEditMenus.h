#pragma once
// The keyboard commands of the main window and the pictures of its tool
// buttons. The commands sit in a "Datei" and a "Bearbeiten" menu ahead of
// the program's menus (TForm1::AddFileAndEditMenus); a tool button that runs
// one of them shows its keys after its hint.

#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QString>

class QWidget;

// The keys of the command that the tool button of this object name runs;
// empty for a button without keys.
QKeySequence ToolButtonKeys(const QString& objectName);

// Sets the hint of a tool button: the hint text, followed by the button's
// keys in brackets ("Datei speichern (Strg+S)") when it has some.
void SetToolButtonHint(QWidget* button, const QString& hint);

// The picture of a tool button: the icon theme's picture for a command
// that has a standard one, otherwise (and when the theme lacks it) the
// glyph tile.
QIcon ToolButtonPicture(const QString& objectName, const QString& glyph, const QColor& tile);
