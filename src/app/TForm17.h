#pragma once
#include <QWidget>

#include "platform/Controls.h"

// The splash window shown while the program creates its windows.
class TForm17 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm17(QWidget* parent = nullptr);

    QLabel* Image1;
    TLabel3D* Label3D1;
    TLabel* Label1;  // slogan

    // Whether the window has been painted at least once.
    bool Painted() const { return painted_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    bool painted_ = false;
};
