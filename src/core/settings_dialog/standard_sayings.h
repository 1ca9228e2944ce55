#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The assistant's fixed sayings as the settings dialog edits them: eight one-line fields,
// each named like the settings value it holds. A '|' in a text separates alternatives, of
// which the assistant speaks one.
namespace planwarte {

struct SettingsDialogContext;

namespace standard_sayings_text {
inline constexpr const char* kPageCaption = "Standardsprüche";
// The announcements' place for the current time.
inline constexpr const char* kTimePlaceholder = "<TIME>";
}  // namespace standard_sayings_text

class StandardSayingFields {
  public:
    struct Field {
        // The control's and the settings value's name.
        const char* name;
        const char* label;
        std::string text;
        // False while a text that needs the time lacks its placeholder.
        bool valid = true;
        // The error colours (red background, white text).
        bool shows_error = false;
    };
    static constexpr std::size_t kFieldCount = 8;

    // The fields with their built-in texts.
    explicit StandardSayingFields(SettingsDialogContext& context);

    // At the dialog's creation: every stored text replaces the built-in one.
    void Load();
    // When the dialog is freed: every field's text into its settings value.
    void Store();

    // The user's edits, one handler per field.
    void SPAgentCheckMailChange(const std::string& text) { Change(0, text); }
    void SPAgentHalloChange(const std::string& text) { Change(1, text); }
    void SPAgentTimeChange(const std::string& text) { Change(2, text); }
    void SBAgentAppointmentsChange(const std::string& text) { Change(3, text); }
    void SPAgentHalloFruehChange(const std::string& text) { Change(4, text); }
    void SPAgentHalloMittagChange(const std::string& text) { Change(5, text); }
    void SPAgentHalloAbendChange(const std::string& text) { Change(6, text); }
    void SBAgentReminderChange(const std::string& text) { Change(7, text); }

    // In the order the page shows them.
    const std::array<Field, kFieldCount>& Fields() const { return fields_; }
    // Throws std::out_of_range for a name that is no field's.
    const Field& FieldNamed(std::string_view name) const;

  private:
    void Change(std::size_t index, const std::string& text);

    SettingsDialogContext& context_;
    std::array<Field, kFieldCount> fields_;
};

}  // namespace planwarte
