/*
 * Tests that a window rectangle is chosen, and saved, by the stored view kind, using an in-memory
 * settings store filled per case. Each case writes its values under kSettingsKeyPath, then
 * compares PlacedWindow or PlacedWindowTop with the expected value. SaveWindowGeometry is checked
 * by reading the written values back and by placing again from them. The expected fallback numbers
 * hold only for the 1024 by 768 screen below.
 */
#include "core/window/window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adapters/fake/memory_settings_store.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

// Every fallback rectangle below is expected for this size; for example, the normal fallback's
// left 512 plus width 492 is 1004.
constexpr PixelSize kScreen{1024, 768};

struct StoredValue {
    std::string name;
    // A value left without an integer is written as text, so the code under test finds the name
    // but cannot read it as a number.
    std::optional<std::int32_t> integer;  // none: stored as a text, which cannot be read
};

// Creates the key first so that even an empty list leaves an existing, empty settings key.
void Store(MemorySettingsStore& settings, const std::vector<StoredValue>& values) {
    settings.CreateKey(kSettingsKeyPath);
    for (const StoredValue& value : values) {
        if (value.integer) {
            settings.SetInteger(kSettingsKeyPath, value.name, *value.integer);
        } else {
            // The text content is irrelevant; only its not being an integer matters.
            settings.SetString(kSettingsKeyPath, value.name, "x");
        }
    }
}

struct PlacementCase {
    const char* name;
    std::vector<StoredValue> stored;
    WindowRect expected;
};

// The top edge is passed in as 7 and comes back as the y of every expected rectangle, stored
// values or not. View kind 0 uses the month names and month fallback, while 1, 2, 3, an absent or
// an unreadable kind use the normal ones. Left, width and height are taken only as a complete,
// readable set.
TEST(WindowPlacementTest, PlacesTheWindowForTheStoredViewKind) {
    const std::vector<PlacementCase> cases = {
        {"month view without a rectangle", {{"VORLAGE", 0}}, {20, 7, 874, 728}},
        {"no view kind: the normal views", {}, {512, 7, 492, 728}},
        {"week view without a rectangle", {{"VORLAGE", 2}}, {512, 7, 492, 728}},
        {"stored normal rectangle",
         {{"VORLAGE", 3},
          {"FormPosLeftNormal", 30},
          {"FormPosWidthNormal", 400},
          {"FormPosHeightNormal", 500}},
         {30, 7, 400, 500}},
        {"the month view does not take the normal rectangle",
         {{"VORLAGE", 0},
          {"FormPosLeftNormal", 30},
          {"FormPosWidthNormal", 400},
          {"FormPosHeightNormal", 500}},
         {20, 7, 874, 728}},
        {"stored month rectangle",
         {{"VORLAGE", 0},
          {"FormPosLeftMonth", -5},
          {"FormPosWidthMonth", 900},
          {"FormPosHeightMonth", 700}},
         {-5, 7, 900, 700}},
        {"a missing height: all three fall back",
         {{"FormPosLeftNormal", 30}, {"FormPosWidthNormal", 400}},
         {512, 7, 492, 728}},
        {"an unreadable width: all three fall back",
         {{"FormPosLeftNormal", 30},
          {"FormPosWidthNormal", std::nullopt},
          {"FormPosHeightNormal", 500}},
         {512, 7, 492, 728}},
        {"an unreadable view kind counts as the normal views",
         {{"VORLAGE", std::nullopt}},
         {512, 7, 492, 728}},
    };
    for (const PlacementCase& test : cases) {
        // Names the case in any failure message, since every case shares one EXPECT.
        SCOPED_TRACE(test.name);
        // A fresh store per case keeps values of one case from leaking into the next.
        MemorySettingsStore settings;
        Store(settings, test.stored);
        EXPECT_EQ(PlacedWindow(settings, kScreen, 7), test.expected);
    }
}

TEST(WindowPlacementTest, PlacesWithTheFallbackWhenTheSettingsCannotBeOpened) {
    MemorySettingsStore settings;
    // An unopenable store gives the same rectangle as a store without a view kind.
    settings.SetUnavailable(true);
    EXPECT_EQ(PlacedWindow(settings, kScreen, 7), (WindowRect{512, 7, 492, 728}));
}

TEST(WindowPlacementTest, TopEdgeOfTheViewKindWithItsFallbacks) {
    // Only a view kind of 1 or 0 selects the normal or month top; without a view kind a stored
    // normal top is ignored. A negative or unreadable top gives 10, while 0 is kept.
    const std::vector<std::pair<std::vector<StoredValue>, int>> cases = {
        {{{"VORLAGE", 1}, {"FormPosTopNormal", 50}, {"FormPosTopMonth", 60}}, 50},
        {{{"VORLAGE", 0}, {"FormPosTopNormal", 50}, {"FormPosTopMonth", 60}}, 60},
        {{{"VORLAGE", 1}, {"FormPosTopNormal", -40}}, 10},
        {{{"VORLAGE", 1}, {"FormPosTopNormal", 0}}, 0},
        {{{"VORLAGE", 1}}, 10},
        {{{"FormPosTopNormal", 50}}, 10},
        {{{"VORLAGE", 1}, {"FormPosTopNormal", std::nullopt}}, 10},
    };
    for (const auto& [stored, expected] : cases) {
        MemorySettingsStore settings;
        Store(settings, stored);
        EXPECT_EQ(PlacedWindowTop(settings), expected);
    }
}

TEST(WindowPlacementTest, SavesTheRectangleUnderTheViewKindsNames) {
    MemorySettingsStore month;
    Store(month, {{"VORLAGE", 0}});
    // With view kind 0 all four edges go under the month names, and no normal name is written.
    SaveWindowGeometry(month, {11, 12, 613, 614});
    EXPECT_EQ(month.IntegerValue(kSettingsKeyPath, "FormPosLeftMonth"), 11);
    EXPECT_EQ(month.IntegerValue(kSettingsKeyPath, "FormPosTopMonth"), 12);
    EXPECT_EQ(month.IntegerValue(kSettingsKeyPath, "FormPosWidthMonth"), 613);
    EXPECT_EQ(month.IntegerValue(kSettingsKeyPath, "FormPosHeightMonth"), 614);
    EXPECT_FALSE(month.HasValue(kSettingsKeyPath, "FormPosLeftNormal"));

    // Without a view kind the normal views' one is stored, and the rectangle under it.
    MemorySettingsStore fresh;
    // The store has no key at all here, so the save must also create it.
    SaveWindowGeometry(fresh, {21, 22, 323, 424});
    EXPECT_EQ(fresh.IntegerValue(kSettingsKeyPath, "VORLAGE"), 1);
    EXPECT_EQ(fresh.IntegerValue(kSettingsKeyPath, "FormPosLeftNormal"), 21);
    EXPECT_EQ(fresh.IntegerValue(kSettingsKeyPath, "FormPosTopNormal"), 22);
    EXPECT_EQ(fresh.IntegerValue(kSettingsKeyPath, "FormPosWidthNormal"), 323);
    EXPECT_EQ(fresh.IntegerValue(kSettingsKeyPath, "FormPosHeightNormal"), 424);

    // What is saved is what the next start places.
    EXPECT_EQ(PlacedWindow(fresh, kScreen, PlacedWindowTop(fresh)), (WindowRect{21, 22, 323, 424}));
}

}  // namespace
}  // namespace planwarte
