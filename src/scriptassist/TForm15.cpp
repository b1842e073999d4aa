/*
 * Asks for a file name and accepts it once core::ScriptLibrary reports no data file of that name.
 * Typed keys pass through eventFilter to Edit1KeyPress, which turns away the characters of
 * RefusedKey; releasing a key then decides whether Button1 is enabled, and Button1Click looks for
 * a duplicate before it accepts. The caller must build the controls and set ProgramDir before the
 * dialog runs, because the duplicate check uses that folder.
 */
#include "scriptassist/TForm15.h"

#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/ScriptLibrary.h"
#include "platform/Cp1252Text.h"
#include "platform/Platform.h"

TForm15::TForm15(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form15"));
    setProperty("helpContext", 11);
    setWindowTitle(QStringLiteral("Script-Baustein zufügen"));
}

void TForm15::BuildControls() {
    auto* l = new QVBoxLayout(this);
    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Name der Scriptdatei:"));
    SetHint(GroupBox1, QStringLiteral("Hier Name der Datei angeben worin der Scriptbaustein "
                                      "gespeichert werden soll (z.B.: script1)"));
    auto* g1 = new QVBoxLayout(GroupBox1);
    Edit1 = MakeControl<TEdit>(GroupBox1, "Edit1");
    Edit1->setMinimumWidth(260);
    g1->addWidget(Edit1);
    l->addWidget(GroupBox1);
    GroupBox2 =
        MakeControl<QGroupBox>(this, "GroupBox2", QStringLiteral("Name des Sciptbausteines"));
    auto* g2 = new QVBoxLayout(GroupBox2);
    Label1 = MakeControl<TLabel>(GroupBox2, "Label1", QString());
    g2->addWidget(Label1);
    l->addWidget(GroupBox2);
    MakeOkCancelRow(this, l, Button1, Button2);
    // Edit1 is empty at this point, so OK starts disabled; Edit1KeyUp enables it.
    Button1->setEnabled(false);

    Edit1->installEventFilter(this);
    connect(Edit1, &TEdit::keyReleased, this, [this] { Edit1KeyUp(); });
    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TForm15::RefusedKey(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
           c == QLatin1Char('/');
}

bool TForm15::Edit1KeyPress(QChar key) {
    if (!RefusedKey(key)) {
        return false;
    }
    ShowMessage(QStringLiteral("Fehler:\r\rDas Programm vergibt selber die Dateierweiterung!\r"
                               "Die Script-Datei wird automatisch im Verzeichnis des Quilloras "
                               "angelegt!"),
                QStringLiteral("Quillora Pro"), MsgIcon::Warning);
    // insert works at the cursor and replaces a selection, just as typing a character would.
    Edit1->insert(QStringLiteral(" "));
    return true;
}

bool TForm15::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text, such as the arrows, give an empty string and go on to the edit.
        // Returning true ends the event here, so the refused character does not reach Edit1.
        if (key->text().size() == 1 && Edit1KeyPress(key->text().at(0))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm15::Edit1KeyUp() {
    Button1->setEnabled(!Edit1->text().isEmpty());
}

void TForm15::Button1Click() {
    core::ScriptLibrary library(QFile::encodeName(ProgramDir).toStdString());
    // On a duplicate the dialog stays open with the typed name still in the field, ready to be
    // changed.
    if (library.dataFileExists(ToCp1252(Edit1->text()))) {
        ShowMessage(QStringLiteral("Ein Sript-Datei mit diesem Namen Existiert bereits!"),
                    QStringLiteral("Ostrel Quillora Pro"), MsgIcon::Warning);
        Edit1->setFocus();
        return;
    }
    accept();
}
