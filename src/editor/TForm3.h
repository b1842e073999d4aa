#pragma once
#include <QWidget>

#include "platform/Controls.h"
#include "shell/Shell.h"

// The QuickTags palette "HTML <Tags>": a small tool window on top with
// sixteen tag buttons in two columns. Each button inserts its tag at the
// editor's caret; "<NEU...>" replaces the editor's text with a page skeleton.
class TForm3 : public QWidget {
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

    TEdit* Edit1;  // hidden snippet carrier

    // Left column from the top, then the right column.
    TSpeedButton* SpeedButton4;   // "<BR>"
    TSpeedButton* SpeedButton7;   // "<B>"
    TSpeedButton* SpeedButton13;  // "<U>"
    TSpeedButton* SpeedButton5;   // "<CENTER>"
    TSpeedButton* SpeedButton15;  // "<UL>"
    TSpeedButton* SpeedButton11;  // "<IMG>"
    TSpeedButton* SpeedButton12;  // "<META>"
    TSpeedButton* SpeedButton16;  // "<SCRIPT>"
    TSpeedButton* SpeedButton2;   // "<P>"
    TSpeedButton* SpeedButton9;   // "<I>"
    TSpeedButton* SpeedButton1;   // "<FONT>"
    TSpeedButton* SpeedButton6;   // "<HR>"
    TSpeedButton* SpeedButton14;  // "<LI>"
    TSpeedButton* SpeedButton8;   // "<A HREF>"
    TSpeedButton* SpeedButton10;  // "<!-- -->"
    TSpeedButton* SpeedButton3;   // "<NEU...>"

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
    void closeEvent(QCloseEvent* e) override;

  private:
    void insertTag(const QString& snippet, int backCount);

    Shell& shell_;
};
