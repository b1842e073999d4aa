#pragma once
// The main window: tool bar, the four pages, menu and status bar, and the
// main-window state that every other window reads and writes.

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <string>

#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/TRichEdit.h"

class QFrame;
class QDialog;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // --- main-window state ---------------------------------------------------
    bool AutoConvertOn = false;
    bool BrowserKnown = false;
    bool Closing = false;
    int QuickTagsShown = 0;
    int NotesShown = 0;
    int ScriptAssistantShown = 0;
    int TagAssistantShown = 0;
    int ProjectManagerShown = 0;
    QString OriginalFile;
    QString ConvertedFile;
    QString BrowserTempFile;
    QString BrowserPath;
    QString ProgramDir;  // with a trailing "/"
    int ConvertCount = 0;
    QString HelpFile;

    // --- tool bar --------------------------------------------------------------
    QToolBar* ToolBar1;
    TSpeedButton* ToolButton1;  // "Programm beenden"
    TSpeedButton* ToolButton3;  // "Datei  öffnen"
    TSpeedButton* startbrowserbutton;
    TSpeedButton* winexplorerbutton;
    TSpeedButton* Hinweisbutton;  // toggle for the notes window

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
    TSpeedButton* SpeedButton6;  // "Go Online!"
    TComboBox* ComboBox1;        // address prompt

    // Page "HTML-Dokument (Original)": tool panel and editor
    QFrame* Panel3;
    TSpeedButton* SpeedButton3;   // save as
    TSpeedButton* SpeedButton15;  // save
    TSpeedButton* SpeedButton9;   // new document
    TSpeedButton* SpeedButton2;   // paste
    TSpeedButton* SpeedButton1;   // copy
    TSpeedButton* SpeedButton5;   // cut
    TSpeedButton* SpeedButton8;   // undo
    TSpeedButton* SpeedButton14;  // find
    TSpeedButton* SpeedButton12;  // autoconvert toggle
    TSpeedButton* SpeedButton13;  // date line
    TSpeedButton* SpeedButton7;   // QuickTags toggle
    TSpeedButton* SpeedButton11;  // Tag assistant toggle
    TSpeedButton* SpeedButton10;  // JavaScript assistant toggle
    TSpeedButton* SpeedButton16;  // project manager toggle
    TSpeedButton* SpeedButton4;   // print
    TEdit* Edit1;                 // hidden snippet carrier
    TLabel* Label6;               // "Zeile: … Spalte: …"
    TRichEdit* RichEdit1;

    QMenu* PopupMenu1;
    QAction* Cut1;
    QAction* Paste1;
    QAction* Copy1;
    QAction* Undo1;
    QAction* Bold1;
    QAction* Italic1;
    QAction* Underline1;
    QAction* Break1;
    QAction* Center1;
    QAction* Font1;
    QMenu* Heading1;
    QAction* Heading11;
    QAction* Heading21;
    QAction* Heading31;
    QAction* Image2;
    QAction* Link1;
    QAction* Paragraph1;
    QAction* Pr1;
    QAction* Script1;

    // Page "HTML-Dokument (konvertiert)"
    TRichEdit* RichEdit2;

    // Page "Meldungen"
    QFrame* Panel1;
    TAnimate* Animate1;
    TLabel* Label1;
    QSplitter* Splitter1;
    TMemo* Memo1;

    // --- menu ------------------------------------------------------------------
    QMenu* Programm1;
    QMenu* Optionen1;
    QAction* Browserpfad1;
    QAction* EditorFont1;
    QAction* Zeilenumbruch1;
    QAction* Beenden1;
    QMenu* Hilfe1;
    QAction* Inhalt1;  // "&Schnellübersicht..."
    QAction* Inhalt2;  // "&Inhalt"
    QAction* Info1;

    // --- status bar and clock -----------------------------------------------------
    TStatusBar* StatusBar1;
    QTimer* Timer1;

    // --- dialogs owned by the main window ------------------------------------------
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;
    FontChoice FontDialog1;  // the font last chosen in the font dialog
    QDialog* FindDialog1 = nullptr;

    // --- start-up, clock and close ----------------------------------------------
    // Sets up the state, help file, status bar and the browser look-up.
    void FormCreate();
    void Timer1Timer();
    void Beenden1Click();
    // Asks about unsaved work; returns whether the window may close.
    bool FormCloseQuery();
    void DeleteBrowserTempFile();

    // --- message log --------------------------------------------------------------
    // The tools' four steps: work start pieces, a line, the report frame, work end.
    void WorkBusy(bool busy);  // hourglass cursor on/off
    void StartAnimation(TAnimate::CommonAVI avi);
    void StopAnimation();
    void LogLines(const QStringList& lines);
    void ShowPage(QWidget* page);  // selects a page the way the program does

    // --- opening a document and the document tools ---------------------------------
    void ToolButton1Click();
    // Opens a file as the current document, as ToolButton1Click does after
    // its dialog (used for a file named on the command line too).
    void OpenDocument(const QString& path);
    void AniButton1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click(QObject* sender);
    void Button6Click();
    // The date-and-time line of a report: short date, a comma, long time.
    static QString ReportDateTime();
    void EnableDocumentTools();
    // A tool stopped on an error: stop the animation and the busy cursor.
    void AbortWork();
    // The open dialog with an empty file name and the given filter selected.
    std::optional<QString> ChooseInputFile(int filterIndex);
    // Shows a tool's output file on the page "HTML-Dokument (konvertiert)".
    void ShowOutput(const QString& path);

    // --- editor -------------------------------------------------------------------
    void SpeedButton9Click();
    void SpeedButton15Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void RichEdit1Change();
    void UpdateCaretInfo();
    void FormResize(QObject* sender);
    void Zeilenumbruch1Click();
    void EditorFont1Click();
    // Inserts a snippet at the editor's caret through the clipboard and moves
    // the caret back by backCount (a line break counts two). With
    // moveFocus false the keyboard focus stays where it is.
    void InsertSnippet(TEdit* carrier, const QString& snippet, int backCount,
                       bool moveFocus = true);
    void InsertSnippet(TMemo* carrier, int backCount, bool moveFocus = true);
    void ToolButton4Click();
    void SpeedButton12Click();
    // Autoconvert of a character typed into the editor: inserts the entity
    // (or "<BR>" before Enter) and may change the key; true when it did.
    bool RichEdit1KeyPress(QChar& key);
    void SpeedButton13Click();
    void SpeedButton14Click();
    void FindDialog1Find();
    void RichEdit1KeyUp();
    void RichEdit1MouseDown();
    void SpeedButton11Click();
    void SpeedButton10Click();

    // --- browser, Explorer, help --------------------------------------------------
    // Starts the browser with the argument (a file path or an address), or
    // without one when it is empty. A command line "BrowserPath argument"
    // longer than maxLength is refused with a message; returns whether the
    // browser was started.
    bool LaunchBrowser(const QString& argument, int maxLength = 250);
    void startbrowserbuttonClick();
    void winexplorerbuttonClick();
    void SpeedButton6Click();
    void Browserpfad1Click();
    void Inhalt2Click();
    void Info1Click();
    void HinweisbuttonClick(QObject* sender);

    // --- shared helpers -------------------------------------------------------------
    static QString SlashPath(const QString& path);
    // The editor's pages that a tool shows at its end.
    bool EditorPageShown() const { return PageControl1->currentWidget() == TabSheet2; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolBar();
    void buildMenu();
    void buildToolsPage();
    void buildEditorPage();
    void buildConvertedPage();
    void buildLogPage();
    void connectEditor();
    void connectLaunch();
    void placeAddressPrompt();
};
