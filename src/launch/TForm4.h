#pragma once
#include <QWidget>

#include "platform/Controls.h"

// "Hinweise zum Programm": the notes window, on top, not modal.
class TForm4 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
    // Every close is allowed; the main window then releases its notes button
    // and clears its flag.
    bool FormCloseQuery();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Bedienungshinweise"
    TMemo* Memo2 = nullptr;
    TButton* Button1 = nullptr;  // "&OK"

    // The usage notes shown in Memo2.
    static QString UsageNotes();

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
