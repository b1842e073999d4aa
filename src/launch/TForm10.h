#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Browser": a modal dialog.
class TForm10 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm10(QWidget* parent = nullptr);
};
