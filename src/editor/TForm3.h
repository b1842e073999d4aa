#pragma once
#include <QWidget>

#include "platform/Controls.h"

// The QuickTags palette "HTML <Tags>": a small tool window on top.
class TForm3 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);
    // Every close releases the main window's toggle and clears its flag.
    bool FormCloseQuery();

    TEdit* Edit1;  // hidden snippet carrier

  protected:
    void closeEvent(QCloseEvent* e) override;
};
