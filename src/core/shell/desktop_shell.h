#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shell/popup_menu.h"

namespace planwarte {

class ClipboardText;

// The tray icon's two pictures: the normal one, and the one shown while a page is built.
enum class TrayPicture { kNormal, kBusy };

// The platform's parts of the program's shell: the tray icon, the popup menu, the about box,
// the help viewer and the clipboard. The core decides what they show and when.
class DesktopShell {
  public:
    virtual ~DesktopShell() = default;

    // Puts the icon into the tray, still without picture and tip; false when there is no tray
    // (yet).
    virtual bool AddTrayIcon() = 0;
    virtual void SetTrayIcon(TrayPicture picture, const std::string& tool_tip) = 0;
    virtual void RemoveTrayIcon() = 0;
    // The longest time between the two clicks of a double click.
    virtual int DoubleClickMs() const = 0;

    // Opens the menu at the pointer and returns once it is closed: with the chosen entry's
    // command, or nothing when it was closed without a choice.
    virtual std::optional<MenuCommand> PopupMenu(const std::vector<MenuEntry>& entries) = 0;

    // Shows the about box with the HTML text and returns once the user closed it.
    virtual void ShowAboutBox(const std::string& html) = 0;

    // Shows a help topic file.
    virtual void ShowHelp(const std::string& topic_file) = 0;

    virtual ClipboardText& Clipboard() = 0;
};

}  // namespace planwarte
