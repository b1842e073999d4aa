#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Konvertier Assistent": a modal dialog.
class TForm6 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm6(QWidget* parent = nullptr);
};
