#pragma once
// The editor page of the main window: its controls, the document commands
// (new, save, save as, print, cut, copy, paste, undo), the modified marker's
// rule, the line/column label, word wrap and font, snippet insertion, the
// QuickTags palette's items of the popup menu and the typing aids
// (autoconvert, date line, find). Works through the shell; the main window
// builds the controls and hands them over.

#include <QObject>

#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/TRichEdit.h"
#include "shell/Shell.h"

class QAction;
class QDialog;
class QFrame;
class QMenu;
class TForm3;
class TFindDialog;

// The controls of the editor page, of its popup menu and the editor's items
// of the main menu.
struct EditorControls {
    QFrame* Panel3 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;   // save as
    TSpeedButton* SpeedButton15 = nullptr;  // save
    TSpeedButton* SpeedButton9 = nullptr;   // new document
    TSpeedButton* SpeedButton2 = nullptr;   // paste
    TSpeedButton* SpeedButton1 = nullptr;   // copy
    TSpeedButton* SpeedButton5 = nullptr;   // cut
    TSpeedButton* SpeedButton8 = nullptr;   // undo
    TSpeedButton* SpeedButton14 = nullptr;  // find
    TSpeedButton* SpeedButton12 = nullptr;  // autoconvert toggle
    TSpeedButton* SpeedButton13 = nullptr;  // date line
    TSpeedButton* SpeedButton7 = nullptr;   // QuickTags toggle
    TSpeedButton* SpeedButton11 = nullptr;  // Tag assistant toggle
    TSpeedButton* SpeedButton10 = nullptr;  // JavaScript assistant toggle
    TSpeedButton* SpeedButton16 = nullptr;  // project manager toggle
    TSpeedButton* SpeedButton4 = nullptr;   // print
    TEdit* Edit1 = nullptr;                 // hidden snippet carrier
    TLabel* Label6 = nullptr;               // "Zeile: … Spalte: …"
    TRichEdit* RichEdit1 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Bold1 = nullptr;
    QAction* Italic1 = nullptr;
    QAction* Underline1 = nullptr;
    QAction* Break1 = nullptr;
    QAction* Center1 = nullptr;
    QAction* Font1 = nullptr;
    QMenu* Heading1 = nullptr;
    QAction* Heading11 = nullptr;
    QAction* Heading21 = nullptr;
    QAction* Heading31 = nullptr;
    QAction* Image2 = nullptr;
    QAction* Link1 = nullptr;
    QAction* Paragraph1 = nullptr;
    QAction* Pr1 = nullptr;
    QAction* Script1 = nullptr;

    // "&Optionen" of the main menu.
    QAction* EditorFont1 = nullptr;
    QAction* Zeilenumbruch1 = nullptr;

    FontChoice FontDialog1;  // the font last chosen in the font dialog
};

class EditorCommands : public QObject {
    Q_OBJECT
  public:
    // c lives as long as this object; the editor page shortcuts belong to
    // page. Connects the controls to their handlers.
    EditorCommands(Shell& shell, EditorControls& c, QWidget* page, TForm3& palette);

    // --- document commands ---------------------------------------------------------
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
    void Zeilenumbruch1Click();
    void EditorFont1Click();

    // --- snippets ------------------------------------------------------------------------
    void InsertSnippet(TEdit* carrier, const QString& snippet, int backCount,
                       bool moveFocus = true);
    void InsertSnippet(TMemo* carrier, int backCount, bool moveFocus = true);

    // --- typing aids ---------------------------------------------------------------------
    void SpeedButton12Click();
    // Autoconvert of a character typed into the editor: inserts the entity
    // (or "<BR>" before Enter) and may change the key; true when it did.
    bool RichEdit1KeyPress(QChar& key);
    void SpeedButton13Click();
    void SpeedButton14Click();
    void FindDialog1Find();
    void RichEdit1KeyUp();
    void RichEdit1MouseDown();

    TFindDialog* FindDialog1 = nullptr;

  private:
    void pasteSnippet(const QString& text, int backCount, bool moveFocus);

    Shell& shell_;
    EditorControls& c_;
};
