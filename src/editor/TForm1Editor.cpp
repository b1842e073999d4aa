// The editor page: document commands, snippet insertion and typing aids.
#include "app/TForm1.h"

void TForm1::connectEditor() {}

void TForm1::SpeedButton9Click() {}

void TForm1::SpeedButton15Click() {}

void TForm1::SpeedButton3Click() {}

void TForm1::SpeedButton4Click() {}

void TForm1::SpeedButton5Click() {}

void TForm1::SpeedButton1Click() {}

void TForm1::SpeedButton2Click() {}

void TForm1::SpeedButton8Click() {}

void TForm1::RichEdit1Change() {}

void TForm1::UpdateCaretInfo() {}

void TForm1::Zeilenumbruch1Click() {}

void TForm1::EditorFont1Click() {}

void TForm1::InsertSnippet(TEdit*, const QString&, int, bool) {}

void TForm1::InsertSnippet(TMemo*, int, bool) {}

void TForm1::ToolButton4Click() {}

void TForm1::SpeedButton12Click() {}

bool TForm1::RichEdit1KeyPress(QChar&) {
    return false;
}

void TForm1::SpeedButton13Click() {}

void TForm1::SpeedButton14Click() {}

void TForm1::FindDialog1Find() {}

void TForm1::RichEdit1KeyUp() {}

void TForm1::RichEdit1MouseDown() {}
