#include "project/TForm16.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "app/Forms.h"
#include "app/TForm1.h"

TForm16::TForm16(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Projektverwaltung - Kein Projekt geöffnet"));
    setProperty("helpContext", 8);
    auto* l = new QVBoxLayout(this);
    Label2 = MakeControl<TLabel>(this, "Label2", QStringLiteral("-"));
    l->addWidget(Label2);
}

bool TForm16::FormCloseQuery() {
    Form1->ProjectManagerShown = 0;
    Form1->SpeedButton16->setDown(false);
    return true;
}

void TForm16::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}
