#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/assistant/aloud_reader.h"
#include "core/shell/desktop_shell.h"

namespace planwarte {

// The clipboard of a test: holds plain text or nothing.
class FakeClipboard : public ClipboardText {
  public:
    std::optional<std::string> PlainText() override { return text; }
    std::optional<std::string> text;
};

// The tray icon, menu, about box and help of a test. It records what it was asked to show, and
// the menu answers with the command the test chose beforehand.
class FakeDesktopShell : public DesktopShell {
  public:
    bool AddTrayIcon() override;
    void SetTrayIcon(TrayPicture picture, const std::string& tool_tip) override;
    void RemoveTrayIcon() override;
    int DoubleClickMs() const override { return 400; }
    std::optional<MenuCommand> PopupMenu(const std::vector<MenuEntry>& entries) override;
    void ShowAboutBox(const std::string& html) override;
    void ShowHelp(const std::string& topic_file) override;
    ClipboardText& Clipboard() override { return clipboard; }

    // Whether a tray exists to add the icon to.
    bool tray_exists = true;
    // What the next opened menu answers.
    std::optional<MenuCommand> menu_choice;
    // Runs while the about box is shown, as the user's actions meanwhile.
    std::function<void()> while_about_box_shown;
    FakeClipboard clipboard;

    // "add", "add failed", "set normal <tip>", "set busy <tip>", "remove"; in order.
    std::vector<std::string> tray_requests;
    // Every menu opened, as it was shown.
    std::vector<std::vector<MenuEntry>> menus;
    std::vector<std::string> about_boxes;
    std::vector<std::string> help_topics;
};

}  // namespace planwarte
