/*
 * Records each tray, menu, about-box and help request in order for the test to check, and answers
 * menus with the preset choice and tray adds with tray_exists.
 */
#include "adapters/fake/fake_desktop_shell.h"

namespace planwarte {

bool FakeDesktopShell::AddTrayIcon() {
    tray_requests.emplace_back(tray_exists ? "add" : "add failed");
    return tray_exists;
}

void FakeDesktopShell::SetTrayIcon(TrayPicture picture, const std::string& tool_tip) {
    tray_requests.push_back(std::string("set ") +
                            (picture == TrayPicture::kBusy ? "busy " : "normal ") + tool_tip);
}

void FakeDesktopShell::RemoveTrayIcon() {
    tray_requests.emplace_back("remove");
}

// menu_choice is not used up, so every menu opened answers it until the test changes it.
std::optional<MenuCommand> FakeDesktopShell::PopupMenu(const std::vector<MenuEntry>& entries) {
    menus.push_back(entries);
    return menu_choice;
}

void FakeDesktopShell::ShowAboutBox(const std::string& html) {
    // Recorded before the callback runs, so the test's actions already find the box in
    // about_boxes.
    about_boxes.push_back(html);
    if (while_about_box_shown) {
        while_about_box_shown();
    }
}

void FakeDesktopShell::ShowHelp(const std::string& topic_file) {
    help_topics.push_back(topic_file);
}

}  // namespace planwarte
