#pragma once
#include <QWidget>

#include "platform/Controls.h"
#include "shell/Shell.h"

// "Tag-Assistent": a tool window on top that writes HTML into the editor.
// Collapsed it shows only its tool bar (58 pixels high), expanded a page.
class TForm11 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    TForm11(Shell& shell, QWidget* parent);

    static constexpr int CollapsedHeight = 58;
    static constexpr int ExpandedHeight = 344;

    // Sets every page button up and the window to its collapsed height.
    void CollapseTagAssistant();
    // Inserts a one-line snippet with a back count, collapses the window
    // and gives the editor the focus.
    void InsertTagText(const QString& text, int backCount);
    void setWindowHeight(int h);

    TEdit* Edit9 = nullptr;                 // hidden one-line carrier
    TMemo* Memo1 = nullptr;                 // hidden multi-line carrier
    TEdit* Edit28 = nullptr;                // heading text
    TComboBox* ComboBox18 = nullptr;        // heading alignment
    TSpeedButton* SpeedButton27 = nullptr;  // "Preformated"
    TSpeedButton* SpeedButton37 = nullptr;  // "Größe 1"
    TSpeedButton* SpeedButton44 = nullptr;  // "Größe 2"
    TSpeedButton* SpeedButton45 = nullptr;  // "Größe 3"
    std::vector<TSpeedButton*> PageButtons;

    void SpeedButton37Click();  // heading size 1
    void SpeedButton44Click();  // heading size 2
    void SpeedButton45Click();  // heading size 3
    void SpeedButton27Click();

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;

  private:
    // A heading: the opening piece, the alignment unless it is "Keine", ">",
    // the heading text and the closing piece; the caret before the closing piece.
    void insertHeading(const QString& open, const QString& close);

    Shell& shell_;
};
