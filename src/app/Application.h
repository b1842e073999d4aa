#pragma once

// Starts the program's windows and runs the event loop until the main window
// has closed. A first argument that is not a subcommand names a page to open.
int RunApplication(int argc, char** argv);

class QCoreApplication;
// Loads Qt's German translations and makes German the default locale.
void InstallGermanTranslations(QCoreApplication& app);
