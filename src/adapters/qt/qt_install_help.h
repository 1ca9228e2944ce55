#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "core/assistant/component_checks.h"

namespace planwarte {

class QtInstallHelpWindow;

// The install-help dialogs on the desktop: each in a window of its own, modal, centred on the
// screen. While one is open the program goes on (its timers run, announcements start the
// assistant again); a dialog shown meanwhile brings the open window up instead of stacking a
// second one over it, and is closed at once.
class QtInstallHelp : public InstallHelpPresenter {
  public:
    explicit QtInstallHelp(std::function<void(const std::string&)> trace);

    void ShowModal(InstallHelpDialog& dialog) override;

  private:
    std::function<void(const std::string&)> trace_;
    QPointer<QtInstallHelpWindow> open_;
};

}  // namespace planwarte
