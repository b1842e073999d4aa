// Opening a document and the document tools of the page "HTML Tools".
#include "app/TForm1.h"

void TForm1::ToolButton1Click() {}

void TForm1::OpenDocument(const QString&) {}

void TForm1::AniButton1Click() {}

void TForm1::Button2Click() {}

void TForm1::Button3Click() {}

void TForm1::Button4Click(QObject*) {}
