#include "tagassist/TForm11.h"

#include <QCloseEvent>

#include "app/Forms.h"
#include "app/TForm1.h"

TForm11::TForm11(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Tag-Assistent"));
    setProperty("helpContext", 9);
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
    setFixedWidth(560);
    setWindowHeight(CollapsedHeight);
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

void TForm11::InsertTagText(const QString&, int) {}

void TForm11::SpeedButton37Click() {}

void TForm11::SpeedButton44Click() {}

void TForm11::SpeedButton45Click() {}

void TForm11::SpeedButton27Click() {}

void TForm11::closeEvent(QCloseEvent* e) {
    Form1->TagAssistantShown = 0;
    CollapseTagAssistant();
    Form1->SpeedButton11->setDown(false);
    e->accept();
}
