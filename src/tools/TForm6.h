#pragma once
#include <QDialog>
#include <QGroupBox>

#include "platform/Controls.h"

// "Konvertier Assistent": asks which of "&", "<", ">" and "\"" the convert
// command turns into entities.
class TForm6 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);

    // The options, copied from the check boxes when OK is pressed.
    bool ConvertAmp = false;
    bool ConvertLt = false;
    bool ConvertGt = false;
    bool ConvertQuot = false;

    QGroupBox* GroupBox1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void Button1Click();

  protected:
    void BuildControls() override;
};
