#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Script-Baustein zufügen": asks for the data file name of a new script
// snippet, a modal dialog. The caller fills Label1 with the snippet's name
// and ProgramDir with the library's folder, and reads Edit1 after OK.
class TForm15 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm15(QWidget* parent = nullptr);

    // The characters Edit1 refuses as they are typed: an extension, a folder
    // or a drive would take the data file out of the library's folder.
    static bool RefusedKey(QChar c);

    QString ProgramDir;  // the library's folder

    QGroupBox* GroupBox1 = nullptr;
    TEdit* Edit1 = nullptr;  // the data file name; kept from one use to the next
    QGroupBox* GroupBox2 = nullptr;
    TLabel* Label1 = nullptr;  // the snippet's name
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // A refused character shows a message and types a blank instead;
    // returns whether the key was taken.
    bool Edit1KeyPress(QChar key);
    void Edit1KeyUp();
    void Button1Click();

  protected:
    void BuildControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
