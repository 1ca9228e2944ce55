/*
 * Each dialog method records its arguments in a request list and then answers from the front of
 * its queue through TakeFront, which gives a cancel, or No for questions, when the test queued
 * nothing.
 */
#include "adapters/fake/fake_dialog_services.h"

namespace planwarte {

namespace {

// Moves the front answer out and then pops it, so each queued answer is used only once; an empty
// queue answers with the given none value.
template <typename Answer>
Answer TakeFront(std::deque<Answer>& answers, Answer none) {
    if (answers.empty()) {
        return none;
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

std::optional<StoredColour> FakeDialogServices::PickColour(StoredColour start_colour,
                                                           CustomColours& custom_colours) {
    // Recorded before the custom colours change, so the request holds them as the program passed
    // them in.
    colour_requests.push_back({start_colour, custom_colours});
    // This stays set after use, so every later pick overwrites the custom colours as well.
    if (custom_colours_after_pick) {
        custom_colours = *custom_colours_after_pick;
    }
    return TakeFront(colour_answers, std::optional<StoredColour>());
}

std::optional<FontChoice> FakeDialogServices::PickFont(const FontChoice& preset) {
    font_requests.push_back(preset);
    return TakeFront(font_answers, std::optional<FontChoice>());
}

bool FakeDialogServices::AskYesNo(const std::string& question) {
    questions.push_back(question);
    return TakeFront(yes_no_answers, false);
}

std::optional<std::string> FakeDialogServices::AskText(const std::string& title,
                                                       const std::string& prompt,
                                                       const std::string& proposal) {
    text_requests.push_back({title, prompt, proposal});
    return TakeFront(text_answers, std::optional<std::string>());
}

std::optional<std::string> FakeDialogServices::ChooseFile(const std::string& title,
                                                          const std::string& filter,
                                                          const std::string& preset) {
    file_requests.push_back({title, filter, preset});
    return TakeFront(file_answers, std::optional<std::string>());
}

// The dialog itself is left untouched; the test sees only the count.
void FakeDialogServices::ShowReminderOptions(TfrmReminderOptions& /*dialog*/) {
    ++reminder_options_shown;
}

}  // namespace planwarte
