#pragma once

#include <QUrl>
#include <functional>
#include <string>

#include "core/app/shell_launcher.h"

namespace planwarte {

// Opens web pages in the user's web browser: what the install-help dialogs' links ask the
// shell for. Anything but an http or https address is traced and not opened.
class QtWebPageOpener : public ShellLauncher {
  public:
    // open hands the address to the browser and tells whether that worked; without it the
    // desktop's choice opens it (QDesktopServices, which runs xdg-open on Linux).
    explicit QtWebPageOpener(std::function<void(const std::string&)> trace,
                             std::function<bool(const QUrl&)> open = {});

    void Open(const std::string& file, const std::string& parameters, int show_state) override;

  private:
    std::function<void(const std::string&)> trace_;
    std::function<bool(const QUrl&)> open_;
};

}  // namespace planwarte
