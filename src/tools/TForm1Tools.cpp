// Opening a document and the document tools of the page "HTML Tools". The
// tools' work on files is done by the engines in core; this file moves the
// values between the windows and the engines, and runs the message log.
#include <QFile>
#include <QFileInfo>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "core/CheckForTag.h"
#include "core/ConvertDocument.h"
#include "core/ExtractLinks.h"
#include "core/FileError.h"
#include "core/HtmlDoctor.h"
#include "core/Paths.h"
#include "core/Report.h"
#include "core/TextToHtml.h"
#include "platform/Cp1252Text.h"
#include "core/ToolError.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// A path for the engines: the file system's bytes to open it, the
// Windows-1252 text to write it into logs and pages.
core::DocPath docPath(const QString& path) {
    return core::DocPath(QFile::encodeName(path).toStdString(), ToCp1252(path));
}

// Appends every line of a running tool to the message log at once, so the
// lines written before an error stay.
class MemoLog : public core::LogSink {
  public:
    explicit MemoLog(TMemo* memo) : memo_(memo) {}
    void line(std::string_view l) override { memo_->LinesAdd(FromCp1252(l)); }

  private:
    TMemo* memo_;
};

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

// Runs a tool's work. A refusal or a failed file operation stops it with
// its message; the cursor and the animation do not stay busy.
template <class Work>
bool guarded(TForm1* form, Work work, bool beepOnHtmlRefusal = false) {
    try {
        work();
        return true;
    } catch (const core::ToolError& e) {
        form->AbortWork();
        if (beepOnHtmlRefusal && std::string_view(e.what()) == core::kMsgHtmlToHtml) {
            platform().beep();
        }
        errorBox(FromCp1252(e.what()));
    } catch (const core::FileError& e) {
        form->AbortWork();
        ShowFileError(e);
    }
    return false;
}

}  // namespace

QString TForm1::ReportDateTime() {
    return platform().shortDateText() + QLatin1Char(',') + platform().longTimeText();
}

void TForm1::EnableDocumentTools() {
    for (TButton* b : {Button1, Button2, Button4, Button5}) {
        b->setEnabled(true);
    }
}

void TForm1::ShowOutput(const QString& path) {
    // The tool's file is written; a file too big or gone before it could be
    // shown only costs the view, not the rest of the run.
    try {
        RichEdit2->loadFromFile(path);
    } catch (const core::FileError& e) {
        RichEdit2->Clear();
        ShowFileError(e);
    }
}

void TForm1::AbortWork() {
    // A tool stopped on a file error: the log keeps its lines and the label
    // its "Arbeite", but the cursor and the animation do not stay busy.
    StopAnimation();
    WorkBusy(false);
}

// --- opening a document --------------------------------------------------------------

std::optional<QString> TForm1::ChooseInputFile(int filterIndex) {
    OpenDialog1.fileName.clear();
    OpenDialog1.filterIndex = filterIndex;
    return ChooseFile(OpenDialog1);
}

void TForm1::ToolButton1Click() {
    auto chosen = ChooseInputFile(1);
    if (!chosen) {
        return;
    }
    OpenDocument(*chosen);
}

void TForm1::OpenDocument(const QString& chosenPath) {
    QString path = QFileInfo(chosenPath).absoluteFilePath();
    // The file is searched and loaded before anything else changes: a file
    // that is missing, unreadable or too big leaves the editor's text as it
    // was (the editor keeps its text when a load fails).
    bool found = false;
    bool ok = guarded(this, [&] {
        found = core::Check_For_Tag(docPath(path).native, "<HTML>");
        RichEdit1->loadFromFile(path);
    });
    if (!ok) {
        return;
    }

    Label1->setCaption(QStringLiteral("Warte..."));
    Memo1->LinesClear();
    RichEdit2->Clear();
    OriginalFile = path;
    ConvertedFile.clear();
    if (found) {
        StatusBar1->setPanelText(3, QStringLiteral("HTML-Datei geöffnet"));
    } else {
        platform().beep();
        StatusBar1->setPanelText(3, QStringLiteral("Datei geöffnet. <HTML>-Tag nicht gefunden!"));
        LogLines({QStringLiteral("Achtung:"), QString(),
                  QStringLiteral("Kann keinen <HTML>-Tag finden!"),
                  QStringLiteral("Es ist möglich, daß die geöffnete Datei kein gültiges "
                                 "HTML-Dokument ist."),
                  QString()});
    }
    StatusBar1->setPanelText(2, QString());
    EnableDocumentTools();
    ShowPage(found ? TabSheet2 : TabSheet4);
    Label3->setCaption(OriginalFile);
    Label5->setCaption(QStringLiteral("noch kein Dokument konvertiert"));
    SpeedButton15->setEnabled(true);
    DeleteBrowserTempFile();
}

// --- Konvertiere ----------------------------------------------------------------------

void TForm1::AniButton1Click() {
    SaveDialog1.defaultExt = QStringLiteral("htm");
    SaveDialog1.fileName = QStringLiteral("Converted.htm");
    auto chosen = ChooseFile(SaveDialog1);
    if (!chosen) {
        return;
    }
    QString output = *chosen;

    Form6->CheckBox1->setChecked(true);
    Form6->CheckBox2->setChecked(false);
    Form6->CheckBox3->setChecked(false);
    Form6->CheckBox4->setChecked(false);
    if (platform().runModal(*Form6) != ModalResult::OK) {
        return;
    }
    Memo1->LinesClear();
    core::DocPath in = docPath(OriginalFile);
    core::DocPath out = docPath(output);
    if (writesOverItsInput(in, out)) {
        return;
    }
    ConvertedFile = output;
    WorkBusy(true);
    StartAnimation(TAnimate::aviFindFile);
    Label1->setCaption(QStringLiteral("Arbeite"));
    ShowPage(TabSheet4);

    core::EntityOptions options{Form6->ConvertAmp, Form6->ConvertLt, Form6->ConvertGt,
                                Form6->ConvertQuot};
    MemoLog log(Memo1);
    bool ok = guarded(this, [&] {
        ConvertCount = 0;
        core::ConvertResult r =
            core::convertDocument(in, out, options, ToCp1252(ReportDateTime()), log);
        ConvertCount = static_cast<int>(r.convertCount);
    });
    if (!ok) {
        return;
    }
    ShowOutput(output);
    Label1->setCaption(QStringLiteral("Fertig!"));
    StopAnimation();
    Label5->setCaption(output);
    StatusBar1->setPanelText(3, QStringLiteral("HTML-Datei konvertiert (ä in &auml; usw)"));
    WorkBusy(false);
}

// --- HTML-Arzt ---------------------------------------------------------------------------

void TForm1::Button2Click() {
    WorkBusy(true);
    StartAnimation(TAnimate::aviFindFolder);
    Label1->setCaption(QStringLiteral("Arbeite"));
    Memo1->LinesClear();
    ShowPage(TabSheet4);
    MemoLog log(Memo1);
    bool ok = guarded(this, [&] {
        ConvertCount = 0;
        core::DoctorResult r =
            core::checkHtml(docPath(OriginalFile), ToCp1252(ReportDateTime()), log);
        ConvertCount = static_cast<int>(r.tags);
    });
    if (!ok) {
        return;
    }
    Label1->setCaption(QStringLiteral("Fertig!"));
    StopAnimation();
    StatusBar1->setPanelText(3, QStringLiteral("Datei geprüft"));
    WorkBusy(false);
}

// --- TXT » HTML --------------------------------------------------------------------------

void TForm1::Button3Click() {
    auto chosen = ChooseInputFile(2);
    if (!chosen) {
        return;
    }
    QString textFile = QFileInfo(*chosen).absoluteFilePath();
    core::DocPath in = docPath(textFile);
    core::DocPath out = core::textToHtmlOutputPath(in);
    QString output = QFile::decodeName(QByteArray::fromStdString(out.native));
    if (!guarded(
            this, [&] { core::checkTextToHtmlInput(in, out); }, true)) {
        return;
    }

    Form5->Preset();
    if (platform().runModal(*Form5) != ModalResult::OK) {
        return;
    }
    WorkBusy(true);
    StartAnimation(TAnimate::aviFindFile);
    Memo1->LinesClear();
    RichEdit2->Clear();
    // The editor keeps its text until the new page is there to replace it.
    ShowPage(TabSheet4);
    Label3->setCaption(output + QStringLiteral(" erstellt aus: ") + textFile);
    Label5->setCaption(QString());

    core::TextToHtmlOptions options;
    options.title = ToCp1252(Form5->Edit1->text());
    options.useBackgroundImage = Form5->UseBackgroundImage && !Form5->UseBackgroundColor;
    options.color = ToCp1252(Form5->ComboBox1->Text());
    options.image = ToCp1252(Form5->Edit2->text());
    options.breakLines = Form5->BreakLines;
    options.entities = {Form5->ConvertAmp, Form5->ConvertLt, Form5->ConvertGt, Form5->ConvertQuot};
    MemoLog log(Memo1);
    bool ok = guarded(this, [&] {
        core::TextToHtmlResult r =
            core::textToHtml(in, out, options, ToCp1252(ReportDateTime()), log);
        ConvertCount += static_cast<int>(r.convertCount);
        RichEdit1->loadFromFile(output);
    });
    if (!ok) {
        return;
    }
    StopAnimation();
    ShowPage(TabSheet2);
    ConvertedFile.clear();
    OriginalFile = output;
    StatusBar1->setPanelText(2, QString());
    EnableDocumentTools();
    StatusBar1->setPanelText(3, QStringLiteral("HTML-Datei mittels TXT2HTML erstellt"));
    WorkBusy(false);
    ShowMessage(
        QStringLiteral("Sie können jetzt -falls erwünscht- noch selber Änderungen anbringen."),
        kCaption, MsgIcon::Information);
}

// --- G@t Mail and G@t Links ---------------------------------------------------------------

void TForm1::Button4Click(QObject* sender) {
    bool mails = sender != Button5;
    SaveDialog1.defaultExt = QStringLiteral("htm");
    SaveDialog1.fileName = mails ? QStringLiteral("MyMails.htm") : QStringLiteral("MyLinks.htm");
    SaveDialog1.filterIndex = 1;
    auto chosen = ChooseFile(SaveDialog1);
    if (!chosen) {
        return;
    }
    QString output = *chosen;
    core::DocPath in = docPath(OriginalFile);
    core::DocPath out = docPath(output);
    if (writesOverItsInput(in, out)) {
        return;
    }
    ConvertedFile = output;
    WorkBusy(true);
    Memo1->LinesClear();
    RichEdit2->Clear();
    StartAnimation(TAnimate::aviFindFile);
    Label1->setCaption(QStringLiteral("Arbeite"));
    ShowPage(TabSheet4);
    MemoLog log(Memo1);
    bool ok = guarded(this, [&] {
        core::extractLinks(mails ? core::ExtractMode::Mails : core::ExtractMode::Links, in, out,
                           log);
    });
    if (!ok) {
        return;
    }
    ShowOutput(output);
    Label5->setCaption(QStringLiteral("Maildatei: ") + output);
    Label1->setCaption(QStringLiteral("Fertig!"));
    StopAnimation();
    StatusBar1->setPanelText(3, mails ? QStringLiteral("G@t Mail HTML-Datei erstellt")
                                      : QStringLiteral("G@t Links HTML-Datei erstellt"));
    WorkBusy(false);
}
