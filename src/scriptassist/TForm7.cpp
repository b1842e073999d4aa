#include "scriptassist/TForm7.h"

#include <QCloseEvent>

#include "app/Forms.h"
#include "app/TForm1.h"

TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("JavaScript"));
    setProperty("helpContext", 12);
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->setVisible(false);
}

void TForm7::assistant_closed() {
    Form1->ScriptAssistantShown = 0;
    Form1->SpeedButton10->setDown(false);
}

void TForm7::closeEvent(QCloseEvent* e) {
    assistant_closed();
    e->accept();
}
