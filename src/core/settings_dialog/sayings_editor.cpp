/*
 * Edits the sayings file behind the tabs. Load reads the names, and LoadSaying fills the controls
 * from the selected saying's section. Each write goes through Update, which reads the file anew,
 * lets a change edit its text through an IniTextEditor and writes it in one step. Edits stay in
 * the controls, marked unsaved, until SaveCurrent writes them. A new saying exists only in the
 * tabs until then, since SaveCurrent also rewrites the list of names, kept as keys Tab0, Tab1 and
 * so on in the section "Namen".
 */
#include "core/settings_dialog/sayings_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/app/file_system.h"
#include "core/app/host_services.h"
#include "core/assistant/self_defined_sayings.h"
#include "core/common/ini_file.h"
#include "core/common/ini_text_editor.h"
#include "core/common/string_table.h"
#include "core/settings/key_names.h"
#include "core/settings_dialog/dialog_services.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

namespace {

constexpr const char* kNamesSection = "Namen";
constexpr const char* kRemovedName = "empty";
constexpr std::string_view kTabKeyPrefix = "Tab";

// True for "Tab" (compared by SameName) followed by at least one digit and nothing else: "Tab12"
// is a key, while "Tab" and "Tab1a" are not.
bool IsTabKey(std::string_view key) {
    if (key.size() <= kTabKeyPrefix.size() ||
        !SameName(key.substr(0, kTabKeyPrefix.size()), kTabKeyPrefix)) {
        return false;
    }
    return std::ranges::all_of(key.substr(kTabKeyPrefix.size()),
                               [](char c) { return c >= '0' && c <= '9'; });
}

// The list of names as Tab0, Tab1, ...; keys of an earlier, longer list are removed, so that
// no name is listed twice.
void WriteNames(IniTextEditor& file, const std::vector<std::string>& names) {
    // Without removing first, going from five names to three would leave Tab3 and Tab4 listing
    // removed sayings.
    file.RemoveKeys(kNamesSection, IsTabKey);
    for (std::size_t index = 0; index < names.size(); ++index) {
        file.SetValue(kNamesSection, std::string(kTabKeyPrefix) + std::to_string(index),
                      names[index]);
    }
}

// A date-time as a number of days: up to 15 significant digits, the system's separator.
std::string DaysText(DateTime value, char decimal_separator) {
    // 32 chars hold 15 significant digits with sign, point and exponent; 37219.375 becomes
    // "37219.375", or "37219,375" with ',' as separator.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value.value,
                                      std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    std::ranges::replace(text, '.', decimal_separator);
    return text;
}

// At most that many characters (not bytes) of UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    // Counts bytes that are not continuation bytes (10xxxxxx) and cuts before the first byte of
    // character count+1: with count 2, "äbc" gives "äb", three bytes.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool starts_character = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts_character && characters++ == count) {
            return text.substr(0, at);
        }
    }
    return text;
}

// A name as the file keeps it: on one line, without the blanks around it that reading drops.
std::string AsName(const std::string& answer) {
    // Line breaks become blanks before trimming: " Spruch 3\r\n" gives "Spruch 3", and text of
    // only blanks gives an empty name.
    std::string name = answer;
    std::ranges::replace_if(
        name, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// Keeps the whole days of date_time and adds the time's fraction: 37219.375 with a time of value
// 0.5 gives 37219.5.
DateTime WithTimeOfDay(DateTime date_time, DateTime time_of_day) {
    return DateTime(std::floor(date_time.value) + time_of_day.value);
}

}  // namespace

SayingsEditor::SayingsEditor(SettingsDialogContext& context,
                             std::function<void(const std::string& animation)> preview_animation)
    : context_(context), preview_animation_(std::move(preview_animation)) {
    controls_.animation = kDefaultAnimation;
    controls_.time = DateTime(kInitialTime);
}

std::string SayingsEditor::SayingsPath() const {
    return context_.program_folder + kSayingsFileName;
}

void SayingsEditor::Load() {
    // A missing file is an empty list.
    const IniFile file(context_.files.ReadFile(SayingsPath()).value_or(""));
    controls_.tabs = SayingNames(file);
    if (controls_.tabs.empty()) {
        ShowNoSaying();
    } else {
        LoadSaying(0);
    }
}

void SayingsEditor::LoadSaying(int index) {
    const IniFile file(context_.files.ReadFile(SayingsPath()).value_or(""));
    // The caller must pass an index within tabs; the file is read anew.
    const std::string& name = controls_.tabs[static_cast<std::size_t>(index)];
    controls_.tab_index = index;
    controls_.animation = file.Value(name, "Animation", kDefaultAnimation);
    controls_.memo = file.Value(name, "Spruch", "");
    // A saying with no "Zeit" value is read as "0"; the date of the shown time is kept.
    const TimeOfDay at = SayingTime(file.Value(name, "Zeit", "0"));
    controls_.time =
        WithTimeOfDay(controls_.time, EncodeTime(at.hour, at.minute, at.second, at.millisecond));
    // The controls show the saying as it is stored.
    controls_.unsaved = false;
    controls_.remove_enabled = true;
}

void SayingsEditor::ShowNoSaying() {
    controls_.tab_index = -1;
    controls_.memo.clear();
    controls_.unsaved = false;
    controls_.remove_enabled = false;
}

bool SayingsEditor::Update(
    const std::function<void(const IniFile& before, IniTextEditor& after)>& change) {
    const std::string path = SayingsPath();
    const std::optional<std::string> text = context_.files.ReadFile(path);
    // A missing file counts as empty, but an existing file that cannot be read is left untouched.
    if (!text && context_.files.FileExists(path)) {
        // Writing now would lose what the file holds.
        if (context_.trace) {
            context_.trace(std::string(kSayingsFileName) + " cannot be read");
        }
        return false;
    }
    // Both start from the same text: before shows the file as it was, and after collects the
    // edits.
    const IniFile before(text.value_or(""));
    IniTextEditor after(text.value_or(""));
    change(before, after);
    if (!context_.files.WriteFileAtomic(path, after.Text())) {
        if (context_.trace) {
            context_.trace(std::string(kSayingsFileName) + " cannot be written");
        }
        return false;
    }
    return true;
}

void SayingsEditor::SaveCurrent() {
    if (controls_.tab_index < 0) {
        return;
    }
    // The whole list of names is written with the saying, so a new saying enters the file's list
    // here.
    const std::string& name = controls_.tabs[static_cast<std::size_t>(controls_.tab_index)];
    const bool written = Update([&](const IniFile&, IniTextEditor& file) {
        file.SetValue(name, "Animation", controls_.animation);
        file.SetValue(name, "Spruch", controls_.memo);
        file.SetValue(name, "Zeit", DaysText(controls_.time, context_.decimal_separator));
        WriteNames(file, controls_.tabs);
    });
    // unsaved stays set when the file could not be written.
    if (written) {
        controls_.unsaved = false;
    }
}

void SayingsEditor::TabControl1Change(int index) {
    // A click on the shown tab, or out of range, is ignored so the saying is not reloaded over its
    // edits.
    if (index < 0 || index >= static_cast<int>(controls_.tabs.size()) ||
        index == controls_.tab_index) {
        return;
    }
    if (controls_.unsaved &&
        context_.dialogs.AskYesNo(context_.english_edition
                                      ? sayings_editor_text::kSaveFirstQuestionEnglish
                                      : sayings_editor_text::kSaveFirstQuestion)) {
        // Answering No drops the edits, since the chosen saying is loaded either way.
        SaveCurrent();
    }
    LoadSaying(index);
}

bool SayingsEditor::NameIsTaken(const std::string& name) const {
    // Compared as a part of names: with "Spruch 1" present, "Spruch" is taken but "Spruch 10" is
    // not; "empty" is always refused.
    const std::string folded = FoldCase(name);
    // Also as a part of a longer name; letter case does not tell the file's sections apart.
    return SameName(name, kRemovedName) ||
           std::ranges::any_of(controls_.tabs, [&folded](const std::string& taken) {
               return FoldCase(taken).find(folded) != std::string::npos;
           });
}

void SayingsEditor::NewSayingClick() {
    // The current saying is saved before the limit test, so its edits survive even when no new one
    // is added.
    SaveCurrent();
    if (controls_.tabs.size() >= kMaxSayings) {
        // The file's list holds no more.
        context_.notice.Beep();
        return;
    }
    controls_.unsaved = true;
    const std::optional<std::string> answer = context_.dialogs.AskText(
        context_.english_edition ? sayings_editor_text::kNewNameTitleEnglish
                                 : sayings_editor_text::kNewNameTitle,
        sayings_editor_text::kNewNamePrompt,
        sayings_editor_text::kNewNameProposal + std::to_string(controls_.tabs.size() + 1));
    if (!answer) {
        return;
    }
    const std::string name = AsName(*answer);
    if (name.empty()) {
        // An empty name would end the file's list.
        return;
    }
    if (NameIsTaken(name)) {
        context_.notice.ShowMessage(LoadStr(msg::kSayingExists));
        return;
    }
    // The new saying is selected with an empty text; animation and time keep the shown values.
    controls_.tabs.push_back(name);
    controls_.tab_index = static_cast<int>(controls_.tabs.size()) - 1;
    controls_.memo.clear();
    controls_.remove_enabled = true;
}

void SayingsEditor::RemoveSayingClick() {
    // Nothing selected: only a beep.
    if (controls_.tab_index < 0) {
        context_.notice.Beep();
        return;
    }
    const std::size_t index = static_cast<std::size_t>(controls_.tab_index);
    const std::string name = controls_.tabs[index];
    Update([&](const IniFile& before, IniTextEditor& after) {
        // The section is not deleted; its text is emptied and its name left out of the list.
        after.SetValue(name, "Spruch", "");
        // The list as the file holds it, without this saying: a new saying not stored yet
        // stays out of it.
        std::vector<std::string> names = SayingNames(before);
        const auto removed = std::ranges::find_if(
            names, [&name](const std::string& listed) { return SameName(listed, name); });
        if (removed != names.end()) {
            names.erase(removed);
        }
        WriteNames(after, names);
    });
    // Removing index 2 of 4 shows index 1; removing index 0 shows the new first.
    controls_.tabs.erase(controls_.tabs.begin() + static_cast<std::ptrdiff_t>(index));
    if (controls_.tabs.empty()) {
        ShowNoSaying();
        return;
    }
    // The one before it, or the first when the first was removed; its own text is shown, so
    // that the removed text is not saved under its name.
    LoadSaying(index == 0 ? 0 : static_cast<int>(index) - 1);
}

void SayingsEditor::MemoChange(const std::string& text) {
    // Typing with no saying starts one; if the name dialog was cancelled or refused, the text is
    // cleared.
    if (controls_.tabs.empty()) {
        NewSayingClick();
        if (controls_.tabs.empty()) {
            controls_.memo.clear();
            return;
        }
    }
    // Cut to kMemoMaxCharacters (255) characters, not bytes.
    controls_.memo = FirstCharacters(text, kMemoMaxCharacters);
    controls_.unsaved = true;
}

void SayingsEditor::MemoClick() {
    controls_.unsaved = true;
}

void SayingsEditor::TimeChange(int hour, int minute) {
    controls_.time = WithTimeOfDay(controls_.time, EncodeTime(hour, minute));
    controls_.unsaved = true;
}

void SayingsEditor::AnimationenChange(const std::string& animation) {
    controls_.animation = animation;
    controls_.unsaved = true;
    // The preview runs only when a callback was given.
    if (preview_animation_) {
        preview_animation_(animation);
    }
}

}  // namespace planwarte
