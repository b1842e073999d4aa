#include "platform/QtPlatform.h"

#include "platform/FileNames.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QLibrary>

namespace {
// A function-level static is built on first use, so the viewer can be registered at any point of
// the start-up. It is empty until then.
std::function<void(const HelpRequest&)>& helpViewer() {
    static std::function<void(const HelpRequest&)> viewer;
    return viewer;
}

QString& fileManager() {
    static QString program = QStringLiteral("xdg-open");
    return program;
}

QMessageBox::StandardButton toStandard(MsgResult r) {
    switch (r) {
        case MsgResult::OK:
            return QMessageBox::Ok;
        case MsgResult::Cancel:
            return QMessageBox::Cancel;
        case MsgResult::Yes:
            return QMessageBox::Yes;
        case MsgResult::No:
            return QMessageBox::No;
        case MsgResult::None:
            break;
    }
    return QMessageBox::NoButton;
}
}  // namespace

// Any result but Ok, Yes and No counts as Cancel. Without a Cancel button Qt picks the Escape
// answer itself: No in a Yes/No box, Ok in a box with Ok alone.
MsgResult QtPlatform::messageBox(const MessageBoxRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    prepareMessageBox(box, r);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::OK;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
    }
}

void QtPlatform::prepareMessageBox(QMessageBox& box, const MessageBoxRequest& r) {
    box.setWindowTitle(r.caption);
    // By default Qt guesses the format, and a text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    // A lone CR breaks the line in the original message texts.
    QString text = r.text;
    // The pairs go first: replacing the lone CR first would turn "a\r\nb" into "a\n\nb", with an
    // empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    switch (r.icon) {
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::None:
            break;
    }
    QMessageBox::StandardButtons buttons;
    switch (r.buttons) {
        case MsgButtons::OK:
            buttons = QMessageBox::Ok;
            break;
        case MsgButtons::OKCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    // Must come before the default and Escape buttons are set: Qt looks both up among the buttons
    // the box already has and ignores one that is not there.
    box.setStandardButtons(buttons);
    if (r.defaultButton != MsgResult::None) {
        box.setDefaultButton(toStandard(r.defaultButton));
    }
    // Escape answers Cancel where there is one (and closing the box too).
    if (buttons & QMessageBox::Cancel) {
        box.setEscapeButton(QMessageBox::Cancel);
    }
}

// Takes the parts in pairs and keeps their order, which the filter indexes of fileDialog() rely
// on. "Web|*.htm;*.html|All (*.*)|*.*" gives "Web (*.htm *.html)" and "All (*)". A last
// description without patterns is dropped, and an empty string gives an empty list.
QStringList QtPlatform::nameFilters(const QString& vclFilter) {
    QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) {
                p = QStringLiteral("*");
            }
        }
        // Qt reads the patterns from the last "(...)" of a filter: replace a
        // description's own pattern list, or add one.
        static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)$"));
        // Only the group at the very end goes: "Pages (old) (*.htm)" becomes "Pages (old)".
        desc.remove(trailing);
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

std::optional<FileDialogResult> QtPlatform::fileDialog(const FileDialogRequest& r) {
    // Never the folder the program was started from.
    const QString start = r.initialDir.isEmpty() ? QDir::homePath() : r.initialDir;
    QFileDialog dlg(QApplication::activeWindow(), r.title, start);
    bool save = r.kind == FileDialogRequest::Kind::Save;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Saving over an existing file is accepted without a question, so a caller that wants one must
    // ask it after this returns.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters = nameFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // The request counts filters from 1, the list from 0. With three filters, 2 selects entry
        // 1, 0 is raised to 1 and selects entry 0, and 9 is lowered to 3 and selects entry 2. The
        // bounds need at least one filter, hence the check above.
        int idx = qBound(1, r.filterIndex, static_cast<int>(filters.size())) - 1;
        dlg.selectNameFilter(filters[idx]);
    }
    if (!r.defaultExt.isEmpty()) {
        dlg.setDefaultSuffix(r.defaultExt);
    }
    if (!r.fileName.isEmpty()) {
        // A name without a folder stands in the start folder.
        dlg.selectFile(QFileInfo(r.fileName).isRelative() ? QDir(start).filePath(r.fileName)
                                                          : r.fileName);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    FileDialogResult result;
    result.path = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
    if (DialogLostFileName(result.path)) {
        // The dialog replaced bytes it cannot show: no file has that name.
        messageBox({LostFileNameMessage(result.path), QStringLiteral("Ostrel Quillora"),
                    MsgIcon::Error, MsgButtons::OK, MsgResult::None});
        return std::nullopt;
    }
    // Counted from 1 again, and 0 when the selected filter is not in the list, since indexOf()
    // then gives -1. Of two identical filters the first is reported.
    result.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return result;
}

// The dialog chooses no colour, so the initial one is passed through unchanged.
std::optional<FontChoice> QtPlatform::fontDialog(const QString& title, const FontChoice& initial) {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial.font, QApplication::activeWindow(), title);
    if (!ok) {
        return std::nullopt;
    }
    return FontChoice{f, initial.color};
}

bool QtPlatform::printDialog(QPrinter& printer) {
    // The pages and copies chosen here are printed as chosen.
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dlg.exec() == QDialog::Accepted;
}

// A form closed with a result code of its own, other than Accepted, counts as Cancel too.
ModalResult QtPlatform::runModal(QDialog& form) {
    return form.exec() == QDialog::Accepted ? ModalResult::OK : ModalResult::Cancel;
}

// True says only that the process was started, not that it succeeded; it runs on after this
// program ends. No shell is involved, so arguments with blanks need no quoting.
bool QtPlatform::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

void QtPlatform::setHelpViewer(std::function<void(const HelpRequest&)> viewer) {
    helpViewer() = std::move(viewer);
}

QString QtPlatform::fileManagerProgram() {
    return fileManager();
}

void QtPlatform::setFileManagerProgram(const QString& program) {
    fileManager() = program;
}

// A request made before a viewer is registered is dropped silently.
void QtPlatform::showHelp(const HelpRequest& request) {
    if (helpViewer()) {
        helpViewer()(request);
    }
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::setBusyCursor(bool busy) {
    // Qt stacks override cursors, and each one set needs one restore. The flag keeps at most one
    // from here on the stack, so calls do not nest: after two calls with true, a single false ends
    // the busy state.
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

QString QtPlatform::currentDir() {
    return QDir::currentPath();
}

QString QtPlatform::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtPlatform::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// Only the end of the key is compared, in any case; a key with neither ending gives no value.
std::optional<QString> QtPlatform::browserKeyValue(const QString& key) {
    // A name with a slash is taken as a path, any other is searched for in PATH. Either way the
    // result must be executable.
    auto find = [](const QString& name) -> std::optional<QString> {
        QString path =
            name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
        if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
            return std::nullopt;
        }
        return path;
    };
    QString k = key.toUpper();
    if (k.endsWith(QLatin1String("\\IEXPLORE.EXE"))) {
        // An unset variable gives an empty first entry. The entry is looked up whole as a program
        // name; when it is not found, later entries are not tried and xdg-open is next.
        QString env = qEnvironmentVariable("BROWSER");
        // $BROWSER is a colon-separated list of commands; the first one counts.
        QString first = env.split(QLatin1Char(':'), Qt::SkipEmptyParts).value(0).trimmed();
        if (!first.isEmpty()) {
            if (auto p = find(first)) {
                return p;
            }
        }
        return find(QStringLiteral("xdg-open"));
    }
    if (k.endsWith(QLatin1String("\\NETSCAPE.EXE"))) {
        if (auto p = find(QStringLiteral("sensible-browser"))) {
            return p;
        }
        return find(QStringLiteral("x-www-browser"));
    }
    return std::nullopt;
}

namespace {

// The player when the sound module cannot be loaded: nothing opens, and the
// error says why.
class UnavailableMediaPlayer : public MediaPlayer {
  public:
    explicit UnavailableMediaPlayer(QString why) : why_(std::move(why)) {}
    bool open(const QString&) override { return false; }
    bool isOpen() const override { return false; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void rewind() override {}
    qint64 length() const override { return 0; }
    qint64 position() const override { return 0; }
    QString error() const override { return why_; }

  private:
    QString why_;
};

}  // namespace

// Tries the files in order and returns the player of the first that has the factory function. The
// caller owns the player, whose code lives in the module, so the module must not be unloaded while
// the player exists.
std::unique_ptr<MediaPlayer> LoadMediaPlayer(const QStringList& moduleFiles) {
    QString why;
    for (const QString& file : moduleFiles) {
        // The module stays loaded for the rest of the run.
        QLibrary module(file);
        using Make = MediaPlayer* (*)();
        // resolve() loads the library if needed and gives null on failure. The symbol is found by
        // name alone and its type is not checked, so Make must match the module's function
        // exactly.
        if (auto make = reinterpret_cast<Make>(module.resolve("quillora_make_media_player"))) {
            return std::unique_ptr<MediaPlayer>(make());
        }
        // Each failure overwrites the one before, so the message shows the reason for the last
        // file tried.
        why = module.errorString();
    }
    return std::make_unique<UnavailableMediaPlayer>(
        QStringLiteral("Die Sound-Vorschau ist nicht verfügbar:\n") + why);
}

MediaPlayer& QtPlatform::mediaPlayer() {
    if (mediaPlayer_ == nullptr) {
        // Beside the program (the build), or in its library folder (installed).
        const QString dir = QCoreApplication::applicationDirPath();
        mediaPlayer_ =
            LoadMediaPlayer({dir + QStringLiteral("/libquillora_media.so"),
                             dir + QStringLiteral("/../lib/quillora/libquillora_media.so")});
    }
    return *mediaPlayer_;
}
