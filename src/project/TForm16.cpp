#include "project/TForm16.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/Cp1252Text.h"

TForm16::TForm16(Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Projektverwaltung - Kein Projekt geöffnet"));
    setProperty("helpContext", 8);
    auto* l = new QVBoxLayout(this);
    Label2 = MakeControl<TLabel>(this, "Label2", QString());
    l->addWidget(Label2);
    // The status label shows the project status of the main-window state.
    auto showStatus = [this](core::ProjectStatus status) {
        Label2->setCaption(FromCp1252(core::projectStatusText(status)));
    };
    showStatus(shell.state().ProjectStatus());
    connect(&shell.state(), &MainState::projectStatusChanged, this, showStatus);
}

bool TForm16::FormCloseQuery() {
    return true;
}

void TForm16::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}
