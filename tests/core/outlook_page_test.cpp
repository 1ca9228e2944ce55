/*
 * Tests the Outlook settings page against a fake settings world. The folder walk is injected as a
 * counted lambda and fills the calendar and task lists only at AfterShow, so every click test
 * first calls Create and then AfterShow. Clicking an entry loads that folder's style from its own
 * key below UsedCalendars or UsedTasks, with fixed fallbacks for anything not stored. Option and
 * font changes go straight to that key, but only for a ticked folder, and they set the context's
 * changed flag. The ticks themselves are written for all four folders only by StoreFolderChoices.
 */
#include "core/settings_dialog/outlook_page.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings_pages_world.h"

namespace planwarte {
namespace {

// Key that holds one calendar's style, named by its entry id: "C1" gives kSettingsKeyPath followed
// by \UsedCalendars\C1.
std::string CalendarKey(const std::string& entry_id) {
    return std::string(kSettingsKeyPath) + "\\UsedCalendars\\" + entry_id;
}

// Same as CalendarKey for task folders, below UsedTasks instead.
std::string TaskKey(const std::string& entry_id) {
    return std::string(kSettingsKeyPath) + "\\UsedTasks\\" + entry_id;
}

// Two calendars (the first ticked) and two task folders (the first ticked), as the folder
// walk found them.
class OutlookPageTest : public ::testing::Test {
  protected:
    // Create alone leaves the lists empty and AfterShow runs the folder walk, so clicks by index
    // only reach entries after both calls.
    OutlookPage& Shown() {
        page_.Create();
        page_.AfterShow();
        return page_;
    }

    // Streams the key so that a failure says which folder received values.
    void ExpectNothingStoredBelow(const std::string& key) {
        EXPECT_TRUE(world_.settings.ValueNames(key).empty()) << key;
    }

    SettingsPagesWorld world_;
    // Each entry is a name, an entry id, the id stored as "SID" when ticks are saved, and whether
    // it is ticked.
    FolderChoices found_{
        .calendars = {{"Persönliche Ordner => Kalender", "C1", "S1", true},
                      {"Archiv => Alt", "C2", "S2", false}},
        .tasks = {{"Persönliche Ordner => Aufgaben", "T1", "S1", true},
                  {"Archiv => Erledigt", "T2", "S2", false}},
    };
    // Counts runs of the folder walk, so a test can check that it happens at AfterShow and not at
    // Create.
    int enumerations_ = 0;
    // Members initialise in declaration order, so world_ and found_ exist before the page takes
    // the context. The walk returns a copy of found_ on each call.
    OutlookPage page_{world_.context, [this] {
                          ++enumerations_;
                          return found_;
                      }};
};

// The German edition keeps one text at Create and at PageShown. The English edition swaps in a
// second text when the page is shown.
TEST_F(OutlookPageTest, TheExplanationFollowsTheEdition) {
    page_.Create();
    EXPECT_EQ(page_.Shown().explanation,
              "Auf dieser Seite wird der auf dem Desktop anzuzeigende Kalender gewählt, Sie "
              "können mehrere Kalender wählen, die dann jeweils in einer anderen Schriftfarbe zu "
              "erkennen sind.\nSollten Sie hier nichts wählen, so wird der Standardkalender "
              "verwendet.");
    const std::string german = page_.Shown().explanation;
    page_.PageShown();
    EXPECT_EQ(page_.Shown().explanation, german);

    // Create reads the edition again, so flipping the flag and creating the page again is enough
    // to switch language.
    world_.context.english_edition = true;
    page_.Create();
    EXPECT_EQ(page_.Shown().explanation, outlook_page_text::kEnglishExplanationAtCreation);
    page_.PageShown();
    EXPECT_EQ(page_.Shown().explanation, outlook_page_text::kEnglishExplanationOnShow);
}

// No entry is selected after the walk, hence the -1 and the disabled properties group.
TEST_F(OutlookPageTest, TheListsAreFilledAfterShowingAndNothingIsSelected) {
    page_.Create();
    EXPECT_EQ(enumerations_, 0);
    EXPECT_TRUE(page_.Shown().folders.calendars.empty());
    page_.AfterShow();
    EXPECT_EQ(enumerations_, 1);
    EXPECT_EQ(page_.Shown().folders.calendars.size(), 2u);
    EXPECT_EQ(page_.Shown().folders.tasks.size(), 2u);
    EXPECT_EQ(page_.Shown().calendar_selected, -1);
    EXPECT_FALSE(page_.Shown().properties_enabled);
}

// The stored values map straight through: HolidayInUse 1 ticks the holiday box, ShowClock 0 clears
// the clock, and the absent UseOLFontColor reads as off.
TEST_F(OutlookPageTest, ATickedCalendarShowsItsStyleAnUntickedOneDisablesTheGroup) {
    world_.settings.SetString(CalendarKey("C1"), "Font", "Arial");
    world_.settings.SetInteger(CalendarKey("C1"), "FontColor", 0x00FF00);
    world_.settings.SetInteger(CalendarKey("C1"), "FontSize", 11);
    world_.settings.SetInteger(CalendarKey("C1"), "HolidayInUse", 1);
    world_.settings.SetInteger(CalendarKey("C1"), "ShowClock", 0);
    Shown().lstKalenderClick(0);
    const OutlookPage::Controls& shown = page_.Shown();
    EXPECT_TRUE(shown.properties_enabled);
    EXPECT_TRUE(shown.use_holiday_enabled);
    EXPECT_TRUE(shown.use_colour_from_outlook_enabled);
    EXPECT_EQ(shown.properties_caption, "Kalender - Eigenschaften");
    EXPECT_EQ(shown.folder_font, (FontChoice{"Arial", 11, 0x00FF00}));
    EXPECT_TRUE(shown.use_holiday);
    EXPECT_FALSE(shown.use_colour_from_outlook);
    EXPECT_FALSE(shown.show_clock);
    EXPECT_EQ(shown.selected_caption, "Persönliche Ordner => Kalender");

    // An unticked entry still updates the selected caption, but its properties group is disabled.
    page_.lstKalenderClick(1);
    EXPECT_FALSE(page_.Shown().properties_enabled);
    EXPECT_EQ(page_.Shown().selected_caption, "Archiv => Alt");
}

// A folder without stored style shows what its lines will use, not the folder seen before.
TEST_F(OutlookPageTest, AFolderWithoutStoredStyleShowsTheFallbacks) {
    world_.settings.SetString(CalendarKey("C1"), "Font", "Arial");
    world_.settings.SetInteger(CalendarKey("C1"), "FontSize", 11);
    world_.settings.SetInteger(CalendarKey("C1"), "HolidayInUse", 1);
    world_.settings.SetInteger(CalendarKey("C1"), "ShowClock", 0);
    world_.settings.CreateKey(TaskKey("T1"));
    // C1 is clicked first so that anything left over from it would show on T1. T1's key exists but
    // holds no values.
    Shown().lstKalenderClick(0);
    page_.lstAufgabenClick(0);
    // With nothing stored, the fallbacks are an empty face, size 8, colour 0, holiday off and
    // clock on.
    EXPECT_EQ(page_.Shown().folder_font, (FontChoice{"", 8, 0}));
    EXPECT_FALSE(page_.Shown().use_holiday);
    EXPECT_TRUE(page_.Shown().show_clock);

    // A Font value of the wrong type is not read as a face. The named fallback font is shown
    // instead, unlike the empty face shown for an absent value.
    world_.settings.SetInteger(TaskKey("T1"), "Font", 3);
    page_.lstAufgabenClick(0);
    EXPECT_EQ(page_.Shown().folder_font.face, kFallbackFolderFont);
}

// Task folders have no holiday or Outlook colour option, and the group title names the folder.
TEST_F(OutlookPageTest, ATaskFolderNamesItselfAndHasNoCalendarOptions) {
    world_.settings.CreateKey(TaskKey("T1"));
    Shown().lstAufgabenClick(0);
    EXPECT_TRUE(page_.Shown().properties_enabled);
    EXPECT_EQ(page_.Shown().properties_caption,
              "Einstellungen für Aufgabenordner Persönliche Ordner => Aufgaben");
    EXPECT_FALSE(page_.Shown().use_holiday_enabled);
    EXPECT_FALSE(page_.Shown().use_colour_from_outlook_enabled);

    // Back to a calendar: the group names it and offers its options again.
    page_.lstKalenderClick(0);
    EXPECT_EQ(page_.Shown().properties_caption, "Kalender - Eigenschaften");
    EXPECT_TRUE(page_.Shown().use_holiday_enabled);

    // The edition is read at click time, so the English title appears without creating the page
    // again.
    world_.context.english_edition = true;
    page_.lstAufgabenClick(0);
    EXPECT_EQ(page_.Shown().properties_caption, "Settings for Persönliche Ordner => Aufgaben");
}

TEST_F(OutlookPageTest, TheOptionsOfATickedFolderAreStoredAtOnce) {
    Shown().lstKalenderClick(0);
    // One option change writes all three options at once: the clicked one as 1, and the untouched
    // ones with their shown states, holiday 0 and clock 1.
    page_.chxUseColorFromOLClick(true);
    EXPECT_EQ(world_.settings.IntegerValue(CalendarKey("C1"), "UseOLFontColor"), 1);
    EXPECT_EQ(world_.settings.IntegerValue(CalendarKey("C1"), "HolidayInUse"), 0);
    EXPECT_EQ(world_.settings.IntegerValue(CalendarKey("C1"), "ShowClock"), 1);
    EXPECT_TRUE(world_.context.changed);

    page_.lstAufgabenClick(0);
    page_.dxfUseClockClick(false);
    EXPECT_EQ(world_.settings.IntegerValue(TaskKey("T1"), "ShowClock"), 0);
}

// T2 is unticked, so option clicks are ignored entirely: its key is never created and nothing
// counts as changed.
TEST_F(OutlookPageTest, AnUntickedTaskFolderStoresNothing) {
    Shown().lstAufgabenClick(1);
    EXPECT_FALSE(page_.Shown().properties_enabled);
    page_.chxUseHolidayClick(true);
    page_.chxUseColorFromOLClick(true);
    page_.dxfUseClockClick(false);
    EXPECT_FALSE(world_.settings.HasKey(TaskKey("T2")));
    EXPECT_FALSE(world_.context.changed);
}

TEST_F(OutlookPageTest, TickingAnEntrySelectsItAndIsStoredAtClosing) {
    // Ticking selects the entry and marks a change, yet writes nothing under its key until
    // StoreFolderChoices.
    Shown().lstKalenderClickCheck(1, true);
    EXPECT_TRUE(page_.Shown().properties_enabled);
    EXPECT_EQ(page_.Shown().calendar_selected, 1);
    EXPECT_TRUE(world_.context.changed);
    page_.lstAufgabenClickCheck(0, false);
    EXPECT_FALSE(page_.Shown().properties_enabled);
    ExpectNothingStoredBelow(CalendarKey("C2"));

    // Every folder gets isUsed from its tick state, 1 or 0. C2 also receives its store id as SID.
    page_.StoreFolderChoices();
    EXPECT_EQ(world_.settings.IntegerValue(CalendarKey("C1"), "isUsed"), 1);
    EXPECT_EQ(world_.settings.IntegerValue(CalendarKey("C2"), "isUsed"), 1);
    EXPECT_EQ(world_.settings.StringValue(CalendarKey("C2"), "SID"), "S2");
    EXPECT_EQ(world_.settings.IntegerValue(TaskKey("T1"), "isUsed"), 0);
    EXPECT_EQ(world_.settings.IntegerValue(TaskKey("T2"), "isUsed"), 0);
}

TEST_F(OutlookPageTest, TheFontButtonEditsTheSelectedFolder) {
    // With no folder selected, the button asks for no font at all.
    Shown().SchriftButtonClick();
    EXPECT_FALSE(page_.Shown().properties_enabled);
    EXPECT_TRUE(world_.dialogs.font_requests.empty());

    world_.settings.SetInteger(TaskKey("T1"), "FontSize", 16);
    page_.lstAufgabenClick(0);
    // A nullopt answer stands for a cancelled dialog. The request carried the stored size 16 with
    // the other fallbacks, and nothing is written or marked changed.
    world_.dialogs.font_answers.push_back(std::nullopt);
    page_.SchriftButtonClick();
    EXPECT_EQ(world_.dialogs.font_requests.back(), (FontChoice{"", 16, 0}));
    EXPECT_FALSE(world_.context.changed);

    // A chosen font is shown and written as three values under the task's key only, and C1 stays
    // empty.
    world_.dialogs.font_answers.push_back(FontChoice{"Arial", 9, 0x0000FF});
    page_.SchriftButtonClick();
    EXPECT_EQ(page_.Shown().folder_font, (FontChoice{"Arial", 9, 0x0000FF}));
    EXPECT_EQ(world_.settings.StringValue(TaskKey("T1"), "Font"), "Arial");
    EXPECT_EQ(world_.settings.IntegerValue(TaskKey("T1"), "FontSize"), 9);
    EXPECT_EQ(world_.settings.IntegerValue(TaskKey("T1"), "FontColor"), 0x0000FF);
    EXPECT_TRUE(world_.context.changed);
    ExpectNothingStoredBelow(CalendarKey("C1"));
}

}  // namespace
}  // namespace planwarte
