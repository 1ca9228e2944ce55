/*
 * Backs the view page. Create reads the stored values into the controls' state. Each handler then
 * clamps or checks its input, updates that state and writes the value into the settings key; the
 * changes that alter the calendar page also set the dialog's changed flag. The three colour
 * swatches share PickColour and SetTransparent, which a ColourRole steers by naming the settings
 * values and the Controls members to update. The delay, the day count and both opacity sliders are
 * set through Set helpers, which run the change handler only when the clamped value differs from
 * the one shown.
 */
#include "core/settings_dialog/view_page.h"

#include <algorithm>
#include <memory>

#include "core/page/design_loader.h"
#include "core/settings/key_names.h"
#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

namespace {

// The start colours for the colour dialog when nothing is stored: white for the days and today
// swatches, red for the weekend one.
constexpr StoredColour kWhite = 0x00FFFFFF;
constexpr StoredColour kRed = 0x000000FF;

// A list's selection: the stored index when the list has it, else the first entry.
int IndexOrFirst(int index, std::size_t count) {
    // For example, IndexOrFirst(3, 7) is 3, while IndexOrFirst(7, 7) and IndexOrFirst(-1, 6) are
    // both 0.
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

// Shows a stored colour unless it is transparent.
ViewPage::Swatch SwatchOf(StoredColour colour, bool transparent) {
    // A default Swatch shows the button face.
    return transparent ? ViewPage::Swatch{} : ViewPage::Swatch{false, colour};
}

}  // namespace

ViewPage::ViewPage(SettingsDialogContext& context, ViewPageHooks hooks)
    : context_(context), hooks_(std::move(hooks)) {}

void ViewPage::Create() {
    // The stored values are read first, so the two enable flags below follow them.
    ReadStoredValues();
    controls_.delay_enabled = controls_.delayed_start;
    // Only the view kind at index 2 ("x Tage-Ansicht") uses the day count.
    controls_.day_count_enabled = controls_.view_kind == kDaysViewKind;

    // The designs in the order design.ini lists them, so its author decides the order.
    controls_.designs = DesignNamesInFileOrder(context_.files, context_.program_folder);
    // The selection stays -1 when the key cannot be opened or no listed design matches the stored
    // name.
    controls_.design = -1;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        const std::string stored = ReadStringOr(*key, "Design", "");
        for (std::size_t i = 0; i < controls_.designs.size(); ++i) {
            if (SameName(controls_.designs[i], stored)) {
                controls_.design = static_cast<int>(i);
                break;
            }
        }
    }
}

void ViewPage::ReadStoredValues() {
    std::unique_ptr<SettingsKey> key = context_.settings.OpenKey(kSettingsKeyPath, false);
    // Without the key, the controls keep their initial values and no Set helper runs.
    if (!key) {
        return;
    }
    // An absent font value keeps what the button shows; an absent face would read as empty.
    FontChoice& font = controls_.font;
    if (key->ValueExists("Font")) {
        font.face = ReadStringOr(*key, "Font", font.face);
    }
    // A missing value keeps what the control holds.
    font.colour = ReadIntegerOr(*key, "FontColor", font.colour);
    font.size = ReadIntegerOr(*key, "FontSize", font.size);

    // The defaults for Delay and xTage equal the controls' initial values, so with nothing stored
    // SetDelay and SetDayCount below find no change and write nothing.
    controls_.delayed_start = ReadBoolOr(*key, "UseDelay", true);
    const int delay = ReadIntegerOr(*key, "Delay", 3);
    controls_.past_appointments = ReadBoolOr(*key, "vorHeute", false);
    controls_.full_weeks = ReadBoolOr(*key, "showFullWeeksInMonthView", false);
    controls_.first_day =
        IndexOrFirst(ReadIntegerOr(*key, "FirstDayOfWeek", 0), view_page_text::kWeekdays.size());
    const int day_count = ReadIntegerOr(*key, "xTage", 5);
    controls_.view_kind =
        IndexOrFirst(ReadIntegerOr(*key, "VORLAGE", 0), view_page_text::kViewKinds.size());

    controls_.days_transparent = ReadBoolOr(*key, "BackgroundColorDaysTransparent", true);
    controls_.today_transparent = ReadBoolOr(*key, "BackgroundColorTodayTransparent", true);
    // Both colours are read in one try: if either read throws, both swatches show the button face,
    // even when the other value exists.
    try {
        const StoredColour days = key->ReadInteger("BackgroundColorDays");
        const StoredColour today = key->ReadInteger("BackgroundColorToday");
        controls_.days = SwatchOf(days, controls_.days_transparent);
        controls_.today = SwatchOf(today, controls_.today_transparent);
    } catch (const SettingsError&) {
        controls_.days = Swatch{};
        controls_.today = Swatch{};
    }
    // The weekend swatch has no transparency and always shows a colour.
    controls_.weekend = Swatch{false, ReadIntegerOr(*key, "WeekendColor", kRed)};

    controls_.transparency_on_active_window = ReadBoolOr(*key, "TransparenzOnActiveWindow", true);
    // After this the value exists, so later reads find it stored.
    if (!key->ValueExists("TransparenzOnActiveWindow")) {
        key->WriteBool("TransparenzOnActiveWindow", true);
    }
    const int alpha = ReadIntegerOr(*key, "Alpha", 240);
    const int alpha_active = ReadIntegerOr(*key, "AlphaAktive", 255);
    // The handlers open the key themselves.
    key.reset();

    // Only locals are passed here, so the key can be released before the handlers open it again.
    // For example, a stored Delay of 90 clamps to 60, which differs from 3, so VerzoegerungChange
    // runs and stores 60. Handlers run from here can also call the main window's hooks and set the
    // changed flag.
    SetDelay(delay);
    SetDayCount(day_count);
    // The minimum is set first because Transparenz1Change can raise the maximum. For example,
    // Alpha 255 and AlphaAktive 200: the minimum becomes 255 and the maximum stays 255, then
    // Transparenz2Change(200) keeps max(200, 255) = 255 and stores it.
    SetAlphaMin(alpha);
    SetAlphaMax(alpha_active);
}

void ViewPage::btnFontClick() {
    // Without the key the button does nothing and no font dialog opens.
    std::unique_ptr<SettingsKey> key = context_.settings.OpenKey(kSettingsKeyPath, false);
    if (!key) {
        return;
    }
    // The dialog's preset is read from the settings and falls back on the font the button shows.
    FontChoice preset = controls_.font;
    if (key->ValueExists("Font")) {
        preset.face = ReadStringOr(*key, "Font", preset.face);
    }
    preset.colour = ReadIntegerOr(*key, "FontColor", preset.colour);
    preset.size = ReadIntegerOr(*key, "FontSize", preset.size);
    // When the font dialog is cancelled, nothing is changed or stored.
    if (const auto chosen = context_.dialogs.PickFont(preset)) {
        controls_.font = *chosen;
        key->WriteString("Font", chosen->face);
        key->WriteInteger("FontColor", chosen->colour);
        key->WriteInteger("FontSize", chosen->size);
        context_.changed = true;
    }
}

void ViewPage::dxfCheckBox1Click(bool ticked) {
    controls_.delayed_start = ticked;
    controls_.delay_enabled = ticked;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteBool("UseDelay", ticked);
    }
}

void ViewPage::VerzoegerungChange(int seconds) {
    // For example, 75 becomes 60 and -5 becomes 0; the clamped value is the one stored.
    controls_.delay = std::clamp(seconds, kLeastDelay, kMostDelay);
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("Delay", controls_.delay);
    }
}

void ViewPage::CheckBoxTermineVorDatumZeigenClick(bool ticked) {
    controls_.past_appointments = ticked;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteBool("vorHeute", ticked);
    }
    context_.changed = true;
}

void ViewPage::CheckBoxshowFullWeeksInMonthViewClick(bool ticked) {
    controls_.full_weeks = ticked;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteBool("showFullWeeksInMonthView", ticked);
    }
}

void ViewPage::FirstDayOfWeekChange(int index) {
    // An out-of-range index, for example 9, selects the first weekday.
    controls_.first_day = IndexOrFirst(index, view_page_text::kWeekdays.size());
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("FirstDayOfWeek", controls_.first_day);
    }
    context_.changed = true;
}

void ViewPage::TageEditChange(int days) {
    // For example, 0 becomes 1 and 12 becomes 10.
    controls_.day_count = std::clamp(days, kLeastDayCount, kMostDayCount);
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("xTage", controls_.day_count);
    }
    context_.changed = true;
}

void ViewPage::ComboBoxDesignChange(int index) {
    // An out-of-range index is ignored entirely, unlike the view kind, which falls back on the
    // first entry.
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.designs.size()) {
        return;
    }
    controls_.design = index;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        // The name is stored, not the index, so the choice survives a change in design.ini's
        // order.
        key->WriteString("Design", controls_.designs[static_cast<std::size_t>(index)]);
    }
    context_.changed = true;
}

void ViewPage::ComboBoxAnsichtChange(int index) {
    controls_.view_kind = IndexOrFirst(index, view_page_text::kViewKinds.size());
    controls_.day_count_enabled = controls_.view_kind == kDaysViewKind;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("VORLAGE", controls_.view_kind);
    }
    context_.changed = true;
}

namespace {

constexpr const char* kDaysColourName = "BackgroundColorDays";
constexpr const char* kTodayColourName = "BackgroundColorToday";

}  // namespace

void ViewPage::Farbe1Click() {
    // The day and today roles both start from white when no colour is stored.
    PickColour({kDaysColourName, "BackgroundColorDaysTransparent", kWhite, &Controls::days,
                &Controls::days_transparent});
}

void ViewPage::CheckBoxTransp1Click(bool ticked) {
    SetTransparent({kDaysColourName, "BackgroundColorDaysTransparent", kWhite, &Controls::days,
                    &Controls::days_transparent},
                   ticked);
}

void ViewPage::Farbe3Click() {
    PickColour({kTodayColourName, "BackgroundColorTodayTransparent", kWhite, &Controls::today,
                &Controls::today_transparent});
}

void ViewPage::CheckBoxTransp3Click(bool ticked) {
    SetTransparent({kTodayColourName, "BackgroundColorTodayTransparent", kWhite, &Controls::today,
                    &Controls::today_transparent},
                   ticked);
}

void ViewPage::btnColor4Click() {
    // The weekend role has null transparency names, so PickColour skips the transparency step for
    // it.
    PickColour({"WeekendColor", nullptr, kRed, &Controls::weekend, nullptr});
}

void ViewPage::PickColour(const ColourRole& role) {
    // The custom colours are loaded from the program folder before each pick and saved after it,
    // so they carry over from one pick to the next.
    palette_.Load(context_.files, context_.program_folder);
    // The flag is set before the dialog opens, even when the dialog is cancelled or the key cannot
    // be opened.
    context_.changed = true;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        const StoredColour start = ReadIntegerOr(*key, role.colour_name, role.start_when_absent);
        // Choosing a colour ends the transparency, whether or not one is chosen.
        if (role.transparent_name) {
            key->WriteBool(role.transparent_name, false);
            controls_.*role.transparent = false;
        }
        // The custom colours handed to the dialog are written back into the palette after it
        // closes.
        CustomColours custom = palette_.Colours();
        const std::optional<StoredColour> chosen = context_.dialogs.PickColour(start, custom);
        palette_.SetColours(custom);
        if (chosen) {
            controls_.*role.swatch = Swatch{false, *chosen};
            key->WriteInteger(role.colour_name, *chosen);
        }
    }
    // The user may have defined custom colours before cancelling; they are kept.
    palette_.Save(context_.files);
}

void ViewPage::SetTransparent(const ColourRole& role, bool ticked) {
    controls_.*role.transparent = ticked;
    // Only the days and today roles reach here; their transparency names, used below, are set.
    std::unique_ptr<SettingsKey> key = context_.settings.OpenKey(kSettingsKeyPath, false);
    if (ticked) {
        // Ticked: the swatch shows the button face.
        controls_.*role.swatch = Swatch{};
    } else if (key) {
        // Without transparency the page shows the stored colour again, so the swatch does.
        try {
            // If the colour cannot be read, the swatch keeps what it showed.
            controls_.*role.swatch = Swatch{false, key->ReadInteger(role.colour_name)};
        } catch (const SettingsError&) {
        }
    }
    if (key) {
        key->WriteBool(role.transparent_name, ticked);
    }
    context_.changed = true;
}

void ViewPage::TransparenzmodeClick(bool ticked) {
    // This does not set the changed flag; the main window learns of the change through its hook at
    // once.
    controls_.transparency_on_active_window = ticked;
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteBool("TransparenzOnActiveWindow", ticked);
    }
    // The hooks are optional; a null hook leaves the main window as it is.
    if (hooks_.set_transparency_on_active_window) {
        hooks_.set_transparency_on_active_window(ticked);
    }
}

void ViewPage::Transparenz1Change(int alpha) {
    // For example, 30 becomes 50.
    controls_.alpha_min = std::clamp(alpha, kLeastAlpha, kMostAlpha);
    // The window is never more transparent when active than when not.
    if (controls_.alpha_min >= controls_.alpha_max) {
        SetAlphaMax(controls_.alpha_min);
    }
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("Alpha", controls_.alpha_min);
    }
    if (hooks_.apply_opacity) {
        // The main window's opacity follows the clamped minimum at once; the changed flag is not
        // set.
        hooks_.apply_opacity(controls_.alpha_min);
    }
}

void ViewPage::Transparenz2Change(int alpha) {
    // The maximum never drops below the minimum: with minimum 200, a request of 150 is clamped to
    // 150 and then raised to 200.
    controls_.alpha_max = std::max(std::clamp(alpha, kLeastAlpha, kMostAlpha), controls_.alpha_min);
    if (auto key = context_.settings.OpenKey(kSettingsKeyPath, false)) {
        key->WriteInteger("AlphaAktive", controls_.alpha_max);
    }
    context_.changed = true;
}

// Moving a control by program runs its handler only when its position changes, as a slider
// or spin field reports only changes.
void ViewPage::SetDelay(int seconds) {
    // The clamped value is compared, so a stored 90 does not run the handler when the control
    // already shows 60.
    if (std::clamp(seconds, kLeastDelay, kMostDelay) != controls_.delay) {
        VerzoegerungChange(seconds);
    }
}

void ViewPage::SetDayCount(int days) {
    if (std::clamp(days, kLeastDayCount, kMostDayCount) != controls_.day_count) {
        TageEditChange(days);
    }
}

void ViewPage::SetAlphaMin(int alpha) {
    if (std::clamp(alpha, kLeastAlpha, kMostAlpha) != controls_.alpha_min) {
        Transparenz1Change(alpha);
    }
}

void ViewPage::SetAlphaMax(int alpha) {
    if (std::clamp(alpha, kLeastAlpha, kMostAlpha) != controls_.alpha_max) {
        Transparenz2Change(alpha);
    }
}

}  // namespace planwarte
