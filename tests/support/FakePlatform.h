#pragma once
// A platform for tests: it answers every dialog from a script, records every
// call, and fails the test on a dialog that it was not told about.

#include <QDialog>
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Platform.h"

// Checks every part of a message box that was asked.
inline void ExpectMessageBox(const MessageBoxRequest& got, const QString& text,
                             const QString& caption, MsgIcon icon, MsgButtons buttons,
                             MsgResult defaultButton) {
    EXPECT_EQ(got.text, text);
    EXPECT_EQ(got.caption, caption) << got.text.toStdString();
    EXPECT_EQ(got.icon, icon) << got.text.toStdString();
    EXPECT_EQ(got.buttons, buttons) << got.text.toStdString();
    EXPECT_EQ(got.defaultButton, defaultButton) << got.text.toStdString();
}

// A sound player that plays nothing: it records every call in order
// ("open /x.wav", "play", "pause", "stop", "rewind") and reports what the test
// set. An open fails while errorText is set, as the real one fails with one.
class FakeMediaPlayer : public MediaPlayer {
  public:
    std::vector<QString> calls;
    qint64 lengthMs = 0;
    qint64 positionMs = 0;
    QString errorText;

    bool open(const QString& path) override {
        calls.push_back(QStringLiteral("open ") + path);
        open_ = errorText.isEmpty();
        return open_;
    }
    bool isOpen() const override { return open_; }
    void play() override { calls.push_back(QStringLiteral("play")); }
    void pause() override { calls.push_back(QStringLiteral("pause")); }
    void stop() override {
        calls.push_back(QStringLiteral("stop"));
        positionMs = 0;
    }
    void rewind() override {
        calls.push_back(QStringLiteral("rewind"));
        positionMs = 0;
    }
    qint64 length() const override { return lengthMs; }
    qint64 position() const override { return positionMs; }
    QString error() const override { return errorText; }

  private:
    bool open_ = false;
};

class FakePlatform : public Platform {
  public:
    FakePlatform();
    ~FakePlatform() override;

    // --- the script -----------------------------------------------------------
    void answerMessage(MsgResult r) { messages_.push_back(r); }
    void answerFile(const QString& path, int filterIndex = 0) {
        files_.push_back(FileDialogResult{path, filterIndex});
    }
    void cancelFile() { files_.push_back(std::nullopt); }
    void answerFont(const FontChoice& f) { fonts_.push_back(f); }
    void cancelFont() { fonts_.push_back(std::nullopt); }
    void answerPrint(std::function<bool(QPrinter&)> f) { prints_.push_back(std::move(f)); }
    // The handler may fill the form and press its buttons; the result of the
    // form after the handler is the answer.
    void answerModal(std::function<void(QDialog&)> handler) {
        modals_.push_back(std::move(handler));
    }
    // Closes the next modal form with OK or Cancel without touching it.
    void answerModal(ModalResult r);

    // --- what was asked ---------------------------------------------------------
    std::vector<MessageBoxRequest> messageBoxes;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<QString> modalForms;  // object names
    struct Started {
        QString program;
        QStringList arguments;
    };
    std::vector<Started> started;
    std::vector<HelpRequest> help;
    int beeps = 0;
    bool busy = false;
    int busyChanges = 0;

    // --- settings of the fake machine ----------------------------------------------
    QDateTime clock = QDateTime(QDate(2003, 2, 17), QTime(14, 5, 33));
    QString cwd;
    QString clipboard;
    std::map<QString, QString> registry;  // key -> default value
    bool startResult = true;

    // Platform
    MsgResult messageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) override;
    std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial) override;
    bool printDialog(QPrinter& printer) override;
    ModalResult runModal(QDialog& form) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void showHelp(const HelpRequest& request) override { help.push_back(request); }
    void beep() override { ++beeps; }
    void setBusyCursor(bool b) override;
    QDateTime now() override { return clock; }
    QString currentDir() override { return cwd; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    std::optional<QString> browserKeyValue(const QString& key) override;
    // Made on the first call, as the real one; a test may call it first to
    // set the player up.
    FakeMediaPlayer& mediaPlayer() override;
    bool mediaPlayerMade() const { return mediaPlayer_ != nullptr; }

    // Every scripted answer was used.
    bool scriptDone() const;

  private:
    std::deque<MsgResult> messages_;
    std::deque<std::optional<FileDialogResult>> files_;
    std::deque<std::optional<FontChoice>> fonts_;
    std::deque<std::function<bool(QPrinter&)>> prints_;
    std::deque<std::function<void(QDialog&)>> modals_;
    std::unique_ptr<FakeMediaPlayer> mediaPlayer_;
};
