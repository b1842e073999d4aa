#pragma once
#include <QDialog>

#include "platform/Controls.h"

// "Laufschrift (MS Internet Explorer)": a modal dialog.
class TForm14 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm14(QWidget* parent = nullptr);
};
