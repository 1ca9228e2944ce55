#include "adapters/qt/qt_character_animation_player.h"

#include <algorithm>
#include <utility>

namespace planwarte {

namespace {

// A frame of no time would let a looping animation spin the event loop; a hundredth of a
// second keeps it far below the frame rates animations are drawn at.
constexpr int kShortestFrameMs = 10;

}  // namespace

CharacterAnimationPlayer::CharacterAnimationPlayer(QObject* parent,
                                                   std::function<void(int picture)> show_picture)
    : QObject(parent), show_picture_(std::move(show_picture)), timer_(this) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { NextFrame(); });
}

void CharacterAnimationPlayer::Play(const CharacterAnimation& animation, bool once_through,
                                    std::function<void()> done) {
    Stop();
    if (animation.frames.empty()) {
        if (done) {
            done();
        }
        return;
    }
    frames_ = animation.frames;
    frame_ = 0;
    repeat_ = animation.loops && !once_through;
    done_ = std::move(done);
    ShowFrame();
}

void CharacterAnimationPlayer::Stop() {
    if (!Playing()) {
        return;
    }
    timer_.stop();
    frames_.clear();
    // Taken out first: the callback may start the next animation.
    const std::function<void()> done = std::exchange(done_, {});
    if (done) {
        done();
    }
}

void CharacterAnimationPlayer::ShowFrame() {
    const CharacterFrame& frame = frames_[frame_];
    show_picture_(frame.picture);
    timer_.start(std::max(frame.duration_ms, kShortestFrameMs));
}

void CharacterAnimationPlayer::NextFrame() {
    ++frame_;
    if (frame_ == frames_.size()) {
        if (!repeat_) {
            Stop();
            return;
        }
        frame_ = 0;
    }
    ShowFrame();
}

}  // namespace planwarte
