#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Selection - Inhalt": a modal dialog.
class TForm9 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm9(QWidget* parent = nullptr);
};
