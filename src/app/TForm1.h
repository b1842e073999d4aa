#pragma once
// The main window: tool bar, the four pages, menu and status bar. It owns
// the main-window state and implements the shell through which the windows
// of the subsystems reach it. The subsystems' handlers live in their own
// classes (Tools, Editor, Launch); the main window builds their controls,
// runs the tool-window bindings, the page change and the close.

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "app/ToolWindows.h"
#include "editor/EditorCommands.h"
#include "launch/Launcher.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/ProgramSettings.h"
#include "platform/TRichEdit.h"
#include "shell/MainState.h"
#include "shell/Shell.h"
#include "tools/DocumentTools.h"

class QFrame;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm10;
class TForm11;
class TForm16;

class TForm1 : public QMainWindow, public Shell, public EditorControls, public LaunchControls {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows the main window works with; called once they all exist.
    struct Windows {
        TForm2* about;
        TForm3* quickTags;
        TForm4* notes;
        TForm5* textToHtml;
        TForm6* convert;
        TForm7* scriptAssistant;
        TForm10* browserPath;
        TForm11* tagAssistant;
        TForm16* projectManager;
    };
    void ConnectWindows(const Windows& w);

    // --- the subsystems' handlers ------------------------------------------------------
    DocumentTools* Tools = nullptr;
    EditorCommands* Editor = nullptr;
    Launcher* Launch = nullptr;

    // --- tool bar --------------------------------------------------------------
    QToolBar* ToolBar1;
    TSpeedButton* ToolButton1;  // "Programm beenden"
    TSpeedButton* ToolButton3;  // "Datei  öffnen"

    // --- pages -----------------------------------------------------------------
    TPageControl* PageControl1;
    QWidget* TabSheet1;  // "HTML Tools"
    QWidget* TabSheet2;  // "HTML-Dokument (Original)"
    QWidget* TabSheet3;  // "HTML-Dokument (konvertiert)"
    QWidget* TabSheet4;  // "Meldungen"

    // Page "HTML Tools"
    QFrame* Panel4;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    QFrame* Shape1;
    TButton* Button1;  // "Konvertiere"
    TButton* Button2;  // "HTML-Arzt"
    TButton* Button4;  // "G@t Mail"
    TButton* Button5;  // "G@t Links"
    TButton* Button3;  // "TXT » HTML"
    TButton* Button6;  // "Projektmanager"
    QFrame* Panel5;
    QLabel* Image1;

    // Page "HTML-Dokument (konvertiert)", built when first shown or used
    PageControls ConvertedPage;
    LazyControl<TRichEdit> RichEdit2{ConvertedPage};

    // Page "Meldungen", built when first shown or used
    PageControls LogPage;
    LazyControl<QFrame> Panel1{LogPage};
    LazyControl<TAnimate> Animate1{LogPage};
    LazyControl<TLabel> Label1{LogPage};
    LazyControl<QSplitter> Splitter1{LogPage};
    LazyControl<TMemo> Memo1{LogPage};

    // --- menu ------------------------------------------------------------------
    QMenu* Programm1;
    QMenu* Optionen1;
    QAction* Beenden1;
    QMenu* Zuletzt1;  // the recently opened files
    QMenu* Hilfe1;
    // "&Datei" and "&Bearbeiten" ahead of them, with the commands' keys
    // (FileAndEditMenus.cpp); added once the handlers exist.
    QMenu* Datei1 = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    void AddFileAndEditMenus();
    // View menu: HTML colours in both views, line numbers of the editor.
    QMenu* Ansicht1;
    QAction* Hervorheben1;
    QAction* Zeilennummern1;

    // --- status bar and clock -----------------------------------------------------
    TStatusBar* StatusBar1;
    QTimer* Timer1;

    // --- dialogs owned by the main window ------------------------------------------
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;

    // --- start-up, clock and close ----------------------------------------------
    // Sets up the state, help file, status bar and the browser look-up.
    void FormCreate();
    void Timer1Timer();
    void Beenden1Click();
    // Asks about unsaved work; returns whether the window may close.
    bool FormCloseQuery();
    void FormResize(QObject* sender);

    // --- settings remembered between runs -----------------------------------------
    // Reads the settings file; called before FormCreate. From then on the
    // close of the window writes the settings back to it. Without a call
    // nothing is read or written.
    void RestoreSettings(const QString& file);
    void SaveSettings();
    // A file of the recent-files menu: opened as a chosen document is, after
    // the unsaved-changes question; one that is gone is reported and taken
    // off the list instead.
    void OpenRecentFile(const QString& path);
    // What is remembered; the switches of the Ansicht menu start from it and
    // are written back at the close.
    ProgramSettings Settings;

    // --- the toggles of the tool windows ---------------------------------------------
    void ToolButton4Click();    // QuickTags palette
    void SpeedButton11Click();  // Tag assistant
    void SpeedButton10Click();  // JavaScript assistant
    void Button6Click();        // project manager
    void HinweisbuttonClick();  // notes window
    ToolWindows* ToolWindowList = nullptr;

    // --- Shell ----------------------------------------------------------------------
    MainState& state() override { return state_; }
    QWidget* mainWindow() override { return this; }
    TRichEdit* editor() override { return RichEdit1; }
    TRichEdit* convertedView() override { return RichEdit2; }
    void ClearConvertedView() override;
    void focusEditor() override;
    void UpdateCaretInfo() override;
    void InsertSnippet(TEdit* carrier, const QString& snippet, int backCount,
                       bool moveFocus = true) override;
    void InsertSnippet(TMemo* carrier, int backCount, bool moveFocus = true) override;
    void InsertTagText(const QString& text, int backCount) override;
    bool MayDiscardDocument() override;
    void OpenDocument(const QString& path) override;
    bool LaunchBrowser(const QString& argument, int maxLength = 250) override;
    void DeleteBrowserTempFile() override;
    void ShowPage(Page page) override;
    Page currentPage() const override;
    void setOriginalCaption(const QString& text) override;
    void setConvertedCaption(const QString& text) override;
    void EnableDocumentTools(bool enabled) override;
    void setSaveEnabled(bool enabled) override;
    void setStatusText(const QString& text) override;
    void WorkBusy(bool busy) override;
    void StartAnimation(TAnimate::CommonAVI avi) override;
    void StopAnimation() override;
    void setWorkLabel(const QString& text) override;
    void ClearLog() override;
    void LogLines(const QStringList& lines) override;
    core::LogSink& logSink() override;
    FileDialogRequest& openDialog() override { return OpenDialog1; }
    FileDialogRequest& saveDialog() override { return SaveDialog1; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolBar();
    void buildMenu();
    void AddViewMenuItems();
    // The view menu's ticks on the views that are built.
    void ApplyViewOptions();
    void buildToolsPage();
    void buildEditorPage();
    void buildEditorPageControls();
    void buildEditorPopup();
    void buildConvertedPage();
    void buildConvertedPageControls();
    void buildLogPage();
    void buildLogPageControls();
    void placeAddressPrompt();
    void PlaceMainWindow();
    void AddRecentFilesMenu();
    void FillRecentFilesMenu();
    QWidget* pageWidget(Page page) const;

    MainState state_;
    std::unique_ptr<core::LogSink> log_;
    Windows windows_{};
    // The line/column label waits for its page.
    bool caretInfoPending_ = false;
    QString settingsFile_;  // empty: the settings are not remembered
    QString startBrowser_;  // the browser after the start-up
};
