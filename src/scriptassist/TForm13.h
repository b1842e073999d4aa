#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Infos zu JavaScript": a modal dialog.
class TForm13 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm13(QWidget* parent = nullptr);
};
