#include "app/Application.h"

#include <QApplication>
#include <QMainWindow>

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.show();
    return app.exec();
}
