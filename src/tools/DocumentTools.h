#pragma once
// Opening a document and the document tools of the page "HTML Tools":
// Konvertiere, HTML-Arzt, TXT » HTML, G@t Mail and G@t Links. The engines in
// core do the work on files; this class moves the values between the
// dialogs, the engines and the main window, and runs the message log,
// through the shell.

#include <QObject>
#include <QString>
#include <optional>

#include "shell/Shell.h"

class TForm5;
class TForm6;

class DocumentTools : public QObject {
    Q_OBJECT
  public:
    // linksButton is "G@t Links": Button4Click extracts links for it and
    // mail addresses for every other sender.
    DocumentTools(Shell& shell, TForm5& textToHtmlDialog, TForm6& convertDialog,
                  const QObject* linksButton);

    void ToolButton1Click();
    // Opens a file as the current document, as ToolButton1Click does after
    // its dialog (used for a file named on the command line too).
    void OpenDocument(const QString& path);
    void AniButton1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click(const QObject* sender);

    // The date-and-time line of a report: short date, a comma, long time.
    static QString ReportDateTime();

  private:
    // A tool stopped on an error: stop the animation and the busy cursor.
    void AbortWork();
    // The open dialog with an empty file name and the given filter selected.
    std::optional<QString> ChooseInputFile(int filterIndex);
    // Shows a tool's output file on the page "HTML-Dokument (konvertiert)".
    void ShowOutput(const QString& path);
    // Runs a tool's work; a refusal or a failed file operation stops it with
    // its message. Returns whether the work ran to its end.
    template <class Work>
    bool guarded(Work work, bool beepOnHtmlRefusal = false);

    Shell& shell_;
    TForm5& form5_;
    TForm6& form6_;
    const QObject* linksButton_;
};
