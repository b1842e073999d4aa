#include "tagassist/TForm11.h"

#include <QCloseEvent>

#include "core/EditorRules.h"

TForm11::TForm11(Shell& shell, QWidget* parent)
    : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint), shell_(shell) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Tag-Assistent"));
    setProperty("helpContext", 9);
    setFixedWidth(560);
    setWindowHeight(CollapsedHeight);
}

void TForm11::BuildControls() {
    Edit9 = MakeControl<TEdit>(this, "Edit9");
    Edit9->setVisible(false);
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->setVisible(false);
    Edit28 = MakeControl<TEdit>(this, "Edit28");
    Edit28->setVisible(false);
    ComboBox18 = MakeControl<TComboBox>(this, "ComboBox18", true);
    ComboBox18->setItems({QStringLiteral("Keine"), QStringLiteral("center"),
                          QStringLiteral("justify"), QStringLiteral("left"),
                          QStringLiteral("right")});
    ComboBox18->setVisible(false);
    SpeedButton27 = MakeControl<TSpeedButton>(this, "SpeedButton27");
    SpeedButton27->setCaption(QStringLiteral("Preformated"));
    SpeedButton27->setHint(QStringLiteral("Vorformatiert"));
    SpeedButton27->setVisible(false);
    connect(SpeedButton27, &QToolButton::clicked, this, &TForm11::SpeedButton27Click);
    struct Heading {
        TSpeedButton** member;
        const char* name;
        const char* caption;
        void (TForm11::*handler)();
    };
    const Heading headings[] = {
        {&SpeedButton37, "SpeedButton37", "Größe 1", &TForm11::SpeedButton37Click},
        {&SpeedButton44, "SpeedButton44", "Größe 2", &TForm11::SpeedButton44Click},
        {&SpeedButton45, "SpeedButton45", "Größe 3", &TForm11::SpeedButton45Click},
    };
    for (const Heading& h : headings) {
        auto* b = MakeControl<TSpeedButton>(this, h.name);
        b->setCaption(QString::fromUtf8(h.caption));
        b->setVisible(false);
        connect(b, &QToolButton::clicked, this, h.handler);
        *h.member = b;
    }
}

void TForm11::setWindowHeight(int h) {
    setFixedHeight(h);
}

void TForm11::CollapseTagAssistant() {
    for (TSpeedButton* b : PageButtons) {
        b->setDown(false);
    }
    setWindowHeight(CollapsedHeight);
}

void TForm11::InsertTagText(const QString& text, int backCount) {
    EnsureBuilt();
    Edit9->setText(text);
    shell_.InsertSnippet(Edit9, text, backCount);
    CollapseTagAssistant();
    shell_.focusEditor();
}

void TForm11::insertHeading(const QString& open, const QString& close) {
    // The editor's context menu inserts headings while the window is hidden.
    EnsureBuilt();
    InsertTagText(QString::fromStdString(
                      core::headingTag(open.toStdString(), ComboBox18->currentText().toStdString(),
                                       Edit28->text().toStdString(), close.toStdString())),
                  core::kHeadingBack);
}

void TForm11::SpeedButton37Click() {
    insertHeading(QStringLiteral("<H1"), QStringLiteral("</H1>"));
}

void TForm11::SpeedButton44Click() {
    insertHeading(QStringLiteral("<H2"), QStringLiteral("</H2>"));
}

void TForm11::SpeedButton45Click() {
    insertHeading(QStringLiteral("<H3"), QStringLiteral("</H3>"));
}

void TForm11::SpeedButton27Click() {
    InsertTagText(QStringLiteral("<PRE></PRE>"), 6);
}

void TForm11::closeEvent(QCloseEvent* e) {
    CollapseTagAssistant();
    e->accept();
}
