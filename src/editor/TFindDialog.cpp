/*
 * Builds the search window and turns its buttons and keys into signals; it does no searching
 * itself. The constructor sets only window properties, and BuildControls later creates the
 * widgets, lays them out and wires them. A click on FindNext, or F3 with a text entered, emits
 * find, and the receiver fetches the text through FindText. Execute works on FindEdit directly, so
 * the controls must exist by the time show returns.
 */
#include "editor/TFindDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent) : TLazyWindow(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Suchen"));
    setModal(false);
    setSizeGripEnabled(false);
}

void TFindDialog::BuildControls() {
    FindLabel = MakeControl<TLabel>(this, "FindLabel", QStringLiteral("Suchen &nach:"));
    FindEdit = MakeControl<TEdit>(this, "FindEdit");
    LabelFor(FindLabel, FindEdit);
    WholeWord =
        MakeControl<TCheckBox>(this, "WholeWord", QStringLiteral("Nur &ganzes Wort suchen"));
    MatchCase = MakeControl<TCheckBox>(this, "MatchCase", QStringLiteral("&Groß-/Kleinschreibung"));
    Direction = MakeControl<QGroupBox>(this, "Direction", QStringLiteral("Richtung"));
    Up = MakeControl<TRadioButton>(Direction, "Up", QStringLiteral("Nach &oben"));
    Down = MakeControl<TRadioButton>(Direction, "Down", QStringLiteral("Nach &unten"));
    Down->setChecked(true);
    auto* dirRow = new QHBoxLayout(Direction);
    dirRow->addWidget(Up);
    dirRow->addWidget(Down);
    // The casts give the braced list one element type, which the loop needs. Disabling the group
    // box also disables the two radio buttons inside it.
    for (QWidget* w : {static_cast<QWidget*>(WholeWord), static_cast<QWidget*>(MatchCase),
                       static_cast<QWidget*>(Direction)}) {
        w->setEnabled(false);
    }

    FindNext = MakeControl<TButton>(this, "FindNext", QStringLiteral("&Weitersuchen"));
    CancelButton = MakeControl<TButton>(this, "CancelButton", QStringLiteral("Abbrechen"));
    FindNext->setDefault(true);
    // textChanged does not fire for the initially empty field, so the button has to start
    // disabled.
    FindNext->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FindLabel, 0, 0);
    grid->addWidget(FindEdit, 0, 1, 1, 2);
    grid->addWidget(WholeWord, 1, 0, 1, 2);
    grid->addWidget(MatchCase, 2, 0, 1, 2);
    grid->addWidget(Direction, 1, 2, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNext);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 3, 1);
    grid->setColumnStretch(1, 1);

    // Find next needs a text to look for.
    connect(FindEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { FindNext->setEnabled(!t.isEmpty()); });
    connect(FindNext, &QPushButton::clicked, this, &TFindDialog::find);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut bypasses the button and its enabled state, so it checks for an empty text
    // itself.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, [this] {
        if (!FindText().isEmpty()) {
            emit find();
        }
    });
}

void TFindDialog::Execute() {
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}
