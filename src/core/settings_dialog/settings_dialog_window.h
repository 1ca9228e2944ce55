#pragma once

namespace planwarte {

class DialogServices;
class TEinstellungen;

// The platform's window of the settings dialog.
class SettingsDialogWindow {
  public:
    virtual ~SettingsDialogWindow() = default;

    // The small dialogs the settings dialog opens, owned by the window.
    virtual DialogServices& Dialogs() = 0;

    // Builds the window over the dialog, places it at the bottom right of the desktop's work
    // area, runs the dialog's FormCreate with that rectangle and shows it modally. Returns once
    // the dialog was hidden, after its Hidden() ran.
    virtual void ShowModal(TEinstellungen& dialog) = 0;
};

}  // namespace planwarte
