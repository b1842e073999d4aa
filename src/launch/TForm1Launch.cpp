// Starting the browser and the file manager, help, About and notes windows.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "core/FileError.h"
#include "launch/LaunchSupport.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "launch/THelpViewer.h"
#include "platform/QtPlatform.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// F1 anywhere in the program: the topic of the focused control.
class HelpKeyFilter : public QObject {
  public:
    // The form is also the QObject parent, so the filter is deleted with it.
    explicit HelpKeyFilter(TForm1* form) : QObject(form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of windows and other plain objects too. The
        // widget test makes the cast to QWidget further down valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        int context = HelpContextFor(static_cast<QWidget*>(watched));
        if (context == 0) {
            return false;  // a window without a number: F1 does nothing
        }
        // While F1 is held down, the repeats are swallowed without asking for help again.
        // Returning true keeps the key from the focused control in both cases.
        if (!key->isAutoRepeat()) {
            HelpRequest r;
            r.kind = HelpRequest::Kind::Context;
            r.helpFile = form_->HelpFile;
            r.context = context;
            platform().showHelp(r);
        }
        return true;
    }

  private:
    TForm1* form_;
};

// Refuses a command line that is longer than the limit, with a message.
bool CommandLineFits(const QString& commandLine, int maxLength) {
    // A line of exactly maxLength characters still passes: with a limit of 250, 250 are accepted
    // and 251 refused.
    if (commandLine.size() <= maxLength) {
        return true;
    }
    // The command line is filled in last. Each arg() replaces the lowest marker left in the text,
    // so a path containing "%2" would be changed by a later call.
    ShowMessage(QStringLiteral("Die Befehlszeile ist zu lang (%1 Zeichen, erlaubt sind höchstens "
                               "%2):\r\r%3\r\rDas Programm wird nicht gestartet.")
                    .arg(commandLine.size())
                    .arg(maxLength)
                    .arg(commandLine),
                kCaption, MsgIcon::Warning);
    return false;
}

}  // namespace

void TForm1::connectLaunch() {
    // HelpContextFor climbs from the focused control to its window, so controls of the main window
    // without a number of their own get topic 1.
    setProperty("helpContext", 1);

    connect(startbrowserbutton, &QToolButton::clicked, this, &TForm1::startbrowserbuttonClick);
    connect(winexplorerbutton, &QToolButton::clicked, this, &TForm1::winexplorerbuttonClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(Browserpfad1, &QAction::triggered, this, &TForm1::Browserpfad1Click);
    // The handler is told who called, because the menu item has to move the notes button itself
    // while the button already toggles on a click.
    connect(Inhalt1, &QAction::triggered, this, [this] { HinweisbuttonClick(Inhalt1); });
    connect(Hinweisbutton, &QToolButton::clicked, this,
            [this] { HinweisbuttonClick(Hinweisbutton); });
    connect(Inhalt2, &QAction::triggered, this, &TForm1::Inhalt2Click);
    connect(Info1, &QAction::triggered, this, &TForm1::Info1Click);

    qApp->installEventFilter(new HelpKeyFilter(this));

    // The help window is made when help is first asked for and belongs to
    // the main window.
    QPointer<TForm1> self(this);
    // The callback is kept outside the form and may be called after the form is gone; the QPointer
    // is null then and the request is dropped.
    QtPlatform::setHelpViewer([self](const HelpRequest& request) {
        if (self == nullptr) {
            return;
        }
        // Finds the viewer made by an earlier request, so one window with its page history serves
        // them all.
        auto* viewer = self->findChild<THelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
        if (viewer == nullptr) {
            viewer = new THelpViewer(self);
        }
        viewer->ShowTopic(request);
    });
}

// True means the line was within the limit and the start was requested; false means the user has
// seen the message and nothing was started. Callers use this to decide whether to go on.
bool TForm1::LaunchBrowser(const QString& argument, int maxLength) {
    QString arg = launch::ProgramArgument(argument);
    if (!CommandLineFits(launch::CommandLineText(BrowserPath, arg), maxLength)) {
        return false;
    }
    // An empty argument becomes an empty list, so the browser starts with no argument and not with
    // one blank one.
    platform().startProgram(BrowserPath, arg.isEmpty() ? QStringList() : QStringList{arg});
    return true;
}

// The page in front decides what is shown: the converted file, the original document, or just the
// browser on other pages. An untitled document goes out as a temporary page if it was changed; a
// named one may be saved first.
void TForm1::startbrowserbuttonClick() {
    if (!BrowserKnown) {
        return;
    }
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet3) {
        LaunchBrowser(ConvertedFile);
        return;
    }
    if (page != TabSheet2) {
        LaunchBrowser(QString());
        return;
    }
    // The third status bar panel doubles as the modified flag: "*" means unsaved changes.
    const bool modified = StatusBar1->PanelText(2) == QLatin1String("*");
    if (OriginalFile.isEmpty()) {
        if (!modified) {
            LaunchBrowser(QString());
            return;
        }
        // A new document with text: the browser gets a temporary page; the
        // document itself stays unsaved.
        QString temp = launch::BrowserTempPagePath(platform().currentDir());
        QString arg = launch::ProgramArgument(temp);
        // Checked before writing, so a refusal leaves no temporary page behind and BrowserTempFile
        // unchanged.
        if (!CommandLineFits(launch::CommandLineText(BrowserPath, arg), launch::kMaxCommandLine)) {
            return;
        }
        try {
            launch::WriteFileReplacing(temp, RichEdit1->textBytes());
        } catch (const core::FileError& e) {
            ShowFileError(e);
            return;
        }
        // Recorded after the write succeeded, so a failed write does not replace the earlier name.
        BrowserTempFile = temp;
        LaunchBrowser(temp);
        return;
    }
    // Comes before the question below, so the user is not asked to save for a start that would be
    // refused anyway.
    if (!CommandLineFits(
            launch::CommandLineText(BrowserPath, launch::ProgramArgument(OriginalFile)),
            launch::kMaxCommandLine)) {
        return;
    }
    if (modified) {
        MsgResult answer = ShowMessage(
            QStringLiteral("Die Änderungen im Dokument wurden noch nicht gespeichert. Um die Seite "
                           "korrekt im Browser anzuzeigen, muß dies aber geschehen.\r\rDokument "
                           "jetzt speichern?"),
            kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        // With No the browser shows the file as it was last saved. If saving fails, the start is
        // dropped and the "*" stays.
        if (answer == MsgResult::Yes) {
            try {
                RichEdit1->saveToFile(OriginalFile);
            } catch (const core::FileError& e) {
                ShowFileError(e);
                return;
            }
            StatusBar1->setPanelText(2, QString());
        }
    }
    LaunchBrowser(OriginalFile);
}

// Opens the folder of the file belonging to the page in front, or the home folder if that page has
// no file or is another one.
void TForm1::winexplorerbuttonClick() {
    QWidget* page = PageControl1->currentWidget();
    QString file;
    if (page == TabSheet2 && !OriginalFile.isEmpty()) {
        file = OriginalFile;
    } else if (page == TabSheet3 && !ConvertedFile.isEmpty()) {
        file = ConvertedFile;
    }
    const QString program = QtPlatform::fileManagerProgram();
    if (file.isEmpty()) {
        // Without a folder the file manager shows the user's home folder.
        platform().startProgram(program, {QDir::homePath()});
        return;
    }
    QString folder = launch::ProgramArgument(launch::FolderPart(file));
    // "Explorer.exe " is used just to measure the line and adds 13 characters to the folder; the
    // program started is the one from fileManagerProgram().
    if (CommandLineFits(QStringLiteral("Explorer.exe ") + folder, launch::kMaxCommandLine)) {
        platform().startProgram(program, {folder});
    }
}

void TForm1::SpeedButton6Click() {
    QString address = ComboBox1->Text();
    if (address.isEmpty()) {
        platform().beep();
        return;
    }
    if (!LaunchBrowser(address, launch::kMaxCommandLineOnline)) {
        return;
    }
    ComboBox1->ItemsAdd(address);
    ComboBox1->setText(QStringLiteral("http://"));
}

void TForm1::Browserpfad1Click() {
    // Filled in anew before each run, which discards text left from a cancelled one. The button is
    // set along with it, as setText() and clear() do not emit textEdited.
    if (BrowserKnown) {
        Form10->Edit1->setText(BrowserPath);
        Form10->Button1->setEnabled(true);
    } else {
        Form10->Edit1->clear();
        Form10->Button1->setEnabled(false);
    }
    platform().runModal(*Form10);
}

void TForm1::Inhalt2Click() {
    HelpRequest contents;
    contents.kind = HelpRequest::Kind::Contents;
    contents.helpFile = HelpFile;
    platform().showHelp(contents);
    // In the help viewer both requests lead to inhalt.html#topic_inhalt. The second finds that
    // page already showing and adds no step to the history.
    HelpRequest jump;
    jump.kind = HelpRequest::Kind::JumpId;
    jump.helpFile = HelpFile;
    jump.topicId = QStringLiteral("topic_inhalt");
    platform().showHelp(jump);
}

void TForm1::Info1Click() {
    platform().runModal(*Form2);
}

// Shows or hides the notes window depending on NotesShown, which is 0 while hidden. From the menu
// the button is pressed or released to match.
void TForm1::HinweisbuttonClick(QObject* sender) {
    const bool fromMenu = sender == Inhalt1;
    if (NotesShown != 0) {
        if (fromMenu) {
            Hinweisbutton->setDown(false);
        }
        NotesShown = 0;
        Form4->close();
    } else {
        if (fromMenu) {
            Hinweisbutton->setDown(true);
        }
        NotesShown = 1;
        Form4->show();
    }
}
