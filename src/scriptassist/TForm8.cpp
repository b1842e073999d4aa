/*
 * Shows one memo in a modal dialog and lets it outlive the closing. OK simply accepts and leaves
 * the lines standing, while the cancel button and Esc meet in Button2Click.
 */
#include "scriptassist/TForm8.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TForm8::TForm8(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Text für Textarea"));
}

void TForm8::BuildControls() {
    auto* l = new QVBoxLayout(this);
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Text:"));
    SetHint(GroupBox1,
            QStringLiteral("Hier Text eingeben die als Vorgabe in der Textarea erscheinen soll"));
    auto* g = new QVBoxLayout(GroupBox1);
    Memo1 = MakeControl<TMemo>(GroupBox1, "Memo1");
    Memo1->setMinimumSize(320, 160);
    g->addWidget(Memo1);
    l->addWidget(GroupBox1);
    MakeOkCancelRow(this, l, Button1, Button2);
    Button1->setHint(QStringLiteral("Text akzeptieren"));
    Button2->setHint(QStringLiteral("Text löschen und Dialog schließen"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
}

void TForm8::Button2Click() {
    // Clearing comes before reject(), so the memo is already empty when the modal call returns.
    Memo1->LinesClear();
    reject();
}

void TForm8::keyPressEvent(QKeyEvent* e) {
    // Esc is the cancel button, which empties the text.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc would reject without clearing, so the key is sent through
        // the button.
        Button2->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
