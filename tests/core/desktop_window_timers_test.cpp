/*
 * Tests the desktop window's timers on a virtual event loop: a mouse-over check that fades the
 * page in or out, a delayed frame removal, and a resize wait that saves the geometry and rebuilds
 * the page. A final test covers the application message filter. The fixture gives the timers
 * duties whose actions log a label with the virtual elapsed time, and whose queries return flags
 * the test can flip mid-run. Time moves only through Advance, so each test compares the logged
 * sequence with the exact times it expects.
 */
#include "core/app/desktop_window_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "core/app/application_message_filter.h"
#include "core/common/date_time.h"

namespace planwarte {
namespace {

// The window's duties logged with the virtual milliseconds since the start.
class DesktopWindowTimersTest : public ::testing::Test {
  protected:
    // Query duties read the fixture's flags at call time, so changing mouse_over_page_ or
    // startup_complete_ during a run changes the next check; action duties only log.
    DesktopWindowDuties Duties() {
        return DesktopWindowDuties{
            .mouse_over_page = [this] { return mouse_over_page_; },
            .fade_in = [this] { Log("fade in"); },
            .fade_out = [this] { Log("fade out"); },
            .switch_frame_off = [this] { Log("frame off"); },
            .startup_complete = [this] { return startup_complete_; },
            .save_geometry = [this] { Log("save geometry"); },
            .rebuild_page_for_today = [this] { Log("rebuild"); },
        };
    }

    // Produces entries like "fade in@1000", stamped with the fixture's own elapsed count rather
    // than the clock's date.
    void Log(const std::string& duty) { log_.push_back(duty + "@" + std::to_string(elapsed_ms_)); }
    // Steps in 100 ms slices, so a timer is logged at the end of the slice it fires in; a length
    // that is not a multiple of 100 rounds up, e.g. 250 runs three steps and adds 300.
    void Advance(int milliseconds) {
        for (int step = 0; step < milliseconds; step += 100) {
            elapsed_ms_ += 100;
            loop_.AdvanceBy(100);
        }
    }

    // Declaration order is construction order: the clock feeds the loop and the loop drives the
    // timers, so these three must stay in this order.
    VirtualClock clock_{EncodeDateTime(2026, 12, 10, 10, 0)};
    VirtualEventLoop loop_{clock_};
    DesktopWindowTimers timers_{loop_, Duties()};
    std::vector<std::string> log_;
    int elapsed_ms_ = 0;
    bool mouse_over_page_ = true;
    bool startup_complete_ = true;
};

// Trace: the check starts at 0 and the move at 500 does not restart it, so it fires at 1000, 2000
// and 3000 with the mouse over the page. The flag goes false at 3000, so the check at 4000 fades
// out and stops, and the last 3000 ms log nothing.
TEST_F(DesktopWindowTimersTest, MouseRestingOnThePageFadesInEverySecondUntilItLeaves) {
    timers_.MouseMoved();
    Advance(500);
    timers_.MouseMoved();  // a moving pointer does not postpone the check
    Advance(2500);
    mouse_over_page_ = false;
    Advance(1000);
    // Proves that the check ended itself after the fade out, not merely that its later runs did
    // nothing.
    ASSERT_FALSE(timers_.MouseOverCheckRunning());
    Advance(3000);
    EXPECT_EQ(log_, (std::vector<std::string>{"fade in@1000", "fade in@2000", "fade in@3000",
                                              "fade out@4000"}));
}

// The request at 0 fires at 1000; the remaining four seconds log nothing, so the timer is
// single-shot.
TEST_F(DesktopWindowTimersTest, FrameGoesOneSecondAfterTheRequestAndOnlyOnce) {
    timers_.RequestFrameOff();
    Advance(5000);
    EXPECT_EQ(log_, std::vector<std::string>{"frame off@1000"});
}

// Resizes come at 0, 300, 600, 900 and 1200. Each is less than 500 ms after the one before, so
// each restarts the wait; only the last one fires, at 1200 + 500 = 1700, with the geometry saved
// before the rebuild.
TEST_F(DesktopWindowTimersTest, ResizingRebuildsOnceHalfASecondAfterTheLastChange) {
    for (int change = 0; change < 5; ++change) {
        timers_.WindowResized();
        Advance(300);
    }
    Advance(2000);
    EXPECT_EQ(log_, (std::vector<std::string>{"save geometry@1700", "rebuild@1700"}));
}

// Before start-up is complete, the resize wait runs out without saving or rebuilding, and it does
// not fire again in the two seconds.
TEST_F(DesktopWindowTimersTest, ResizeDuringStartUpOnlyStopsTheTimer) {
    startup_complete_ = false;
    timers_.WindowResized();
    Advance(2000);
    EXPECT_TRUE(log_.empty());
}

// All three timers are started and stopped before any of them is due, so nothing is logged.
TEST_F(DesktopWindowTimersTest, StopEndsEveryTimer) {
    timers_.MouseMoved();
    timers_.RequestFrameOff();
    timers_.WindowResized();
    timers_.Stop();
    Advance(3000);
    EXPECT_TRUE(log_.empty());
}

// The filter returns true for the messages it swallows. Exactly one of the passed-on messages
// reaches mouse_moved, and it is still reported as not handled.
TEST(ApplicationMessageFilterTest, AssistantNumbersAreSwallowedMouseMovesSeenAndPassedOn) {
    int mouse_moves = 0;
    const ApplicationMessageHandlers handlers{.mouse_moved = [&] { ++mouse_moves; }};
    struct Case {
        std::uint32_t message;
        bool handled;
    };
    // 0x1081 lies next to the swallowed 0x1080 and is still passed on, so the swallowed numbers
    // are a list and not a range.
    for (const Case& c :
         {Case{0x1080, true}, Case{0x1098, true}, Case{0x1099, true}, Case{0x109A, true},
          Case{0x0200, false}, Case{0x1081, false}, Case{0x000F, false}}) {
        EXPECT_EQ(FilterApplicationMessage(c.message, handlers), c.handled) << c.message;
    }
    EXPECT_EQ(mouse_moves, 1);
}

}  // namespace
}  // namespace planwarte
