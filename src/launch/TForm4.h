#pragma once
#include <QWidget>

#include "platform/Controls.h"

// "Hinweise zum Programm": the notes window, on top, not modal.
class TForm4 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
    // Every close releases the main window's notes button and clears its flag.
    bool FormCloseQuery();

  protected:
    void closeEvent(QCloseEvent* e) override;
};
