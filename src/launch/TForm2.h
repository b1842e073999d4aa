#pragma once
#include <QDialog>

#include "platform/Controls.h"
#include "shell/Shell.h"

// "Über Ostrel Quillora Pro": the About window, modal.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    TForm2(Shell& shell, QWidget* parent);

    QFrame* Panel1;
    QLabel* Image1;
    TLabel3D* Label3D1;
    TLabel* Label6;  // slogan
    TLabel* Label5;  // maker and year
    TLabel* Label3;  // home page address, opens it in the browser
    TLabel* Label4;  // "Build: …"
    TButton* Button1;

    // Shows the home page in the browser and closes the window; only beeps
    // when no browser is set.
    void Label3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

  private:
    Shell& shell_;
};
