#pragma once
// The sound preview on Qt Multimedia: a QMediaPlayer with a QAudioOutput on
// the default GStreamer backend. The Qt objects are made by open() of an
// existing file, never before: QMediaPlayer's constructor crashes when
// GStreamer's base plugins are missing, so a session that never previews a
// sound never risks it. Before one is made, the GStreamer plugins it needs
// are looked for (GstPlugins.h): when they are missing, open() fails with a
// message naming the package instead. Each file gets new ones, so that no
// late error of the file before is taken for one of the new file. They are
// children of the application object, so they go with it even when this
// player outlives it (the program's QtPlatform is a function-level static);
// after that the calls do nothing.

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/Platform.h"

class QMediaPlayer;

class QtMediaPlayer : public MediaPlayer {
  public:
    // The check of the GStreamer plugins: empty when they are there, else
    // the message for error().
    using PluginCheck = std::function<QString()>;

    // Checks the plugins of this process's environment, once per run.
    QtMediaPlayer();
    // Checks with this function instead, called before each Qt player is
    // made; for tests of a machine without the plugins.
    explicit QtMediaPlayer(PluginCheck pluginCheck);
    ~QtMediaPlayer() override;
    QtMediaPlayer(const QtMediaPlayer&) = delete;
    QtMediaPlayer& operator=(const QtMediaPlayer&) = delete;

    bool open(const QString& path) override;
    bool isOpen() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void rewind() override;
    qint64 length() const override;
    qint64 position() const override;
    QString error() const override;

  private:
    bool makePlayer();
    void fail(const QString& text);
    QMediaPlayer* openPlayer() const;

    PluginCheck pluginCheck_;
    QPointer<QMediaPlayer> player_;
    QString path_;
    QString error_;
    bool open_ = false;
};
