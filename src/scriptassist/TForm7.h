#pragma once
#include <QWidget>

#include "platform/Controls.h"

// "JavaScript": the JavaScript assistant, a tool window on top.
class TForm7 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm7(QWidget* parent = nullptr);
    // Runs whenever the window closes.
    void assistant_closed();

    TMemo* Memo1;  // hidden snippet carrier

  protected:
    void closeEvent(QCloseEvent* e) override;
};
