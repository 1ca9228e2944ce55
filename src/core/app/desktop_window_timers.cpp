/*
 * Turns the window's events into three timers of the event loop and runs the window's duties when
 * they tick. The timers belong to this object and their callbacks capture this, so they go away
 * together.
 */
#include "core/app/desktop_window_timers.h"

#include <utility>

namespace planwarte {

namespace {

void RunIfSet(const std::function<void()>& duty) {
    if (duty) {
        duty();
    }
}

bool AskIfSet(const std::function<bool()>& question) {
    // An unset question counts as false, so the mouse check then fades out and stops at its first
    // tick.
    return question && question();
}

}  // namespace

DesktopWindowTimers::DesktopWindowTimers(EventLoop& loop, DesktopWindowDuties duties)
    : duties_(std::move(duties)),
      mouse_over_check_(loop.CreateTimer(kMouseOverCheckMs, [this] { MouseOverTick(); })),
      window_close_(loop.CreateTimer(kWindowCloseDelayMs, [this] { WindowCloseTick(); })),
      resize_(loop.CreateTimer(kResizeSettleMs, [this] { ResizeTick(); })) {}

void DesktopWindowTimers::MouseMoved() {
    if (!mouse_over_check_->Enabled()) {
        mouse_over_check_->SetEnabled(true);
    }
}

void DesktopWindowTimers::RequestFrameOff() {
    window_close_->SetEnabled(true);
}

void DesktopWindowTimers::WindowResized() {
    // Enabling an already enabled timer changes nothing, so it is switched off first: each resize
    // within 500 ms pushes the tick back by the full settling time.
    resize_->SetEnabled(false);
    resize_->SetEnabled(true);
}

void DesktopWindowTimers::Stop() {
    mouse_over_check_->SetEnabled(false);
    window_close_->SetEnabled(false);
    resize_->SetEnabled(false);
}

void DesktopWindowTimers::MouseOverTick() {
    // While the pointer stays on the page the check keeps ticking every second and fades in each
    // time; the first tick off the page stops it and fades out.
    if (AskIfSet(duties_.mouse_over_page)) {
        RunIfSet(duties_.fade_in);
        return;
    }
    mouse_over_check_->SetEnabled(false);
    RunIfSet(duties_.fade_out);
}

void DesktopWindowTimers::WindowCloseTick() {
    // A one-shot: disabled before the duty runs.
    window_close_->SetEnabled(false);
    RunIfSet(duties_.switch_frame_off);
}

void DesktopWindowTimers::ResizeTick() {
    // Also a one-shot; a resize before start-up has finished neither saves the geometry nor
    // rebuilds the page.
    resize_->SetEnabled(false);
    if (!AskIfSet(duties_.startup_complete)) {
        return;
    }
    RunIfSet(duties_.save_geometry);
    RunIfSet(duties_.rebuild_page_for_today);
}

}  // namespace planwarte
