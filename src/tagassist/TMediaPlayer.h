#pragma once
#include <QWidget>

#include "platform/Controls.h"
#include "platform/Platform.h"

// The sound preview control: the buttons play, pause, stop and back over the
// platform's one sound player, which is asked for only when a file is first
// opened (making it loads the sound libraries).
class TMediaPlayer : public QWidget {
    Q_OBJECT
  public:
    explicit TMediaPlayer(QWidget* parent = nullptr);

    QString FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    // Opens FileName; a failure is not reported (the preview simply plays
    // nothing).
    void Open();
    // Stops what plays; nothing to do while no player was made.
    void Close();

    TSpeedButton* PlayButton = nullptr;
    TSpeedButton* PauseButton = nullptr;
    TSpeedButton* StopButton = nullptr;
    TSpeedButton* BackButton = nullptr;

  private:
    MediaPlayer* player_ = nullptr;
    QString fileName_;
};
