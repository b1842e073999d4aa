#pragma once
#include <QWidget>

#include "platform/Controls.h"

// "JavaScript": the JavaScript assistant, a tool window on top.
class TForm7 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    explicit TForm7(QWidget* parent = nullptr);
    // Runs whenever the window closes.
    void assistant_closed();

    TMemo* Memo1 = nullptr;  // hidden snippet carrier; built on first show

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;
};
