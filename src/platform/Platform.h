#pragma once
// The one seam between the program and everything that leaves it or waits
// for a person: message boxes, file/font/print dialogs, running a modal
// form, starting programs, the browser look-up, help, beep, cursor, clock,
// current folder, clipboard and the sound preview. The real implementation
// (QtPlatform) uses Qt; tests install a fake that answers from a script.

#include <QDateTime>
#include <QFont>
#include <QColor>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgResult { None, OK, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    MsgResult defaultButton = MsgResult::None;  // None: the first button
};

// An open or save dialog. The filter is in "Text|*.a;*.b|Text|*.c" form;
// filterIndex counts its choices from 1. A save dialog never asks an
// overwrite question of its own: the callers ask where they need to.
struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName;
    QString defaultExt;  // without the dot; added to a typed name without extension
    QString initialDir;
};

struct FileDialogResult {
    QString path;
    int filterIndex = 1;
};

// A font with the parts that the font dialog lets a user choose.
struct FontChoice {
    QFont font;
    QColor color = Qt::black;
};

enum class ModalResult { OK, Cancel };

// What help was asked for: the contents, a jump to a topic id, or the topic
// of a context number.
struct HelpRequest {
    enum class Kind { Contents, JumpId, Context } kind = Kind::Contents;
    QString helpFile;
    QString topicId;
    int context = 0;
};

// The sound preview: one sound file at a time.
//
//   open(path)    stops what plays and opens the file; false, with error()
//                 set, when it is missing or not a file, or when the system
//                 lacks what playing needs. The file loads in
//                 the background: one that cannot be played reports its error
//                 a little later, and from then on is no longer open.
//   play()        plays from the current position; pause() holds there;
//                 stop() stops and goes back to the start; rewind() goes back
//                 to the start and keeps playing if it was.
//   length()      in milliseconds; 0 while it is still loading or when no
//                 file is open. position() in milliseconds from the start.
//   error()       the error of the file last opened, in German words for a
//                 message box (the first one: what follows from it is left
//                 out); empty when there was none.
//
// Nothing throws; without an open file the other calls do nothing.
class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;

    virtual bool open(const QString& path) = 0;
    virtual bool isOpen() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;
    virtual QString error() const = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;

    virtual MsgResult messageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<FontChoice> fontDialog(const QString& title,
                                                 const FontChoice& initial) = 0;
    // Lets the user choose a printer, the pages and the copies (they are
    // left in the printer); false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    // Shows a form modally; OK when the form was accepted.
    virtual ModalResult runModal(QDialog& form) = 0;
    // Starts a program with exactly these arguments, no shell in between,
    // without waiting for it. The result is only a hint.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    virtual void showHelp(const HelpRequest& request) = 0;
    virtual void beep() = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual QDateTime now() = 0;
    virtual QString currentDir() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // The browser look-up: the default value of a registry key of the
    // browsers' App Paths (for example ".../app paths/IEXPLORE.EXE"), or
    // nullopt when the key cannot be opened.
    virtual std::optional<QString> browserKeyValue(const QString& key) = 0;
    // The one sound player, made on the first call.
    virtual MediaPlayer& mediaPlayer() = 0;

    // The current date in the system's short date format and the current
    // time in its long time format.
    QString shortDateText();
    QString longTimeText();
    static QString shortDateText(const QDateTime& t);
    static QString longTimeText(const QDateTime& t);
};

// The platform in use; a QtPlatform unless a test installed another one.
Platform& platform();
// Installs a platform (not owned); nullptr restores the real one.
void setPlatform(Platform* p);

// Where a file dialog starts: the folder of the current document (a path;
// empty for none), else the folder of the file last chosen in a file
// dialog, else the folder the request names itself, else the home folder;
// a folder that no longer exists is passed over. Never the folder the
// program was started from.
QString DialogStartFolder(const QString& document, const QString& requested = QString());
// The folder of the file last chosen in a file dialog; set by every choice
// made through ChooseFile.
QString LastDialogFolder();
void SetLastDialogFolder(const QString& folder);

// Shows a file dialog starting in DialogStartFolder(document, ...); a file
// name preset without a folder (an output's default name) stands in that
// folder. The filter the user ends on is kept in the request for next
// time, as a dialog component keeps its settings. Returns the chosen path,
// or nothing when cancelled.
std::optional<QString> ChooseFile(FileDialogRequest& dialog, const QString& document = QString());
// The same for a request that is not kept: the full result.
std::optional<FileDialogResult> ChooseFileOnce(FileDialogRequest request,
                                               const QString& document = QString());

// The message of a failed file operation (the system's text and the path),
// as an error box with the caption "Ostrel Quillora".
void ShowFileError(const std::exception& error);

// The window that shows help for the real platform registers itself here.
void SetHelpViewer(std::function<void(const HelpRequest&)> viewer);
// The desktop's file manager, started with one folder.
QString FileManagerProgram();

// Convenience wrapper for the common message box calls.
MsgResult ShowMessage(const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::OK,
                      MsgResult defaultButton = MsgResult::None);
