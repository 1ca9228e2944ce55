/*
 * Tests that the month view gets a wider default window than every other view kind, which all
 * share one normal size.
 */
#include "core/page/page_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace planwarte {
namespace {

// In the last case, 1025 gives the same width of 492 as 1024 because the half is rounded down,
// while the height moves with the screen one for one.
TEST(DefaultWindowSize, MonthAndNormalViewsOnAScreen) {
    struct Case {
        ViewKind view_kind;
        PixelSize screen;
        PixelSize expected;
    };
    const std::vector<Case> cases = {
        {ViewKind::kMonth, {1024, 768}, {874, 728}},
        {ViewKind::kWeek, {1024, 768}, {492, 728}},
        {ViewKind::kThreeWeeks, {1024, 768}, {492, 728}},
        {ViewKind::kUnknown, {1024, 768}, {492, 728}},  // every kind but the month: normal size
        {ViewKind::kWeek, {1025, 769}, {492, 729}},     // halves are rounded down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view_kind));
        const PixelSize size = DefaultWindowSize(c.view_kind, c.screen);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

}  // namespace
}  // namespace planwarte
