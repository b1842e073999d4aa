#pragma once
#include <QDialog>

#include "platform/Controls.h"
#include "shell/Shell.h"

// "Über Ostrel Quillora Pro": the About window, modal.
class TForm2 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    TForm2(Shell& shell, QWidget* parent);

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    TLabel3D* Label3D1 = nullptr;
    TLabel* Label6 = nullptr;  // slogan
    TLabel* Label5 = nullptr;  // maker and year
    TLabel* Label3 = nullptr;  // home page address, opens it in the browser
    TLabel* Label4 = nullptr;  // "Build: …"
    TButton* Button1 = nullptr;

    // Shows the home page in the browser and closes the window; only beeps
    // when no browser is set.
    void Label3Click();

  protected:
    void BuildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

  private:
    Shell& shell_;
};
