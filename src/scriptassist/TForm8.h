#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Text für Textarea": the default text of a text area, a modal dialog.
// "&OK" keeps the text, "&Abbruch" (and Esc) empties it.
class TForm8 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm8(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;  // "&OK"
    TButton* Button2 = nullptr;  // "&Abbruch"

    void Button2Click();

  protected:
    void BuildControls() override;
    void keyPressEvent(QKeyEvent* e) override;
};
