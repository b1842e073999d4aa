/*
 * Builds the URL assistant's window and keeps its URL field in step with the other fields. A mouse
 * release over the scheme list runs ListBox1MouseUp, which switches the server and port fields and
 * then calls BuildUrl; a text change in an edit field calls BuildUrl directly. The enabled state
 * of those fields is shared, as BuildUrl hands it to core::buildUrl. Execute has the controls
 * built, presets scheme and URL, and returns the URL field's text after OK.
 */
#include "tagassist/TForm12.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "shell/Shell.h"
#include "core/Url.h"
#include "platform/Cp1252Text.h"

namespace {

// Tells the window when a mouse button is released over the scheme list.
class MouseUpFilter : public QObject {
  public:
    // The parent owns the filter, so it is deleted together with the list.
    MouseUpFilter(QObject* parent, std::function<void()> onUp)
        : QObject(parent), onUp_(std::move(onUp)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            onUp_();
        }
        // False passes the event on, so the list still handles the release itself.
        return false;
    }

  private:
    std::function<void()> onUp_;
};

}  // namespace

TForm12::TForm12(QWidget* parent) : TLazyWindow(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("URL-Assistent"));
    PlaceWhenFirstShown(this, CentredOnScreen);
    OpenDialog1.title = QStringLiteral("Dateien suchen");
    OpenDialog1.filter = QStringLiteral("Alle Dateien (*-*)|*.*");
}

void TForm12::BuildControls() {
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    l->addLayout(top);

    auto* schemes = new QGroupBox(QStringLiteral("Resourcen Typ:"), this);
    auto* sl = new QVBoxLayout(schemes);
    ListBox1 = MakeControl<TListBox>(schemes, "ListBox1");
    for (std::string_view scheme : core::kUrlSchemes) {
        ListBox1->addItem(FromCp1252(scheme));
    }
    // Rows count from 0, so 1 is the second entry of core::kUrlSchemes.
    ListBox1->setCurrentRow(1);
    sl->addWidget(ListBox1);
    top->addWidget(schemes);

    auto* settings = new QGroupBox(QStringLiteral("Einstellungen:"), this);
    auto* form = new QFormLayout(settings);
    Label2 = MakeControl<TLabel>(settings, "Label2", QStringLiteral("Server:"));
    Edit2 = MakeControl<TEdit>(settings, "Edit2");
    form->addRow(Label2, Edit2);
    Label3 = MakeControl<TLabel>(settings, "Label3", QStringLiteral("Port:"));
    Edit3 = MakeControl<TEdit>(settings, "Edit3");
    form->addRow(Label3, Edit3);
    Edit4 = MakeControl<TEdit>(settings, "Edit4");
    SpeedButton1 = MakeControl<TSpeedButton>(settings, "SpeedButton1");
    SpeedButton1->setCaption(QStringLiteral("..."));
    SpeedButton1->setHint(QStringLiteral("Datei auswählen"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Edit4, 1);
    fileRow->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("Datei:"), fileRow);
    Edit5 = MakeControl<TEdit>(settings, "Edit5");
    form->addRow(QStringLiteral("Anker:"), Edit5);
    top->addWidget(settings, 1);

    auto* url = new QGroupBox(QStringLiteral("URL:"), this);
    auto* ul = new QVBoxLayout(url);
    ComboBox1 = MakeControl<TComboBox>(url, "ComboBox1", true);
    ComboBox1->setMinimumWidth(360);
    ul->addWidget(ComboBox1);
    l->addWidget(url);
    MakeOkCancelRow(this, l, Button1, Button2);
    Button2->setAutoDefault(false);
    // The assistant's frame is sizeable: the fields widen with it.
    l->setSizeConstraint(QLayout::SetDefaultConstraint);

    // Mouse events of a scroll area arrive at its viewport, so a filter on ListBox1 itself would
    // miss the release.
    ListBox1->viewport()->installEventFilter(
        new MouseUpFilter(ListBox1, [this] { ListBox1MouseUp(); }));
    for (TEdit* e : {Edit2, Edit3, Edit4, Edit5}) {
        connect(e, &QLineEdit::textChanged, this, &TForm12::BuildUrl);
    }
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm12::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TForm12::Execute() {
    EnsureBuilt();
    ListBox1->setCurrentRow(1);
    // Set directly because selecting a row in code sends no mouse release and no textChanged, so
    // BuildUrl does not run here.
    ComboBox1->setText(QStringLiteral("http://"));
    if (platform().runModal(*this) != ModalResult::OK) {
        return std::nullopt;
    }
    return ComboBox1->currentText();
}

void TForm12::ListBox1MouseUp() {
    QListWidgetItem* item = ListBox1->currentItem();
    bool on = core::schemeEnablesServer(item == nullptr ? std::string() : ToCp1252(item->text()));
    // Must come before BuildUrl, which reads the enabled state of Edit2 and Edit3.
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Edit2, Edit3}) {
        w->setEnabled(on);
    }
    BuildUrl();
}

// Makes the whole address anew from the fields, so text that got into the URL field another way is
// replaced at the next call.
void TForm12::BuildUrl() {
    QListWidgetItem* item = ListBox1->currentItem();
    core::UrlFields f;
    f.scheme = item == nullptr ? std::string() : ToCp1252(item->text());
    // A disabled server or port field keeps its text, which is passed on together with the flag;
    // switching back to a scheme that enables the field needs no retyping.
    f.serverEnabled = Edit2->isEnabled();
    f.server = ToCp1252(Edit2->text());
    f.portEnabled = Edit3->isEnabled();
    f.port = ToCp1252(Edit3->text());
    f.file = ToCp1252(Edit4->text());
    f.anchor = ToCp1252(Edit5->text());
    ComboBox1->setText(FromCp1252(core::buildUrl(f)));
}

void TForm12::SpeedButton1Click() {
    if (std::optional<QString> path = ChooseFile(OpenDialog1)) {
        // The text change of the file field builds the URL anew; an unchanged
        // text needs the call here.
        Edit4->setText(Shell::SlashPath(*path));
        BuildUrl();
    }
}

void TForm12::Button1Click() {
    // Only OK adds to the history; Button2 goes straight to reject and leaves the items as they
    // are.
    ComboBox1->addItem(ComboBox1->currentText());
    accept();
}
