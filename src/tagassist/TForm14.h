#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Laufschrift (MS Internet Explorer)": the fields of a marquee, cleared
// each time the dialog opens.
class TForm14 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm14(QWidget* parent = nullptr);

    // Sets every field to the value it has when the dialog opens.
    void ClearFields();

    TEdit* Edit1 = nullptr;          // the scrolling text
    TComboBox* ComboBox1 = nullptr;  // alignment
    TComboBox* ComboBox2 = nullptr;  // behaviour
    TComboBox* ComboBox5 = nullptr;  // height
    TCheckBox* CheckBox1 = nullptr;  // height in %
    TComboBox* ComboBox7 = nullptr;  // width
    TCheckBox* CheckBox2 = nullptr;  // width in %
    TComboBox* ComboBox3 = nullptr;  // direction
    TComboBox* ComboBox4 = nullptr;  // background colour
    TEdit* Edit4 = nullptr;          // Hspace
    TEdit* Edit5 = nullptr;          // Vspace
    TEdit* Edit6 = nullptr;          // pixels between scroll steps
    TComboBox* ComboBox6 = nullptr;  // repetitions
    TEdit* Edit2 = nullptr;          // milliseconds between scroll steps
    TButton* Button1 = nullptr;      // "&OK"
    TButton* Button2 = nullptr;      // "&Abbruch"

    // Closing by OK, Abbruch or Esc leaves the focus on the scrolling text.
    void done(int result) override;

  protected:
    void BuildControls() override;
};
