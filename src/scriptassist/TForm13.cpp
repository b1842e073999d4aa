/*
 * Shows a fixed German help text in a read-only memo inside a modal dialog. InfoLines flattens a
 * table of paragraphs into a list of lines, and BuildControls copies that list into Memo1 line by
 * line, so the text can be had without building a window. The constructor sets just the name and
 * the title; the control pointers stay null until BuildControls has run.
 */
#include "scriptassist/TForm13.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm13::TForm13(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Infos zu JavaScript"));
}

// Builds the list anew on each call and touches no member, which is why it can be static.
QStringList TForm13::InfoLines() {
    // Paragraphs, separated by one empty line (two before the events).
    const QStringList paragraphs[] = {
        {QStringLiteral("Allgemein gilt:")},
        {QStringLiteral("Name:"), QStringLiteral("Name des Objektes")},
        {QStringLiteral("Size:"), QStringLiteral("Breite des Objektes in Zeichen")},
        {QStringLiteral("Value:"),
         QStringLiteral("Wert für das Objekt. Wird für die Programmierung"),
         QStringLiteral("in JavaScript benötigt. JavaScript kann \"Value\""),
         QStringLiteral("auswerten.")},
        {QStringLiteral("Text:"), QStringLiteral("Text welcher Sie in diesem Feld eingeben "),
         QStringLiteral("erscheint jenachdem neben Checkboxen oder "),
         QStringLiteral("Radiobuttons.")},
        {QStringLiteral("Ereignisbehandlungen:")},
        {QStringLiteral("onBlur:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn das Objekt den"),
         QStringLiteral("Fokus verliert. ")},
        {QStringLiteral("onChange:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn sich das Objekt"),
         QStringLiteral("(seine Daten) ändern.")},
        {QStringLiteral("onFocus:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn das Objekt den"),
         QStringLiteral("Fokus erhält.")},
        {QStringLiteral("onMouseover:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn sich der "),
         QStringLiteral("Mauszeiger über dem Objekt bewegt.")},
        {QStringLiteral("onSelect:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn ein Eintrag in"),
         QStringLiteral("einer List- oder Combobox ausgewählt wird")},
        {QStringLiteral("onClick:"),
         QStringLiteral("Hier Name einer Script-Funktion eintragen, die"),
         QStringLiteral("ausgeführt werden soll, wenn ein Objekt mit"),
         QStringLiteral("der Maus angeklickt wird.")},
        {QStringLiteral("Beispiel einer Funktionsdefinition:")},
        {QStringLiteral("function lese (a,b,c)")},
    };
    QStringList lines;
    for (const QStringList& p : paragraphs) {
        // The blank line goes in front of a paragraph, not behind it, so the text neither starts
        // nor ends with an empty line. The first two paragraphs give "Allgemein gilt:", "",
        // "Name:", "Name des Objektes".
        if (!lines.isEmpty()) {
            lines << QString();
            // The heading is found by its exact text: whoever rewords it in the table must reword
            // it here too, or the second blank line is lost. Because of first(), a paragraph in
            // the table must have at least one line.
            if (p.first() == QStringLiteral("Ereignisbehandlungen:")) {
                lines << QString();
            }
        }
        lines << p;
    }
    return lines;
}

void TForm13::BuildControls() {
    auto* l = new QVBoxLayout(this);
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Infos:"));
    auto* g = new QVBoxLayout(GroupBox1);
    Memo1 = MakeControl<TMemo>(GroupBox1, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // palette() hands out a copy, so the changed colour takes effect through setPalette. The
    // button colour as background marks the text as not editable.
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    Memo1->setPalette(pal);
    Memo1->setMinimumSize(360, 260);
    for (const QString& line : InfoLines()) {
        Memo1->LinesAdd(line);
    }
    // Puts the cursor on the first line, so the dialog opens at the top of the text wherever
    // adding the lines left it.
    Memo1->moveCursor(QTextCursor::Start);
    g->addWidget(Memo1);
    l->addWidget(GroupBox1);
    Button1 = MakeControl<TButton>(this, "Button1", QStringLiteral("&Schließen"));
    Button1->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Button1);
    l->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}
