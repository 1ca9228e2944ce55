// The popup menu's tree and states, the band down its side and what a click on the tray icon
// means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/fake/virtual_clock.h"
#include "core/common/date_time.h"
#include "core/shell/menu_side_bar.h"
#include "core/shell/popup_menu.h"
#include "core/shell/tray_clicks.h"

namespace planwarte {
namespace {

// One line per entry: indentation for the submenu level, the caption, and its picture, check
// mark and disabled state where it has them.
void Describe(const std::vector<MenuEntry>& entries, const std::string& indent,
              std::vector<std::string>& lines) {
    // Walks the tree depth first: each entry's line is pushed before its children, which get two
    // more spaces, so the list follows the menu's visual order.
    for (const MenuEntry& entry : entries) {
        std::string line = indent + entry.caption;
        if (entry.image != MenuImage::kNone) {
            // A picture appears as its enum value in brackets, such as " [2]"; entries whose image
            // is MenuImage::kNone get no bracket at all.
            line += " [" + std::to_string(static_cast<int>(entry.image)) + "]";
        }
        if (entry.checked) {
            line += " checked";
        }
        if (!entry.enabled) {
            line += " disabled";
        }
        lines.push_back(line);
        Describe(entry.children, indent + "  ", lines);
    }
}

// Flattens the whole tree that PopupMenu1Entries builds for a situation into Describe's lines,
// ready for comparison with a list of strings.
std::vector<std::string> Described(const MenuSituation& situation) {
    std::vector<std::string> lines;
    Describe(PopupMenu1Entries(situation), "", lines);
    return lines;
}

// Baseline situation with only the minimise caption set; each case in the next test changes one or
// two fields of it.
MenuSituation Usual() {
    return {.minimise_caption = "Minimieren"};
}

// With the baseline, the settings entry is disabled because settings_dialog_available is off, and
// the open-item entry is disabled because no item is readable; both change in the cases below.
TEST(PopupMenuTest, TheTreeWithItsCaptionsAndPictures) {
    const std::vector<std::string> expected = {
        "Minimieren",
        "MS-Agent",
        "  Zwischenablage vorlesen!",
        "  Aussprache = Deutsch [2]",
        "  Aussprache = Englisch",
        "Info",
        "  Über [6]",
        "  Hilfe [7]",
        "Outlook",
        "  Kalender öffnen",
        "  neuer Termin",
        "  neue Aufgabe",
        "  neue eMail",
        "  Offene Mail lesen disabled",
        "Optionen",
        "  Fensterrahmen sichtbar (Größe ändern) [5]",
        "  Einstellungen [4] disabled",
        "Beenden",
    };
    EXPECT_EQ(Described(Usual()), expected);
}

TEST(PopupMenuTest, EntriesFollowTheSituation) {
    struct Case {
        const char* what;
        MenuSituation situation;
        const char* entry;
        const char* expected;
    };
    // Copies the baseline and applies one change, so each case differs from Usual only in what its
    // lambda sets.
    const auto with = [](auto change) {
        MenuSituation situation = Usual();
        change(situation);
        return situation;
    };
    // Entries are found by FindMenuEntry under identifiers such as "Minimieren1", which differ
    // from the captions that appear in the expected lines.
    const Case cases[] = {
        {"minimised", with([](MenuSituation& s) { s.minimise_caption = "Wiederherstellen"; }),
         "Minimieren1", "Wiederherstellen"},
        {"framed", with([](MenuSituation& s) { s.window_framed = true; }), "Fensterrahmensichtbar1",
         "Fensterrahmen sichtbar (Größe ändern) [5] checked"},
        {"English chosen: German loses the mark",
         with([](MenuSituation& s) { s.english_pronunciation = true; }), "AusspracheDeutsch1",
         "Aussprache = Deutsch"},
        {"English chosen: English has it",
         with([](MenuSituation& s) { s.english_pronunciation = true; }), "AusspracheEnglisch1",
         "Aussprache = Englisch [2]"},
        {"a mail is open", with([](MenuSituation& s) {
             // Both fields are set: the readable flag enables the entry, and the caption replaces
             // its default text.
             s.open_item_readable = true;
             s.read_open_item_caption = "Vorlesen des geöffneten Outlookeintrags";
         }),
         "readOpenItem", "Vorlesen des geöffneten Outlookeintrags"},
        {"the clipboard is being read",
         with([](MenuSituation& s) { s.read_clipboard_enabled = false; }),
         "Zwischenablagevorlesen1", "Zwischenablage vorlesen! disabled"},
        {"the about box is open", with([](MenuSituation& s) { s.about_box_open = true; }), "Info1",
         "Über [6] disabled"},
        {"the settings dialog can be opened",
         with([](MenuSituation& s) { s.settings_dialog_available = true; }), "Einstellungen1",
         "Einstellungen [4]"},
        {"the settings dialog is open", with([](MenuSituation& s) {
             // The dialog has to be available and open for the entry to be disabled; being
             // available alone leaves it enabled, as the case above shows.
             s.settings_dialog_available = true;
             s.settings_dialog_open = true;
         }),
         "Einstellungen1", "Einstellungen [4] disabled"},
    };
    for (const Case& c : cases) {
        const std::vector<MenuEntry> entries = PopupMenu1Entries(c.situation);
        const MenuEntry* entry = FindMenuEntry(entries, c.entry);
        ASSERT_NE(entry, nullptr) << c.what;
        std::vector<std::string> lines;
        // Wrapping the found entry in a one-element vector lets Describe run unchanged; front()
        // then keeps only the entry's own line and drops its children.
        Describe({*entry}, "", lines);
        EXPECT_EQ(lines.front(), c.expected) << c.what;
    }
}

// Height is items times item height, and the name is cut or padded with spaces to a quarter of the
// height in characters: 114/4 gives 28 (ten letters plus 18 spaces), 38/4 gives 9, 19/4 gives 4,
// 3/4 gives 0.
TEST(MenuSideBarTest, TheNameFillsAQuarterOfTheHeightInCharacters) {
    struct Case {
        int items;
        int item_height;
        int height;
        std::string text;
    };
    const Case cases[] = {
        {6, 19, 114, "Merkfalter" + std::string(18, ' ')},
        {2, 19, 38, "Merkfalte"},
        {1, 19, 19, "Merk"},
        {1, 3, 3, ""},
        {0, 19, 0, ""},
    };
    for (const Case& c : cases) {
        // Width and caption indent are checked in every case and do not change with the item
        // count.
        const MenuSideBar bar = MenuSideBarFor(13, c.items, c.item_height);
        EXPECT_EQ(bar.height, c.height) << c.items << " items";
        EXPECT_EQ(bar.text, c.text) << c.items << " items";
        EXPECT_EQ(bar.width, 23);
        EXPECT_EQ(bar.caption_indent, 28);
    }
}

// With a 400 ms window, a click brings the window up, and a second plain click within 400 ms
// (inclusive) or a reported double click opens the calendar; once such a pair is complete, the
// next click starts over.
TEST(TrayClicksTest, ClicksBecomeActions) {
    struct Step {
        int after_ms;
        TrayActivation activation;
        TrayAction expected;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    using A = TrayActivation;
    using T = TrayAction;
    // Each after_ms counts from the previous step, so in "a third quick click" the third click
    // comes 200 ms after the first and is still a single click.
    const Case cases[] = {
        {"a single click", {{0, A::kClick, T::kBringUp}}},
        {"a tray that reports double clicks",
         {{0, A::kClick, T::kBringUp}, {100, A::kDoubleClick, T::kOpenCalendar}}},
        {"a tray that reports each click: two quick ones",
         {{0, A::kClick, T::kBringUp}, {400, A::kClick, T::kOpenCalendar}}},
        {"two slow clicks", {{0, A::kClick, T::kBringUp}, {401, A::kClick, T::kBringUp}}},
        {"a third quick click starts anew",
         {{0, A::kClick, T::kBringUp},
          {100, A::kClick, T::kOpenCalendar},
          {100, A::kClick, T::kBringUp}}},
        {"a click after a reported double click is single",
         {{0, A::kClick, T::kBringUp},
          {100, A::kDoubleClick, T::kOpenCalendar},
          {100, A::kClick, T::kBringUp}}},
        {"a right click in between",
         {{0, A::kClick, T::kBringUp},
          {50, A::kContextClick, T::kOpenMenu},
          {50, A::kClick, T::kBringUp}}},
    };
    // A fresh clock and classifier for each case keep click state from carrying over into the next
    // case.
    for (const Case& c : cases) {
        VirtualClock clock(EncodeDateTime(2026, 12, 13, 9, 0));
        // The 400 ms window here is what makes the 400 and 401 ms cases fall on opposite sides of
        // the boundary.
        TrayClicks clicks(clock, 400);
        for (const Step& step : c.steps) {
            clock.Advance(step.after_ms);
            EXPECT_EQ(clicks.Classify(step.activation), step.expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace planwarte
