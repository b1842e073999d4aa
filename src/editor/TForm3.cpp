#include "editor/TForm3.h"

#include <QCloseEvent>

#include "app/Forms.h"
#include "app/TForm1.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("HTML <Tags>"));
    setProperty("helpContext", 10);
    Edit1 = MakeControl<TEdit>(this, "Edit1");
    Edit1->setVisible(false);
    Edit1->setEnabled(false);
}

bool TForm3::FormCloseQuery() {
    Form1->SpeedButton7->setDown(false);
    Form1->QuickTagsShown = 0;
    return true;
}

void TForm3::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}
