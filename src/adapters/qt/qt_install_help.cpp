/*
 * Shows install-help dialogs one at a time. While exec() runs, open_ points at the window, and the
 * QPointer clears itself if the window goes away.
 */
#include "adapters/qt/qt_install_help.h"

#include <utility>

#include "adapters/qt/qt_install_help_window.h"
#include "core/assistant/install_help_dialogs.h"

namespace planwarte {

QtInstallHelp::QtInstallHelp(std::function<void(const std::string&)> trace)
    : trace_(std::move(trace)) {}

void QtInstallHelp::ShowModal(InstallHelpDialog& dialog) {
    if (open_) {
        trace_(dialog.Caption() + " (the install help is open already)");
        open_->raise();
        open_->activateWindow();
        // The second dialog is closed at once, as if its button had been pressed.
        dialog.Button1Click();
        return;
    }
    trace_("install help shown: " + dialog.Caption());
    QtInstallHelpWindow window(dialog);
    open_ = &window;
    window.exec();
    open_ = nullptr;
}

}  // namespace planwarte
