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
    // The controls of the page are built when the page is first shown or
    // one of them is first used; the popup menu and the menu items exist
    // from the start.
    PageControls EditorPage;
    LazyControl<QFrame> Panel3{EditorPage};
    LazyControl<TSpeedButton> SpeedButton3{EditorPage};   // save as
    LazyControl<TSpeedButton> SpeedButton15{EditorPage};  // save
    LazyControl<TSpeedButton> SpeedButton9{EditorPage};   // new document
    LazyControl<TSpeedButton> SpeedButton2{EditorPage};   // paste
    LazyControl<TSpeedButton> SpeedButton1{EditorPage};   // copy
    LazyControl<TSpeedButton> SpeedButton5{EditorPage};   // cut
    LazyControl<TSpeedButton> SpeedButton8{EditorPage};   // undo
    LazyControl<TSpeedButton> SpeedButton14{EditorPage};  // find
    LazyControl<TSpeedButton> SpeedButton12{EditorPage};  // autoconvert toggle
    LazyControl<TSpeedButton> SpeedButton13{EditorPage};  // date line
    LazyControl<TSpeedButton> SpeedButton7{EditorPage};   // QuickTags toggle
    LazyControl<TSpeedButton> SpeedButton11{EditorPage};  // Tag assistant toggle
    LazyControl<TSpeedButton> SpeedButton10{EditorPage};  // JavaScript assistant toggle
    LazyControl<TSpeedButton> SpeedButton16{EditorPage};  // project manager toggle
    LazyControl<TSpeedButton> SpeedButton4{EditorPage};   // print
    LazyControl<TEdit> Edit1{EditorPage};                 // hidden snippet carrier
    LazyControl<TLabel> Label6{EditorPage};               // "Zeile: … Spalte: …"
    LazyControl<TRichEdit> RichEdit1{EditorPage};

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

    // "&Programm" of the main menu: the current document read again in the
    // other encoding, and the text saved converted to the other encoding.
    QAction* AndereCodierungOeffnen1 = nullptr;
    QAction* AndereCodierungSpeichern1 = nullptr;

    FontChoice FontDialog1;  // the font last chosen in the font dialog
};

class EditorCommands : public QObject {
    Q_OBJECT
  public:
    // c lives as long as this object; the editor page shortcuts belong to
    // page. Connects the menu items to their handlers.
    EditorCommands(Shell& shell, EditorControls& c, QWidget* page, TForm3& palette);
    // Connects the controls of the page once they are built.
    void connectPage();

    // --- document commands ---------------------------------------------------------
    void SpeedButton9Click();
    // Save and save as; true when the text was written.
    bool SpeedButton15Click();
    bool SpeedButton3Click();
    // Save of the main menu and its key (on every page): save while the save
    // button is enabled, otherwise save as.
    void Speichern1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    // Redo of the last undone step, as the editor's own redo key does.
    void Redo1Click();
    void RichEdit1Change();
    void UpdateCaretInfo();
    // Copy and cut (buttons and popup items) are offered while there is a
    // selection.
    void UpdateCopyCut();
    // Before the editor's text is replaced by another document: with
    // unsaved changes, asks whether to save them first. Yes saves (save as
    // for a document without a name); true when the caller may go on: no
    // changes, No, or Yes and the save succeeded.
    bool MayDiscardChanges();
    void Zeilenumbruch1Click();
    void EditorFont1Click();

    // --- encodings -------------------------------------------------------------------------
    // Reads the current document's file again in the other encoding (UTF-8
    // for a Windows-1252 text and the other way round), after the question
    // about unsaved changes. Nothing happens without a current file.
    void AndereCodierungOeffnen1Click();
    // Saves the text in the other encoding (save as for a document without
    // a name); the text keeps that encoding from then on. When nothing was
    // written the text keeps its old encoding. True when it was written.
    bool AndereCodierungSpeichern1Click();
    // The captions and the enabling of the two menu items.
    void UpdateEncodingItems();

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

    // The match that the last find step selected (text positions).
    struct Match {
        int start = -1;
        int length = 0;
    };
    Match lastMatch_;

    Shell& shell_;
    EditorControls& c_;
};
