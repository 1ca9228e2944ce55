/*
 * Drives AssistantPage through PageWorld, which joins the settings dialog fakes with an AgentHost
 * and its fake speech log. Create reads the stored values into the page's Shown state, writes some
 * of them back, and starts the character shown, clear of the dialog. The handlers then store each
 * change: check boxes and the size slider leave the dialog unchanged, while period edits mark it
 * changed. The character buttons restart or force the host, and the preview plays animations at a
 * height set by the sayings panel.
 */
#include "core/settings_dialog/assistant_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/assistant/reminder_options.h"
#include "core/common/string_table.h"
#include "core/settings/setting_values.h"
#include "settings_dialog_world.h"

namespace planwarte {
namespace {

using testing_support::SettingsDialogWorld;
using Lines = std::vector<std::string>;
using Button = AssistantPage::UpDownButton;

// The dialog in the lower right corner of the 1024 x 738 work area, where the 128 x 128
// character stands at (896, 610) unless it was moved.
constexpr DialogRect kDialogInTheCorner{.left = 600, .top = 400, .width = 424, .height = 338};
// Far from the corner, so the character at (896, 610) does not overlap it and stays where it is.
constexpr DialogRect kDialogElsewhere{.left = 0, .top = 0, .width = 300, .height = 200};

struct PageWorld : SettingsDialogWorld {
    // Built from the world's context, host and fake speech; each test calls Create itself.
    AssistantPage page{context, assistant.Host(), &assistant.speech};

    // Empty when nothing is stored under the key.
    std::optional<std::int32_t> Stored(const char* name) {
        return Settings().IntegerValue(kSettingsKeyPath, name);
    }
    const Lines& SpeechLog() { return assistant.speech.Log(); }
    bool Requested(const std::string& line) {
        return std::ranges::find(SpeechLog(), line) != SpeechLog().end();
    }
};

// With CharacterUsed unreadable and the rest unset, the page shows fallbacks: full size, character
// off with its controls disabled, say time on every 60 minutes, remind on. Only the size and the
// switch are written back; the period fallback is not, no connection is made, and the dialog is
// not marked changed. The second world stores every value to show that each one is read.
TEST(AssistantPageCreate, ControlsShowTheStoredValuesOrTheirFallbacks) {
    PageWorld world;
    world.Settings().SetRaw(kSettingsKeyPath, "CharacterUsed", "");
    world.page.Create(kDialogElsewhere);
    const auto& shown = world.page.Shown();
    EXPECT_EQ(shown.size_position, AssistantPage::kFullSizePosition);
    EXPECT_FALSE(shown.agent_used);
    EXPECT_FALSE(shown.agent_controls_enabled);
    EXPECT_TRUE(shown.say_time);
    EXPECT_FALSE(shown.read_subject);
    EXPECT_FALSE(shown.check_mail);
    EXPECT_EQ(shown.say_time_every, 60);
    EXPECT_TRUE(shown.remind);
    EXPECT_TRUE(shown.reminder_options_enabled);
    // The size and the switch are stored as shown; the switched-off character is not started.
    EXPECT_EQ(world.Stored("AgentZoom"), 0);
    EXPECT_EQ(world.Stored("CharacterUsed"), 0);
    EXPECT_FALSE(world.Stored("CharacterSayTimeAll"));
    EXPECT_FALSE(world.Requested("Connect"));
    EXPECT_FALSE(world.context.changed);

    PageWorld stored;
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, int>>{{"AgentZoom", 1},
                                                  {"CharacterUsed", 1},
                                                  {"CharacterSayTime", 0},
                                                  {"AgentReadsSubject", 1},
                                                  {"AgentChecksMail", 1},
                                                  {"CharacterSayTimeAll", 15},
                                                  {"AgentRemindsMe", 0}}) {
        stored.Settings().SetInteger(kSettingsKeyPath, name, value);
    }
    stored.page.Create(kDialogElsewhere);
    const auto& from_store = stored.page.Shown();
    EXPECT_EQ(from_store.size_position, AssistantPage::kReducedSizePosition);
    EXPECT_TRUE(from_store.agent_used);
    EXPECT_TRUE(from_store.agent_controls_enabled);
    EXPECT_FALSE(from_store.say_time);
    EXPECT_TRUE(from_store.read_subject);
    EXPECT_TRUE(from_store.check_mail);
    EXPECT_EQ(from_store.say_time_every, 15);
    EXPECT_FALSE(from_store.remind);
    EXPECT_FALSE(from_store.reminder_options_enabled);
}

// A stored period that is not offered is rounded down to one that is, and anything below 5 is
// raised to 5: 45 becomes 30, 90 becomes 60, 3 becomes 5, while 20 stays. The corrected value is
// stored, and only a correction marks the dialog changed.
TEST(AssistantPageCreate, AStoredPeriodTheUpDownCannotShowIsStoredAsShown) {
    struct Case {
        int stored;
        int shown;
    };
    for (const Case& c : std::vector<Case>{{45, 30}, {3, 5}, {90, 60}, {20, 20}}) {
        SCOPED_TRACE(c.stored);
        PageWorld world;
        world.Settings().SetInteger(kSettingsKeyPath, "CharacterSayTimeAll", c.stored);
        world.page.Create(kDialogElsewhere);
        EXPECT_EQ(world.page.Shown().say_time_every, c.shown);
        EXPECT_EQ(world.Stored("CharacterSayTimeAll"), c.shown);
        EXPECT_EQ(world.context.changed, c.stored != c.shown);
    }
}

// The offered periods are 5, 10, 15, 20, 30 and 60. Each click moves one step and is stored, and a
// click past either end stays at 60 or 5.
TEST(AssistantPagePeriod, StepsThroughTheOfferedPeriodsBothWays) {
    struct Case {
        const char* name;
        int start;
        Button button;
        std::vector<int> steps;
    };
    for (const Case& c : std::vector<Case>{
             {"up from 5", 5, Button::kUp, {10, 15, 20, 30, 60, 60}},
             {"down from 60", 60, Button::kDown, {30, 20, 15, 10, 5, 5}},
         }) {
        SCOPED_TRACE(c.name);
        PageWorld world;
        world.Settings().SetInteger(kSettingsKeyPath, "CharacterSayTimeAll", c.start);
        world.page.Create(kDialogElsewhere);
        ASSERT_FALSE(world.context.changed);
        std::vector<int> shown;
        std::vector<int> stored;
        // Each click's result is read back both from the page and from the store.
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            world.page.UpDown1Click(c.button);
            shown.push_back(world.page.Shown().say_time_every);
            stored.push_back(world.Stored("CharacterSayTimeAll").value_or(-1));
        }
        EXPECT_EQ(shown, c.steps);
        EXPECT_EQ(stored, c.steps);
        EXPECT_TRUE(world.context.changed);
    }
}

// Typed text becomes the nearest offered period at or below it, so 31 and 59 give 30; empty or
// non-numeric text gives 30. Every edit is stored and marks the dialog changed.
TEST(AssistantPagePeriod, TheFieldsTextBecomesAnOfferedPeriod) {
    struct Case {
        const char* text;
        int period;
    };
    for (const Case& c :
         std::vector<Case>{{"15", 15}, {"31", 30}, {"59", 30}, {"60", 60}, {"", 30}, {"x5", 30}}) {
        SCOPED_TRACE(c.text);
        PageWorld world;
        world.page.Create(kDialogElsewhere);
        world.page.SagZeitEditChange(c.text);
        EXPECT_EQ(world.page.Shown().say_time_every, c.period);
        EXPECT_EQ(world.Stored("CharacterSayTimeAll"), c.period);
        EXPECT_TRUE(world.context.changed);
    }
}

// Each box writes 1 or 0 at once, the used and remind boxes also enable their dependent controls,
// and the size slider writes 1 for reduced and 0 for full size.
TEST(AssistantPageSwitches, EachCheckBoxStoresItsValue) {
    PageWorld world;
    world.page.Create(kDialogElsewhere);
    world.page.CheckBoxAgentUsedClick(false);
    EXPECT_FALSE(world.page.Shown().agent_controls_enabled);
    EXPECT_EQ(world.Stored("CharacterUsed"), 0);
    world.page.CheckBoxAgentUsedClick(true);
    EXPECT_TRUE(world.page.Shown().agent_controls_enabled);
    EXPECT_EQ(world.Stored("CharacterUsed"), 1);

    world.page.CheckBoxAgentSayTimeClick(false);
    world.page.CheckBoxCheckMailClick(true);
    world.page.CheckBoxSubjectClick(true);
    world.page.CheckBoxRemindClick(false);
    EXPECT_EQ(world.Stored("CharacterSayTime"), 0);
    EXPECT_EQ(world.Stored("AgentChecksMail"), 1);
    EXPECT_EQ(world.Stored("AgentReadsSubject"), 1);
    EXPECT_EQ(world.Stored("AgentRemindsMe"), 0);
    EXPECT_FALSE(world.page.Shown().reminder_options_enabled);
    world.page.CheckBoxRemindClick(true);
    EXPECT_TRUE(world.page.Shown().reminder_options_enabled);

    world.page.TrackBar2Change(AssistantPage::kReducedSizePosition);
    EXPECT_EQ(world.Stored("AgentZoom"), 1);
    world.page.TrackBar2Change(AssistantPage::kFullSizePosition);
    EXPECT_EQ(world.Stored("AgentZoom"), 0);
    // None of these alters the page.
    EXPECT_FALSE(world.context.changed);
}

// Sees the page and the reminder options while the window is open.
class WatchingDialogs : public FakeDialogServices {
  public:
    // Holds a reference to the caller's pointer, so the page can be assigned after it is built
    // with a context that already names these dialogs.
    explicit WatchingDialogs(const AssistantPage*& page) : page_(page) {}
    // Records the button state and the dialog's cycle value at the moment the modal window is
    // shown.
    void ShowReminderOptions(TfrmReminderOptions& dialog) override {
        FakeDialogServices::ShowReminderOptions(dialog);
        button_enabled_while_open = page_->Shown().reminder_options_enabled;
        dialog_cycle_low = dialog.Shown().cycle_low;
    }
    bool button_enabled_while_open = true;
    int dialog_cycle_low = 0;

  private:
    const AssistantPage*& page_;
};

// The reminder options button is disabled while its window is open and enabled again after it
// closes, and the dialog shows the stored ReminderZyklusLow.
TEST(AssistantPageReminderOptions, TheButtonIsDisabledWhileTheReadWindowIsOpen) {
    PageWorld world;
    const AssistantPage* page = nullptr;
    WatchingDialogs dialogs(page);
    // A second context so the page uses the watching dialogs; every other member is taken from the
    // world.
    SettingsDialogContext with_watching{.settings = world.Settings(),
                                        .files = world.assistant.fakes.files,
                                        .dialogs = dialogs,
                                        .loop = world.assistant.fakes.loop,
                                        .notice = world.Notice(),
                                        .program_folder = world.context.program_folder,
                                        .english_edition = false,
                                        .decimal_separator = ',',
                                        .trace = {},
                                        .changed = false};
    AssistantPage shown_page(with_watching, world.assistant.Host(), &world.assistant.speech);
    page = &shown_page;
    world.Settings().SetInteger(kSettingsKeyPath, "ReminderZyklusLow", 12);
    shown_page.Create(kDialogElsewhere);
    shown_page.btnReminderOptionsClick();
    EXPECT_EQ(dialogs.reminder_options_shown, 1);
    EXPECT_FALSE(dialogs.button_enabled_while_open);
    // The window showed the dialog after its creation had read the settings.
    EXPECT_EQ(dialogs.dialog_cycle_low, 12);
    EXPECT_TRUE(shown_page.Shown().reminder_options_enabled);
}

// If the character at (896, 610) overlaps the dialog it moves to just above it with x kept, 400 −
// 128 = 272. With the dialog's top at 50 the same rule would give −78, so 0 is used. The animation
// names are listed in the order the service gives them.
TEST(AssistantPageCreate, TheCharacterStartsShownAndLeavesTheDialogFree) {
    struct Case {
        const char* name;
        DialogRect dialog;
        Lines positions;
    };
    for (const Case& c : std::vector<Case>{
             {"covering the dialog: moved above it",
              kDialogInTheCorner,
              {"SetPosition(896,610)", "SetPosition(896,272)"}},
             {"beside the dialog: stays", kDialogElsewhere, {"SetPosition(896,610)"}},
             {"dialog at the top: not above the work area",
              {.left = 800, .top = 50, .width = 224, .height = 688},
              {"SetPosition(896,610)", "SetPosition(896,0)"}},
         }) {
        SCOPED_TRACE(c.name);
        PageWorld world;
        world.assistant.speech.animation_names = {"Wave", "Blink"};
        world.page.Create(c.dialog);
        Lines positions;
        for (const std::string& line : world.SpeechLog()) {
            if (line.starts_with("SetPosition(")) {
                positions.push_back(line);
            }
        }
        EXPECT_EQ(positions, c.positions);
        EXPECT_TRUE(world.Requested("Show"));
        EXPECT_EQ(world.page.Shown().animations, (Lines{"Wave", "Blink"}));
    }
}

// A failure while reading the animations is traced with its call name and leaves that list empty,
// but the voice list is still filled.
TEST(AssistantPageCreate, AFailureOfTheCharacterIsTracedAndTheVoicesAreStillListed) {
    PageWorld world;
    world.assistant.speech.voice_modes = {{"a1", "Anna"}, {"b2", "Bernd"}};
    world.assistant.speech.Fail("AnimationNames");
    world.page.Create(kDialogElsewhere);
    EXPECT_EQ(world.traces, (Lines{"AnimationNames: injected failure"}));
    EXPECT_TRUE(world.page.Shown().animations.empty());
    EXPECT_EQ(world.page.Shown().voices.size(), 2U);
}

// The stored mode id selects its index. Choosing another mode stores its id and restarts the
// character, unloading before the new voice is set and showing it again so the change is heard.
TEST(AssistantPageVoices, TheStoredModeIsChosenAndAChangeIsHeardAtOnce) {
    PageWorld world;
    world.assistant.speech.voice_modes = {{"a1", "Anna"}, {"b2", "Bernd"}};
    world.Settings().SetString(kSettingsKeyPath, "AgentVoiceModeID", "b2");
    world.page.Create(kDialogElsewhere);
    EXPECT_EQ(world.page.Shown().voices, (std::vector<VoiceMode>{{"a1", "Anna"}, {"b2", "Bernd"}}));
    EXPECT_EQ(world.page.Shown().voice_index, 1);

    world.assistant.speech.ClearLog();
    world.page.VoicesChange(0);
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "AgentVoiceModeID"), "a1");
    EXPECT_EQ(world.page.Shown().voice_index, 0);
    const Lines& log = world.SpeechLog();
    const auto unloaded = std::ranges::find(log, "UnloadCharacter");
    const auto voice = std::ranges::find(log, "SetVoice({a1})");
    ASSERT_NE(unloaded, log.end());
    ASSERT_NE(voice, log.end());
    EXPECT_LT(unloaded, voice);
    EXPECT_TRUE(world.Requested("Show"));
}

// -1 means no entry is selected because no id is stored.
TEST(AssistantPageVoices, NoStoredModeChoosesNone) {
    PageWorld world;
    world.assistant.speech.voice_modes = {{"a1", "Anna"}};
    world.page.Create(kDialogElsewhere);
    EXPECT_EQ(world.page.Shown().voice_index, -1);
}

// Choosing the default character forces the host even though the switch is off, opens the chooser
// without showing the character, and clears the stored file so the default one is loaded.
TEST(AssistantPageCharacter, FigurWaehlenForcesTheCharacterAndChoosesTheDefaultOne) {
    PageWorld world;
    world.Settings().SetInteger(kSettingsKeyPath, "CharacterUsed", 0);
    world.Settings().SetString(kSettingsKeyPath, "AgentFromFileSystem", "/chars/merlin.acs");
    world.page.Create(kDialogElsewhere);
    ASSERT_FALSE(world.Requested("Connect"));
    world.page.StandardAgentClick();
    EXPECT_TRUE(world.assistant.Host().Force());
    EXPECT_TRUE(world.Requested("ShowCharacterChooser(0,0,default)"));
    // Started hidden.
    EXPECT_FALSE(world.Requested("Show"));
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "AgentFromFileSystem"), "");
}

// If the chooser fails, the failure is traced and the stored file is kept.
TEST(AssistantPageCharacter, FigurWaehlenWithoutAChooserKeepsTheCharacterFile) {
    PageWorld world;
    world.Settings().SetString(kSettingsKeyPath, "AgentFromFileSystem", "/chars/merlin.acs");
    world.assistant.speech.Fail("ShowCharacterChooser");
    world.page.Create(kDialogElsewhere);
    world.page.StandardAgentClick();
    EXPECT_EQ(world.traces, (Lines{"ShowCharacterChooser: injected failure"}));
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "AgentFromFileSystem"),
              "/chars/merlin.acs");
}

// The file dialog is preset with the stored file; a chosen file replaces it, cancelling keeps it,
// and either way the character is unloaded and started again shown.
TEST(AssistantPageCharacter, FigurSuchenStoresTheChosenFileAndRestartsTheCharacter) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        const char* stored_after;
    };
    for (const Case& c : std::vector<Case>{
             {"file chosen", "/chars/peedy.acs", "/chars/peedy.acs"},
             {"cancelled", std::nullopt, "/chars/merlin.acs"},
         }) {
        SCOPED_TRACE(c.name);
        PageWorld world;
        world.Settings().SetString(kSettingsKeyPath, "AgentFromFileSystem", "/chars/merlin.acs");
        // The chosen file has to exist, since LoadAgent uses a stored path only when its file is
        // there.
        world.assistant.fakes.files.AddFile("/chars/peedy.acs", "character");
        world.page.Create(kDialogElsewhere);
        world.dialogs.file_answers.push_back(c.answer);
        world.assistant.speech.ClearLog();
        world.page.AgentAtFileSystemClick();
        ASSERT_EQ(world.dialogs.file_requests.size(), 1U);
        EXPECT_EQ(world.dialogs.file_requests[0].title, "Find Microsoft® Agent");
        EXPECT_EQ(world.dialogs.file_requests[0].filter,
                  "Planwarte-Figuren|*.pwfigur|MSAgent Files|*.acs");
        EXPECT_EQ(world.dialogs.file_requests[0].preset, "/chars/merlin.acs");
        EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "AgentFromFileSystem"),
                  c.stored_after);
        // Unloaded and started again, shown, in any case.
        EXPECT_TRUE(world.Requested("UnloadCharacter"));
        EXPECT_TRUE(world.Requested("Show"));
        EXPECT_TRUE(world.assistant.Host().Loaded());
    }
}

// The settings button forces the host and opens the output page; when that page fails, the notice
// kAgentSettingsMissing is shown.
TEST(AssistantPageCharacter, EinstellungOpensTheOutputSettingsOrSaysTheServiceIsMissing) {
    PageWorld with_settings;
    with_settings.page.Create(kDialogElsewhere);
    with_settings.page.SpeedButton1Click();
    EXPECT_TRUE(with_settings.Requested("ShowSettingsPage(Output)"));
    EXPECT_TRUE(with_settings.Notice().messages.empty());
    EXPECT_TRUE(with_settings.assistant.Host().Force());

    PageWorld without;
    without.assistant.speech.Fail("ShowSettingsPage");
    without.page.Create(kDialogElsewhere);
    without.page.SpeedButton1Click();
    EXPECT_EQ(without.Notice().messages, (Lines{LoadStr(msg::kAgentSettingsMissing)}));
}

// With a 200-high sayings panel the character is placed at y 538, which is 738 − 200. A preview
// while switched off starts nothing. Each new preview stops the previous animation by its request
// id and plays the new one after Show.
TEST(AssistantPagePreview, TheAnimationIsPlayedAboveTheSayingsPanelAndEndsThePreviousOne) {
    PageWorld world;
    world.Settings().SetInteger(kSettingsKeyPath, "CharacterUsed", 0);
    world.page.Create(kDialogElsewhere);
    world.page.SetSayingsPanelHeight(200);
    // Switched off: the preview shows nothing.
    world.page.PreviewAnimation("Wave");
    EXPECT_FALSE(world.Requested("Connect"));

    world.page.CheckBoxAgentUsedClick(true);
    world.page.PreviewAnimation("Wave");
    EXPECT_TRUE(world.Requested("SetPosition(896,538)"));
    EXPECT_TRUE(world.Requested("Play(Wave)"));
    const int wave = world.assistant.speech.LastRequestId();
    world.assistant.speech.ClearLog();
    world.page.PreviewAnimation("Blink");
    EXPECT_EQ(world.assistant.speech.Performance(), (Lines{"Show", "Play(Blink)"}));
    EXPECT_TRUE(world.Requested("Stop(" + std::to_string(wave) + ")"));
}

}  // namespace
}  // namespace planwarte
