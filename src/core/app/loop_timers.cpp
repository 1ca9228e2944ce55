/*
 * Keeps each timer's state shared between the Timer handed out and this registry, which holds only
 * weak pointers, like the descriptor watches. The Timer object sets interval and enabled and
 * computes the due time from the clock whenever it restarts. The loop asks NextDue how long it may
 * wait and calls TickOneDue, which runs at most one handler per call and reschedules that timer
 * past the current time, skipping the intervals it missed.
 */
#include "core/app/loop_timers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace planwarte {

struct LoopTimerState {
    std::function<void()> on_tick;
    int interval_ms = 0;
    bool enabled = false;
    bool in_handler = false;
    // Absolute time of the next tick on the now_ms clock; set by Restart, advanced by TickOneDue,
    // and only meaningful while enabled.
    std::int64_t due_ms = 0;

    // An enabled timer with interval zero never ticks and is not counted by ActiveCount.
    bool CanTick() const { return enabled && interval_ms > 0 && !in_handler; }
};

namespace {

class LoopTimer : public Timer {
  public:
    LoopTimer(const std::function<std::int64_t()>& now_ms, std::shared_ptr<LoopTimerState> state)
        : now_ms_(now_ms), state_(std::move(state)) {}

    // The loop may still hold the state while this timer's handler runs; disabling it makes
    // sure it never ticks again once the object is gone.
    ~LoopTimer() override { state_->enabled = false; }

    void SetInterval(int milliseconds) override {
        if (milliseconds < 0) {
            throw std::invalid_argument("timer interval must not be negative");
        }
        // An unchanged interval does not restart an enabled timer, so it keeps its due time.
        if (milliseconds == state_->interval_ms) {
            return;
        }
        state_->interval_ms = milliseconds;
        if (state_->enabled) {
            Restart();
        }
    }

    int Interval() const override { return state_->interval_ms; }

    void SetEnabled(bool enabled) override {
        // Enabling an enabled timer returns here and keeps its schedule; a restart needs a switch
        // off and on.
        if (enabled == state_->enabled) {
            return;
        }
        state_->enabled = enabled;
        if (enabled) {
            Restart();
        }
    }

    bool Enabled() const override { return state_->enabled; }

  private:
    // Enabled at 1000 with interval 500, the timer is due at 1500.
    void Restart() { state_->due_ms = now_ms_() + state_->interval_ms; }

    // The set's clock; timers may outlive their loop but not what this reads.
    std::function<std::int64_t()> now_ms_;
    std::shared_ptr<LoopTimerState> state_;
};

// Clears the running mark also when the handler throws.
class HandlerRunning {
  public:
    explicit HandlerRunning(LoopTimerState& state) : state_(state) { state_.in_handler = true; }
    ~HandlerRunning() { state_.in_handler = false; }
    HandlerRunning(const HandlerRunning&) = delete;
    HandlerRunning& operator=(const HandlerRunning&) = delete;

  private:
    LoopTimerState& state_;
};

}  // namespace

std::unique_ptr<Timer> LoopTimers::Create(int interval_ms, std::function<void()> on_tick) {
    // Expired entries are pruned only when a timer is created.
    std::erase_if(timers_, [](const auto& timer) { return timer.expired(); });
    auto state = std::make_shared<LoopTimerState>();
    state->on_tick = std::move(on_tick);
    auto timer = std::make_unique<LoopTimer>(now_ms_, state);
    // The new state is still disabled, so this only stores the interval; a negative one throws
    // before the state is registered.
    timer->SetInterval(interval_ms);
    timers_.push_back(state);
    return timer;
}

std::shared_ptr<LoopTimerState> LoopTimers::FirstDue(std::int64_t now) const {
    std::shared_ptr<LoopTimerState> first;
    for (const auto& entry : timers_) {
        auto state = entry.lock();
        // Skips timers that are gone, disabled, without interval, in their handler, or not yet
        // due.
        if (!state || !state->CanTick() || state->due_ms > now) {
            continue;
        }
        // Timers are kept in creation order, so only a strictly earlier due time wins.
        if (!first || state->due_ms < first->due_ms) {
            first = std::move(state);
        }
    }
    return first;
}

bool LoopTimers::TickOneDue() {
    const std::int64_t now = now_ms_();
    auto state = FirstDue(now);
    if (!state) {
        return false;
    }
    // FirstDue returns only timers that can tick, so the interval is positive here. Due 1500,
    // interval 500, now 2700: missed = 1200 / 500 = 2, the new due time is 1500 + 3 * 500 = 3000,
    // and one tick stands for all the overdue ones. Now 1500 exactly gives missed 0 and due 2000.
    const std::int64_t missed = (now - state->due_ms) / state->interval_ms;
    // Rescheduled before the handler runs, so a handler that disables the timer or changes its
    // interval overrides this due time.
    state->due_ms += (missed + 1) * state->interval_ms;
    // While the mark is set, nested processing neither ticks this timer nor lets NextDue report
    // it.
    HandlerRunning running(*state);
    state->on_tick();
    return true;
}

std::optional<std::int64_t> LoopTimers::NextDue() const {
    std::optional<std::int64_t> next;
    for (const auto& entry : timers_) {
        auto state = entry.lock();
        // Running timers are left out, so nested processing does not wait for a timer that cannot
        // tick then.
        if (state && state->CanTick() && (!next || state->due_ms < *next)) {
            next = state->due_ms;
        }
    }
    return next;
}

std::size_t LoopTimers::ActiveCount() const {
    // Unlike NextDue, a timer whose handler is running still counts here.
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& entry) {
        auto state = entry.lock();
        return state && state->enabled && state->interval_ms > 0;
    }));
}

}  // namespace planwarte
