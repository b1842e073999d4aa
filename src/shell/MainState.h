#pragma once
// The main-window state: the current document and the last output, the
// browser, the program's folder, the flags of the tool windows, the counter
// of the document tools, whether the editor's text has unsaved changes and
// the status of the project.
//
// The fields without a display of their own are plain fields. The state
// that controls show is changed only through the methods below, one a rule,
// and every change is signalled so that the controls mirror it: the modified
// marker "*" in status panel 2, the browser buttons, the project status
// label. Nothing is ever read back from a control.

#include <QObject>
#include <QString>

#include "core/ProjectStatus.h"

class MainState : public QObject {
    Q_OBJECT
  public:
    explicit MainState(QObject* parent = nullptr) : QObject(parent) {}

    bool AutoConvertOn = false;
    // The close of the main window has been confirmed; never reset.
    bool Closing = false;
    // 1 while the tool window is shown, else 0 (kept by the tool-window
    // bindings of the main window).
    int QuickTagsShown = 0;
    int NotesShown = 0;
    int ScriptAssistantShown = 0;
    int TagAssistantShown = 0;
    int ProjectManagerShown = 0;
    QString OriginalFile;   // the document of the editor page; empty: none
    QString ConvertedFile;  // the last output of a tool; empty: none
    QString BrowserTempFile;
    QString BrowserPath;  // the browser's program
    QString ProgramDir;   // with a trailing "/"
    QString HelpFile;
    int ConvertCount = 0;

    // --- the browser ---------------------------------------------------------------
    bool BrowserKnown() const { return browserKnown_; }
    // A browser was found or chosen: BrowserPath is path, BrowserKnown true.
    void browserFound(const QString& path);
    // No browser yet (start-up, before the look-up).
    void browserUnknown();

    // --- the editor's text ------------------------------------------------------------
    bool Modified() const { return modified_; }
    void setModified();
    void clearModified();
    // A document was loaded into the editor from path: it is the current
    // document, there is no output yet and nothing is modified.
    void documentOpened(const QString& path);
    // The editor's text was saved to path, which is the current document now.
    void documentSaved(const QString& path);
    // The editor holds a new, empty document without a name.
    void documentCleared();

    // --- the project ---------------------------------------------------------------------
    core::ProjectStatus ProjectStatus() const { return projectStatus_; }
    void setProjectStatus(core::ProjectStatus status);

  signals:
    void modifiedChanged(bool modified);
    // A document was loaded into the editor from path (documentOpened).
    void opened(const QString& path);
    void browserKnownChanged(bool known);
    void projectStatusChanged(core::ProjectStatus status);

  private:
    bool browserKnown_ = false;
    bool modified_ = false;
    core::ProjectStatus projectStatus_ = core::ProjectStatus::None;
};
