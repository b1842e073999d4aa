#pragma once
#include <QDialog>
#include <QStringList>

#include "platform/Controls.h"

// "Infos zu JavaScript": a fixed help text on the fields of the JavaScript
// assistant, a modal dialog.
class TForm13 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm13(QWidget* parent = nullptr);

    // The text of Memo1, line by line.
    static QStringList InfoLines();

    QGroupBox* GroupBox1 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* Button1 = nullptr;  // "&Schließen"

  protected:
    void BuildControls() override;
};
