#pragma once
#include <QDialog>

#include "platform/Controls.h"
#include "platform/Platform.h"
#include "shell/Shell.h"

// "Browser": the browser path dialog, modal.
class TForm10 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    TForm10(Shell& shell, QWidget* parent);

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;  // "Browser suchen"
    TButton* Button1 = nullptr;            // "&OK"
    TButton* Button2 = nullptr;            // "&Abbruch"
    FileDialogRequest OpenDialog1;

    // OK is enabled while the path field holds text.
    void Edit1KeyUp();
    void SpeedButton1Click();
    // Takes the path as typed as the browser of the main window.
    void Button1Click();
    void Button2Click();

  protected:
    void BuildControls() override;
    void showEvent(QShowEvent* e) override;

  private:
    Shell& shell_;
};
