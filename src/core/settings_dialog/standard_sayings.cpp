/*
 * Keeps the eight standard saying fields that the settings dialog edits. A fixed table gives each
 * field its settings name, its label, its built-in text and whether its text must contain the time
 * placeholder. The constructor fills every field with its built-in text, Load replaces the texts
 * the settings key holds, and Store writes all texts back. Every text change, whether from the
 * constructor, Load or an edit handler, passes through Change, so each field's valid and
 * shows_error flags always match its current text.
 */
#include "core/settings_dialog/standard_sayings.h"

#include <stdexcept>

#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

namespace {

// One row of the field table; a row's index is the index that the header's edit handlers pass to
// Change.
struct FieldDefinition {
    const char* name;
    const char* label;
    const char* built_in;
    // The announcement speaks the time in place of the placeholder.
    bool needs_time;
    // Only this field shows that its placeholder is missing.
    bool shows_missing_time;
};

// The row order must match the handlers' indices (SPAgentCheckMailChange is 0,
// SBAgentReminderChange is 7); reordering rows would send an edit to another field's text and
// check.
constexpr std::array<FieldDefinition, StandardSayingFields::kFieldCount> kDefinitions = {{
    {"SPAgentCheckMail", "Neue Post:", "Sie haben Post!", false, false},
    {"SPAgentHallo", "Begrüßung:", "Hallo|Guten Tag", false, false},
    {"SPAgentTime", "Zeitansage:", "Die Zeit, es ist <TIME>", true, true},
    {"SBAgentAppointments", "Termine:", "Heute sind Termine vorhanden|Sie haben heute Termine!",
     true, false},
    {"SPAgentHalloFrueh", "Begrüßung (Früh):", "Guten Morgen", false, false},
    {"SPAgentHalloMittag", "Begrüßung (Mittag):", "Mahlzeit", false, false},
    {"SPAgentHalloAbend", "Begrüßung (Abend):", "Guten Abend", false, false},
    {"SBAgentReminder", "Erinnerung:",
     "Sie haben einen Termin|Darf ich an den folgenden Termin erinnern ?", false, false},
}};

}  // namespace

StandardSayingFields::StandardSayingFields(SettingsDialogContext& context) : context_(context) {
    for (std::size_t index = 0; index < kFieldCount; ++index) {
        fields_[index].name = kDefinitions[index].name;
        fields_[index].label = kDefinitions[index].label;
        // Goes through Change rather than a plain assignment, so the flags are computed for the
        // built-in text as well.
        Change(index, kDefinitions[index].built_in);
    }
}

void StandardSayingFields::Load() {
    auto key = context_.settings.OpenKey(kSettingsKeyPath, false);
    // When the key cannot be opened (it is not created here), every field keeps its built-in text.
    if (!key) {
        return;
    }
    for (std::size_t index = 0; index < kFieldCount; ++index) {
        const char* name = fields_[index].name;
        // A value of another type keeps the built-in text as an absent one does.
        if (key->ValueExists(name)) {
            // The fallback is the field's current, built-in text.
            Change(index, ReadStringOr(*key, name, fields_[index].text));
        }
    }
}

void StandardSayingFields::Store() {
    // Opened with creation, unlike in Load, so the texts are stored even when the key did not
    // exist yet.
    auto key = context_.settings.OpenKey(kSettingsKeyPath, true);
    if (!key) {
        return;
    }
    for (const Field& field : fields_) {
        key->WriteString(field.name, field.text);
    }
}

const StandardSayingFields::Field& StandardSayingFields::FieldNamed(std::string_view name) const {
    for (const Field& field : fields_) {
        if (name == field.name) {
            return field;
        }
    }
    // The search compares names exactly, in table order.
    throw std::out_of_range("no saying field " + std::string(name));
}

void StandardSayingFields::Change(std::size_t index, const std::string& text) {
    Field& field = fields_[index];
    field.text = text;
    // The placeholder is found by an exact substring search. For example, "Es ist spät" in the
    // time field gives valid false and shows_error true; the same text in the appointments field
    // gives valid false but shows_error false.
    field.valid = !kDefinitions[index].needs_time ||
                  text.find(standard_sayings_text::kTimePlaceholder) != std::string::npos;
    field.shows_error = !field.valid && kDefinitions[index].shows_missing_time;
}

}  // namespace planwarte
