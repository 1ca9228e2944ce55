/*
 * Tests how the standard-sayings fields are loaded from the settings key, written back and
 * checked. Each test builds a fresh SettingsDialogWorld, whose settings store is the one
 * StandardSayingFields reads and writes through world.context. Load fills the fields and the
 * change handlers replace a field's text. Store is the only call here that writes to the store.
 * The expected list gives each field's name, label and text in the order Fields() returns them.
 */
#include "core/settings_dialog/standard_sayings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/setting_values.h"
#include "settings_dialog_world.h"

namespace planwarte {
namespace {

using testing_support::SettingsDialogWorld;

TEST(StandardSayings, AbsentValuesKeepTheBuiltInTextsAndStoredOnesReplaceThem) {
    SettingsDialogWorld world;
    // A stored string replaces the built-in text, so the greeting shows "Servus" instead of its
    // default.
    world.Settings().SetString(kSettingsKeyPath, "SPAgentHallo", "Servus");
    // A stored empty string also counts as stored: the evening greeting ends up as "Begrüßung
    // (Abend): " with nothing after the label, not with its built-in text.
    world.Settings().SetString(kSettingsKeyPath, "SPAgentHalloAbend", "");
    // Of another type: read as if absent.
    world.Settings().SetInteger(kSettingsKeyPath, "SPAgentHalloFrueh", 3);
    StandardSayingFields fields(world.context);
    // Load must run before Fields() is read, or the stored values above would not be shown.
    fields.Load();

    std::vector<std::string> shown;
    for (const auto& field : fields.Fields()) {
        // Each label carries its own colon, so an entry reads "name label text", for example
        // "SPAgentHallo Begrüßung: Servus".
        shown.push_back(std::string(field.name) + " " + field.label + " " + field.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "SPAgentCheckMail Neue Post: Sie haben Post!",
                         "SPAgentHallo Begrüßung: Servus",
                         "SPAgentTime Zeitansage: Die Zeit, es ist <TIME>",
                         "SBAgentAppointments Termine: Heute sind Termine vorhanden|Sie haben "
                         "heute Termine!",
                         "SPAgentHalloFrueh Begrüßung (Früh): Guten Morgen",
                         "SPAgentHalloMittag Begrüßung (Mittag): Mahlzeit",
                         "SPAgentHalloAbend Begrüßung (Abend): ",
                         "SBAgentReminder Erinnerung: Sie haben einen Termin|Darf ich an den "
                         "folgenden Termin erinnern ?",
                     }));
}

TEST(StandardSayings, StoreWritesEveryFieldAsTheUserLeftIt) {
    SettingsDialogWorld world;
    StandardSayingFields fields(world.context);
    fields.Load();
    fields.SPAgentCheckMailChange("Post ist da");
    fields.SBAgentReminderChange("Termin!|Achtung");
    // Nothing is stored before the dialog is freed.
    EXPECT_FALSE(world.Settings().HasValue(kSettingsKeyPath, "SPAgentCheckMail"));
    // Store writes all fields, edited or not, which is why the untouched midday greeting is stored
    // below with its built-in "Mahlzeit".
    fields.Store();
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "SPAgentCheckMail"), "Post ist da");
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "SBAgentReminder"), "Termin!|Achtung");
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "SPAgentHalloMittag"), "Mahlzeit");
}

// Load is never called here: the change handlers set text, valid and shows_error on their own. The
// placeholder must be "<TIME>" in exact case, and an empty text fails as well. The appointments
// text can be invalid without showing an error, and the plain greeting has no placeholder rule.
TEST(StandardSayings, TheTimeTextsNeedTheirPlaceholderAndOnlyTheAnnouncementShowsIt) {
    struct Case {
        const char* field;
        const char* text;
        bool valid;
        bool shows_error;
    };
    for (const Case& c : std::vector<Case>{
             {"SPAgentTime", "Es ist <TIME>", true, false},
             {"SPAgentTime", "Es ist <time>", false, true},
             {"SPAgentTime", "", false, true},
             {"SBAgentAppointments", "Termine heute", false, false},
             {"SBAgentAppointments", "<TIME>: Termine", true, false},
             {"SPAgentHallo", "Hallo", true, false},
         }) {
        SCOPED_TRACE(std::string(c.field) + ": " + c.text);
        SettingsDialogWorld world;
        StandardSayingFields fields(world.context);
        // Each case is sent to its field's own change handler; the field name picks which one.
        if (std::string(c.field) == "SPAgentTime") {
            fields.SPAgentTimeChange(c.text);
        } else if (std::string(c.field) == "SBAgentAppointments") {
            fields.SBAgentAppointmentsChange(c.text);
        } else {
            fields.SPAgentHalloChange(c.text);
        }
        // The field is looked up by name after the change, so the check covers what the handler
        // left in it.
        const auto& field = fields.FieldNamed(c.field);
        EXPECT_EQ(field.text, c.text);
        EXPECT_EQ(field.valid, c.valid);
        EXPECT_EQ(field.shows_error, c.shows_error);
    }
}

}  // namespace
}  // namespace planwarte
