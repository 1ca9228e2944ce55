/*
 * Turns tray activations into actions, pairing two plain clicks within the double-click interval.
 */
#include "core/shell/tray_clicks.h"

namespace planwarte {

TrayClicks::TrayClicks(const Clock& clock, int double_click_ms)
    : clock_(clock), double_click_ms_(double_click_ms) {}

TrayAction TrayClicks::Classify(TrayActivation activation) {
    switch (activation) {
        case TrayActivation::kContextClick:
            // Drops a pending click, so the next click starts a new pair.
            click_pending_ = false;
            return TrayAction::kOpenMenu;
        case TrayActivation::kDoubleClick:
            // A tray that reports the double click also reported its first click.
            click_pending_ = false;
            return TrayAction::kOpenCalendar;
        case TrayActivation::kClick:
            break;
    }
    const std::uint64_t now = clock_.TickCountMs();
    // With 500 ms, clicks at 1000 and 1400 open the calendar; a click at 1600 then brings the
    // window up, since the pair was used.
    if (click_pending_ && now - pending_click_ms_ <= static_cast<std::uint64_t>(double_click_ms_)) {
        click_pending_ = false;
        return TrayAction::kOpenCalendar;
    }
    pending_click_ms_ = now;
    click_pending_ = true;
    return TrayAction::kBringUp;
}

}  // namespace planwarte
