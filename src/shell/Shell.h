#pragma once
// What the windows of the subsystems see of the main window: its state, the
// editor and the converted view, snippet insertion, the browser, opening a
// document, the pages, the head labels and document tool buttons of the page
// "HTML Tools", status panel 3, the message log and the dialogs the main
// window owns. The concrete main window implements it; the subsystems
// include this header, never the main window's own.
//
// The message log is used in the four steps of a tool run: work start
// (busy cursor, animation, "Arbeite", clear the log, show "Meldungen"), a
// line, the report frame (lines as well) and work end ("Fertig!", stop the
// animation, the message of status panel 3, normal cursor); each tool puts
// the pieces in its own order.

#include <QString>
#include <QStringList>

#include "core/EditorRules.h"
#include "core/Report.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/TRichEdit.h"
#include "shell/MainState.h"

class QWidget;

class Shell {
  public:
    // The four pages of the main window.
    enum class Page { Tools, Editor, Converted, Log };

    virtual ~Shell() = default;

    virtual MainState& state() = 0;
    // The main window itself: the parent and the window to activate.
    virtual QWidget* mainWindow() = 0;

    // --- the editor ------------------------------------------------------------------
    // The editor RichEdit1; nullptr once the close of the program was confirmed.
    virtual TRichEdit* editor() = 0;
    // The read-only view RichEdit2 of the last output; nullptr after the close.
    virtual TRichEdit* convertedView() = 0;
    // Empties the converted view (nothing to do once it is gone).
    virtual void ClearConvertedView() = 0;
    // Activates the main window and puts the keyboard focus into the editor.
    virtual void focusEditor() = 0;
    // The line/column label and the enabling of copy and cut.
    virtual void UpdateCaretInfo() = 0;
    // Inserts a snippet at the editor's caret through the clipboard and moves
    // the caret back by backCount (a line break counts two). With moveFocus
    // false the keyboard focus stays where it is. The carrier holds the
    // snippet as the calling window's hidden field.
    virtual void InsertSnippet(TEdit* carrier, const QString& snippet, int backCount,
                               bool moveFocus = true) = 0;
    virtual void InsertSnippet(TMemo* carrier, int backCount, bool moveFocus = true) = 0;
    // The Tag assistant's one-line insertion: inserts, collapses that window
    // and gives the editor the focus.
    virtual void InsertTagText(const QString& text, int backCount) = 0;

    // --- documents and the browser ------------------------------------------------------
    // Asked before another document replaces the editor's text: with unsaved
    // changes the user may save them (Yes; save as for a document without a
    // name), drop them (No) or keep everything (Cancel). True when the
    // caller may go on: nothing unsaved, No, or Yes and the save succeeded.
    virtual bool MayDiscardDocument() = 0;
    // Opens a file as the current document, as the open command does after
    // its dialog.
    virtual void OpenDocument(const QString& path) = 0;
    // Starts the browser with the argument (a file path or an address), or
    // without one when it is empty; a command line longer than maxLength is
    // refused with a message. Returns whether the browser was started.
    virtual bool LaunchBrowser(const QString& argument, int maxLength = 250) = 0;
    // Removes the temporary browser page, when there is one.
    virtual void DeleteBrowserTempFile() = 0;

    // --- pages, labels, status ----------------------------------------------------------
    // Selects a page the way the program does (no page-change handling).
    virtual void ShowPage(Page page) = 0;
    virtual Page currentPage() const = 0;
    // Label3 and Label5 of the page "HTML Tools".
    virtual void setOriginalCaption(const QString& text) = 0;
    virtual void setConvertedCaption(const QString& text) = 0;
    // Konvertiere, HTML-Arzt, G@t Mail and G@t Links need a current document.
    virtual void EnableDocumentTools(bool enabled) = 0;
    // The editor page's save button SpeedButton15.
    virtual void setSaveEnabled(bool enabled) = 0;
    // Status panel 3: the latest message of the program.
    virtual void setStatusText(const QString& text) = 0;

    // --- the message log -------------------------------------------------------------------
    virtual void WorkBusy(bool busy) = 0;  // hourglass cursor on/off
    virtual void StartAnimation(TAnimate::CommonAVI avi) = 0;
    virtual void StopAnimation() = 0;
    // Label1: "Warte...", "Arbeite", "Fertig!".
    virtual void setWorkLabel(const QString& text) = 0;
    virtual void ClearLog() = 0;
    virtual void LogLines(const QStringList& lines) = 0;
    // The log as a sink for the engines: every line is shown as it comes.
    virtual core::LogSink& logSink() = 0;

    // --- dialogs owned by the main window ------------------------------------------------
    virtual FileDialogRequest& openDialog() = 0;  // OpenDialog1
    virtual FileDialogRequest& saveDialog() = 0;  // SaveDialog1

    // Every backslash of a path replaced by a forward slash, nothing else.
    static QString SlashPath(const QString& path) {
        return QString::fromStdString(core::slashPath(path.toStdString()));
    }
};
