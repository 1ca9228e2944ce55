#pragma once

#include <QPointer>
#include <QWidget>

#include "core/settings_dialog/dialog_services.h"

namespace planwarte {

// The small dialogs as Qt's own: the colour dialog with its custom colours, the font dialog,
// a question, a line of text, a file to open and the reminder options window. Each opens over
// the owner given last, the settings dialog while it is shown.
class QtDialogServices : public DialogServices {
  public:
    void SetOwner(QWidget* owner) { owner_ = owner; }

    std::optional<StoredColour> PickColour(StoredColour start_colour,
                                           CustomColours& custom_colours) override;
    std::optional<FontChoice> PickFont(const FontChoice& preset) override;
    bool AskYesNo(const std::string& question) override;
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& proposal) override;
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter,
                                          const std::string& preset) override;
    void ShowReminderOptions(TfrmReminderOptions& dialog) override;

  private:
    QPointer<QWidget> owner_;
};

// "Description|*.ext|Other|*.a;*.b" as Qt's file dialog writes filters: "Description (*.ext)",
// one per line.
QString QtFileFilter(const std::string& filter);

}  // namespace planwarte
