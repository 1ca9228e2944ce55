#pragma once

#include <cstdint>

#include "core/app/clock.h"

// What a click on the tray icon means. Trays speaking the XEmbed protocol report a double
// click of their own; StatusNotifier hosts report every click as a plain activation, so two
// activations within the double-click interval count as a double click there.
namespace planwarte {

enum class TrayActivation { kClick, kDoubleClick, kContextClick };
enum class TrayAction { kBringUp, kOpenCalendar, kOpenMenu };

class TrayClicks {
  public:
    TrayClicks(const Clock& clock, int double_click_ms);

    TrayAction Classify(TrayActivation activation);

  private:
    const Clock& clock_;
    int double_click_ms_;
    // The time of a plain click that may become the first half of a double click.
    std::uint64_t pending_click_ms_ = 0;
    bool click_pending_ = false;
};

}  // namespace planwarte
