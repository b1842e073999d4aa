// Starting the browser and the file manager, help, About and notes windows.
#include "app/TForm1.h"

void TForm1::connectLaunch() {}

void TForm1::LaunchBrowser(const QString&) {}

void TForm1::startbrowserbuttonClick() {}

void TForm1::winexplorerbuttonClick() {}

void TForm1::SpeedButton6Click() {}

void TForm1::Browserpfad1Click() {}

void TForm1::Inhalt2Click() {}

void TForm1::Info1Click() {}

void TForm1::HinweisbuttonClick(QObject*) {}
