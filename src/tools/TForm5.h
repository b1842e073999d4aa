#pragma once
#include <QDialog>
#include <QGroupBox>

#include "platform/Controls.h"
#include "platform/Platform.h"

// "TXT2HTML Assistent": title, background, line breaks and entity options of
// the text-to-HTML page.
class TForm5 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);

    // Set when OK is pressed.
    bool UseBackgroundImage = false;
    bool UseBackgroundColor = true;
    bool BreakLines = false;
    bool ConvertAmp = true;
    bool ConvertLt = true;
    bool ConvertGt = true;
    bool ConvertQuot = true;

    TPageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Allgemein"
    QWidget* TabSheet2 = nullptr;  // "Erweitert"
    QGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // "Hintergrund:"
    TRadioButton* RadioButton1 = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Edit2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;  // "Zeilenumbruch:"
    TCheckBox* CheckBox1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;  // "Konvertier Optionen:"
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    FileDialogRequest OpenDialog1;

    // The state in which every run of the text-to-HTML command shows the
    // dialog; builds the controls first if need be.
    void Preset();
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void Button1Click();

    // Whenever the dialog closes, its first page is selected for next time.
    void done(int r) override;

  protected:
    void BuildControls() override;
};
