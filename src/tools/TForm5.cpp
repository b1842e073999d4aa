/*
 * Collects the settings for turning a text file into an HTML page. The constructor prepares only
 * the window and its picture request; BuildControls creates the controls, and Preset returns them
 * to their starting state before a run. The two background radio buttons store no choice: they
 * enable either ComboBox1 or Edit2, and Button1Click reads those enabled states when OK is
 * pressed. The caller then reads the public flags together with the texts of Edit1, ComboBox1 and
 * Edit2, so empty fields are filled with defaults before the dialog is accepted.
 */
#include "tools/TForm5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/TextToHtml.h"
#include "platform/Cp1252Text.h"
#include "shell/Shell.h"
#include "platform/Pictures.h"

// No control exists yet after this: the control pointers stay null until BuildControls has run, so
// code that touches them must go through Preset or another path that builds first.
TForm5::TForm5(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("TXT2HTML Assistent"));
    setProperty("helpContext", 4);
    OpenDialog1.kind = FileDialogRequest::Kind::Open;
    OpenDialog1.title = QStringLiteral("Grafikdatei auswählen");
    OpenDialog1.defaultExt = QStringLiteral("jpg");
    OpenDialog1.filter = QStringLiteral(
        "Bilder (*.jpg *.gif)|*.jpg;*.gif|GIF-Bilder (*.gif)|*.gif|JPG-Bilder (*.jpg)|*.jpg|Alle "
        "Dateien (*.*)|*.*");
}

void TForm5::BuildControls() {
    auto* l = new QVBoxLayout(this);
    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = MakeControl<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = MakeControl<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("Allgemein"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Erweitert"));
    l->addWidget(PageControl1);

    auto* general = new QVBoxLayout(TabSheet1);
    GroupBox1 = MakeControl<QGroupBox>(TabSheet1, "GroupBox1", QStringLiteral("Titel:"));
    auto* g1 = new QVBoxLayout(GroupBox1);
    Label1 = MakeControl<TLabel>(GroupBox1, "Label1",
                                 QStringLiteral("Titel des zu erstellenden HTML-Dokuments:"));
    Edit1 = MakeControl<TEdit>(GroupBox1, "Edit1");
    g1->addWidget(Label1);
    g1->addWidget(Edit1);
    general->addWidget(GroupBox1);

    GroupBox2 = MakeControl<QGroupBox>(TabSheet1, "GroupBox2", QStringLiteral("Hintergrund:"));
    auto* g2 = new QGridLayout(GroupBox2);
    RadioButton1 = MakeControl<TRadioButton>(GroupBox2, "RadioButton1",
                                             QStringLiteral("Farbe als Hintergrund verwenden"));
    Label4 = MakeControl<TLabel>(GroupBox2, "Label4", QStringLiteral("Farbe:"));
    ComboBox1 = MakeControl<TComboBox>(GroupBox2, "ComboBox1", true);
    QStringList colours;
    // Each entry is a string view, which need not end in a zero byte, so its size is passed along
    // with the pointer.
    for (std::string_view c : core::kColourList) {
        colours << QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
    }
    ComboBox1->setItems(colours);
    RadioButton2 = MakeControl<TRadioButton>(GroupBox2, "RadioButton2",
                                             QStringLiteral("Bild als Hintergrund verwenden"));
    Label3 = MakeControl<TLabel>(GroupBox2, "Label3", QStringLiteral("Bild (Pfad oder URL):"));
    Edit2 = MakeControl<TEdit>(GroupBox2, "Edit2");
    SpeedButton1 = MakeControl<TSpeedButton>(GroupBox2, "SpeedButton1");
    SpeedButton1->setIcon(GlyphPicture(QStringLiteral("…"), QColor(200, 150, 30)));
    SpeedButton1->setHint(QStringLiteral("Datei auswählen"));
    LabelFor(Label1, Edit1);
    LabelFor(Label4, ComboBox1);
    LabelFor(Label3, Edit2);
    g2->addWidget(RadioButton1, 0, 0, 1, 3);
    g2->addWidget(Label4, 1, 0);
    g2->addWidget(ComboBox1, 1, 1, 1, 2);
    g2->addWidget(RadioButton2, 2, 0, 1, 3);
    g2->addWidget(Label3, 3, 0);
    g2->addWidget(Edit2, 3, 1);
    g2->addWidget(SpeedButton1, 3, 2);
    general->addWidget(GroupBox2);

    GroupBox3 = MakeControl<QGroupBox>(TabSheet1, "GroupBox3", QStringLiteral("Zeilenumbruch:"));
    auto* g3 = new QVBoxLayout(GroupBox3);
    CheckBox1 =
        MakeControl<TCheckBox>(GroupBox3, "CheckBox1", QStringLiteral("Zeilen mit <BR> umbrechen"));
    g3->addWidget(CheckBox1);
    general->addWidget(GroupBox3);

    auto* extended = new QVBoxLayout(TabSheet2);
    GroupBox4 =
        MakeControl<QGroupBox>(TabSheet2, "GroupBox4", QStringLiteral("Konvertier Optionen:"));
    auto* g4 = new QVBoxLayout(GroupBox4);
    // The four boxes are taken by position, and Button1Click reads them as "&", "<", ">" and the
    // quotation mark in that order. Changing the order here would silently swap the options.
    auto boxes = MakeEntityOptionBoxes(GroupBox4, g4, 2);
    CheckBox2 = boxes[0];
    CheckBox3 = boxes[1];
    CheckBox4 = boxes[2];
    CheckBox5 = boxes[3];
    extended->addWidget(GroupBox4);
    extended->addStretch(1);

    // Fills in Button1 and Button2, which are null before this call, so it has to come before the
    // connections below.
    MakeOkCancelRow(this, l, Button1, Button2);

    // The clicked signal comes from the user's click and not from setChecked. Preset therefore has
    // to set the enabled states of the fields itself when it selects RadioButton1.
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm5::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm5::RadioButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Preset starts with EnsureBuilt, so this call needs EnsureBuilt not to start a second build
    // while this one is still running.
    Preset();
}

void TForm5::Preset() {
    EnsureBuilt();
    BreakLines = false;
    UseBackgroundImage = false;
    UseBackgroundColor = true;
    Edit1->clear();
    // Selecting this button also deselects RadioButton2, since radio buttons with the same parent
    // exclude each other.
    RadioButton1->setChecked(true);
    ComboBox1->setEnabled(true);
    ComboBox1->clearSelection();
    Edit2->clear();
    Edit2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    CheckBox1->setChecked(false);
    for (auto* c : {CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        c->setChecked(true);
    }
    Label4->setEnabled(true);
    Label3->setEnabled(false);
}

// Switches to a background colour. The image path is thrown away, so going to the image and back
// does not bring it back; a click on the button while it is already selected clears the colour
// again too.
void TForm5::RadioButton1Click() {
    Edit2->clear();
    Edit2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    Label3->setEnabled(false);
    ComboBox1->clearSelection();
    ComboBox1->setEnabled(true);
    Label4->setEnabled(true);
}

// Mirror of RadioButton1Click, except that Edit2 is not cleared: it is already empty when coming
// from the colour side, and a second click here keeps a path that was entered.
void TForm5::RadioButton2Click() {
    ComboBox1->clearSelection();
    ComboBox1->setEnabled(false);
    Label4->setEnabled(false);
    Edit2->setEnabled(true);
    SpeedButton1->setEnabled(true);
    Label3->setEnabled(true);
}

void TForm5::SpeedButton1Click() {
    // A cancelled dialog leaves Edit2 as it was; a chosen file replaces its whole text.
    if (auto chosen = ChooseFile(OpenDialog1)) {
        Edit2->setText(Shell::SlashPath(*chosen));
    }
}

void TForm5::Button1Click() {
    ConvertAmp = ConvertLt = ConvertGt = ConvertQuot = false;
    BreakLines = CheckBox1->isChecked();
    // Empty fields get the defaults that the command line uses too; a field
    // with text keeps it as typed.
    core::TextToHtmlOptions fields;
    // Set before withDialogDefaults is called, so that the defaults are worked out for the
    // background that was chosen.
    fields.useBackgroundImage = !ComboBox1->isEnabled();
    fields = core::withDialogDefaults(fields);
    // Only a field without any character counts as empty. A title of one space is kept.
    if (Edit1->text().isEmpty()) {
        Edit1->setText(FromCp1252(fields.title));
    }
    // Preset and both radio handlers switch ComboBox1 and Edit2 in opposite directions, so one of
    // the two flags is true and the other false. With RadioButton2 chosen, UseBackgroundColor is
    // false and UseBackgroundImage is true, the pair for which the caller uses the image.
    UseBackgroundColor = ComboBox1->isEnabled();
    if (UseBackgroundColor && ComboBox1->currentText().isEmpty()) {
        ComboBox1->setText(FromCp1252(fields.color));
    }
    UseBackgroundImage = Edit2->isEnabled();
    ConvertAmp = CheckBox2->isChecked();
    ConvertLt = CheckBox3->isChecked();
    ConvertGt = CheckBox4->isChecked();
    ConvertQuot = CheckBox5->isChecked();
    accept();
}

// Both accept and reject end here, so OK, Cancel and Escape are all covered. The null check is for
// a dialog that closes before its controls were built.
void TForm5::done(int r) {
    if (PageControl1 != nullptr) {
        PageControl1->setActivePageIndex(0);
    }
    QDialog::done(r);
}
