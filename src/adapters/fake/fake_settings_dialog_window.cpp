/*
 * Stands in for showing the dialog modally: creates it at placed, runs the test's user actions,
 * then hides it.
 */
#include "adapters/fake/fake_settings_dialog_window.h"

#include "core/settings_dialog/settings_dialog.h"

namespace planwarte {

void FakeSettingsDialogWindow::ShowModal(TEinstellungen& dialog) {
    ++shown;
    dialog.FormCreate(placed);
    if (user) {
        user(dialog);
    }
    dialog.Hidden();
}

}  // namespace planwarte
