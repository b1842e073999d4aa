/*
 * Builds the marquee dialog and holds its values in the controls themselves. BuildControls makes
 * the rows through two local helpers and ends with ClearFields, which puts the presets in. OK and
 * cancel both end in done, which moves the focus but clears nothing, so the values can still be
 * read after the dialog has closed and stay until ClearFields is called again.
 */
#include "tagassist/TForm14.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/EditorRules.h"

namespace {

// Gives 11 entries: "Keine", then 10, 20 and so on up to 100.
QStringList sizeItems() {
    QStringList items{QStringLiteral("Keine")};
    for (int v = 10; v <= 100; v += 10) {
        items << QString::number(v);
    }
    return items;
}

}  // namespace

TForm14::TForm14(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Laufschrift (MS Internet Explorer)"));
    PlaceWhenFirstShown(this, CentredOnScreen);
}

void TForm14::BuildControls() {
    auto* l = new QVBoxLayout(this);
    auto* textGroup = new QGroupBox(QStringLiteral("Laufschrift:"), this);
    auto* tl = new QVBoxLayout(textGroup);
    Edit1 = MakeControl<TEdit>(textGroup, "Edit1");
    tl->addWidget(Edit1);
    l->addWidget(textGroup);

    auto* form = new QFormLayout;
    l->addLayout(form);
    // Adds one labelled row and returns its combo box. With percent null the combo box stands
    // alone; otherwise a "%" check box is made beside it and stored through percent, as for
    // ComboBox5 with CheckBox1. Rows are appended, so the order of the calls below is the order on
    // screen.
    auto combo = [this, form](const char* name, const char* label, const QStringList& items,
                              TCheckBox** percent, const char* percentName) {
        auto* c = MakeControl<TComboBox>(this, name, true);
        c->setItems(items);
        if (percent == nullptr) {
            form->addRow(QString::fromUtf8(label), c);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(c, 1);
            *percent = MakeControl<TCheckBox>(this, percentName, QStringLiteral("%"));
            row->addWidget(*percent);
            form->addRow(QString::fromUtf8(label), row);
        }
        return c;
    };
    auto edit = [this, form](const char* name, const char* label) {
        auto* e = MakeControl<TEdit>(this, name);
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    QStringList colours{QStringLiteral("Keine")};
    for (std::string_view c : core::kColourList) {
        // The length is passed along because a string_view need not end in a null character.
        colours << QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
    }
    QStringList loops{QStringLiteral("Unendlich")};
    for (int i = 1; i <= 20; ++i) {
        loops << QString::number(i);
    }
    ComboBox1 = combo("ComboBox1", "Ausrichtung:",
                      {QStringLiteral("Keine"), QStringLiteral("Bottom"), QStringLiteral("Middle"),
                       QStringLiteral("Top")},
                      nullptr, nullptr);
    ComboBox2 = combo("ComboBox2", "Verhalten:",
                      {QStringLiteral("Keine"), QStringLiteral("Scroll"), QStringLiteral("Slide"),
                       QStringLiteral("Alternate")},
                      nullptr, nullptr);
    ComboBox5 = combo("ComboBox5", "Höhe:", sizeItems(), &CheckBox1, "CheckBox1");
    ComboBox7 = combo("ComboBox7", "Breite:", sizeItems(), &CheckBox2, "CheckBox2");
    ComboBox3 = combo("ComboBox3", "Richtung:",
                      {QStringLiteral("Keine"), QStringLiteral("Left"), QStringLiteral("Right")},
                      nullptr, nullptr);
    ComboBox4 = combo("ComboBox4", "Hintergrundfarbe:", colours, nullptr, nullptr);
    Edit4 = edit("Edit4", "Hspace:");
    Edit5 = edit("Edit5", "Vspace:");
    Edit6 = edit("Edit6", "Zwischenraum:");
    ComboBox6 = combo("ComboBox6", "Wiederholungen:", loops, nullptr, nullptr);
    Edit2 = edit("Edit2", "Pause:");
    MakeOkCancelRow(this, l, Button1, Button2);
    Button2->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Has to stay last, as ClearFields uses every input control made above. It also calls
    // EnsureBuilt while the build is still running, so EnsureBuilt must not start a second build
    // at that point.
    ClearFields();
}

// QDialog's accept and reject both come through here. Edit1 is null until the controls are built,
// hence the check.
void TForm14::done(int result) {
    // Both buttons, and Esc for the cancel button, leave the focus on the
    // scrolling text for the next time.
    if (Edit1 != nullptr) {
        Edit1->setFocus();
    }
    TLazyWindow::done(result);
}

void TForm14::ClearFields() {
    EnsureBuilt();
    Edit1->clear();
    for (TComboBox* c : {ComboBox1, ComboBox2, ComboBox5, ComboBox7, ComboBox3, ComboBox4}) {
        c->setText(QStringLiteral("Keine"));
    }
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    for (TEdit* e : {Edit4, Edit5, Edit6, Edit2}) {
        e->clear();
    }
    // Set apart from the loop above because this list starts with "Unendlich" and has no "Keine".
    ComboBox6->setText(QStringLiteral("Unendlich"));
}
