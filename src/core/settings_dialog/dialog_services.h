#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The platform's small dialogs that the settings dialog and its editors open: the colour
// picker, the font dialog, a yes/no question, a line of text and a file to open. Each is
// modal and returns once the user closed it.
namespace planwarte {

class TfrmReminderOptions;

// A stored colour: 0x00BBGGRR, as the settings hold colours.
using StoredColour = std::int32_t;

// The picker's sixteen custom colours; -1 marks an empty place.
using CustomColours = std::array<StoredColour, 16>;

struct FontChoice {
    std::string face;
    int size = 8;
    StoredColour colour = 0;

    bool operator==(const FontChoice&) const = default;
};

class DialogServices {
  public:
    virtual ~DialogServices() = default;

    // The colour picker, starting on start_colour with the custom colours; the user's changes
    // to the custom colours come back in place, also after a cancel. Nothing on a cancel.
    virtual std::optional<StoredColour> PickColour(StoredColour start_colour,
                                                   CustomColours& custom_colours) = 0;
    // The font dialog with sizes 8 to 24, its effects (colour) and the preset; nothing on a
    // cancel.
    virtual std::optional<FontChoice> PickFont(const FontChoice& preset) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // A line of text to enter, proposed; nothing on a cancel.
    virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                               const std::string& proposal) = 0;
    // A file to open, starting at preset; filter is "Description|*.ext". Nothing on a cancel.
    virtual std::optional<std::string> ChooseFile(const std::string& title,
                                                  const std::string& filter,
                                                  const std::string& preset) = 0;
    // The reminder options window over its dialog, whose FormCreate has run; returns when the
    // user closed it.
    virtual void ShowReminderOptions(TfrmReminderOptions& dialog) = 0;
};

}  // namespace planwarte
