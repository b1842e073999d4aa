#include "scriptassist/TForm15.h"

TForm15::TForm15(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form15"));
    setProperty("helpContext", 11);
    setWindowTitle(QStringLiteral("Script-Baustein zufügen"));
}
