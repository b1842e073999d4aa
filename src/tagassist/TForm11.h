#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/Controls.h"
#include "shell/Shell.h"
#include "tagassist/TMediaPlayer.h"

class TForm12;
class TForm14;

// "Tag-Assistent": a tool window on top that writes HTML into the editor.
// Collapsed it shows only its tool bar (58 pixels high), expanded one of the
// twelve pages of Notebook1 and the bottom row with "Einfügen", "Reset" and
// the sound preview. The tool bar and the bottom row are built on the first
// show of the window; each page's controls when the page first opens or one
// of its controls is first used.
class TForm11 : public TLazyWindow<QWidget> {
    Q_OBJECT

    // One set of lazily built controls per page, "1" to "12"; declared before
    // the controls that refer to them.
    std::array<PageControls, 12> pages_;

  public:
    TForm11(Shell& shell, QWidget* parent);
    ~TForm11() override;

    // The URL assistant and the marquee dialog, made by the main window.
    void setDialogs(TForm12* urlAssistant, TForm14* marquee);

    static constexpr int CollapsedHeight = 58;
    static constexpr int ExpandedHeight = 344;

    // Sets every page button up and the window to its collapsed height.
    void CollapseTagAssistant();
    // Inserts a one-line snippet with a back count, collapses the window
    // and gives the editor the focus.
    void InsertTagText(const QString& text, int backCount);
    void setWindowHeight(int h);
    // The page whose button is down ("1" to "12"), or empty when collapsed.
    QString OpenPage() const;

    // --- tool bar (left to right) ---------------------------------------------------------
    TSpeedButton* SpeedButton10 = nullptr;  // "<BR>"
    TSpeedButton* SpeedButton4 = nullptr;   // bold toggle
    TSpeedButton* SpeedButton8 = nullptr;   // italic toggle
    TSpeedButton* SpeedButton7 = nullptr;   // underline toggle
    TSpeedButton* SpeedButton2 = nullptr;   // page "6"
    TSpeedButton* SpeedButton15 = nullptr;  // page "4"
    TSpeedButton* SpeedButton1 = nullptr;   // centre toggle
    TSpeedButton* SpeedButton31 = nullptr;  // page "9"
    TSpeedButton* SpeedButton36 = nullptr;  // page "10"
    TSpeedButton* SpeedButton5 = nullptr;   // page "2"
    TSpeedButton* SpeedButton6 = nullptr;   // page "3"
    TSpeedButton* SpeedButton52 = nullptr;  // page "12"
    TSpeedButton* SpeedButton9 = nullptr;   // page "1"
    TSpeedButton* SpeedButton21 = nullptr;  // page "5"
    TSpeedButton* SpeedButton20 = nullptr;  // page "8"
    TSpeedButton* SpeedButton49 = nullptr;  // page "11"
    TSpeedButton* SpeedButton32 = nullptr;  // page "7"
    std::vector<TSpeedButton*> PageButtons;

    // --- bottom row and hidden carriers ---------------------------------------------------
    TButton* Button1 = nullptr;  // "&Einfügen"
    TButton* Button2 = nullptr;  // "&Reset"
    TMediaPlayer* MediaPlayer1 = nullptr;
    TEdit* Edit9 = nullptr;  // hidden one-line carrier
    TMemo* Memo1 = nullptr;  // hidden multi-line carrier
    TNotebook* Notebook1 = nullptr;

    // --- page "1": image ---------------------------------------------------------------------
    LazyControl<TEdit> Edit1{pages_[0]}, Edit8{pages_[0]}, Edit2{pages_[0]}, Edit3{pages_[0]},
        Edit4{pages_[0]}, Edit5{pages_[0]}, Edit6{pages_[0]}, edit7{pages_[0]};
    LazyControl<TComboBox> ComboBox1{pages_[0]}, ComboBox2{pages_[0]};
    LazyControl<TSpeedButton> SpeedButton12{pages_[0]}, SpeedButton13{pages_[0]};

    // --- page "2": list ------------------------------------------------------------------------
    LazyControl<TComboBox> ComboBox6{pages_[1]};
    LazyControl<TNotebook> Notebook3{pages_[1]};
    LazyControl<TListBox> ListBox1{pages_[1]}, ListBox2{pages_[1]};
    LazyControl<TEdit> Edit20{pages_[1]};
    LazyControl<TCheckBox> CheckBox3{pages_[1]};
    LazyControl<TMemo> Memo2{pages_[1]};

    // --- page "3": link ------------------------------------------------------------------------
    LazyControl<TRadioGroup> RadioGroup1{pages_[2]};
    LazyControl<TComboBox> ComboBox21{pages_[2]}, ComboBox3{pages_[2]};
    LazyControl<TLabel> Label11{pages_[2]};
    LazyControl<TEdit> Edit11{pages_[2]}, Edit17{pages_[2]};
    LazyControl<TSpeedButton> SpeedButton14{pages_[2]}, SpeedButton51{pages_[2]};

    // --- page "4": font ------------------------------------------------------------------------
    LazyControl<TEdit> Edit12{pages_[3]}, Edit13{pages_[3]}, Edit14{pages_[3]}, Edit15{pages_[3]},
        Edit16{pages_[3]};
    LazyControl<TComboBox> ComboBox4{pages_[3]};
    LazyControl<TSpeedButton> SpeedButton16{pages_[3]}, SpeedButton17{pages_[3]},
        SpeedButton18{pages_[3]}, SpeedButton19{pages_[3]};

    // --- page "5": horizontal rule -------------------------------------------------------------
    LazyControl<TEdit> Edit18{pages_[4]}, Edit19{pages_[4]};
    LazyControl<TCheckBox> CheckBox1{pages_[4]}, CheckBox2{pages_[4]};
    LazyControl<TComboBox> ComboBox5{pages_[4]};

    // --- page "6": text formats -----------------------------------------------------------------
    LazyControl<TSpeedButton> SpeedButton11{pages_[5]}, SpeedButton3{pages_[5]},
        SpeedButton22{pages_[5]}, SpeedButton26{pages_[5]}, SpeedButton23{pages_[5]},
        SpeedButton24{pages_[5]}, SpeedButton25{pages_[5]}, SpeedButton34{pages_[5]},
        SpeedButton28{pages_[5]}, SpeedButton27{pages_[5]}, SpeedButton29{pages_[5]},
        SpeedButton38{pages_[5]}, SpeedButton39{pages_[5]}, SpeedButton40{pages_[5]},
        SpeedButton41{pages_[5]}, SpeedButton42{pages_[5]}, SpeedButton35{pages_[5]},
        SpeedButton30{pages_[5]}, SpeedButton43{pages_[5]};

    // --- page "7": new document ------------------------------------------------------------------
    LazyControl<TPageControl> PageControl1{pages_[6]};
    LazyControl<TEdit> Edit22{pages_[6]}, Edit39{pages_[6]}, Edit40{pages_[6]}, Edit23{pages_[6]},
        Edit24{pages_[6]}, Edit26{pages_[6]}, Edit25{pages_[6]}, Edit10{pages_[6]},
        Edit21{pages_[6]};
    LazyControl<TComboBox> ComboBox7{pages_[6]}, ComboBox8{pages_[6]}, ComboBox9{pages_[6]},
        ComboBox10{pages_[6]}, ComboBox11{pages_[6]};
    LazyControl<TCheckBox> CheckBox8{pages_[6]}, CheckBox9{pages_[6]};
    LazyControl<TLabel> Label53{pages_[6]};
    LazyControl<TSpeedButton> SpeedButton53{pages_[6]}, SpeedButton54{pages_[6]},
        SpeedButton33{pages_[6]};

    // --- page "8": table -------------------------------------------------------------------------
    LazyControl<TPageControl> PageControl2{pages_[7]};
    LazyControl<TEdit> Edit27{pages_[7]}, Edit30{pages_[7]}, Edit31{pages_[7]};
    LazyControl<TComboBox> ComboBox16{pages_[7]}, ComboBox12{pages_[7]}, ComboBox15{pages_[7]},
        ComboBox13{pages_[7]}, ComboBox14{pages_[7]}, ComboBox17{pages_[7]};
    LazyControl<TCheckBox> CheckBox5{pages_[7]}, CheckBox4{pages_[7]};
    LazyControl<TLabel> Label37{pages_[7]};
    LazyControl<TSpinEdit> SpinEdit3{pages_[7]}, SpinEdit1{pages_[7]}, SpinEdit2{pages_[7]};
    LazyControl<TStringGrid> StringGrid1{pages_[7]};

    // --- page "9": headings
    // ------------------------------------------------------------------------
    LazyControl<TEdit> Edit28{pages_[8]};
    LazyControl<TComboBox> ComboBox18{pages_[8]};
    LazyControl<TSpeedButton> SpeedButton37{pages_[8]}, SpeedButton44{pages_[8]},
        SpeedButton45{pages_[8]}, SpeedButton46{pages_[8]}, SpeedButton47{pages_[8]},
        SpeedButton48{pages_[8]};

    // --- page "10": paragraph
    // ----------------------------------------------------------------------
    LazyControl<TComboBox> ComboBox19{pages_[9]}, ComboBox20{pages_[9]};
    LazyControl<TCheckBox> CheckBox6{pages_[9]};

    // --- page "11": frames
    // -------------------------------------------------------------------------
    LazyControl<TPageControl> PageControl3{pages_[10]};
    LazyControl<TRadioGroup> RadioGroup2{pages_[10]}, RadioGroup3{pages_[10]};
    LazyControl<TLabel> Label46{pages_[10]};
    LazyControl<TEdit> Edit29{pages_[10]}, Edit32{pages_[10]}, Edit33{pages_[10]},
        Edit34{pages_[10]}, Edit36{pages_[10]}, Edit35{pages_[10]}, Edit37{pages_[10]};
    LazyControl<TCheckBox> CheckBox7{pages_[10]};
    LazyControl<TSpeedButton> SpeedButton50{pages_[10]};

    // --- page "12": anchor
    // -------------------------------------------------------------------------
    LazyControl<TEdit> Edit38{pages_[11]};

    // Whether a page's controls are built (for the start-up path and tests).
    bool PageBuilt(int page) const { return pages_.at(page - 1).Built(); }

    // --- handlers
    // ----------------------------------------------------------------------------------
    void Button1Click();  // Insert
    void Button2Click();  // Reset
    void UpdateSoundPreview();
    void SpeedButton37Click();  // heading size 1
    void SpeedButton44Click();  // heading size 2
    void SpeedButton45Click();  // heading size 3
    void SpeedButton27Click();  // "Preformated"
    void SpeedButton43Click();  // marquee
    void SpeedButton14Click();  // URL assistant
    void RadioGroup1Click();
    void RadioGroup2Click();
    void ComboBox6Change();
    void CheckBox4Click();
    void CheckBox8Click();
    void SpinEdit3Change();
    void SpinEditSizeChange();

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    struct PageButton;
    void buildToolBar(QWidget* bar);
    void buildBottomRow(QWidget* row);
    void buildPage1(QWidget* p);
    void buildPage2(QWidget* p);
    void buildPage3(QWidget* p);
    void buildPage4(QWidget* p);
    void buildPage5(QWidget* p);
    void buildPage6(QWidget* p);
    void buildPage7(QWidget* p);
    void buildPage8(QWidget* p);
    void buildPage9(QWidget* p);
    void buildPage10(QWidget* p);
    void buildPage11(QWidget* p);
    void buildPage12(QWidget* p);

    // A page button changed its down state (page "1" to "12").
    void pageButtonClicked(TSpeedButton* button, int page);
    void openPage(int page);
    // An immediate or toggle button: collapse, then insert the tag with the
    // caret after it.
    void insertToolTag(const QString& tag);
    void toggleTag(TSpeedButton* button, const QString& open, const QString& close);
    void insertHeading(int level);
    // A browse button: the chosen file's full path with forward slashes.
    bool browse(FileDialogRequest& dialog, int filterIndex, QString& path);
    void chooseFont(int choice);
    // The one line of a one-line page, and its back count.
    QString oneLineSnippet(int page, int& back);
    void addLines(const QString& text);
    void keepAbove(QWidget* dialog);

    std::function<void()> pageBuilder(int index);

    Shell& shell_;
    std::array<QWidget*, 12> lazyPages_{};
    TForm12* urlAssistant_ = nullptr;
    TForm14* marquee_ = nullptr;
    QWidget* pageArea_ = nullptr;
    int openPage_ = 0;
    FileDialogRequest OpenDialog1;
    FileDialogRequest OpenDialog2;
};
