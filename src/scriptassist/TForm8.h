#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Text für Textarea": a modal dialog.
class TForm8 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm8(QWidget* parent = nullptr);
};
