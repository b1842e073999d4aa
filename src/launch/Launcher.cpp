/*
 * Starts the browser and the file manager for the current document, and opens the help and the
 * dialogs of the menu. The constructor ties the controls to the handlers, installs the F1 filter
 * and registers the function that shows help. The browser handlers choose what to open and pass it
 * to LaunchBrowser, which checks the length of the command line before it starts anything. The
 * path, the file names and the changed mark come from the shell's MainState, which a save or a
 * temporary page also updates.
 */
#include "launch/Launcher.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>

#include "core/FileError.h"
#include "launch/LaunchSupport.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/THelpViewer.h"
#include "platform/TRichEdit.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// F1 anywhere in the program: the topic of the focused control.
class HelpKeyFilter : public QObject {
  public:
    HelpKeyFilter(MainState& state, QObject* parent) : QObject(parent), state_(state) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application also sees events of objects that are no widgets, so this
        // test must come before the cast to QWidget below.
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
        // A held F1 asks for help once; its repeats are still consumed by the return of true.
        if (!key->isAutoRepeat()) {
            HelpRequest r;
            r.kind = HelpRequest::Kind::Context;
            r.helpFile = state_.HelpFile;
            r.context = context;
            platform().showHelp(r);
        }
        return true;
    }

  private:
    MainState& state_;
};

// Refuses a command line that is longer than the limit, with a message.
bool CommandLineFits(const QString& commandLine, int maxLength) {
    // The limit itself is still allowed: with 250, a program of 16 characters, the blank and an
    // argument of 233 just fit, and one character more is refused.
    if (commandLine.size() <= maxLength) {
        return true;
    }
    // The command line is filled in last, because a "%1" inside it would be taken as a place
    // marker by a later arg call.
    ShowMessage(QStringLiteral("Die Befehlszeile ist zu lang (%1 Zeichen, erlaubt sind höchstens "
                               "%2):\r\r%3\r\rDas Programm wird nicht gestartet.")
                    .arg(commandLine.size())
                    .arg(maxLength)
                    .arg(commandLine),
                kCaption, MsgIcon::Warning);
    return false;
}

}  // namespace

Launcher::Launcher(Shell& shell, LaunchControls& c, TForm2& about, TForm10& browserDialog)
    : QObject(shell.mainWindow()),
      shell_(shell),
      c_(c),
      about_(about),
      browserDialog_(browserDialog) {
    connect(c.startbrowserbutton, &QToolButton::clicked, this, &Launcher::startbrowserbuttonClick);
    connect(c.winexplorerbutton, &QToolButton::clicked, this, &Launcher::winexplorerbuttonClick);
    connect(c.SpeedButton6, &QToolButton::clicked, this, &Launcher::SpeedButton6Click);
    connect(c.Browserpfad1, &QAction::triggered, this, &Launcher::Browserpfad1Click);
    connect(c.Inhalt2, &QAction::triggered, this, &Launcher::Inhalt2Click);
    connect(c.Info1, &QAction::triggered, this, &Launcher::Info1Click);
    // Without a browser there is nothing to start.
    auto browserButtons = [&c](bool known) {
        // The lambda refers to the controls themselves, so they must live as long as the launcher;
        // as the receiver in connect, the launcher ends the connection when it is destroyed.
        c.startbrowserbutton->setEnabled(known);
        c.SpeedButton6->setEnabled(known);
    };
    // The signal reports later changes only, so the first state is set by hand.
    browserButtons(shell.state().BrowserKnown());
    connect(&shell.state(), &MainState::browserKnownChanged, this, browserButtons);

    qApp->installEventFilter(new HelpKeyFilter(shell.state(), this));

    // The help window is made when help is first asked for and belongs to
    // the main window.
    QPointer<QWidget> owner(shell.mainWindow());
    // The function holds no pointer to the launcher, just a QPointer to the main window. That one
    // turns null when the window is destroyed, and later requests then do nothing.
    SetHelpViewer([owner](const HelpRequest& request) {
        if (owner == nullptr) {
            return;
        }
        // Looking among the window's children finds the viewer of an earlier request, so it is
        // used again instead of a second one being made.
        auto* viewer = owner->findChild<THelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
        if (viewer == nullptr) {
            viewer = new THelpViewer(owner);
        }
        viewer->ShowTopic(request);
    });
}

// False means that the user was told the line is too long and nothing was started. True means only
// that the start was requested.
bool Launcher::LaunchBrowser(const QString& argument, int maxLength) {
    const QString& browser = shell_.state().BrowserPath;
    QString arg = launch::ProgramArgument(argument);
    if (!CommandLineFits(launch::CommandLineText(browser, arg), maxLength)) {
        return false;
    }
    // An empty argument becomes an empty list, since a list with an empty string would hand the
    // browser an argument of no characters.
    platform().startProgram(browser, arg.isEmpty() ? QStringList() : QStringList{arg});
    return true;
}

// Chooses the page by the state: the converted file, a temporary page for unsaved new text, or the
// document's own file. Where there is nothing to show, the browser starts without an argument.
void Launcher::startbrowserbuttonClick() {
    MainState& state = shell_.state();
    if (!state.BrowserKnown()) {
        return;
    }
    const Shell::Page page = shell_.currentPage();
    if (page == Shell::Page::Converted) {
        LaunchBrowser(state.ConvertedFile);
        return;
    }
    TRichEdit* editor = shell_.editor();
    if (page != Shell::Page::Editor || editor == nullptr) {
        LaunchBrowser(QString());
        return;
    }
    if (state.OriginalFile.isEmpty()) {
        if (!state.Modified()) {
            LaunchBrowser(QString());
            return;
        }
        // A new document with text: the browser gets a temporary page; the
        // document itself stays unsaved.
        QString temp = launch::BrowserTempPagePath(platform().currentDir());
        QString arg = launch::ProgramArgument(temp);
        // Checked before the write, so that a refused start leaves no temporary page behind.
        // LaunchBrowser repeats the check.
        if (!CommandLineFits(launch::CommandLineText(state.BrowserPath, arg),
                             launch::kMaxCommandLine)) {
            return;
        }
        try {
            launch::WriteFileReplacing(temp, editor->textBytes());
        } catch (const core::FileError& e) {
            ShowFileError(e);
            return;
        }
        // Noted only once the write has succeeded, so a failed one leaves the former value.
        state.BrowserTempFile = temp;
        LaunchBrowser(temp);
        return;
    }
    // The length comes before the question, so nobody is asked to save for a start that is then
    // refused.
    if (!CommandLineFits(
            launch::CommandLineText(state.BrowserPath, launch::ProgramArgument(state.OriginalFile)),
            launch::kMaxCommandLine)) {
        return;
    }
    if (state.Modified()) {
        MsgResult answer = ShowMessage(
            QStringLiteral("Die Änderungen im Dokument wurden noch nicht gespeichert. Um die Seite "
                           "korrekt im Browser anzuzeigen, muß dies aber geschehen.\r\rDokument "
                           "jetzt speichern?"),
            kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        // After No the browser still opens the file, but as it was last saved.
        if (answer == MsgResult::Yes) {
            try {
                editor->saveToFile(state.OriginalFile);
            } catch (const core::FileError& e) {
                ShowFileError(e);
                return;
            }
            // A failed save has returned above, so the document keeps its changed mark and no
            // browser starts.
            state.clearModified();
        }
    }
    LaunchBrowser(state.OriginalFile);
}

// Shows the folder of the file on the current page; a page without a file leads to the home
// folder.
void Launcher::winexplorerbuttonClick() {
    const MainState& state = shell_.state();
    const Shell::Page page = shell_.currentPage();
    QString file;
    if (page == Shell::Page::Editor && !state.OriginalFile.isEmpty()) {
        file = state.OriginalFile;
    } else if (page == Shell::Page::Converted && !state.ConvertedFile.isEmpty()) {
        file = state.ConvertedFile;
    }
    const QString program = FileManagerProgram();
    if (file.isEmpty()) {
        // Without a folder the file manager shows the user's home folder.
        platform().startProgram(program, {QDir::homePath()});
        return;
    }
    QString folder = launch::ProgramArgument(launch::FolderPart(file));
    // The length is counted with "Explorer.exe " whatever FileManagerProgram returns: its 13
    // characters leave 237 for the folder.
    if (CommandLineFits(QStringLiteral("Explorer.exe ") + folder, launch::kMaxCommandLine)) {
        platform().startProgram(program, {folder});
    }
}

void Launcher::SpeedButton6Click() {
    QString address = c_.ComboBox1->currentText();
    if (address.isEmpty()) {
        platform().beep();
        return;
    }
    if (!LaunchBrowser(address, launch::kMaxCommandLineOnline)) {
        return;
    }
    c_.ComboBox1->addItem(address);
    c_.ComboBox1->setText(QStringLiteral("http://"));
}

void Launcher::Browserpfad1Click() {
    const MainState& state = shell_.state();
    // The controls are used right below and so have to exist first. They are set anew at each
    // opening, which drops text left from an earlier one.
    browserDialog_.EnsureBuilt();
    if (state.BrowserKnown()) {
        browserDialog_.Edit1->setText(state.BrowserPath);
        browserDialog_.Button1->setEnabled(true);
    } else {
        browserDialog_.Edit1->clear();
        browserDialog_.Button1->setEnabled(false);
    }
    platform().runModal(browserDialog_);
}

void Launcher::Inhalt2Click() {
    const QString& helpFile = shell_.state().HelpFile;
    HelpRequest contents;
    contents.kind = HelpRequest::Kind::Contents;
    contents.helpFile = helpFile;
    // Two requests go out in this order, the contents first and then the jump to the topic, both
    // for the same help file.
    platform().showHelp(contents);
    HelpRequest jump;
    jump.kind = HelpRequest::Kind::JumpId;
    jump.helpFile = helpFile;
    jump.topicId = QStringLiteral("topic_inhalt");
    platform().showHelp(jump);
}

void Launcher::Info1Click() {
    platform().runModal(about_);
}
