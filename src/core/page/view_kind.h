#pragma once

#include <cstdint>

namespace planwarte {

// The six views of the page, by the numbers VORLAGE stores them as.
enum class ViewKind : int {
    kMonth = 0,
    kWeek = 1,
    kXDays = 2,
    kToday = 3,
    kTwoWeeks = 4,
    kThreeWeeks = 5,
    // A stored number outside 0..5: laid out and stepped like the month, with no body (an
    // empty page), and placed and sized like the views other than the month.
    kUnknown = -1,
};

// The view kind of a stored VORLAGE value.
constexpr ViewKind ViewKindFromSetting(std::int32_t stored) {
    if (stored < static_cast<int>(ViewKind::kMonth) ||
        stored > static_cast<int>(ViewKind::kThreeWeeks)) {
        return ViewKind::kUnknown;
    }
    return static_cast<ViewKind>(stored);
}

}  // namespace planwarte
