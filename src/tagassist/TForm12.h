#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "URL-Assistent": a modal dialog.
class TForm12 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm12(QWidget* parent = nullptr);
};
