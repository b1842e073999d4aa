// The sound preview as a module of its own: the program loads it when a
// sound is first previewed, so that Qt Multimedia and the sound libraries
// it brings along are not loaded at every start.
#include "platform/QtMediaPlayer.h"

extern "C" Q_DECL_EXPORT MediaPlayer* quillora_make_media_player() {
    return new QtMediaPlayer;
}
