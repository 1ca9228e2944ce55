#pragma once

#include <functional>

#include "adapters/fake/fake_dialog_services.h"
#include "core/settings_dialog/settings_dialog_context.h"
#include "core/settings_dialog/settings_dialog_window.h"

namespace planwarte {

// The settings dialog's window in a test: it creates the dialog, lets the test act as the
// user while it is open, and hides it.
class FakeSettingsDialogWindow : public SettingsDialogWindow {
  public:
    DialogServices& Dialogs() override { return dialogs; }
    void ShowModal(TEinstellungen& dialog) override;

    FakeDialogServices dialogs;
    // Where the window stands: at the bottom right of a 1280x1024 work area.
    DialogRect placed{760, 544, 520, 480};
    // What the user does while the dialog is open.
    std::function<void(TEinstellungen&)> user;
    int shown = 0;
};

}  // namespace planwarte
