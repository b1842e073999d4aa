#pragma once
// The program's widget style: the toolkit's style as it would be chosen
// anyway, with the picture of the tool bar's overflow button read from its
// file only when that button is first drawn. Reading the file is the first
// image read of the program and costs loading every image-format plug-in,
// although the tool bar of the main window never overflows at its size.

class QApplication;
class QStyle;

// The program's style over the given base style, which it takes over.
QStyle* MakeProgramStyle(QStyle* base);
// Installs the program's style over the style the toolkit has chosen (the
// platform's default, -style or QT_STYLE_OVERRIDE); call before the first
// window is created.
void InstallProgramStyle(QApplication& app);
