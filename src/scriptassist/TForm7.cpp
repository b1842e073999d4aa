#include "scriptassist/TForm7.h"

#include <QCloseEvent>

TForm7::TForm7(QWidget* parent) : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("JavaScript"));
    setProperty("helpContext", 12);
}

void TForm7::BuildControls() {
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->setVisible(false);
}

void TForm7::assistant_closed() {
    // The main window clears ScriptAssistantShown and releases its toggle
    // after every close.
}

void TForm7::closeEvent(QCloseEvent* e) {
    assistant_closed();
    e->accept();
}
