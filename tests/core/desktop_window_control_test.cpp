/*
 * Tests DesktopWindowControl, which drives a window surface. It sets the window's opacity from the
 * stored Alpha and AlphaAktive values and runs fades on the event loop in steps of 10. It switches
 * the frame on and off, moving the window so the page keeps its place and storing the measured
 * frame size. It also minimises and restores the window and places it from stored positions. The
 * fixture connects a fake surface, a settings store and a virtual clock and event loop. Time
 * passes only through loop_.AdvanceBy, and the hooks count page rebuilds and collect trace texts.
 */
#include "core/window/desktop_window_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adapters/fake/fake_window_surface.h"
#include "adapters/fake/memory_settings_store.h"
#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "core/common/date_time.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class DesktopWindowControlTest : public ::testing::Test {
  protected:
    // Puts the window at 100,50 with size 400x600, then clears the recorded requests so tests see
    // only what the control asks for.
    DesktopWindowControlTest() {
        settings_.CreateKey(kSettingsKeyPath);
        surface_.MoveTo({100, 50, 400, 600});
        surface_.ClearRequests();
    }

    void SetInteger(const char* name, int value) {
        settings_.SetInteger(kSettingsKeyPath, name, value);
    }

    // Runs one fade to its end and gives the opacities it showed.
    std::vector<int> Fade(bool in) {
        surface_.ClearOpacities();
        if (in) {
            control_.FadeIn();
        } else {
            control_.FadeOut();
        }
        // 1000 ms is longer than any fade in these tests. The five-step fades below finish in 50
        // ms at most.
        loop_.AdvanceBy(1000);
        return surface_.Opacities();
    }

    VirtualClock clock_{EncodeDateTime(2026, 12, 11, 9, 0)};
    VirtualEventLoop loop_{clock_};
    MemorySettingsStore settings_;
    // Screen size 1024x768, with a frame 4 wide at the sides and a caption 24 high. The
    // frame-switch tests derive their numbers from these.
    FakeWindowSurface surface_{{1024, 768}, {.side = 4, .caption = 24}};
    int rebuilds_ = 0;
    std::vector<std::string> trace_;
    // Declared last because members are built in declaration order, and the control needs the
    // surface, settings and loop to exist already.
    DesktopWindowControl control_{
        surface_, settings_, loop_,
        DesktopWindowHooks{.rebuild_page_for_now = [this] { ++rebuilds_; },
                           .trace = [this](const std::string& text) { trace_.push_back(text); }}};
};

// The fades alternate, starting with a fade in.
struct FadeCase {
    const char* name;
    std::optional<int> alpha;
    std::optional<int> alpha_active;
    // The opacities each fade shows, fades alternating in and out from a fade in.
    std::vector<std::vector<int>> fades;
};

TEST_F(DesktopWindowControlTest, FadesInStepsOfTenAndGoesOnFromWhereTheLastFadeEnded) {
    // Each fade starts where the previous one ended, not at Alpha or AlphaAktive. In the first
    // case the second fade in shows 230 first, below Alpha 240. An opacity outside 0..255 is
    // stepped through but not shown.
    const std::vector<FadeCase> cases = {
        {"240 and 255", 240, 255, {{250}, {250, 240}, {230, 240, 250}, {250, 240}}},
        {"equal opacities fade between 245 and 255", 200, 200, {{}, {255, 245}, {235, 245}}},
        {"unreadable opacities fade between 250 and 255",
         std::nullopt,
         std::nullopt,
         {{}, {250}, {240, 250}}},
        {"a wide range",
         100,
         140,
         {{110, 120, 130}, {140, 130, 120, 110, 100}, {90, 100, 110, 120, 130}}},
        {"values beyond 0..255 are not shown", -15, 5, {{}, {5}, {}}},
    };
    for (const FadeCase& test : cases) {
        SCOPED_TRACE(test.name);
        MemorySettingsStore settings;
        settings.CreateKey(kSettingsKeyPath);
        if (test.alpha) {
            settings.SetInteger(kSettingsKeyPath, "Alpha", *test.alpha);
        }
        if (test.alpha_active) {
            settings.SetInteger(kSettingsKeyPath, "AlphaAktive", *test.alpha_active);
        }
        FakeWindowSurface surface{{1024, 768}};
        // Each case gets its own settings and surface, and no hooks. The virtual loop is shared.
        DesktopWindowControl control(surface, settings, loop_, {});
        bool in = true;
        for (const std::vector<int>& expected : test.fades) {
            surface.ClearOpacities();
            in ? control.FadeIn() : control.FadeOut();
            loop_.AdvanceBy(1000);
            EXPECT_THAT(surface.Opacities(), ElementsAreArray(expected)) << (in ? "in" : "out");
            EXPECT_EQ(control.FadedOut(), !in);
            in = !in;
        }
    }
}

// Fade-in steps come every 2 ms: nothing after 1 ms, 210 at 2 ms, 220 at 4 ms. Fade-out steps come
// every 10 ms, so the first one shows 250 at 10 ms.
TEST_F(DesktopWindowControlTest, FadesInEveryTwoAndOutEveryTenMilliseconds) {
    SetInteger("Alpha", 200);
    SetInteger("AlphaAktive", 255);
    control_.FadeIn();
    loop_.AdvanceBy(1);
    EXPECT_THAT(surface_.Opacities(), IsEmpty());
    loop_.AdvanceBy(1);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(210));
    loop_.AdvanceBy(2);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(210, 220));
    loop_.AdvanceBy(100);
    EXPECT_FALSE(control_.FadedOut());

    surface_.ClearOpacities();
    control_.FadeOut();
    // The value that ended the fade in (260) lies beyond 255 and is not shown.
    loop_.AdvanceBy(9);
    EXPECT_THAT(surface_.Opacities(), IsEmpty());
    loop_.AdvanceBy(1);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(250));
}

// With AlphaAktive at 230, the fade in shows only 210 and 220. FadeOut is ignored while that fade
// runs, because FadedOut still reads true.
TEST_F(DesktopWindowControlTest, IgnoresFadeRequestsWhileAFadeRuns) {
    SetInteger("Alpha", 200);
    SetInteger("AlphaAktive", 230);
    control_.FadeIn();
    loop_.AdvanceBy(2);
    control_.FadeOut();  // the fade in has not ended: still faded out
    control_.FadeIn();   // runs already
    loop_.AdvanceBy(100);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(210, 220));
    EXPECT_FALSE(control_.FadedOut());

    // Faded in already: a second fade in does nothing.
    EXPECT_THAT(Fade(true), IsEmpty());
    EXPECT_FALSE(control_.FadedOut());
}

// ForgetFade drops the value the last fade ended at. The next fade in then starts again from the
// stored Alpha of 200.
TEST_F(DesktopWindowControlTest, AfterTheSettingsChangedTheNextFadeStartsFromTheStoredOpacity) {
    SetInteger("Alpha", 240);
    SetInteger("AlphaAktive", 255);
    EXPECT_THAT(Fade(true), ElementsAre(250));
    EXPECT_THAT(Fade(false), ElementsAre(250, 240));
    SetInteger("Alpha", 200);
    control_.ForgetFade();
    EXPECT_THAT(Fade(true), ElementsAre(210, 220, 230, 240, 250));
}

// No stored Alpha gives 240. Stored values are clamped: 300 becomes 255 and -4 becomes 0.
TEST_F(DesktopWindowControlTest, TheOpacityIsTheStoredAlphaWithinZeroTo255) {
    const std::vector<std::pair<std::optional<int>, int>> cases = {
        {std::nullopt, 240}, {180, 180}, {300, 255}, {-4, 0}};
    for (const auto& [alpha, expected] : cases) {
        MemorySettingsStore settings;
        settings.CreateKey(kSettingsKeyPath);
        if (alpha) {
            settings.SetInteger(kSettingsKeyPath, "Alpha", *alpha);
        }
        FakeWindowSurface surface{{1024, 768}};
        DesktopWindowControl control(surface, settings, loop_, {});
        control.ApplyOpacity();
        EXPECT_THAT(surface.Opacities(), ElementsAre(expected));
    }
}

// Calling ApplyOpacity twice without a compositor traces only one message, and no opacity is ever
// set.
TEST_F(DesktopWindowControlTest, WithoutACompositorTheWindowStaysOpaqueAndNeverFades) {
    surface_.see_through_possible = false;
    control_.ApplyOpacity();
    control_.ApplyOpacity();
    EXPECT_FALSE(control_.SeeThrough());
    EXPECT_THAT(Fade(true), IsEmpty());
    EXPECT_THAT(surface_.Opacities(), IsEmpty());
    ASSERT_EQ(trace_.size(), 1U);
    EXPECT_THAT(trace_[0], ::testing::HasSubstr("needs a compositor"));

    // A compositor that starts later makes the window see-through from then on.
    surface_.see_through_possible = true;
    control_.ApplyOpacity();
    EXPECT_TRUE(control_.SeeThrough());
    EXPECT_THAT(surface_.Opacities(), ElementsAre(240));
    EXPECT_THAT(trace_.back(), ::testing::HasSubstr("compositor runs"));
}

// The first switch hides the window, makes it frameless and shows it below other windows. It does
// not move it, does not rebuild the page and stores no frame size.
TEST_F(DesktopWindowControlTest, TheFirstFrameSwitchOfARunOnlySetsTheStyle) {
    control_.SwitchFrame(false);
    EXPECT_THAT(surface_.Requests(), ElementsAre("hide", "frameless", "show below"));
    EXPECT_THAT(surface_.Opacities(), ElementsAre(240));
    EXPECT_EQ(rebuilds_, 0);
    EXPECT_FALSE(settings_.HasValue(kSettingsKeyPath, "divL"));
}

// Guessed frame: 100 - 3 = 97 and 50 - 5 = 45. Measured frame: side 4 and caption 24, so removing
// the frame moves the window to 97 + 4 = 101 and 45 + 24 = 69. Each real switch rebuilds the page
// once.
TEST_F(DesktopWindowControlTest, TheFramedWindowMovesByTheStoredFrameSizeSoThePageStays) {
    control_.SwitchFrame(false);
    surface_.ClearRequests();

    // Never removed before on this machine: the frame is guessed at 3 and 5.
    control_.SwitchFrame(true);
    EXPECT_THAT(surface_.Requests(),
                ElementsAre("hide", "framed", "move 97,45 400x600", "show below"));
    EXPECT_TRUE(control_.Framed());
    EXPECT_EQ(control_.WindowColour(), kFramedWindowColour);
    EXPECT_EQ(rebuilds_, 1);

    // Removing it measures the real frame (4 at the sides, 24 + 4 at the top and bottom).
    surface_.ClearRequests();
    control_.SwitchFrame(false);
    EXPECT_THAT(surface_.Requests(),
                ElementsAre("hide", "frameless", "move 101,69 400x600", "show below"));
    EXPECT_EQ(settings_.IntegerValue(kSettingsKeyPath, "divL"), 4);
    EXPECT_EQ(settings_.IntegerValue(kSettingsKeyPath, "divT"), 24);
    EXPECT_EQ(control_.WindowColour(), kFramelessWindowColour);
    EXPECT_EQ(rebuilds_, 2);

    // From now on the frame comes and goes around the page's place.
    control_.SwitchFrame(true);
    EXPECT_EQ(surface_.Frame(), (WindowRect{97, 45, 400, 600}));
    // With the frame on, the client area is 400 - 2 × 4 = 392 wide.
    EXPECT_EQ(surface_.Client().width, 392);
    control_.SwitchFrame(false);
    EXPECT_EQ(surface_.Frame(), (WindowRect{101, 69, 400, 600}));
}

TEST_F(DesktopWindowControlTest, AFrameSizeHalfReadKeepsWhatWasMovedAndAddsTheGuess) {
    SetInteger("divL", 6);
    settings_.SetString(kSettingsKeyPath, "divT", "x");
    control_.SwitchFrame(true);
    // divL is read as 6 but divT cannot be read. The window moves to 100 - 6 - 3 = 91 and 50 - 5 =
    // 45.
    EXPECT_EQ(surface_.Frame(), (WindowRect{100 - 6 - 3, 50 - 5, 400, 600}));
}

// With the frame on, ApplyOpacity shows no opacity and a fade shows nothing.
TEST_F(DesktopWindowControlTest, TheFramedWindowIsOpaqueAndDoesNotFade) {
    control_.SwitchFrame(true);
    surface_.ClearOpacities();
    control_.ApplyOpacity();
    EXPECT_THAT(Fade(true), IsEmpty());
}

// Activation changes the opacity only when TransparenzOnActiveWindow is 1. Once it is, activating
// fades in to 250 and deactivating fades out through 250 to 240.
TEST_F(DesktopWindowControlTest, FadesWithTheProgramsActivationOnlyWhenAskedTo) {
    SetInteger("Alpha", 240);
    SetInteger("AlphaAktive", 255);
    control_.ApplicationActivated(true);
    loop_.AdvanceBy(100);
    EXPECT_THAT(surface_.Opacities(), IsEmpty());

    settings_.SetInteger(kSettingsKeyPath, "TransparenzOnActiveWindow", 1);
    control_.ApplicationActivated(true);
    loop_.AdvanceBy(100);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(250));
    control_.ApplicationActivated(false);
    loop_.AdvanceBy(100);
    EXPECT_THAT(surface_.Opacities(), ElementsAre(250, 250, 240));
}

// The caption shows what the next command will do. A restore reported by the platform resets it to
// "Minimieren" and hides the task bar entry.
TEST_F(DesktopWindowControlTest, MinimisesAndRestoresWithTheCommandsCaption) {
    EXPECT_EQ(control_.MinimiseCaption(), "Minimieren");
    control_.ToggleMinimised();
    EXPECT_TRUE(surface_.HasTaskbarEntry());
    EXPECT_EQ(control_.MinimiseCaption(), "Wiederherstellen");
    control_.ToggleMinimised();
    EXPECT_EQ(control_.MinimiseCaption(), "Minimieren");
    control_.Restored();  // the platform reports the restore
    EXPECT_FALSE(surface_.HasTaskbarEntry());

    // Restored from the task bar: the next command minimises again.
    control_.ToggleMinimised();
    control_.Restored();
    EXPECT_EQ(control_.MinimiseCaption(), "Minimieren");
    EXPECT_FALSE(surface_.HasTaskbarEntry());
    control_.ToggleMinimised();
    EXPECT_THAT(surface_.Requests(), ElementsAre("minimise", "restore", "hide taskbar entry",
                                                 "minimise", "hide taskbar entry", "minimise"));
}

// For VORLAGE 0, Place puts the window at 20,50 with size 874x728, although the stored top is -40.
// PlaceTop then moves the top edge to 10. SaveGeometry stores that top of 10 and the width of 874.
TEST_F(DesktopWindowControlTest, PlacesForTheViewKindAndThenTheTopEdge) {
    SetInteger("VORLAGE", 0);
    SetInteger("FormPosTopMonth", -40);
    control_.Place();
    EXPECT_EQ(surface_.Frame(), (WindowRect{20, 50, 874, 728}));
    control_.PlaceTop();
    EXPECT_EQ(surface_.Frame(), (WindowRect{20, 10, 874, 728}));
    control_.SaveGeometry();
    EXPECT_EQ(settings_.IntegerValue(kSettingsKeyPath, "FormPosTopMonth"), 10);
    EXPECT_EQ(settings_.IntegerValue(kSettingsKeyPath, "FormPosWidthMonth"), 874);
}

}  // namespace
}  // namespace planwarte
