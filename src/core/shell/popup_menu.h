#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's one popup menu, opened from the tray icon and from the page: its tree, the
// captions, pictures, check marks and which entries can be chosen in a given situation.
namespace planwarte {

enum class MenuCommand {
    kMinimise,
    kReadClipboard,
    kPronounceGerman,
    kPronounceEnglish,
    kAbout,
    kHelp,
    kOpenCalendar,
    kNewAppointment,
    kNewTask,
    kNewMail,
    kReadOpenItem,
    kWindowFrame,
    kSettings,
    kEnd,
};

// The pictures of the menu's image list, by their index there.
enum class MenuImage {
    kNone = -1,
    kCheck = 2,
    kSettings = 4,
    kWindowFrame = 5,
    kAbout = 6,
    kHelp = 7,
};

struct MenuEntry {
    // The entry's component name, stable across captions: what tests and traces go by.
    std::string name;
    std::string caption;
    // Empty for an entry that opens a submenu.
    std::optional<MenuCommand> command{};
    MenuImage image = MenuImage::kNone;
    bool checked = false;
    bool enabled = true;
    std::vector<MenuEntry> children{};
};

// What the menu shows depends on.
struct MenuSituation {
    // The caption of the minimise entry ("Minimieren" or "Wiederherstellen").
    std::string minimise_caption{};
    bool window_framed = false;
    bool english_pronunciation = false;
    bool read_clipboard_enabled = true;
    // The open-mail check made as the menu opens, and the entry's caption after it.
    bool open_item_readable = false;
    std::string read_open_item_caption{};
    bool settings_dialog_available = false;
    bool settings_dialog_open = false;
    bool about_box_open = false;
};

// The menu tree for the situation, top-level entries first.
std::vector<MenuEntry> PopupMenu1Entries(const MenuSituation& situation);

// The entry with the component name anywhere in the tree; null when there is none.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& entries, const std::string& name);

}  // namespace planwarte
