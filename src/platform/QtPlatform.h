#pragma once
#include <functional>
#include <memory>

#include "platform/Platform.h"

class QMessageBox;

// Loads the sound module from the first of these files that loads and makes
// its player; when none loads, a player that opens nothing and names the
// reason in error().
std::unique_ptr<MediaPlayer> LoadMediaPlayer(const QStringList& moduleFiles);

// The platform of the running program, on Qt.
class QtPlatform : public Platform {
  public:
    MsgResult messageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) override;
    std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial) override;
    bool printDialog(QPrinter& printer) override;
    ModalResult runModal(QDialog& form) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void showHelp(const HelpRequest& request) override;
    void beep() override;
    void setBusyCursor(bool busy) override;
    QDateTime now() override;
    QString currentDir() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    // Without a registry the two browser keys stand for what a Linux user
    // has set up: the IEXPLORE.EXE key (read second, so it wins) is the first
    // entry of $BROWSER, else xdg-open; the NETSCAPE.EXE key is
    // sensible-browser or x-www-browser. A key without a program found does
    // not open.
    std::optional<QString> browserKeyValue(const QString& key) override;
    // A QtMediaPlayer from the sound module, loaded on the first call.
    MediaPlayer& mediaPlayer() override;

    // Caption, text, icon, buttons, the default button and the Escape
    // button of a message box as the request says.
    static void prepareMessageBox(QMessageBox& box, const MessageBoxRequest& request);

    // The program's help window registers itself here.
    static void setHelpViewer(std::function<void(const HelpRequest&)> viewer);

    // The desktop's file manager, started with one folder: "xdg-open",
    // which hands the folder to the file manager the user has chosen.
    static QString fileManagerProgram();
    static void setFileManagerProgram(const QString& program);

    // "Text|*.a;*.b|…" as Qt name filters ("Text (*.a *.b)"); "*.*" matches
    // every file, as it does on the system the filters were written for.
    static QStringList nameFilters(const QString& vclFilter);

  private:
    bool busy_ = false;
    std::unique_ptr<MediaPlayer> mediaPlayer_;
};
