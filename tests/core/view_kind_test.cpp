/*
 * Checks that ViewKindFromSetting maps the stored numbers 0 to 5 to the six views and turns any
 * other int32 value, including both extremes, into kUnknown.
 */
#include "core/page/view_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace planwarte {
namespace {

TEST(ViewKindFromSetting, TheSixViewsByTheirNumbersAndEveryOtherNumberUnknown) {
    struct Case {
        std::int32_t stored;
        ViewKind expected;
    };
    const std::vector<Case> cases = {
        {0, ViewKind::kMonth},
        {1, ViewKind::kWeek},
        {2, ViewKind::kXDays},
        {3, ViewKind::kToday},
        {4, ViewKind::kTwoWeeks},
        {5, ViewKind::kThreeWeeks},
        {6, ViewKind::kUnknown},
        {-1, ViewKind::kUnknown},
        {std::numeric_limits<std::int32_t>::min(), ViewKind::kUnknown},
        {std::numeric_limits<std::int32_t>::max(), ViewKind::kUnknown},
    };
    for (const Case& c : cases) {
        // The stored number is traced so a failing case shows which input it was.
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ViewKindFromSetting(c.stored), c.expected);
    }
}

}  // namespace
}  // namespace planwarte
