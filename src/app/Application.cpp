#include "app/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TForm17.h"
#include "platform/FileNames.h"
#include "platform/ProgramSettings.h"
#include "platform/ProgramStyle.h"

void InstallGermanTranslations(QCoreApplication& app) {
    // Qt's own German texts: standard dialogs and the buttons of message
    // boxes read "Ja", "Nein", "OK", "Abbrechen".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
}

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallProgramStyle(app);
    InstallGermanTranslations(app);
    // The windows ask for the classic "MS Sans Serif"; show it in the
    // desktop's sans font without a search through every installed font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));

    auto* splash = new TForm17;
    splash->show();
    // Where the window system exposes the window at once, show() has painted
    // it already; a second paint would only cost time.
    if (!splash->Painted()) {
        splash->repaint();
    }
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Ostrel Quillora V2.0 Pro"));
    try {
        CreateForms(ProgramSettingsFile());
    } catch (...) {
        delete splash;
        throw;
    }
    // The splash leaves the screen first; destroying it (its native window
    // and backing store) waits until the main window is on the screen.
    splash->hide();
    Form1->show();
    delete splash;
    // The name's bytes as given (QApplication has taken its own options out
    // of argv): a name that is not UTF-8 opens too.
    if (argc > 1 && Form1->MayDiscardDocument()) {
        Form1->OpenDocument(FileNameFromBytes(QByteArray(argv[1])));
    }
    int rc = app.exec();
    DestroyForms();
    return rc;
}
