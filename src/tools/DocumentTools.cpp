#include "tools/DocumentTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CheckForTag.h"
#include "core/ConvertDocument.h"
#include "core/ExtractLinks.h"
#include "core/FileError.h"
#include "core/HtmlDoctor.h"
#include "core/Paths.h"
#include "core/Report.h"
#include "core/TextToHtml.h"
#include "core/ToolError.h"
#include "platform/Cp1252Text.h"
#include "platform/FileNames.h"
#include "platform/TRichEdit.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// A path for the engines: the file system's bytes to open it, the
// Windows-1252 text to write it into logs and pages.
core::DocPath docPath(const QString& path) {
    return core::DocPath(FileNameBytes(path).toStdString(), ToCp1252(path));
}

void errorBox(const QString& text) {
    ShowMessage(text, kCaption, MsgIcon::Error);
}

// The document chosen as its own output (under any spelling or link) is
// refused with the message, before anything changes.
bool writesOverItsInput(const core::DocPath& in, const core::DocPath& out) {
    if (!core::isSameFile(in.native, out.native)) {
        return false;
    }
    errorBox(FromCp1252(core::kMsgSelfOverwrite));
    return true;
}

// Runs work; the refusal of a file that does not exist names the file.
template <class Work>
void namingMissingFile(const QString& path, Work work) {
    try {
        work();
    } catch (const core::ToolError& e) {
        if (std::string_view(e.what()) != core::kMsgFileNotFound) {
            throw;
        }
        throw core::ToolError(std::string(e.what()) + "\r\n" + ToCp1252(path));
    }
}

}  // namespace

DocumentTools::DocumentTools(Shell& shell, TForm5& textToHtmlDialog, TForm6& convertDialog,
                             const QObject* linksButton)
    : QObject(shell.mainWindow()),
      shell_(shell),
      form5_(textToHtmlDialog),
      form6_(convertDialog),
      linksButton_(linksButton) {}

template <class Work>
bool DocumentTools::guarded(Work work, bool beepOnHtmlRefusal) {
    try {
        work();
        return true;
    } catch (const core::ToolError& e) {
        AbortWork();
        if (beepOnHtmlRefusal && std::string_view(e.what()) == core::kMsgHtmlToHtml) {
            platform().beep();
        }
        errorBox(FromCp1252(e.what()));
    } catch (const core::FileError& e) {
        AbortWork();
        ShowFileError(e);
    }
    return false;
}

QString DocumentTools::ReportDateTime() {
    return platform().shortDateText() + QLatin1Char(',') + platform().longTimeText();
}

void DocumentTools::ShowOutput(const QString& path) {
    TRichEdit* view = shell_.convertedView();
    if (view == nullptr) {
        return;
    }
    // Written into a device or a pipe: there is nothing to read back.
    if (core::isSpecialFile(docPath(path).native)) {
        view->Clear();
        return;
    }
    // The tool's file is written; a file too big or gone before it could be
    // shown only costs the view, not the rest of the run.
    try {
        view->loadFromFile(path);
    } catch (const core::FileError& e) {
        view->Clear();
        ShowFileError(e);
    }
}

void DocumentTools::AbortWork() {
    // A tool stopped on a file error: the log keeps its lines and the label
    // its "Arbeite", but the cursor and the animation do not stay busy.
    shell_.StopAnimation();
    shell_.WorkBusy(false);
}

// --- opening a document --------------------------------------------------------------

std::optional<QString> DocumentTools::ChooseInputFile(int filterIndex) {
    FileDialogRequest& dialog = shell_.openDialog();
    dialog.fileName.clear();
    dialog.filterIndex = filterIndex;
    return ChooseFile(dialog, shell_.state().OriginalFile);
}

void DocumentTools::ToolButton1Click() {
    if (!shell_.MayDiscardDocument()) {
        return;
    }
    auto chosen = ChooseInputFile(1);
    if (!chosen) {
        return;
    }
    OpenDocument(*chosen);
}

void DocumentTools::OpenDocument(const QString& chosenPath) {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    // Made absolute as a string: QFileInfo would pass a relative name
    // through the file system's encoding and lose bytes that are not UTF-8.
    QString path = QDir::cleanPath(QDir::current().absoluteFilePath(chosenPath));
    // The file is searched and loaded before anything else changes: a file
    // that is missing, unreadable or too big leaves the editor's text as it
    // was (the editor keeps its text when a load fails).
    bool found = false;
    bool ok = guarded([&] {
        core::refuseSpecialFile(docPath(path).native);
        namingMissingFile(path,
                          [&] { found = core::Check_For_Tag(docPath(path).native, "<HTML>"); });
        editor->loadFromFile(path);
    });
    if (!ok) {
        return;
    }

    MainState& state = shell_.state();
    shell_.setWorkLabel(QStringLiteral("Warte..."));
    shell_.ClearLog();
    shell_.ClearConvertedView();
    state.documentOpened(path);
    if (found) {
        shell_.setStatusText(QStringLiteral("HTML-Datei geöffnet"));
    } else {
        platform().beep();
        shell_.setStatusText(QStringLiteral("Datei geöffnet. <HTML>-Tag nicht gefunden!"));
        shell_.LogLines({QStringLiteral("Achtung:"), QString(),
                         QStringLiteral("Kann keinen <HTML>-Tag finden!"),
                         QStringLiteral("Es ist möglich, daß die geöffnete Datei kein gültiges "
                                        "HTML-Dokument ist."),
                         QString()});
    }
    shell_.EnableDocumentTools(true);
    shell_.ShowPage(found ? Shell::Page::Editor : Shell::Page::Log);
    shell_.setOriginalCaption(state.OriginalFile);
    shell_.setConvertedCaption(QStringLiteral("noch kein Dokument konvertiert"));
    shell_.setSaveEnabled(true);
    shell_.DeleteBrowserTempFile();
}

// --- Konvertiere ----------------------------------------------------------------------

void DocumentTools::AniButton1Click() {
    MainState& state = shell_.state();
    FileDialogRequest& saveDialog = shell_.saveDialog();
    saveDialog.defaultExt = QStringLiteral("htm");
    saveDialog.fileName = QStringLiteral("Converted.htm");
    auto chosen = ChooseFile(saveDialog, state.OriginalFile);
    if (!chosen) {
        return;
    }
    QString output = *chosen;

    form6_.EnsureBuilt();
    form6_.CheckBox1->setChecked(true);
    form6_.CheckBox2->setChecked(false);
    form6_.CheckBox3->setChecked(false);
    form6_.CheckBox4->setChecked(false);
    if (platform().runModal(form6_) != ModalResult::OK) {
        return;
    }
    shell_.ClearLog();
    core::DocPath in = docPath(state.OriginalFile);
    core::DocPath out = docPath(output);
    if (writesOverItsInput(in, out)) {
        return;
    }
    state.ConvertedFile = output;
    shell_.WorkBusy(true);
    shell_.StartAnimation(TAnimate::aviFindFile);
    shell_.setWorkLabel(QStringLiteral("Arbeite"));
    shell_.ShowPage(Shell::Page::Log);

    core::EntityOptions options{form6_.ConvertAmp, form6_.ConvertLt, form6_.ConvertGt,
                                form6_.ConvertQuot};
    bool ok = guarded([&] {
        state.ConvertCount = 0;
        core::ConvertResult r =
            core::convertDocument(in, out, options, ToCp1252(ReportDateTime()), shell_.logSink());
        state.ConvertCount = static_cast<int>(r.convertCount);
    });
    if (!ok) {
        return;
    }
    ShowOutput(output);
    shell_.setWorkLabel(QStringLiteral("Fertig!"));
    shell_.StopAnimation();
    shell_.setConvertedCaption(output);
    shell_.setStatusText(QStringLiteral("HTML-Datei konvertiert (ä in &auml; usw)"));
    shell_.WorkBusy(false);
}

// --- HTML-Arzt ---------------------------------------------------------------------------

void DocumentTools::Button2Click() {
    MainState& state = shell_.state();
    shell_.WorkBusy(true);
    shell_.StartAnimation(TAnimate::aviFindFolder);
    shell_.setWorkLabel(QStringLiteral("Arbeite"));
    shell_.ClearLog();
    shell_.ShowPage(Shell::Page::Log);
    bool ok = guarded([&] {
        state.ConvertCount = 0;
        core::DoctorResult r = core::checkHtml(docPath(state.OriginalFile),
                                               ToCp1252(ReportDateTime()), shell_.logSink());
        state.ConvertCount = static_cast<int>(r.tags);
    });
    if (!ok) {
        return;
    }
    shell_.setWorkLabel(QStringLiteral("Fertig!"));
    shell_.StopAnimation();
    shell_.setStatusText(QStringLiteral("Datei geprüft"));
    shell_.WorkBusy(false);
}

// --- TXT » HTML --------------------------------------------------------------------------

void DocumentTools::Button3Click() {
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    MainState& state = shell_.state();
    auto chosen = ChooseInputFile(2);
    if (!chosen) {
        return;
    }
    QString textFile = QFileInfo(*chosen).absoluteFilePath();
    core::DocPath in = docPath(textFile);
    core::DocPath out = core::textToHtmlOutputPath(in);
    QString output = FileNameFromBytes(QByteArray::fromStdString(out.native));
    if (!guarded(
            [&] {
                core::refuseSpecialFile(in.native);
                namingMissingFile(textFile, [&] { core::checkTextToHtmlInput(in, out); });
            },
            true)) {
        return;
    }

    form5_.Preset();
    if (platform().runModal(form5_) != ModalResult::OK) {
        return;
    }
    // The new page replaces the editor's text: unsaved changes first.
    if (!shell_.MayDiscardDocument()) {
        return;
    }
    core::TextToHtmlOptions options;
    options.title = ToCp1252(form5_.Edit1->text());
    options.useBackgroundImage = form5_.UseBackgroundImage && !form5_.UseBackgroundColor;
    options.color = ToCp1252(form5_.ComboBox1->currentText());
    options.image = ToCp1252(form5_.Edit2->text());
    options.breakLines = form5_.BreakLines;
    options.entities = {form5_.ConvertAmp, form5_.ConvertLt, form5_.ConvertGt, form5_.ConvertQuot};

    // The text is read once: the page is made while its tags are looked
    // for, so an HTML file is refused only now, and then nothing changes.
    // The log waits until the page is there.
    shell_.WorkBusy(true);
    shell_.StartAnimation(TAnimate::aviFindFile);
    core::CollectingLog lines;
    core::TextToHtmlResult result;
    if (!guarded(
            [&] { result = core::textToHtml(in, out, options, ToCp1252(ReportDateTime()), lines); },
            true)) {
        return;
    }
    shell_.ClearLog();
    shell_.ClearConvertedView();
    // The editor keeps its text until the new page is there to replace it.
    shell_.ShowPage(Shell::Page::Log);
    shell_.setOriginalCaption(output + QStringLiteral(" erstellt aus: ") + textFile);
    shell_.setConvertedCaption(QString());
    for (const std::string& l : lines.lines) {
        shell_.logSink().line(l);
    }
    state.ConvertCount += static_cast<int>(result.convertCount);
    if (!guarded([&] { editor->loadFromFile(output); })) {
        return;
    }
    shell_.StopAnimation();
    shell_.ShowPage(Shell::Page::Editor);
    state.documentOpened(output);
    shell_.EnableDocumentTools(true);
    shell_.setStatusText(QStringLiteral("HTML-Datei mittels TXT2HTML erstellt"));
    shell_.WorkBusy(false);
    ShowMessage(
        QStringLiteral("Sie können jetzt -falls erwünscht- noch selber Änderungen anbringen."),
        kCaption, MsgIcon::Information);
}

// --- G@t Mail and G@t Links ---------------------------------------------------------------

void DocumentTools::Button4Click(const QObject* sender) {
    MainState& state = shell_.state();
    bool mails = sender != linksButton_;
    FileDialogRequest& saveDialog = shell_.saveDialog();
    saveDialog.defaultExt = QStringLiteral("htm");
    saveDialog.fileName = mails ? QStringLiteral("MyMails.htm") : QStringLiteral("MyLinks.htm");
    saveDialog.filterIndex = 1;
    auto chosen = ChooseFile(saveDialog, state.OriginalFile);
    if (!chosen) {
        return;
    }
    QString output = *chosen;
    core::DocPath in = docPath(state.OriginalFile);
    core::DocPath out = docPath(output);
    if (writesOverItsInput(in, out)) {
        return;
    }
    state.ConvertedFile = output;
    shell_.WorkBusy(true);
    shell_.ClearLog();
    shell_.ClearConvertedView();
    shell_.StartAnimation(TAnimate::aviFindFile);
    shell_.setWorkLabel(QStringLiteral("Arbeite"));
    shell_.ShowPage(Shell::Page::Log);
    bool ok = guarded([&] {
        core::extractLinks(mails ? core::ExtractMode::Mails : core::ExtractMode::Links, in, out,
                           shell_.logSink());
    });
    if (!ok) {
        return;
    }
    ShowOutput(output);
    shell_.setConvertedCaption(QStringLiteral("Maildatei: ") + output);
    shell_.setWorkLabel(QStringLiteral("Fertig!"));
    shell_.StopAnimation();
    shell_.setStatusText(mails ? QStringLiteral("G@t Mail HTML-Datei erstellt")
                               : QStringLiteral("G@t Links HTML-Datei erstellt"));
    shell_.WorkBusy(false);
}
