#pragma once
#include <QWidget>

#include "platform/Controls.h"

// "Hinweise zum Programm": the notes window, on top, not modal.
class TForm4 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
    // Every close is allowed; the main window then releases its notes button
    // and clears its flag.
    bool FormCloseQuery();

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "Bedienungshinweise"
    TMemo* Memo2;
    TButton* Button1;  // "&OK"

    // The usage notes shown in Memo2.
    static QString UsageNotes();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
