#pragma once
#include <QWidget>

#include "platform/Controls.h"
#include "shell/Shell.h"

// The QuickTags palette "HTML <Tags>": a small tool window on top with
// sixteen tag buttons in two columns. Each button inserts its tag at the
// editor's caret; "<NEU...>" replaces the editor's text with a page skeleton.
class TForm3 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    TForm3(Shell& shell, QWidget* parent);
    // Every close is allowed; the main window then releases its toggle and
    // clears its flag.
    bool FormCloseQuery();

    // The page skeleton of "<NEU...>" and where its caret goes: this many
    // characters back from its end, directly before "</BODY>".
    static const QString NewDocumentTemplate;
    static constexpr int NewDocumentBack = 18;

    TEdit* Edit1 = nullptr;  // hidden snippet carrier

    // Left column from the top, then the right column.
    TSpeedButton* SpeedButton4 = nullptr;   // "<BR>"
    TSpeedButton* SpeedButton7 = nullptr;   // "<B>"
    TSpeedButton* SpeedButton13 = nullptr;  // "<U>"
    TSpeedButton* SpeedButton5 = nullptr;   // "<CENTER>"
    TSpeedButton* SpeedButton15 = nullptr;  // "<UL>"
    TSpeedButton* SpeedButton11 = nullptr;  // "<IMG>"
    TSpeedButton* SpeedButton12 = nullptr;  // "<META>"
    TSpeedButton* SpeedButton16 = nullptr;  // "<SCRIPT>"
    TSpeedButton* SpeedButton2 = nullptr;   // "<P>"
    TSpeedButton* SpeedButton9 = nullptr;   // "<I>"
    TSpeedButton* SpeedButton1 = nullptr;   // "<FONT>"
    TSpeedButton* SpeedButton6 = nullptr;   // "<HR>"
    TSpeedButton* SpeedButton14 = nullptr;  // "<LI>"
    TSpeedButton* SpeedButton8 = nullptr;   // "<A HREF>"
    TSpeedButton* SpeedButton10 = nullptr;  // "<!-- -->"
    TSpeedButton* SpeedButton3 = nullptr;   // "<NEU...>"

    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton13Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton15Click();
    void SpeedButton14Click();
    void SpeedButton11Click();
    void SpeedButton8Click();
    void SpeedButton12Click();
    void SpeedButton10Click();
    void SpeedButton16Click();
    void SpeedButton3Click();  // the new-document template

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void insertTag(const QString& snippet, int backCount);

    Shell& shell_;
};
