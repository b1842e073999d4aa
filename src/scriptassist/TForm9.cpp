/*
 * Builds three memos side by side with one local helper and fills them with sample lines the first
 * time the controls are made. Line n of each memo describes entry n, so the memos are filled and
 * cleared together. Cancel and Esc both end in Button2Click.
 */
#include "scriptassist/TForm9.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TForm9::TForm9(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Selection - Inhalt"));
}

void TForm9::BuildControls() {
    auto* l = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    // Box and memo are taken by reference, so the helper sets the members themselves; the order of
    // the calls is the order from left to right.
    auto column = [&](QGroupBox*& box, const char* boxName, const QString& caption, TMemo*& memo,
                      const char* memoName) {
        box = MakeControl<QGroupBox>(this, boxName, caption);
        auto* g = new QVBoxLayout(box);
        memo = MakeControl<TMemo>(box, memoName);
        memo->setMinimumSize(120, 180);
        g->addWidget(memo);
        row->addWidget(box);
    };
    column(GroupBox1, "GroupBox1", QStringLiteral("Wert:"), Memo1, "Memo1");
    column(GroupBox2, "GroupBox2", QStringLiteral("Ausgewählt:"), Memo2, "Memo2");
    column(GroupBox3, "GroupBox3", QStringLiteral("Text:"), Memo3, "Memo3");
    SetHint(Memo1, QStringLiteral("Wert des Eintrags (für Script-Programmierung)"));
    SetHint(GroupBox2, QStringLiteral("\"x\" eintragen wenn Wert ausgewählt (markiert) erscheinen "
                                      "soll, sonst leerzeile einfügen"));
    SetHint(GroupBox3, QStringLiteral("Text der in der Combobox erscheinen soll"));
    l->addLayout(row);
    MakeOkCancelRow(this, l, Button1, Button2);
    Button1->setHint(QStringLiteral("Einträge akzeptieren"));
    Button2->setHint(QStringLiteral("Einträge löschen und Dialog schließen"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);

    // The start lines: an example of two entries, the first one selected.
    Memo1->LinesAdd(QStringLiteral("1"));
    Memo1->LinesAdd(QStringLiteral("2"));
    Memo2->LinesAdd(QStringLiteral("x"));
    // The empty line keeps the memos in step: entry 2 is "2", not marked, "Beispiel 2".
    Memo2->LinesAdd(QString());
    Memo3->LinesAdd(QStringLiteral("Beispiel 1 "));
    Memo3->LinesAdd(QStringLiteral("Beispiel 2"));
}

void TForm9::Button2Click() {
    Memo1->LinesClear();
    Memo2->LinesClear();
    Memo3->LinesClear();
    reject();
}

void TForm9::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog would answer Esc with reject() alone and the entries would survive.
        Button2->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
