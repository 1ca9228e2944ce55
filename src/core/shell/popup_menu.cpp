/*
 * Builds the popup menu's tree afresh from a MenuSituation and finds entries in it by component
 * name. Two helpers make leaf commands and submenus. PopupMenu1Entries sets enabled, checked and
 * picture from the situation and puts six top-level entries in order: minimise, the MS-Agent, Info
 * and Outlook submenus, Optionen and Beenden. FindMenuEntry walks the resulting tree.
 */
#include "core/shell/popup_menu.h"

#include <utility>

namespace planwarte {

namespace {

// A leaf entry: it carries a command and has no children.
MenuEntry Command(std::string name, std::string caption, MenuCommand command,
                  MenuImage image = MenuImage::kNone) {
    return MenuEntry{
        .name = std::move(name), .caption = std::move(caption), .command = command, .image = image};
}

// A submenu entry: it has no command, which marks it as one that opens its children.
MenuEntry Submenu(std::string name, std::string caption, std::vector<MenuEntry> children) {
    return MenuEntry{
        .name = std::move(name), .caption = std::move(caption), .children = std::move(children)};
}

}  // namespace

std::vector<MenuEntry> PopupMenu1Entries(const MenuSituation& situation) {
    MenuEntry read_clipboard =
        Command("Zwischenablagevorlesen1", "Zwischenablage vorlesen!", MenuCommand::kReadClipboard);
    read_clipboard.enabled = situation.read_clipboard_enabled;
    // The chosen pronunciation carries the check picture.
    MenuEntry german =
        Command("AusspracheDeutsch1", "Aussprache = Deutsch", MenuCommand::kPronounceGerman,
                situation.english_pronunciation ? MenuImage::kNone : MenuImage::kCheck);
    MenuEntry english =
        Command("AusspracheEnglisch1", "Aussprache = Englisch", MenuCommand::kPronounceEnglish,
                situation.english_pronunciation ? MenuImage::kCheck : MenuImage::kNone);
    MenuEntry about = Command("Info1", "Über", MenuCommand::kAbout, MenuImage::kAbout);
    // Disabled while the about box is open.
    about.enabled = !situation.about_box_open;
    // An empty caption from the open-mail check falls back to the standard one.
    MenuEntry read_open_item =
        Command("readOpenItem",
                situation.read_open_item_caption.empty() ? "Offene Mail lesen"
                                                         : situation.read_open_item_caption,
                MenuCommand::kReadOpenItem);
    read_open_item.enabled = situation.open_item_readable;
    MenuEntry frame = Command("Fensterrahmensichtbar1", "Fensterrahmen sichtbar (Größe ändern)",
                              MenuCommand::kWindowFrame, MenuImage::kWindowFrame);
    // The frame entry shows its state through checked, not through the check picture that the
    // pronunciations use.
    frame.checked = situation.window_framed;
    MenuEntry settings =
        Command("Einstellungen1", "Einstellungen", MenuCommand::kSettings, MenuImage::kSettings);
    // Can be chosen only when the dialog exists and is not open already.
    settings.enabled = situation.settings_dialog_available && !situation.settings_dialog_open;

    std::vector<MenuEntry> entries;
    entries.push_back(Command("Minimieren1", situation.minimise_caption, MenuCommand::kMinimise));
    entries.push_back(Submenu("Agent1", "MS-Agent",
                              {std::move(read_clipboard), std::move(german), std::move(english)}));
    entries.push_back(Submenu(
        "Info2", "Info",
        {std::move(about), Command("Hilfe", "Hilfe", MenuCommand::kHelp, MenuImage::kHelp)}));
    entries.push_back(
        Submenu("Outlook1", "Outlook",
                {Command("Kalenderffnen1", "Kalender öffnen", MenuCommand::kOpenCalendar),
                 Command("neuerTermin1", "neuer Termin", MenuCommand::kNewAppointment),
                 Command("neueAufgabe1", "neue Aufgabe", MenuCommand::kNewTask),
                 Command("Mail", "neue eMail", MenuCommand::kNewMail), std::move(read_open_item)}));
    entries.push_back(Submenu("Update1", "Optionen", {std::move(frame), std::move(settings)}));
    entries.push_back(Command("Ende1", "Beenden", MenuCommand::kEnd));
    return entries;
}

// Depth first, in menu order: a parent is matched before its children, and the first of two
// entries with the same name wins.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& entries, const std::string& name) {
    for (const MenuEntry& entry : entries) {
        if (entry.name == name) {
            return &entry;
        }
        if (const MenuEntry* found = FindMenuEntry(entry.children, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace planwarte
