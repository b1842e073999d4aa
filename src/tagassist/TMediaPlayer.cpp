/*
 * Lays out four sound buttons and forwards their clicks to the platform's player. The name given
 * to setFileName takes effect at the next Open, which fetches the player once and keeps the
 * pointer.
 */
#include "tagassist/TMediaPlayer.h"

#include <QHBoxLayout>

#include "platform/Pictures.h"

TMediaPlayer::TMediaPlayer(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    struct Part {
        TSpeedButton** member;
        const char* name;
        const char* glyph;
        const char* hint;
        void (MediaPlayer::*action)();
    };
    const Part parts[] = {
        {&PlayButton, "Play", "\u25B6", "Abspielen", &MediaPlayer::play},
        {&PauseButton, "Pause", "\u2016", "Pause", &MediaPlayer::pause},
        {&StopButton, "Stop", "\u25A0", "Stopp", &MediaPlayer::stop},
        {&BackButton, "Back", "\u23EE", "Zum Anfang", &MediaPlayer::rewind},
    };
    for (const Part& p : parts) {
        auto* b = MakeControl<TSpeedButton>(this, p.name);
        b->setIcon(GlyphPicture(QString::fromUtf8(p.glyph), QColor(0, 96, 128)));
        b->setToolTip(QString::fromUtf8(p.hint));
        row->addWidget(b);
        // The player is looked up at click time, since it is null until the first Open; earlier
        // clicks do nothing. The action is copied because parts is gone once the constructor
        // returns.
        connect(b, &QToolButton::clicked, this, [this, action = p.action] {
            if (player_ != nullptr) {
                (player_->*action)();
            }
        });
        *p.member = b;
    }
}

void TMediaPlayer::Open() {
    if (player_ == nullptr) {
        player_ = &platform().mediaPlayer();
    }
    player_->open(fileName_);
}

// Keeps player_, so a later Open uses it again.
void TMediaPlayer::Close() {
    if (player_ != nullptr && player_->isOpen()) {
        player_->stop();
    }
}
