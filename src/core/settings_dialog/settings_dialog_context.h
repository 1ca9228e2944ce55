#pragma once

#include <functional>
#include <string>

// What every page of the settings dialog works with: the settings, the program folder's files,
// the small dialogs it opens, the program's messages, and the dialog's one flag that tells the
// main window to reload.
namespace planwarte {

class DialogServices;
class EventLoop;
class FileSystem;
class SettingsStore;
class UserNotice;

// Where the dialog stands on the screen, in pixels.
struct DialogRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct SettingsDialogContext {
    SettingsStore& settings;
    FileSystem& files;
    DialogServices& dialogs;
    EventLoop& loop;
    // The program's messages (its string table's texts) and its beep.
    UserNotice& notice;
    // Where "vorlagen", "sprueche.ini" and the help live.
    std::string program_folder;
    // The English texts where the dialog has them.
    bool english_edition = false;
    // The system's decimal separator, with which numbers are written into "sprueche.ini".
    char decimal_separator = ',';
    std::function<void(const std::string&)> trace;
    // Set by the changes that alter the page; after closing, the main window reloads its
    // folders, design, placement and page when it is set.
    bool changed = false;
};

}  // namespace planwarte
