/*
 * The Outlook page's state behind the window. Create sets the explanation, and AfterShow fills
 * both folder lists from the enumerator. A click on either list goes through SelectEntry, which
 * records the list clicked last and loads that folder's style from its settings sub-key.
 * SelectedFolder and SelectedFolderKeyPath turn that list's selection into the sub-key named by
 * the folder's entry ID, under the used-calendars or used-tasks key. Font and box changes are
 * written to that sub-key at once and mark the context changed. Ticks are only held in the
 * controls until StoreFolderChoices saves them.
 */
#include "core/settings_dialog/outlook_page.h"

#include <memory>

#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

namespace {

// A folder's font as its item lines use it: what the folder loading reads for absent or
// unreadable values, so the button never shows another folder's font.
FontChoice FolderFontOf(SettingsKey& key) {
    // Absent values fall back to colour 0, kFallbackFolderFont and kFolderFontSizeWhenAbsent.
    FontChoice font;
    font.colour = ReadIntegerOr(key, "FontColor", 0);
    font.face = ReadStringOr(key, "Font", kFallbackFolderFont);
    font.size = ReadIntegerOr(key, "FontSize", kFolderFontSizeWhenAbsent);
    return font;
}

// The sign test comes before the cast, so -1 (no selection) is rejected rather than turned into a
// huge size; index 3 in a list of 3 is also false.
bool ValidIndex(const std::vector<FolderChoice>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

OutlookPage::OutlookPage(SettingsDialogContext& context,
                         std::function<FolderChoices()> enumerate_folders)
    : context_(context), enumerate_folders_(std::move(enumerate_folders)) {}

void OutlookPage::Create() {
    // Two paragraphs joined by "\n" in the German edition, as Controls::explanation expects; one
    // text in the English edition.
    controls_.explanation = context_.english_edition
                                ? std::string(outlook_page_text::kEnglishExplanationAtCreation)
                                : std::string(outlook_page_text::kExplanation) + "\n" +
                                      outlook_page_text::kExplanationDefault;
}

void OutlookPage::AfterShow() {
    // Without an enumerator both lists are empty; the selections are reset because old indexes
    // would point into the new lists.
    controls_.folders = enumerate_folders_ ? enumerate_folders_() : FolderChoices{};
    controls_.calendar_selected = -1;
    controls_.task_selected = -1;
    controls_.properties_enabled = false;
}

void OutlookPage::PageShown() {
    if (context_.english_edition) {
        // Only the English edition swaps its text here; the German one keeps what Create set.
        controls_.explanation = outlook_page_text::kEnglishExplanationOnShow;
    }
}

void OutlookPage::StoreFolderChoices() {
    SaveFolderChoices(context_.settings, controls_.folders);
}

void OutlookPage::lstKalenderClick(int index) {
    SelectEntry(FolderKind::kCalendars, index);
}

void OutlookPage::lstAufgabenClick(int index) {
    SelectEntry(FolderKind::kTasks, index);
}

// A tick changes which folders the page shows, so the main window reloads them after the
// dialog stored the ticks.
void OutlookPage::lstKalenderClickCheck(int index, bool ticked) {
    // An index outside the list changes no tick and sets no change; SelectEntry then ignores it as
    // well.
    if (ValidIndex(controls_.folders.calendars, index)) {
        controls_.folders.calendars[static_cast<std::size_t>(index)].used = ticked;
        context_.changed = true;
    }
    SelectEntry(FolderKind::kCalendars, index);
}

void OutlookPage::lstAufgabenClickCheck(int index, bool ticked) {
    if (ValidIndex(controls_.folders.tasks, index)) {
        controls_.folders.tasks[static_cast<std::size_t>(index)].used = ticked;
        context_.changed = true;
    }
    SelectEntry(FolderKind::kTasks, index);
}

void OutlookPage::SelectEntry(FolderKind kind, int index) {
    const bool tasks = kind == FolderKind::kTasks;
    const std::vector<FolderChoice>& list =
        tasks ? controls_.folders.tasks : controls_.folders.calendars;
    // Returning before folder_kind_ is set keeps the previous list as the one being edited.
    if (!ValidIndex(list, index)) {
        return;
    }
    folder_kind_ = kind;
    (tasks ? controls_.task_selected : controls_.calendar_selected) = index;
    const FolderChoice& entry = list[static_cast<std::size_t>(index)];
    // Task captions end with the folder's caption, while calendars share one fixed caption; an
    // unticked entry only disables the group and loads no style.
    if (entry.used) {
        // The caption names what the group edits, also after the other list was edited.
        controls_.properties_caption =
            tasks ? (context_.english_edition ? outlook_page_text::kEnglishTaskProperties
                                              : outlook_page_text::kTaskProperties) +
                        entry.caption
                  : outlook_page_text::kCalendarProperties;
        controls_.properties_enabled = true;
        // Re-enables the two boxes that a task selection before it disabled.
        if (!tasks) {
            controls_.use_holiday_enabled = true;
            controls_.use_colour_from_outlook_enabled = true;
        }
        LoadFolderProperties();
    } else {
        controls_.properties_enabled = false;
    }
    // Runs for ticked and unticked task entries alike, so the calendar-only boxes stay off while a
    // task folder is selected.
    if (tasks) {
        // Task folders have no holidays and no labels.
        controls_.use_holiday_enabled = false;
        controls_.use_colour_from_outlook_enabled = false;
    }
    controls_.selected_caption = entry.caption;
}

const FolderChoice* OutlookPage::SelectedFolder() const {
    const bool tasks = folder_kind_ == FolderKind::kTasks;
    const std::vector<FolderChoice>& list =
        tasks ? controls_.folders.tasks : controls_.folders.calendars;
    const int index = tasks ? controls_.task_selected : controls_.calendar_selected;
    // nullptr when the list clicked last has no selection.
    return ValidIndex(list, index) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

std::string OutlookPage::SelectedFolderKeyPath() const {
    const char* list_name =
        folder_kind_ == FolderKind::kTasks ? kUsedTasksKeyName : kUsedCalendarsKeyName;
    // Dereferences SelectedFolder without a check, so callers must have a selection; the path is
    // kSettingsKeyPath, the list's key name and the entry ID, separated by backslashes.
    return std::string(kSettingsKeyPath) + "\\" + list_name + "\\" + SelectedFolder()->entry_id;
}

void OutlookPage::LoadFolderProperties() {
    std::unique_ptr<SettingsKey> key = context_.settings.OpenKey(SelectedFolderKeyPath(), false);
    // When the sub-key cannot be opened, the style controls keep what they showed for the previous
    // folder.
    if (!key) {
        return;
    }
    controls_.folder_font = FolderFontOf(*key);
    controls_.use_holiday = ReadBoolOr(*key, "HolidayInUse", false);
    controls_.use_colour_from_outlook = ReadBoolOr(*key, "UseOLFontColor", false);
    controls_.show_clock = ReadBoolOr(*key, "ShowClock", true);
}

void OutlookPage::SchriftButtonClick() {
    // With no folder selected, the group is disabled and nothing is written.
    if (!SelectedFolder()) {
        controls_.properties_enabled = false;
        return;
    }
    std::unique_ptr<SettingsKey> key = context_.settings.OpenKey(SelectedFolderKeyPath(), true);
    if (!key) {
        return;
    }
    // The dialog starts from the stored font rather than the shown one; on a cancel nothing is
    // written and nothing is marked changed.
    if (const auto chosen = context_.dialogs.PickFont(FolderFontOf(*key))) {
        controls_.folder_font = *chosen;
        key->WriteString("Font", chosen->face);
        key->WriteInteger("FontColor", chosen->colour);
        key->WriteInteger("FontSize", chosen->size);
        context_.changed = true;
    }
}

void OutlookPage::chxUseHolidayClick(bool ticked) {
    controls_.use_holiday = ticked;
    StoreFolderOptions();
}

void OutlookPage::chxUseColorFromOLClick(bool ticked) {
    controls_.use_colour_from_outlook = ticked;
    StoreFolderOptions();
}

void OutlookPage::dxfUseClockClick(bool ticked) {
    controls_.show_clock = ticked;
    StoreFolderOptions();
}

// Only a shown folder has a style to edit; the page shows the change after the reload.
void OutlookPage::StoreFolderOptions() {
    // All three booleans are written together, so one box's click also stores the other two as the
    // controls show them; an unticked or unselected folder gets no write.
    const FolderChoice* folder = SelectedFolder();
    if (!folder || !folder->used) {
        return;
    }
    if (auto key = context_.settings.OpenKey(SelectedFolderKeyPath(), true)) {
        key->WriteBool("UseOLFontColor", controls_.use_colour_from_outlook);
        key->WriteBool("HolidayInUse", controls_.use_holiday);
        key->WriteBool("ShowClock", controls_.show_clock);
        context_.changed = true;
    }
}

}  // namespace planwarte
