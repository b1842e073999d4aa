/*
 * Shows program name, slogan, maker and build, with a home page address that acts as a link.
 * BuildControls makes a grey panel of labels and puts an event filter on the address label. The
 * filter turns a left click or the Space key into Label3Click, which starts the browser through
 * the shell. The window closes itself once that start was accepted, or when its button is pressed.
 */
#include "launch/TForm2.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "launch/LaunchSupport.h"
#include "platform/Pictures.h"

namespace {

const QString kHomePage = QStringLiteral("http://www.ostrel-software.example/quillora/");
const QString kBuildDate = QStringLiteral("22.12.2026");

}  // namespace

TForm2::TForm2(Shell& shell, QWidget* parent) : TLazyWindow(parent), shell_(shell) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Über Ostrel Quillora Pro"));
}

void TForm2::BuildControls() {
    Panel1 = MakeControl<QFrame>(this, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    // A plain child widget does not paint its own background; without this the silver set below
    // would not show.
    Panel1->setAutoFillBackground(true);
    QPalette silver = Panel1->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    // The text colour is fixed along with the background, so a system theme with light text stays
    // readable on the grey.
    silver.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(silver);

    Image1 = MakeControl<QLabel>(Panel1, "Image1");
    Image1->setPixmap(GlyphPicture(QStringLiteral("Q"), QColor(0, 128, 128)).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignCenter);
    Label3D1 =
        MakeControl<TLabel3D>(Panel1, "Label3D1", QStringLiteral("Ostrel Quillora Pro V2.0"));
    Label6 = MakeControl<TLabel>(Panel1, "Label6",
                                 QStringLiteral("Das Werkzeug für handgeschriebene Webseiten"));
    Label5 =
        MakeControl<TLabel>(Panel1, "Label5", QStringLiteral("© 2003 Ostrel Software Development"));
    // Label3Click passes this caption to the browser as it stands, so it has to remain the bare
    // address.
    Label3 = MakeControl<TLabel>(Panel1, "Label3", kHomePage);
    Label4 = MakeControl<TLabel>(Panel1, "Label4", QStringLiteral("Build: ") + kBuildDate);
    for (TLabel* l : {Label6, Label5, Label3, Label4}) {
        l->setAlignment(Qt::AlignCenter);
    }
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    Label3->setCursor(Qt::PointingHandCursor);
    // The address can be reached with the keyboard too: Tab, then Space;
    // a dotted frame shows when it has the focus.
    Label3->setFocusPolicy(Qt::TabFocus);
    // The transparent border takes up the same pixel as the dotted one, so the text does not shift
    // when the focus comes or goes.
    Label3->setStyleSheet(
        QStringLiteral("QLabel { color: blue; border: 1px solid transparent; }"
                       "QLabel:focus { border: 1px dotted blue; }"));
    Label3->setAccessibleName(kHomePage);
    // A label has no signal for a plain click, so its mouse and key events are picked up in
    // eventFilter.
    Label3->installEventFilter(this);

    auto* inner = new QVBoxLayout(Panel1);
    inner->addWidget(Image1);
    inner->addWidget(Label3D1, 0, Qt::AlignHCenter);
    inner->addWidget(Label6);
    inner->addSpacing(8);
    inner->addWidget(Label5);
    inner->addWidget(Label3);
    inner->addWidget(Label4);

    Button1 = MakeControl<TButton>(this, "Button1", QStringLiteral("&Schließen"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel1);
    column->addWidget(Button1, 0, Qt::AlignHCenter);
    // Ties the window to the size its contents need; the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm2::Label3Click() {
    if (shell_.state().BrowserPath.isEmpty()) {
        platform().beep();
        return;
    }
    // If the start is refused the window stays open.
    if (shell_.LaunchBrowser(Label3->Caption(), launch::kMaxCommandLineOnline)) {
        accept();
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3) {
        // Acts on release, and just inside the label: the label keeps receiving the mouse while
        // the button is held, so a press can be called off by dragging away.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            Label3->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            Label3Click();
            return true;
        }
        // Enter is left to the dialog, whose default button closes the window.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Label3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen()) {
        // Runs on show, when the layout has given the window its size; rect() is half of the sum.
        move(s->availableGeometry().center() - rect().center());
    }
}
