#pragma once
#include <QDialog>
#include <QGroupBox>

#include "platform/Controls.h"

// "Konvertier Assistent": asks which of "&", "<", ">" and "\"" the convert
// command turns into entities.
class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);

    // The options, copied from the check boxes when OK is pressed.
    bool ConvertAmp = false;
    bool ConvertLt = false;
    bool ConvertGt = false;
    bool ConvertQuot = false;

    QGroupBox* GroupBox1;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;
    TLabel* Label4;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TButton* Button1;
    TButton* Button2;

    void Button1Click();
};
