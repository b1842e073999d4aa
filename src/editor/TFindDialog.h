#pragma once
// The modeless find dialog of the editor: a find text, the options for whole
// word, match case and direction (shown, but not offered: the search is
// always forward, not case-sensitive and not restricted to whole words), and
// the buttons "find next" and "cancel". It keeps its find text while hidden.

#include <QDialog>

#include "platform/Controls.h"

class TFindDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const { return FindEdit->text(); }
    void setFindText(const QString& text) { FindEdit->setText(text); }
    // Shows the dialog, or brings it to the front, with the find text selected.
    void Execute();

    TLabel* FindLabel;
    TEdit* FindEdit;
    TCheckBox* WholeWord;
    TCheckBox* MatchCase;
    QGroupBox* Direction;
    TRadioButton* Up;
    TRadioButton* Down;
    TButton* FindNext;
    TButton* CancelButton;

  signals:
    // The user asked for the next match.
    void find();
};
