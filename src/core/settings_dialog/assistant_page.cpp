/*
 * Backs the settings dialog's assistant page. Create reads the stored choices into the Controls
 * the page shows, starts the character and moves it off the dialog, and then fills the voice list.
 * Each control handler updates Controls and writes its value to the settings key at once. It opens
 * the key for each write without creating it, so nothing is written when the key is missing. Most
 * failures of the agent and speech calls go to the context's trace callback instead of the dialog.
 * The preview keeps the request id of its last animation so that the next preview can stop it.
 */
#include "core/settings_dialog/assistant_page.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/app/event_loop.h"
#include "core/assistant/agent_host.h"
#include "core/assistant/reminder_options.h"
#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/settings_dialog/dialog_services.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

namespace {

// The field's whole text as a number; nothing otherwise.
std::optional<int> NumberOfText(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "15 " or "15x" give no number. from_chars also rejects a
    // leading "+" or blank.
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// The period the up-down shows for a number: inside its range, and 30 for the numbers
// between the last two offered periods.
int ShownPeriod(int minutes) {
    // For example, 45 shows as 30, 90 as 60 and 3 as 5. A number inside the range such as 25
    // passes through the clamp unchanged.
    if (minutes > AssistantPage::kPeriodBetweenOffered && minutes < AssistantPage::kLongestPeriod) {
        return AssistantPage::kPeriodBetweenOffered;
    }
    return std::clamp(minutes, AssistantPage::kShortestPeriod, AssistantPage::kLongestPeriod);
}

// The rectangles overlap when each starts before the other ends on both axes; edges that only
// touch do not count.
bool Overlap(ScreenPoint position, CharacterSize size, const DialogRect& dialog) {
    return position.x < dialog.left + dialog.width && dialog.left < position.x + size.width &&
           position.y < dialog.top + dialog.height && dialog.top < position.y + size.height;
}

}  // namespace

AssistantPage::AssistantPage(SettingsDialogContext& context, AgentHost& agent,
                             SpeechService* speech)
    : context_(context), agent_(agent), speech_(speech) {}

void AssistantPage::Create(const DialogRect& dialog) {
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, true)) {
        // Never stored: stored as the full size, which the slider shows.
        controls_.size_position =
            ReadBoolSetting(*key, "AgentZoom") ? kReducedSizePosition : kFullSizePosition;
        controls_.agent_used = ReadBoolOr(*key, "CharacterUsed", false);
        controls_.say_time = ReadBoolOr(*key, "CharacterSayTime", true);
        controls_.read_subject = ReadBoolOr(*key, "AgentReadsSubject", false);
        controls_.check_mail = ReadBoolOr(*key, "AgentChecksMail", false);
        // This is checked separately because ReadIntegerOr also gives 60 for a missing value; only
        // a period actually stored is rewritten.
        const bool period_stored = key->ValueExists("CharacterSayTimeAll");
        const int stored_period = ReadIntegerOr(*key, "CharacterSayTimeAll", kLongestPeriod);
        controls_.remind = ReadBoolOr(*key, "AgentRemindsMe", true);
        // The key is released before SagZeitEditChange opens its own.
        key.reset();
        // A stored period the up-down cannot show is stored as the one it shows.
        controls_.say_time_every = ShownPeriod(stored_period);
        if (period_stored && controls_.say_time_every != stored_period) {
            // For example, a stored 45 is shown as 30, written back as 30, and marks the dialog as
            // changed.
            SagZeitEditChange(std::to_string(controls_.say_time_every));
        }
    }
    // This sets the enabled state of the agent controls from the value just read and writes
    // CharacterUsed back.
    CheckBoxAgentUsedClick(controls_.agent_used);
    controls_.reminder_options_enabled = controls_.remind;
    PrepareAssistant(dialog);
    FillVoices();
}

void AssistantPage::PrepareAssistant(const DialogRect& dialog) {
    try {
        // When the character cannot be loaded, it is neither moved nor asked for its animations.
        if (!agent_.LoadAgent(0, 0, true)) {
            return;
        }
        const ScreenPoint position = agent_.Position();
        const CharacterSize size = agent_.Size();
        // For example, with the dialog's top at 100, a character 128 high and the work area's top
        // at 0, the character moves to y 0.
        if (Overlap(position, size, dialog)) {
            // Above the dialog's top edge, not above the top of the work area.
            agent_.MoveTo(
                {position.x, std::max(agent_.WorkArea().work_top, dialog.top - size.height)});
        }
        controls_.animations = agent_.AnimationNames();
    } catch (const std::exception& error) {
        Trace(error);
    }
}

void AssistantPage::FillVoices() {
    if (!speech_) {
        return;
    }
    try {
        controls_.voices = speech_->VoiceModes();
        std::string stored;
        if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
            stored = ReadStringOr(*key, "AgentVoiceModeID", "");
        }
        // An empty stored id, or an id the engine does not list, leaves no voice chosen (-1).
        const auto chosen = std::ranges::find(controls_.voices, stored, &VoiceMode::mode_id);
        controls_.voice_index = chosen == controls_.voices.end()
                                    ? -1
                                    : static_cast<int>(chosen - controls_.voices.begin());
    } catch (const std::exception& error) {
        Trace(error);
    }
}

void AssistantPage::WriteBool(const char* name, bool value) {
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteBool(name, value);
    }
}

void AssistantPage::Trace(const std::exception& error) {
    // The trace callback is optional; without it, errors are dropped.
    if (context_.trace) {
        context_.trace(error.what());
    }
}

void AssistantPage::CheckBoxAgentUsedClick(bool ticked) {
    controls_.agent_used = ticked;
    controls_.agent_controls_enabled = ticked;
    WriteBool("CharacterUsed", ticked);
}

void AssistantPage::CheckBoxAgentSayTimeClick(bool ticked) {
    controls_.say_time = ticked;
    WriteBool("CharacterSayTime", ticked);
}

// For example, from 25 up goes to 30 and down to 20. From 60 up stays at 60, and from 5 down stays
// at 5. The result goes through SagZeitEditChange, so it is stored as well.
void AssistantPage::UpDown1Click(UpDownButton button) {
    const int now = controls_.say_time_every;
    int next = now;
    if (button == UpDownButton::kUp) {
        const auto above =
            std::ranges::find_if(kPeriods, [now](int period) { return period > now; });
        next = above == std::end(kPeriods) ? kLongestPeriod : *above;
    } else {
        const auto below = std::ranges::find_if(std::rbegin(kPeriods), std::rend(kPeriods),
                                                [now](int period) { return period < now; });
        next = below == std::rend(kPeriods) ? kShortestPeriod : *below;
    }
    SagZeitEditChange(std::to_string(next));
}

void AssistantPage::SagZeitEditChange(const std::string& text) {
    const std::optional<int> number = NumberOfText(text);
    // Text that is no number shows as 30. For example, "abc" gives 30 and "90" gives 60.
    controls_.say_time_every = number ? ShownPeriod(*number) : kPeriodBetweenOffered;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        try {
            key->WriteInteger("CharacterSayTimeAll", controls_.say_time_every);
        } catch (const std::exception&) {
            // A failed write is retried with the longest period.
            key->WriteInteger("CharacterSayTimeAll", kLongestPeriod);
        }
    }
    // The dialog is marked as changed even when the key could not be opened.
    context_.changed = true;
}

void AssistantPage::CheckBoxCheckMailClick(bool ticked) {
    controls_.check_mail = ticked;
    WriteBool("AgentChecksMail", ticked);
}

void AssistantPage::CheckBoxSubjectClick(bool ticked) {
    controls_.read_subject = ticked;
    WriteBool("AgentReadsSubject", ticked);
}

void AssistantPage::CheckBoxRemindClick(bool ticked) {
    controls_.remind = ticked;
    controls_.reminder_options_enabled = ticked;
    WriteBool("AgentRemindsMe", ticked);
}

void AssistantPage::btnReminderOptionsClick() {
    // The button stays disabled while the options window is open. It is enabled again both when
    // the window returns and when showing it throws, and the exception still propagates.
    controls_.reminder_options_enabled = false;
    TfrmReminderOptions dialog(context_.settings);
    dialog.FormCreate();
    try {
        context_.dialogs.ShowReminderOptions(dialog);
    } catch (...) {
        controls_.reminder_options_enabled = true;
        throw;
    }
    controls_.reminder_options_enabled = true;
}

void AssistantPage::StandardAgentClick() {
    agent_.SetForce(true);
    try {
        agent_.ShowCharacterChooser();
    } catch (const std::exception& error) {
        // Nothing was chosen: the character file stays.
        Trace(error);
        return;
    }
    // The stored character file is cleared only after the chooser returned without throwing.
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteString("AgentFromFileSystem", "");
    }
}

void AssistantPage::AgentAtFileSystemClick() {
    auto key = context_.settings.OpenKey(kSettingsKeyPath, false);
    const std::string stored = key ? ReadStringOr(*key, "AgentFromFileSystem", "") : "";
    const std::optional<std::string> chosen = context_.dialogs.ChooseFile(
        assistant_page_text::kFindCharacterTitle, assistant_page_text::kCharacterFilter, stored);
    // When no file is chosen, the stored path stays, but the character is restarted all the same.
    if (chosen && key) {
        try {
            key->WriteString("AgentFromFileSystem", *chosen);
        } catch (const std::exception&) {
            key->WriteString("AgentFromFileSystem", "");
        }
    }
    key.reset();
    RestartShown();
}

void AssistantPage::SpeedButton1Click() {
    agent_.SetForce(true);
    // Pending messages are handled before the output settings window opens.
    context_.loop.ProcessPendingMessages();
    try {
        // Without the settings window the user is told that the service seems missing.
        agent_.ShowOutputSettings();
    } catch (const std::exception& error) {
        Trace(error);
    }
}

void AssistantPage::TrackBar2Change(int position) {
    controls_.size_position = position;
    // Only the reduced-size position stores AgentZoom as set.
    WriteBool("AgentZoom", position == kReducedSizePosition);
}

void AssistantPage::VoicesChange(int index) {
    // An index outside the list, including -1, changes nothing.
    if (index < 0 || index >= static_cast<int>(controls_.voices.size())) {
        return;
    }
    controls_.voice_index = index;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteString("AgentVoiceModeID",
                         controls_.voices[static_cast<std::size_t>(index)].mode_id);
    }
    // The new voice is heard at once.
    RestartShown();
}

void AssistantPage::RestartShown() {
    try {
        // An already loaded character is unloaded first, so the load starts it afresh at 0, 0.
        if (agent_.Loaded()) {
            agent_.UnloadAgent();
        }
        agent_.LoadAgent(0, 0, true);
    } catch (const std::exception& error) {
        Trace(error);
    }
}

void AssistantPage::PreviewAnimation(const std::string& animation) {
    try {
        const DesktopArea& area = agent_.WorkArea();
        // For example, with a work area right edge of 1920, bottom of 1040 and a panel 200 high,
        // the character stands at 1792, 840.
        if (!agent_.LoadAgent(area.work_right - kPreviewFromRight,
                              area.work_bottom - sayings_panel_height_, true)) {
            return;
        }
        // The previous preview ends; the start's own request (showing) is left alone.
        if (preview_request_ != 0) {
            agent_.StopRequest(preview_request_);
        }
        agent_.PlayAnimation(animation);
        // The request id read right after PlayAnimation is kept as this preview's request.
        preview_request_ = agent_.RequestId();
    } catch (const std::exception& error) {
        Trace(error);
    }
}

}  // namespace planwarte
