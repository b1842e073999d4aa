/*
 * Builds a small frameless window that stays on top, centres it on the primary screen and records
 * that a paint event has reached it.
 */
#include "app/TForm17.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Pictures.h"

TForm17::TForm17(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form17"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    Image1 = MakeControl<QLabel>(this, "Image1");
    Image1->setPixmap(GlyphPicture(QStringLiteral("Q"), QColor(0, 128, 128)).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignCenter);
    Label3D1 = MakeControl<TLabel3D>(this, "Label3D1", QStringLiteral("Ostrel Quillora Pro V2.0"));
    Label1 = MakeControl<TLabel>(this, "Label1",
                                 QStringLiteral("Webseiten von Hand schreiben – mit Werkzeug."));
    Label1->setAlignment(Qt::AlignCenter);
    l->addWidget(Image1);
    l->addWidget(Label3D1);
    l->addWidget(Label1);
    // Has to precede the centring, which reads the laid-out size from rect().
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // A 1920x1080 screen at the origin has centre (959, 539); a 301x121 window has (150, 60),
        // so it moves to (809, 479).
        move(s->geometry().center() - rect().center());
    }
}

void TForm17::paintEvent(QPaintEvent* e) {
    // Later repaints just set it again; nothing here clears it.
    painted_ = true;
    QWidget::paintEvent(e);
}
