#pragma once
#include <QDialog>
#include <QGroupBox>

#include "platform/Controls.h"
#include "platform/Platform.h"

// "TXT2HTML Assistent": title, background, line breaks and entity options of
// the text-to-HTML page.
class TForm5 : public QDialog {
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

    TPageControl* PageControl1;
    QWidget* TabSheet1;  // "Allgemein"
    QWidget* TabSheet2;  // "Erweitert"
    QGroupBox* GroupBox1;
    TLabel* Label1;
    TEdit* Edit1;
    QGroupBox* GroupBox2;  // "Hintergrund:"
    TRadioButton* RadioButton1;
    TLabel* Label4;
    TComboBox* ComboBox1;
    TRadioButton* RadioButton2;
    TLabel* Label3;
    TEdit* Edit2;
    TSpeedButton* SpeedButton1;
    QGroupBox* GroupBox3;  // "Zeilenumbruch:"
    TCheckBox* CheckBox1;
    QGroupBox* GroupBox4;  // "Konvertier Optionen:"
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;
    TCheckBox* CheckBox5;
    TButton* Button1;
    TButton* Button2;
    FileDialogRequest OpenDialog1;

    // The state in which every run of the text-to-HTML command shows the dialog.
    void Preset();
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void Button1Click();

    // Whenever the dialog closes, its first page is selected for next time.
    void done(int r) override;
};
