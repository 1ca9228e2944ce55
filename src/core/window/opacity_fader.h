#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/app/event_loop.h"

namespace planwarte {

class SettingsStore;

// The see-through window's fade between its inactive (Alpha) and active (AlphaAktive)
// opacity, in steps of 10: every 2 ms towards the active one, every 10 ms towards the inactive
// one. A fade ends at the first value past its target, which is not shown then; the next fade
// shows it first (when it lies within 0..255) and continues from it, so a fade in that ended
// at 230 goes on with 230, 240, 250.
class OpacityFader {
  public:
    enum class Direction { kIn, kOut };

    // apply gives the window an opacity; finished reports the end of a fade.
    OpacityFader(EventLoop& loop, SettingsStore& settings, std::function<void(int)> apply,
                 std::function<void(Direction)> finished);

    // Ignored while a fade runs: a running fade never changes its direction.
    void Start(Direction direction);
    bool Running() const { return timer_->Enabled(); }

    static constexpr int kStep = 10;
    static constexpr int kInStepMs = 2;
    static constexpr int kOutStepMs = 10;

  private:
    struct Opacities {
        int inactive;
        int active;
    };
    Opacities ReadOpacities() const;
    void Tick();
    void ApplyIfValid(int value);

    SettingsStore& settings_;
    std::function<void(int)> apply_;
    std::function<void(Direction)> finished_;
    std::unique_ptr<Timer> timer_;
    Direction direction_ = Direction::kIn;
    Opacities opacities_{};
    // Where the last fade ended; none before the first fade.
    std::optional<int> current_;
};

}  // namespace planwarte
