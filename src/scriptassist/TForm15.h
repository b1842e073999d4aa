#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Script-Baustein zufügen": a modal dialog.
class TForm15 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm15(QWidget* parent = nullptr);
};
