#include "launch/TForm4.h"

#include <QCloseEvent>

#include "app/Forms.h"
#include "app/TForm1.h"

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Hinweise zum Programm"));
}

bool TForm4::FormCloseQuery() {
    Form1->Hinweisbutton->setDown(false);
    Form1->NotesShown = 0;
    return true;
}

void TForm4::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}
