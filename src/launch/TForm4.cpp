/*
 * Shows the usage notes in a read-only text field that stays above other windows while the program
 * remains usable. BuildControls fills the field from UsageNotes and adds an OK button. The button,
 * the Enter key and the window frame all end in closeEvent, which asks FormCloseQuery. The main
 * window shows and closes this window from its notes button and menu item.
 */
#include "launch/TForm4.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// Qt::Dialog makes this a window of its own even though it has a parent; without a window flag it
// would be drawn inside the parent.
TForm4::TForm4(QWidget* parent) : TLazyWindow(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Hinweise zum Programm"));
    // The size is fixed, so longer notes are reached by scrolling.
    setFixedSize(560, 480);
}

void TForm4::BuildControls() {
    PageControl1 = MakeControl<QTabWidget>(this, "PageControl1");
    TabSheet1 = MakeControl<QWidget>(PageControl1, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Bedienungshinweise"));
    Memo2 = MakeControl<TMemo>(TabSheet1, "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The notes are prose: wrapped at the window's width, read top to bottom.
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A read-only field keeps the normal input colours, so grey is set by hand to show that
    // nothing can be typed here. Black text goes with it, whatever the system theme uses.
    QPalette grey = Memo2->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Text, Qt::black);
    Memo2->setPalette(grey);
    Memo2->setLinesText(UsageNotes());
    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(Memo2);

    Button1 = MakeControl<TButton>(this, "Button1", QStringLiteral("&OK"));
    Button1->setDefault(true);
    // Goes through close() and so through closeEvent, the same way as the button in the window
    // frame.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    auto* column = new QVBoxLayout(this);
    // The stretch of 1 gives the notes all the height the button row does not need.
    column->addWidget(PageControl1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Button1);
    column->addLayout(row);
}

// Each paragraph is one line up to its "\n", however many literals it is spread over; the field
// wraps it to its width. Breaks added inside a paragraph would show up as ragged lines. The text
// quotes the captions of buttons and pages, so renaming one of those calls for a change here too.
QString TForm4::UsageNotes() {
    return QStringLiteral(
        "Bedienungsanleitung:\n"
        "\n"
        "Allgemein:\n"
        "\n"
        "- Der Button \"Starte Windows-Explorer\" öffnet den Dateimanager im Verzeichnis der "
        "Datei, die auf der gerade gezeigten Dokument-Seite geladen ist. Ist dort keine Datei "
        "geladen, startet er ohne vorgegebenes Verzeichnis.\n"
        "- Der Button \"Starte Browser\" funktioniert genauso, zeigt aber das aktuelle Dokument "
        "im Internetbrowser an.\n"
        "- Am Internet-Prompt (unten rechts auf der Seite \"HTML Tools\") kann jede beliebige "
        "Internetadresse eingegeben werden. Der Button \"Go-Online\" startet dann den Browser mit "
        "dieser Adresse.\n"
        "\n"
        "Programm Funktionen:\n"
        "\n"
        "Hinweis: Das Programm erklärt sich weitgehend selbst. Bleibt der Mauszeiger kurz über "
        "einem Button stehen, erscheint ein Hinweis (Tooltip) zu seiner Funktion.\n"
        "\n"
        "Sonderzeichen konvertieren (ä -> &auml; usw.):\n"
        "\n"
        "1. Klicken Sie auf den Button \"Datei öffnen\" unter dem Menü.\n"
        "2. Wählen Sie die HTML-Datei aus.\n"
        "3. Klicken Sie auf \"Konvertiere\".\n"
        "4. Geben Sie den Namen für die konvertierte Datei an.\n"
        "\n"
        "HTMLarzt einsetzen:\n"
        "\n"
        "1. Öffnen Sie die Datei wie oben beschrieben.\n"
        "2. Klicken Sie auf den Button \"HTML-Arzt\".\n"
        "3. Korrigieren Sie die gefundenen Fehler im HTML-Editor auf der Seite "
        "\"HTML-Dokument (Original)\".\n"
        "\n"
        "G@t Mail einsetzen:\n"
        "\n"
        "1. Öffnen Sie die Datei, aus der die eMail-Adressen gesammelt werden sollen.\n"
        "2. Klicken Sie auf \"G@t Mail\".\n"
        "3. Geben Sie den Namen der neuen Mail-Seite an.\n"
        "\n"
        "G@t Link einsetzen:\n"
        "\n"
        "1. Öffnen Sie die Datei, aus der die Links gesammelt werden sollen.\n"
        "2. Klicken Sie auf \"G@t Links\".\n"
        "3. Geben Sie den Namen der neuen Link-Seite an.\n"
        "\n"
        "TXT2HTML einsetzen:\n"
        "\n"
        "1. Klicken Sie auf den Button \"TXT » HTML\".\n"
        "2. Wählen Sie die Textdatei aus.\n"
        "3. Sollen an der konvertierten Datei noch Änderungen von Hand gemacht werden, "
        "bearbeiten Sie sie im HTML-Editor.");
}

// The one place that decides whether the window may close; returning false would make closeEvent
// refuse.
bool TForm4::FormCloseQuery() {
    return true;
}

void TForm4::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}

void TForm4::keyPressEvent(QKeyEvent* e) {
    // OK is the default button: Enter closes the window.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Pressing the button keeps one path for keyboard and mouse.
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}
