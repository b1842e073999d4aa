#include "platform/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QProcessEnvironment>
#include <QUrl>
#include <utility>

#include "platform/GstPlugins.h"

namespace {
QString cannotPlay(const QString& path) {
    return QStringLiteral("Die Sounddatei kann nicht abgespielt werden:\n%1")
        .arg(QDir::toNativeSeparators(path));
}
// The plugins do not come or go while the program runs, and looking for them
// reads folders: checked on the first call only.
QString processPluginProblem() {
    static const QString problem = gstPluginProblem(QProcessEnvironment::systemEnvironment());
    return problem;
}
}  // namespace

QtMediaPlayer::QtMediaPlayer() : QtMediaPlayer(&processPluginProblem) {}

QtMediaPlayer::QtMediaPlayer(PluginCheck pluginCheck) : pluginCheck_(std::move(pluginCheck)) {}

QtMediaPlayer::~QtMediaPlayer() {
    delete player_.data();
}

bool QtMediaPlayer::makePlayer() {
    if (QCoreApplication::instance() == nullptr) {
        return false;
    }
    player_ = new QMediaPlayer(QCoreApplication::instance());
    player_->setAudioOutput(new QAudioOutput(player_));
    QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                     [this](QMediaPlayer::Error e, const QString& qtText) {
                         if (e != QMediaPlayer::NoError) {
                             // Qt's own text says what the backend found.
                             fail(qtText.isEmpty()
                                      ? cannotPlay(path_)
                                      : cannotPlay(path_) + QLatin1Char('\n') + qtText);
                         }
                     });
    return true;
}

void QtMediaPlayer::fail(const QString& text) {
    // GStreamer follows its first error with ones that only say the pipeline
    // failed; the first one names the cause.
    if (error_.isEmpty()) {
        error_ = text;
    }
    open_ = false;
}

bool QtMediaPlayer::open(const QString& path) {
    // Each file gets a player of its own: one player reused for the next
    // file still delivers the errors that the last file's loading queued.
    delete player_.data();
    open_ = false;
    error_.clear();
    path_ = path;
    QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        // Checked here rather than left to the backend: its message for a
        // missing file is English and comes only after a round trip.
        error_ = QStringLiteral("Die Sounddatei wurde nicht gefunden:\n%1")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Before any QMediaPlayer is made: its constructor crashes without the
    // plugins.
    if (QString problem = pluginCheck_(); !problem.isEmpty()) {
        error_ = problem;
        return false;
    }
    if (!makePlayer()) {
        error_ = cannotPlay(path);
        return false;
    }
    open_ = true;
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

QMediaPlayer* QtMediaPlayer::openPlayer() const {
    return open_ ? player_.data() : nullptr;
}

bool QtMediaPlayer::isOpen() const {
    return openPlayer() != nullptr;
}

void QtMediaPlayer::play() {
    if (QMediaPlayer* p = openPlayer()) {
        p->play();
    }
}

void QtMediaPlayer::pause() {
    if (QMediaPlayer* p = openPlayer()) {
        p->pause();
    }
}

void QtMediaPlayer::stop() {
    if (QMediaPlayer* p = openPlayer()) {
        p->stop();
    }
}

void QtMediaPlayer::rewind() {
    if (QMediaPlayer* p = openPlayer()) {
        p->setPosition(0);
    }
}

qint64 QtMediaPlayer::length() const {
    QMediaPlayer* p = openPlayer();
    return p != nullptr ? p->duration() : 0;
}

qint64 QtMediaPlayer::position() const {
    QMediaPlayer* p = openPlayer();
    return p != nullptr ? p->position() : 0;
}

QString QtMediaPlayer::error() const {
    return error_;
}
