#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/settings_dialog/dialog_services.h"

namespace planwarte {

// The small dialogs of a test: each answers with what the test queued for it (a cancel when
// nothing is queued) and records how it was opened.
class FakeDialogServices : public DialogServices {
  public:
    std::optional<StoredColour> PickColour(StoredColour start_colour,
                                           CustomColours& custom_colours) override;
    std::optional<FontChoice> PickFont(const FontChoice& preset) override;
    bool AskYesNo(const std::string& question) override;
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& proposal) override;
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter,
                                          const std::string& preset) override;
    void ShowReminderOptions(TfrmReminderOptions& dialog) override;

    // Answers, taken from the front; an empty queue answers with a cancel (No for questions).
    std::deque<std::optional<StoredColour>> colour_answers;
    // Applied to the custom colours by the next picker, before it answers.
    std::optional<CustomColours> custom_colours_after_pick;
    std::deque<std::optional<FontChoice>> font_answers;
    std::deque<bool> yes_no_answers;
    std::deque<std::optional<std::string>> text_answers;
    std::deque<std::optional<std::string>> file_answers;

    // What the dialogs were opened with, in order.
    struct ColourRequest {
        StoredColour start_colour;
        CustomColours custom_colours;
    };
    std::vector<ColourRequest> colour_requests;
    std::vector<FontChoice> font_requests;
    std::vector<std::string> questions;
    struct TextRequest {
        std::string title;
        std::string prompt;
        std::string proposal;
    };
    std::vector<TextRequest> text_requests;
    struct FileRequest {
        std::string title;
        std::string filter;
        std::string preset;
    };
    std::vector<FileRequest> file_requests;
    int reminder_options_shown = 0;
};

}  // namespace planwarte
