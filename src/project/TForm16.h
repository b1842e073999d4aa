#pragma once
#include <QWidget>

#include "platform/Controls.h"
#include "shell/Shell.h"

// "Projektverwaltung": the project window, a tool window on top.
class TForm16 : public QWidget {
    Q_OBJECT
  public:
    TForm16(Shell& shell, QWidget* parent);
    bool FormCloseQuery();

    TLabel* Label2;  // project status: "-", "Gespeichert" or "Geändert"

  protected:
    void closeEvent(QCloseEvent* e) override;
};
