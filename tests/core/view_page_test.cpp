/*
 * Tests ViewPage, the settings page for font, start delay, view kind, colours, transparency and
 * design. Each test builds a SettingsPagesWorld whose store, file system and fake dialogs the page
 * uses through world.context. Create reads the stored values, runs the handlers of sliders moved
 * away from their defaults, and always writes the transparency mode. Each change handler stores
 * its value and sets context.changed when the change alters the page. Callbacks passed to the page
 * report opacity and the active-window mode.
 */
#include "core/settings_dialog/view_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/setting_values.h"
#include "core/settings_pages_world.h"

namespace planwarte {
namespace {

using Swatch = ViewPage::Swatch;
// Colours are stored with red in the lowest byte, so 0x0000FF below is the red used as the weekend
// fallback.
constexpr StoredColour kWhite = 0xFFFFFF;
constexpr StoredColour kRed = 0x0000FF;

class ViewPageTest : public ::testing::Test {
  protected:
    // Create runs first, then the changed flag and the recorded opacities are cleared, so a test
    // sees only what its later calls do.
    ViewPage& Created() {
        page_.Create();
        world_.context.changed = false;
        opacities_.clear();
        return page_;
    }

    void Set(const char* name, std::int32_t value) {
        world_.settings.SetInteger(kSettingsKeyPath, name, value);
    }

    SettingsPagesWorld world_;
    std::vector<int> opacities_;
    std::vector<bool> active_window_modes_;
    // page_ is declared after world_ and the vectors, so those are built before the page's
    // constructor and callbacks use them.
    ViewPage page_{world_.context,
                   {.apply_opacity = [this](int alpha) { opacities_.push_back(alpha); },
                    .set_transparency_on_active_window =
                        [this](bool on) { active_window_modes_.push_back(on); }}};
};

// With nothing stored, Create writes only TransparenzOnActiveWindow = 1. It leaves changed false
// and applies no opacity. The day count stays disabled because view 0 is not the x-days view.
TEST_F(ViewPageTest, AnEmptyKeyShowsTheFallbacksAndStoresOnlyTheTransparencyMode) {
    page_.Create();
    const ViewPage::Controls& shown = page_.Shown();
    EXPECT_EQ(shown.font, FontChoice{});
    EXPECT_TRUE(shown.delayed_start);
    EXPECT_TRUE(shown.delay_enabled);
    EXPECT_EQ(shown.delay, 3);
    EXPECT_FALSE(shown.past_appointments);
    EXPECT_FALSE(shown.full_weeks);
    EXPECT_EQ(shown.first_day, 0);
    EXPECT_EQ(shown.day_count, 5);
    EXPECT_FALSE(shown.day_count_enabled);
    EXPECT_EQ(shown.view_kind, 0);
    EXPECT_EQ(shown.days, Swatch{});
    EXPECT_EQ(shown.today, Swatch{});
    EXPECT_TRUE(shown.days_transparent);
    EXPECT_TRUE(shown.today_transparent);
    EXPECT_EQ(shown.weekend, (Swatch{false, kRed}));
    EXPECT_TRUE(shown.transparency_on_active_window);
    EXPECT_EQ(shown.alpha_min, 240);
    EXPECT_EQ(shown.alpha_max, 255);
    EXPECT_EQ(world_.settings.ValueNames(kSettingsKeyPath),
              std::vector<std::string>{"TransparenzOnActiveWindow"});
    EXPECT_EQ(world_.Stored("TransparenzOnActiveWindow"), 1);
    EXPECT_FALSE(world_.context.changed);
    EXPECT_TRUE(opacities_.empty());
}

// View 2 enables the day count. The today swatch stays empty because today is marked transparent,
// even though its colour is stored. The transparency mode that was read, 0, is written back as 0.
TEST_F(ViewPageTest, StoredValuesAreShown) {
    world_.settings.SetString(kSettingsKeyPath, "Font", "Verdana");
    Set("FontColor", 0x112233);
    Set("FontSize", 12);
    Set("UseDelay", 0);
    Set("vorHeute", 1);
    Set("showFullWeeksInMonthView", 1);
    Set("FirstDayOfWeek", 6);
    Set("VORLAGE", 2);
    Set("BackgroundColorDays", 0x010203);
    Set("BackgroundColorDaysTransparent", 0);
    Set("BackgroundColorToday", 0x040506);
    Set("BackgroundColorTodayTransparent", 1);
    Set("WeekendColor", 0x070809);
    Set("TransparenzOnActiveWindow", 0);
    page_.Create();
    const ViewPage::Controls& shown = page_.Shown();
    EXPECT_EQ(shown.font, (FontChoice{"Verdana", 12, 0x112233}));
    EXPECT_FALSE(shown.delayed_start);
    EXPECT_FALSE(shown.delay_enabled);
    EXPECT_TRUE(shown.past_appointments);
    EXPECT_TRUE(shown.full_weeks);
    EXPECT_EQ(shown.first_day, 6);
    EXPECT_EQ(shown.view_kind, 2);
    EXPECT_TRUE(shown.day_count_enabled);
    EXPECT_EQ(shown.days, (Swatch{false, 0x010203}));
    EXPECT_FALSE(shown.days_transparent);
    EXPECT_EQ(shown.today, Swatch{});  // transparent
    EXPECT_EQ(shown.weekend, (Swatch{false, 0x070809}));
    EXPECT_FALSE(shown.transparency_on_active_window);
    EXPECT_EQ(world_.Stored("TransparenzOnActiveWindow"), 0);
    EXPECT_FALSE(world_.context.changed);
}

// Raw bytes of the wrong type count as absent, and FirstDayOfWeek 7 and VORLAGE -1 are out of
// range, so each falls back. The days colour and its transparency flag are valid, but
// BackgroundColorToday is not.
TEST_F(ViewPageTest, WronglyTypedOrOutOfRangeValuesShowTheFallbacks) {
    for (const char* name : {"Font", "FontColor", "FontSize", "UseDelay", "Delay", "xTage",
                             "BackgroundColorToday", "WeekendColor", "Alpha", "AlphaAktive"}) {
        world_.settings.SetRaw(kSettingsKeyPath, name, "\x01\x02");
    }
    Set("FirstDayOfWeek", 7);
    Set("VORLAGE", -1);
    Set("BackgroundColorDays", 0x010203);
    Set("BackgroundColorDaysTransparent", 0);
    page_.Create();
    const ViewPage::Controls& shown = page_.Shown();
    EXPECT_EQ(shown.font, FontChoice{});
    EXPECT_TRUE(shown.delayed_start);
    EXPECT_EQ(shown.delay, 3);
    EXPECT_EQ(shown.day_count, 5);
    EXPECT_EQ(shown.first_day, 0);
    EXPECT_EQ(shown.view_kind, 0);
    // One colour missing hides both.
    EXPECT_EQ(shown.days, Swatch{});
    EXPECT_EQ(shown.weekend, (Swatch{false, kRed}));
    EXPECT_EQ(shown.alpha_min, 240);
    EXPECT_EQ(shown.alpha_max, 255);
    EXPECT_FALSE(world_.context.changed);
}

// While the store is unavailable the controls still follow the handlers, with view 2 enabling the
// day count and min becoming 100. Yet nothing is written, and neither the colour picker nor the
// font dialog is opened.
TEST_F(ViewPageTest, WithoutTheKeyTheControlsKeepTheirOwnValuesAndNothingIsStored) {
    MemorySettingsStore& settings = world_.settings;
    settings.SetUnavailable(true);
    page_.Create();
    page_.ComboBoxAnsichtChange(2);
    page_.Transparenz1Change(100);
    page_.Farbe1Click();
    page_.btnFontClick();
    settings.SetUnavailable(false);
    EXPECT_TRUE(settings.ValueNames(kSettingsKeyPath).empty());
    EXPECT_EQ(settings.WriteCount(), 0);
    EXPECT_TRUE(page_.Shown().day_count_enabled);
    EXPECT_EQ(page_.Shown().alpha_min, 100);
    EXPECT_TRUE(world_.dialogs.colour_requests.empty());
    EXPECT_TRUE(world_.dialogs.font_requests.empty());
}

// Sliders and the day count moved to a stored value run their handlers, as a move would.
TEST_F(ViewPageTest, CreationRunsTheHandlersOfMovedSliders) {
    using Values = std::vector<std::pair<const char*, std::int32_t>>;
    struct Case {
        Values given;
        Values written;  // by the handlers, besides the transparency mode
        bool changed;
        std::vector<int> opacities;
    };
    // A value equal to its fallback runs nothing. Out-of-range values are clamped: a delay of 99
    // to 60, xTage 0 to 1 and Alpha 10 to 50. A max below min is raised to min, so 200 becomes 240
    // and 245 becomes 250. Moving xTage or the max sets changed; moving the delay or the min does
    // not. Only the min applies an opacity.
    const Case cases[] = {
        {{{"Delay", 3}, {"xTage", 5}, {"Alpha", 240}, {"AlphaAktive", 255}}, {}, false, {}},
        {{{"Delay", 10}}, {{"Delay", 10}}, false, {}},
        {{{"Delay", 99}}, {{"Delay", 60}}, false, {}},
        {{{"xTage", 7}}, {{"xTage", 7}}, true, {}},
        {{{"xTage", 0}}, {{"xTage", 1}}, true, {}},
        {{{"Alpha", 100}}, {{"Alpha", 100}}, false, {100}},
        {{{"Alpha", 10}}, {{"Alpha", 50}}, false, {50}},
        {{{"Alpha", 255}}, {{"Alpha", 255}}, false, {255}},  // Max is there already
        {{{"AlphaAktive", 250}}, {{"AlphaAktive", 250}}, true, {}},
        // Max below Min is moved up to Min.
        {{{"AlphaAktive", 200}}, {{"AlphaAktive", 240}}, true, {}},
        {{{"Alpha", 250}, {"AlphaAktive", 245}},
         {{"Alpha", 250}, {"AlphaAktive", 250}},
         true,
         {250}},
    };
    for (const Case& c : cases) {
        SettingsPagesWorld world;
        std::string what;
        for (const auto& [name, value] : c.given) {
            world.settings.SetInteger(kSettingsKeyPath, name, value);
            what += std::string(name) + "=" + std::to_string(value) + " ";
        }
        std::vector<int> opacities;
        ViewPage page(world.context,
                      {.apply_opacity = [&opacities](int alpha) { opacities.push_back(alpha); }});
        page.Create();
        for (const auto& [name, value] : c.written) {
            EXPECT_EQ(world.Stored(name), value) << what << name;
        }
        // The one extra write is the transparency mode, which Create always stores.
        EXPECT_EQ(world.settings.WriteCount(), static_cast<int>(c.written.size()) + 1) << what;
        EXPECT_EQ(world.context.changed, c.changed) << what;
        EXPECT_EQ(opacities, c.opacities) << what;
    }
}

TEST_F(ViewPageTest, EachChangeIsStoredAndTheOnesThatAlterThePageSetChanged) {
    struct Case {
        const char* what;
        std::function<void(ViewPage&)> change;
        const char* name;
        std::int32_t stored;
        bool changed;
    };
    const Case cases[] = {
        {"delay off", [](ViewPage& p) { p.dxfCheckBox1Click(false); }, "UseDelay", 0, false},
        {"delay", [](ViewPage& p) { p.VerzoegerungChange(20); }, "Delay", 20, false},
        {"past", [](ViewPage& p) { p.CheckBoxTermineVorDatumZeigenClick(true); }, "vorHeute", 1,
         true},
        {"full weeks", [](ViewPage& p) { p.CheckBoxshowFullWeeksInMonthViewClick(true); },
         "showFullWeeksInMonthView", 1, false},
        {"first day", [](ViewPage& p) { p.FirstDayOfWeekChange(6); }, "FirstDayOfWeek", 6, true},
        {"days", [](ViewPage& p) { p.TageEditChange(10); }, "xTage", 10, true},
        {"view", [](ViewPage& p) { p.ComboBoxAnsichtChange(5); }, "VORLAGE", 5, true},
        {"days transparent", [](ViewPage& p) { p.CheckBoxTransp1Click(false); },
         "BackgroundColorDaysTransparent", 0, true},
        {"today transparent", [](ViewPage& p) { p.CheckBoxTransp3Click(true); },
         "BackgroundColorTodayTransparent", 1, true},
        {"mode", [](ViewPage& p) { p.TransparenzmodeClick(false); }, "TransparenzOnActiveWindow", 0,
         false},
        {"min", [](ViewPage& p) { p.Transparenz1Change(120); }, "Alpha", 120, false},
        {"max", [](ViewPage& p) { p.Transparenz2Change(250); }, "AlphaAktive", 250, true},
    };
    for (const Case& c : cases) {
        SettingsPagesWorld world;
        ViewPage page(world.context, {});
        page.Create();
        // Creation can set changed, so the flag is cleared and each case sees only its own change.
        world.context.changed = false;
        c.change(page);
        // The delay, full-weeks, mode and min changes are stored but leave changed false; the
        // others set it.
        EXPECT_EQ(world.Stored(c.name), c.stored) << c.what;
        EXPECT_EQ(world.context.changed, c.changed) << c.what;
    }
}

TEST_F(ViewPageTest, OnlyTheDaysViewEnablesTheDayCount) {
    Created();
    for (int kind = 0; kind < 6; ++kind) {
        page_.ComboBoxAnsichtChange(kind);
        // Only kind 2, the x-days view, enables the day count, and each kind is kept as the shown
        // view.
        EXPECT_EQ(page_.Shown().day_count_enabled, kind == 2) << kind;
        EXPECT_EQ(page_.Shown().view_kind, kind);
    }
}

// Min 230 above max 200 pushes max to 230 and stores both. Moving max sets changed, and the new
// min is applied as opacity once.
TEST_F(ViewPageTest, MinAboveMaxMovesMaxAlongAndStoresBoth) {
    Created();
    page_.Transparenz1Change(100);
    page_.Transparenz2Change(200);
    world_.context.changed = false;
    opacities_.clear();
    page_.Transparenz1Change(230);
    EXPECT_EQ(page_.Shown().alpha_min, 230);
    EXPECT_EQ(page_.Shown().alpha_max, 230);
    EXPECT_EQ(world_.Stored("Alpha"), 230);
    EXPECT_EQ(world_.Stored("AlphaAktive"), 230);
    EXPECT_TRUE(world_.context.changed);
    EXPECT_EQ(opacities_, std::vector<int>{230});

    // Max cannot go below Min.
    page_.Transparenz2Change(100);
    EXPECT_EQ(page_.Shown().alpha_max, 230);
    EXPECT_EQ(world_.Stored("AlphaAktive"), 230);

    // Min below Max leaves Max.
    page_.Transparenz1Change(60);
    EXPECT_EQ(page_.Shown().alpha_max, 230);
    EXPECT_EQ(world_.Stored("Alpha"), 60);
}

TEST_F(ViewPageTest, DelayedStartEnablesTheDelayAndTheModeReachesTheWindow) {
    Created();
    page_.dxfCheckBox1Click(false);
    EXPECT_FALSE(page_.Shown().delay_enabled);
    page_.dxfCheckBox1Click(true);
    EXPECT_TRUE(page_.Shown().delay_enabled);
    page_.TransparenzmodeClick(false);
    // The active-window mode goes to its callback once, with the value the handler received.
    EXPECT_EQ(active_window_modes_, std::vector<bool>{false});
}

// No colour answer is queued, so the picker is cancelled. Today still stops being transparent
// (stored 0 and changed set), but no colour is written and the swatch stays empty. The picker
// starts at white because no colour is stored. The palette file is rewritten and holds only its
// header line.
TEST_F(ViewPageTest, CancellingTodaysPickerStillEndsTransparencyAndRewritesTheNewPalette) {
    Created();
    page_.Farbe3Click();
    EXPECT_EQ(world_.Stored("BackgroundColorTodayTransparent"), 0);
    EXPECT_FALSE(world_.settings.HasValue(kSettingsKeyPath, "BackgroundColorToday"));
    EXPECT_FALSE(page_.Shown().today_transparent);
    EXPECT_EQ(page_.Shown().today, Swatch{});
    EXPECT_TRUE(world_.context.changed);
    ASSERT_EQ(world_.dialogs.colour_requests.size(), 1u);
    EXPECT_EQ(world_.dialogs.colour_requests[0].start_colour, kWhite);
    EXPECT_EQ(world_.files.ReadFile(SettingsPagesWorld::kPaletteFile), "Transparent\n");
}

// The palette file has a "Transparent" line, then one line per custom colour, ColorA to ColorP,
// each with six upper-case hex digits. Entry 2 is 0x20, for example, and gives "ColorC=000020".
TEST_F(ViewPageTest, PickingAColourStoresItAndThePickersPalette) {
    Set("WeekendColor", 0x123456);
    Created();
    CustomColours custom;
    for (std::size_t i = 0; i < custom.size(); ++i) {
        custom[i] = static_cast<StoredColour>(0x10 * i);
    }
    world_.dialogs.custom_colours_after_pick = custom;
    world_.dialogs.colour_answers.push_back(0x00FF00);
    // The weekend picker starts from the stored weekend colour, and the picked green is stored and
    // shown.
    page_.btnColor4Click();
    EXPECT_EQ(world_.dialogs.colour_requests[0].start_colour, 0x123456);
    EXPECT_EQ(world_.Stored("WeekendColor"), 0x00FF00);
    EXPECT_EQ(page_.Shown().weekend, (Swatch{false, 0x00FF00}));
    EXPECT_TRUE(world_.context.changed);
    std::string expected = "Transparent\n";
    for (char letter = 'A'; letter <= 'P'; ++letter) {
        char line[16];
        std::snprintf(line, sizeof line, "Color%c=%06X\n", letter, 0x10 * (letter - 'A'));
        expected += line;
    }
    EXPECT_EQ(world_.files.ReadFile(SettingsPagesWorld::kPaletteFile), expected);

    // The next picker starts with the palette as written.
    world_.dialogs.colour_answers.push_back(0x0000AA);
    // The days picker starts at white because no days colour is stored. Picking a colour also ends
    // that swatch's transparency.
    page_.Farbe1Click();
    EXPECT_EQ(world_.dialogs.colour_requests[1].custom_colours, custom);
    EXPECT_EQ(world_.dialogs.colour_requests[1].start_colour, kWhite);
    EXPECT_EQ(world_.Stored("BackgroundColorDays"), 0x0000AA);
    EXPECT_EQ(world_.Stored("BackgroundColorDaysTransparent"), 0);
    EXPECT_EQ(page_.Shown().days, (Swatch{false, 0x0000AA}));
}

TEST_F(ViewPageTest, TransparencyHidesTheSwatchAndItsEndShowsTheStoredColour) {
    Set("BackgroundColorDays", 0x010203);
    Set("BackgroundColorToday", 0x040506);
    Set("BackgroundColorDaysTransparent", 0);
    Created();
    // Marking the days transparent hides the swatch. Clearing the mark shows the stored colour
    // again, since it was never overwritten.
    page_.CheckBoxTransp1Click(true);
    EXPECT_EQ(page_.Shown().days, Swatch{});
    EXPECT_EQ(world_.Stored("BackgroundColorDaysTransparent"), 1);
    page_.CheckBoxTransp1Click(false);
    EXPECT_EQ(page_.Shown().days, (Swatch{false, 0x010203}));
    EXPECT_FALSE(page_.Shown().days_transparent);
}

TEST_F(ViewPageTest, TheFontDialogStartsFromTheStoredFontAndStoresTheChoice) {
    Set("FontSize", 14);
    Created();
    // A nullopt answer is a cancelled font dialog: nothing is stored and changed stays false. The
    // dialog started from the stored size 14, with an empty name and colour 0.
    world_.dialogs.font_answers.push_back(std::nullopt);
    page_.btnFontClick();
    EXPECT_EQ(world_.dialogs.font_requests.back(), (FontChoice{"", 14, 0}));
    EXPECT_FALSE(world_.context.changed);
    EXPECT_FALSE(world_.settings.HasValue(kSettingsKeyPath, "Font"));

    world_.dialogs.font_answers.push_back(FontChoice{"Arial", 20, 0x0000FF});
    // A chosen font is shown and stored as three values, Font, FontSize and FontColor, and it sets
    // changed.
    page_.btnFontClick();
    EXPECT_EQ(page_.Shown().font, (FontChoice{"Arial", 20, 0x0000FF}));
    EXPECT_EQ(world_.settings.StringValue(kSettingsKeyPath, "Font"), "Arial");
    EXPECT_EQ(world_.Stored("FontSize"), 20);
    EXPECT_EQ(world_.Stored("FontColor"), 0x0000FF);
    EXPECT_TRUE(world_.context.changed);
}

// The designs are the section names of design.ini in file order. The stored "blau" selects "Blau"
// at index 1, so the match ignores case. A change stores the section name as written in the file,
// and a name that matches no section selects -1.
TEST_F(ViewPageTest, TheDesignsComeInFileOrderAndTheStoredOneIsSelected) {
    world_.files.AddFile("/opt/planwarte/vorlagen/design.ini", "[Standard]\n[Blau]\n[Alt]\n");
    world_.settings.SetString(kSettingsKeyPath, "Design", "blau");
    Created();
    EXPECT_EQ(page_.Shown().designs, (std::vector<std::string>{"Standard", "Blau", "Alt"}));
    EXPECT_EQ(page_.Shown().design, 1);
    page_.ComboBoxDesignChange(2);
    EXPECT_EQ(world_.settings.StringValue(kSettingsKeyPath, "Design"), "Alt");
    EXPECT_TRUE(world_.context.changed);

    SettingsPagesWorld unknown;
    unknown.files.AddFile("/opt/planwarte/vorlagen/design.ini", "[Standard]\n");
    unknown.settings.SetString(kSettingsKeyPath, "Design", "Weg");
    ViewPage page(unknown.context, {});
    page.Create();
    EXPECT_EQ(page.Shown().design, -1);
}

}  // namespace
}  // namespace planwarte
