#pragma once
#include <QStringList>
#include <QWidget>
#include <array>

#include "core/ScriptGenerator.h"
#include "platform/Controls.h"
#include "shell/Shell.h"

class TForm8;
class TForm9;
class TForm13;
class TForm15;

// "JavaScript": the JavaScript assistant, a tool window on top. Fourteen
// page buttons (one exclusive group) choose what "&Einfügen" writes into
// the editor: a form element, a status-bar text, a dialog call or a snippet
// of the script library. The library's page adds, changes and deletes
// snippets in the program's folder.
class TForm7 : public TLazyWindow<QWidget> {
    Q_OBJECT
  public:
    TForm7(Shell& shell, TForm8& form8, TForm9& form9, TForm13& form13, TForm15& form15,
           QWidget* parent = nullptr);

    // The caption at creation; every page title is it and the page's suffix.
    const QString BaseCaption;

    struct PageInfo {
        TSpeedButton* TForm7::*button;
        const char* name;
        const char* hint;
        const char* suffix;
        int notebookPage;
        core::script::Page page;
        bool scriptTags;  // entering checks the script-tag box
    };
    // In the order of the button column.
    static const std::array<PageInfo, 14> Pages;

    // The page whose button is down.
    core::script::Page CurrentPage() const;
    // Entering a page, as a click on its button does.
    void EnterPage(core::script::Page page);

    void alert_for_script_tag();
    void script_tag_ok();
    void clear_inputs();
    // Runs whenever the window closes.
    void assistant_closed();

    void Button1Click();        // "&Einfügen"
    void Button2Click();        // "&Schließen"
    void Button3Click();        // "&Verstecken"
    void SpeedButton11Click();  // the text area's default text (Form8)
    void SpeedButton12Click();  // the selection list's entries (Form9)
    void Image1Click();         // Form13

    // --- the script library -------------------------------------------------------
    // Refills the name list from the index and selects its first name;
    // the snippet text stays.
    void LoadScriptNames();
    // The names of the library in a folder in the order of the list; an
    // empty index is created when there is none. Throws core::FileError.
    static QStringList ScriptNames(const QString& programDir);
    // Fills a name list and selects its first name.
    static void ShowScriptNames(TComboBox* list, const QStringList& names);
    // Loads the snippet of the name in ComboBox4 into Memo2.
    void ComboBox4Change();
    void SpeedButton16Click();  // add
    void SpeedButton17Click();  // delete
    void SpeedButton18Click();  // change

    // --- controls (built on first show) ---------------------------------------------
    TMemo* Memo1 = nullptr;     // hidden composition buffer and snippet carrier
    QWidget* Panel1 = nullptr;  // the column of page buttons
    TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                 *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                 *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                 *SpeedButton10 = nullptr, *SpeedButton13 = nullptr, *SpeedButton14 = nullptr,
                 *SpeedButton15 = nullptr, *SpeedButton19 = nullptr;
    TSpeedButton* Image1 = nullptr;
    TNotebook* Notebook1 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;

    // Text
    TEdit *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr,
          *Edit20 = nullptr, *edit21 = nullptr, *edit22 = nullptr;
    // Textarea
    TEdit *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr, *edit7 = nullptr, *edit8 = nullptr,
          *edit9 = nullptr, *edit10 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TSpeedButton* SpeedButton11 = nullptr;
    // Select
    TEdit *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr,
          *Edit15 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TSpeedButton* SpeedButton12 = nullptr;
    // Password
    TEdit *Edit42 = nullptr, *Edit43 = nullptr, *Edit44 = nullptr;
    // Radiobutton
    TEdit *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr, *Edit26 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    // Checkbox
    TEdit *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    // Button, Submit, Reset
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    TEdit *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr;
    TEdit *Edit34 = nullptr, *Edit35 = nullptr, *edit36 = nullptr;
    // Form
    TEdit *Edit37 = nullptr, *Edit38 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TComboBox* ComboBox3 = nullptr;
    // Statusbar, Dialogs, Hidden
    TEdit* Edit41 = nullptr;
    TComboBox* ComboBox5 = nullptr;
    TEdit* Edit45 = nullptr;
    TEdit *Edit46 = nullptr, *Edit47 = nullptr;
    // Snippets
    TComboBox* ComboBox4 = nullptr;
    TMemo* Memo2 = nullptr;
    TSpeedButton* SpeedButton16 = nullptr;
    TSpeedButton* SpeedButton17 = nullptr;
    TSpeedButton* SpeedButton18 = nullptr;

  protected:
    void BuildControls() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    const PageInfo& info(core::script::Page page) const;
    core::script::Fields fields() const;
    std::string libraryFolder() const;
    // Every edit field of the pages.
    std::vector<TEdit*> edits() const;
    // The text of Memo2 as it stands: lines separated by CR LF.
    std::string snippetText() const;

    Shell& shell_;
    TForm8& form8_;
    TForm9& form9_;
    TForm13& form13_;
    TForm15& form15_;
};
