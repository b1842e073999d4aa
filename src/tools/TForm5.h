#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "TXT2HTML Assistent": a modal dialog.
class TForm5 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);
};
