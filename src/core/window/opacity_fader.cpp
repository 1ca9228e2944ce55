/*
 * Steps an opacity on a timer between two values that are read at each fade's start. Tick moves
 * current_ and hands it to apply until it passes the target, then stops the timer and calls
 * finished. current_ is kept between fades.
 */
#include "core/window/opacity_fader.h"

#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"

namespace planwarte {

namespace {

constexpr int kUnreadableInactive = 250;
constexpr int kUnreadableActive = 255;
// Used when the inactive opacity is not below the active one, so that a fade still shows.
constexpr int kInvertedInactive = 245;
constexpr int kInvertedActive = 255;

}  // namespace

// Start sets the timer's real interval and enables it.
OpacityFader::OpacityFader(EventLoop& loop, SettingsStore& settings, std::function<void(int)> apply,
                           std::function<void(Direction)> finished)
    : settings_(settings),
      apply_(std::move(apply)),
      finished_(std::move(finished)),
      timer_(loop.CreateTimer(kInStepMs, [this] { Tick(); })) {}

OpacityFader::Opacities OpacityFader::ReadOpacities() const {
    Opacities opacities{kUnreadableInactive, kUnreadableActive};
    if (auto key = settings_.OpenKey(kSettingsKeyPath, false)) {
        try {
            opacities = {key->ReadInteger("Alpha"), key->ReadInteger("AlphaAktive")};
        } catch (const SettingsError&) {
            // One unreadable value makes both fall back.
            opacities = {kUnreadableInactive, kUnreadableActive};
        }
    }
    // Alpha 250 with AlphaAktive 250 becomes 245 and 255.
    if (opacities.inactive >= opacities.active) {
        opacities = {kInvertedInactive, kInvertedActive};
    }
    return opacities;
}

void OpacityFader::Start(Direction direction) {
    if (Running()) {
        return;
    }
    direction_ = direction;
    opacities_ = ReadOpacities();
    // The first fade starts at its start value without showing it; its first Tick shows the next
    // step.
    if (current_) {
        ApplyIfValid(*current_);
    } else {
        current_ = direction == Direction::kIn ? opacities_.inactive : opacities_.active;
    }
    timer_->SetInterval(direction == Direction::kIn ? kInStepMs : kOutStepMs);
    timer_->SetEnabled(true);
}

void OpacityFader::Tick() {
    int& current = *current_;
    const bool fading_in = direction_ == Direction::kIn;
    current += fading_in ? kStep : -kStep;
    // A fade out stops only below inactive, so inactive itself is shown; a fade in stops at
    // active, which is not shown.
    if (fading_in ? current >= opacities_.active : current < opacities_.inactive) {
        timer_->SetEnabled(false);
        finished_(direction_);
        return;
    }
    ApplyIfValid(current);
}

void OpacityFader::ApplyIfValid(int value) {
    if (value >= 0 && value <= 255) {
        apply_(value);
    }
}

}  // namespace planwarte
