#pragma once
// The modeless find dialog of the editor: a find text, the options for whole
// word, match case and direction (shown, but not offered: the search is
// always forward, not case-sensitive and not restricted to whole words), and
// the buttons "find next" and "cancel". It keeps its find text while hidden.
// Its controls are built when it is first shown or given a find text.

#include <QDialog>

#include "platform/Controls.h"

class TFindDialog : public TLazyWindow<QDialog> {
    Q_OBJECT
  public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const { return FindEdit != nullptr ? FindEdit->text() : QString(); }
    void setFindText(const QString& text) {
        EnsureBuilt();
        FindEdit->setText(text);
    }
    // Shows the dialog, or brings it to the front, with the find text selected.
    void Execute();

    TLabel* FindLabel = nullptr;
    TEdit* FindEdit = nullptr;
    TCheckBox* WholeWord = nullptr;
    TCheckBox* MatchCase = nullptr;
    QGroupBox* Direction = nullptr;
    TRadioButton* Up = nullptr;
    TRadioButton* Down = nullptr;
    TButton* FindNext = nullptr;
    TButton* CancelButton = nullptr;

  protected:
    void BuildControls() override;

  signals:
    // The user asked for the next match.
    void find();
};
