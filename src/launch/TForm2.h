#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Über Ostrel Quillora Pro": a modal dialog.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
};
