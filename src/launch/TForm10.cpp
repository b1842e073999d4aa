/*
 * Lets the user type or pick the program that serves as browser. The constructor sets up the file
 * search, BuildControls makes the fields, and three handlers keep OK in step with the path. OK
 * hands the text to browserFound() in the shell's state; cancelling leaves that state as it was.
 * The main window fills in the path field and sets the OK button before it runs the dialog.
 */
#include "launch/TForm10.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Pictures.h"

TForm10::TForm10(Shell& shell, QWidget* parent) : TLazyWindow(parent), shell_(shell) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Browser"));
    // Programs on this system have no extension; the last choice, which the
    // dialog starts with, shows them.
    OpenDialog1.kind = FileDialogRequest::Kind::Open;
    OpenDialog1.title = QStringLiteral("Browser suchen");
    OpenDialog1.filter = QStringLiteral(
        "Anwendungen (*.exe *.com *.bat)|*.exe;*.com;*.bat|Windows Scripting Host (*.vbs "
        "*.js)|*.vbs;*.js|Alle Dateien (*.*)|*.*");
    OpenDialog1.filterIndex = 3;
    OpenDialog1.initialDir = QStringLiteral("/usr/bin");
}

void TForm10::BuildControls() {
    Label1 = MakeControl<TLabel>(this, "Label1", QStringLiteral("Diesen Browser verwenden:"));
    Edit1 = MakeControl<TEdit>(this, "Edit1");
    Edit1->setMinimumWidth(320);
    LabelFor(Label1, Edit1);
    SpeedButton1 = MakeControl<TSpeedButton>(this, "SpeedButton1");
    SpeedButton1->setIcon(GlyphPicture(QStringLiteral("…"), QColor(200, 150, 30)));
    SpeedButton1->setHint(QStringLiteral("Browser suchen"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    auto* row = new QHBoxLayout;
    row->addWidget(Edit1, 1);
    row->addWidget(SpeedButton1);
    column->addLayout(row);
    // Sets Button1 and Button2, so the connects below have to come after it.
    MakeOkCancelRow(this, column, Button1, Button2);

    connect(Edit1, &TEdit::keyReleased, this, &TForm10::Edit1KeyUp);
    // Text pasted with the mouse counts like typed text.
    connect(Edit1, &QLineEdit::textEdited, this, &TForm10::Edit1KeyUp);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm10::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
}

void TForm10::Edit1KeyUp() {
    Button1->setEnabled(!Edit1->text().isEmpty());
}

void TForm10::SpeedButton1Click() {
    if (auto chosen = platform().fileDialog(OpenDialog1)) {
        // setText() does not emit textEdited, so OK has to be enabled here by hand. A cancelled
        // search leaves path and button alone.
        Edit1->setText(chosen->path);
        Button1->setEnabled(true);
    }
}

void TForm10::Button1Click() {
    shell_.state().browserFound(Edit1->text());
    shell_.setStatusText(QStringLiteral("Hinweis: Internetbrowser geändert."));
    accept();
}

void TForm10::Button2Click() {
    reject();
}

void TForm10::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen()) {
        // In a free area of 1920 x 1080 at 0,0 a window of 400 x 150 goes to 959 - 199 = 760, 539
        // - 74 = 465.
        move(s->availableGeometry().center() - rect().center());
    }
}
