#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <string>

#include "core/assistant/aloud_reader.h"
#include "core/shell/desktop_shell.h"
#include "core/shell/tray_clicks.h"

namespace planwarte {

class QtHelpWindow;

// The desktop's clipboard, as plain text.
class QtClipboard : public ClipboardText {
  public:
    std::optional<std::string> PlainText() override;
};

// The tray icon, the popup menu, the about box, help and the clipboard on Qt. The tray icon
// works with XEmbed trays and with StatusNotifier hosts, whichever the desktop has; its clicks
// go to the activation handler.
class QtDesktopShell : public DesktopShell {
  public:
    using TraceSink = std::function<void(const std::string&)>;
    using ActivationHandler = std::function<void(TrayActivation)>;
    explicit QtDesktopShell(TraceSink trace);
    ~QtDesktopShell() override;

    void SetActivationHandler(ActivationHandler handler) { activated_ = std::move(handler); }

    bool AddTrayIcon() override;
    void SetTrayIcon(TrayPicture picture, const std::string& tool_tip) override;
    void RemoveTrayIcon() override;
    int DoubleClickMs() const override;
    std::optional<MenuCommand> PopupMenu(const std::vector<MenuEntry>& entries) override;
    void ShowAboutBox(const std::string& html) override;
    // In the user's web browser; in a window of the program where there is none.
    void ShowHelp(const std::string& topic_file) override;
    ClipboardText& Clipboard() override { return clipboard_; }

    QSystemTrayIcon& TrayIcon() { return tray_; }

  private:
    void ShowHelpWindow(const std::string& topic_file);

    TraceSink trace_;
    QSystemTrayIcon tray_;
    ActivationHandler activated_;
    QtClipboard clipboard_;
    std::unique_ptr<QtHelpWindow> help_window_;
};

}  // namespace planwarte
