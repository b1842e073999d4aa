#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Selection - Inhalt": the entries of a selection list, a modal dialog with
// three memos matched line by line (value, selected mark, text). "&OK" keeps
// the entries, "&Abbruch" (and Esc) empties all three memos.
class TForm9 : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TForm9(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    TMemo* Memo1 = nullptr;  // "Wert:"
    TMemo* Memo2 = nullptr;  // "Ausgewählt:"
    TMemo* Memo3 = nullptr;  // "Text:"
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    void Button2Click();

  protected:
    void BuildControls() override;
    void keyPressEvent(QKeyEvent* e) override;
};
