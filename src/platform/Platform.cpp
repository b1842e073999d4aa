/*
 * Routes calls for dialogs, messages and the clock to one replaceable platform object, and builds
 * the file-dialog helpers on top of it. The helpers call platform() anew each time, so an
 * installed replacement takes effect from the next call. ChooseFile goes through ChooseFileOnce,
 * which picks the start folder, shows the dialog and remembers the chosen file's folder for the
 * next one.
 */
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "platform/QtPlatform.h"

namespace {
Platform* g_platform = nullptr;
}

// The real platform is constructed on the first call made while none is installed, so a test that
// installs its own beforehand never creates it.
Platform& platform() {
    if (g_platform == nullptr) {
        static QtPlatform real;
        return real;
    }
    return *g_platform;
}

void setPlatform(Platform* p) {
    g_platform = p;
}

// The program's locale is German (set at start-up). Its short date is
// written with a four-digit year and its long time without a time zone, as
// desktop systems show them ("17.02.2003", "14:05:33").
QString Platform::shortDateText(const QDateTime& t) {
    QLocale loc;
    QString fmt = loc.dateFormat(QLocale::ShortFormat);
    // Without this test a format that already has "yyyy" would be doubled to "yyyyyyyy".
    // "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!fmt.contains(QLatin1String("yyyy"))) {
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return loc.toString(t.date(), fmt);
}

QString Platform::longTimeText(const QDateTime& t) {
    QLocale loc;
    QString fmt = loc.timeFormat(QLocale::LongFormat);
    // "HH:mm:ss t" becomes "HH:mm:ss " here; the blank left behind goes with trimmed() below.
    fmt.remove(QLatin1Char('t'));
    return loc.toString(t.time(), fmt.trimmed());
}

QString Platform::shortDateText() {
    return shortDateText(now());
}

QString Platform::longTimeText() {
    return longTimeText(now());
}

MsgResult ShowMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) {
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return platform().messageBox(r);
}

namespace {
QString& lastDialogFolder() {
    static QString folder;
    return folder;
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}
}  // namespace

QString LastDialogFolder() {
    return lastDialogFolder();
}

void SetLastDialogFolder(const QString& folder) {
    lastDialogFolder() = folder;
}

QString DialogStartFolder(const QString& document, const QString& requested) {
    if (!document.isEmpty()) {
        const QString folder = QFileInfo(document).absolutePath();
        if (isFolder(folder)) {
            return folder;
        }
    }
    // Reached when there is no document or its folder is gone; the remembered folder wins over the
    // requested one.
    for (const QString& folder : {lastDialogFolder(), requested}) {
        if (isFolder(folder)) {
            return QFileInfo(folder).absoluteFilePath();
        }
    }
    return QDir::homePath();
}

// The request is taken by value, so the start folder put into it does not reach the caller's copy.
std::optional<FileDialogResult> ChooseFileOnce(FileDialogRequest request, const QString& document) {
    request.initialDir = DialogStartFolder(document, request.initialDir);
    auto chosen = platform().fileDialog(request);
    if (chosen && !chosen->path.isEmpty()) {
        lastDialogFolder() = QFileInfo(chosen->path).absolutePath();
    }
    return chosen;
}

std::optional<QString> ChooseFile(FileDialogRequest& dialog, const QString& document) {
    auto chosen = ChooseFileOnce(dialog, document);
    if (!chosen) {
        return std::nullopt;
    }
    // Only the filter choice is written back, and a cancelled dialog leaves the request as it was.
    dialog.filterIndex = chosen->filterIndex;
    return chosen->path;
}

void ShowFileError(const std::exception& error) {
    // The system's messages and the file names are in the locale's encoding.
    ShowMessage(QString::fromLocal8Bit(error.what()), QStringLiteral("Ostrel Quillora"),
                MsgIcon::Error);
}

void SetHelpViewer(std::function<void(const HelpRequest&)> viewer) {
    QtPlatform::setHelpViewer(std::move(viewer));
}

QString FileManagerProgram() {
    return QtPlatform::fileManagerProgram();
}
