#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "adapters/qt/qt_character.h"

namespace planwarte {

// Steps through the frames of one character animation at a time: each frame's picture is handed
// to the window as it comes up, and one single-shot timer waits out the frame's time, so
// nothing runs between animations.
class CharacterAnimationPlayer : public QObject {
  public:
    // show_picture receives the index into Character::pictures of each frame as it comes up.
    CharacterAnimationPlayer(QObject* parent, std::function<void(int picture)> show_picture);

    // Plays the animation from its first frame, once through, or until Stop when it loops and
    // once_through is false. An animation already playing is stopped first (its done is
    // called). done is called when the animation ends or is stopped; it may start the next.
    // An animation without frames ends at once, before Play returns.
    void Play(const CharacterAnimation& animation, bool once_through, std::function<void()> done);
    // Ends the playing animation and calls its done; nothing when none plays.
    void Stop();
    bool Playing() const { return !frames_.empty(); }

  private:
    void ShowFrame();
    void NextFrame();

    const std::function<void(int)> show_picture_;
    QTimer timer_;
    std::vector<CharacterFrame> frames_;
    std::size_t frame_ = 0;
    bool repeat_ = false;
    std::function<void()> done_;
};

}  // namespace planwarte
