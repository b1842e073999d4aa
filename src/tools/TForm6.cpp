/*
 * Asks which special characters a conversion should replace, and hands the answer over in four
 * flags. The caller sets the check boxes before each run, since nothing here resets them, and
 * reads the flags only after OK; after Cancel they still hold the values of the last accepted run.
 */
#include "tools/TForm6.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm6::TForm6(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Konvertier Assistent"));
}

void TForm6::BuildControls() {
    auto* l = new QVBoxLayout(this);
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Konvertier Optionen:"));
    auto* g = new QVBoxLayout(GroupBox1);
    auto boxes = MakeEntityOptionBoxes(GroupBox1, g, 1);
    // Taken by position: Button1Click relies on the order "&", "<", ">", quotation mark.
    CheckBox1 = boxes[0];
    CheckBox2 = boxes[1];
    CheckBox3 = boxes[2];
    CheckBox4 = boxes[3];
    g->addSpacing(8);
    Label4 = MakeControl<TLabel>(GroupBox1, "Label4", QStringLiteral("Hinweis:"));
    // The label's font can only be read, so the bold style is set on a copy and handed back.
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label1 = MakeControl<TLabel>(
        GroupBox1, "Label1",
        QStringLiteral("Diese Optionen nur ändern, wenn das zu konvertierende Dokument "));
    Label2 = MakeControl<TLabel>(
        GroupBox1, "Label2",
        QStringLiteral("zum Teil schon richtig konvertiert worden ist (z.B. mal ist ä benutzt "));
    Label3 = MakeControl<TLabel>(GroupBox1, "Label3",
                                 QStringLiteral("worden dann wieder das korrekte &&auml)."));
    // Label1 to Label3 hold one sentence cut into three lines, so they must stay in this order
    // below the heading.
    for (auto* lab : {Label4, Label1, Label2, Label3}) {
        g->addWidget(lab);
    }
    l->addWidget(GroupBox1);
    MakeOkCancelRow(this, l, Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm6::Button1Click() {
    ConvertAmp = CheckBox1->isChecked();
    ConvertLt = CheckBox2->isChecked();
    ConvertGt = CheckBox3->isChecked();
    ConvertQuot = CheckBox4->isChecked();
    accept();
}
