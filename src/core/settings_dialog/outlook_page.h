#pragma once

#include <functional>
#include <string>

#include "core/outlook/used_folders.h"
#include "core/settings_dialog/dialog_services.h"

// The settings dialog's page "Outlook": which calendar and task folders the page shows, and
// the text style of each. The two check lists are filled shortly after the dialog is shown,
// since walking Outlook's folders takes a while; the ticks are stored when the dialog closes,
// a folder's style at once in its sub-key. The window shows what this class holds.
namespace planwarte {

struct SettingsDialogContext;

// The page's fixed texts; a hint's '@' is a line break.
namespace outlook_page_text {
inline constexpr const char* kCaption = "Outlook";
inline constexpr const char* kExplanation =
    "Auf dieser Seite wird der auf dem Desktop anzuzeigende Kalender gewählt, Sie können mehrere "
    "Kalender wählen, die dann jeweils in einer anderen Schriftfarbe zu erkennen sind.";
inline constexpr const char* kExplanationDefault =
    "Sollten Sie hier nichts wählen, so wird der Standardkalender verwendet.";
inline constexpr const char* kEnglishExplanationAtCreation =
    "Here you can choose which calendar(s) to display. If you do not select a calenar, the "
    "default Outlook calendar will be used.";
inline constexpr const char* kEnglishExplanationOnShow =
    "Here you can choice your Calendar to use. You can select more than one calendar. If you "
    "choice here nothing, you get the Defaultcalendar";
inline constexpr const char* kFoldersGroup = "Verfügbare Kalender";
inline constexpr const char* kCalendars = "Kalender";
inline constexpr const char* kTasks = "Aufgaben";
inline constexpr const char* kCalendarProperties = "Kalender - Eigenschaften";
inline constexpr const char* kTaskProperties = "Einstellungen für Aufgabenordner ";
inline constexpr const char* kEnglishTaskProperties = "Settings for ";
inline constexpr const char* kFontButton = "Schriftart und Farbe";
inline constexpr const char* kUseHoliday = "Feiertage aus dem gewählten Kalender benutzen";
inline constexpr const char* kUseColourFromOutlook =
    "Schriftfarbe aus Outlook (Beschriftung) verwenden";
inline constexpr const char* kUseColourFromOutlookHint =
    "Es wird die Schriftfarbe der Outlook-Beschriftung verwendet (Outlook XP / Outlook 2003)";
inline constexpr const char* kShowClock = "Uhrzeiten anzeigen";
inline constexpr const char* kShowClockHint = "Uhrzeiten der Termine anzeigen";
}  // namespace outlook_page_text

class OutlookPage {
  public:
    // What the controls show.
    struct Controls {
        // The explanation; paragraphs separated by "\n".
        std::string explanation;
        // lstKalender and lstAufgaben: captions and ticks, with each folder's IDs.
        FolderChoices folders;
        int calendar_selected = -1;  // -1: no entry selected
        int task_selected = -1;
        // gbSubPropertys: the selected folder's style, editable while its entry is ticked.
        std::string properties_caption = outlook_page_text::kCalendarProperties;
        bool properties_enabled = false;
        bool use_holiday_enabled = true;  // the two calendar-only boxes
        bool use_colour_from_outlook_enabled = true;
        FontChoice folder_font;                // SchriftButton shows its text in this font
        bool use_holiday = false;              // chxUseHoliday
        bool use_colour_from_outlook = false;  // chxUseColorFromOL
        bool show_clock = true;                // dxfUseClock
        // The label below the lists: the caption of the entry clicked last.
        std::string selected_caption;
    };

    // enumerate_folders lists Outlook's calendar and task folders, ticked as stored.
    OutlookPage(SettingsDialogContext& context, std::function<FolderChoices()> enumerate_folders);

    void Create();
    // Shortly after the dialog is shown: fills the two lists.
    void AfterShow();
    // Each time the page comes to the front.
    void PageShown();
    // When the dialog closes: every listed folder's tick and store.
    void StoreFolderChoices();

    void lstKalenderClick(int index);
    void lstAufgabenClick(int index);
    // The user ticked or unticked an entry.
    void lstKalenderClickCheck(int index, bool ticked);
    void lstAufgabenClickCheck(int index, bool ticked);
    void SchriftButtonClick();
    void chxUseHolidayClick(bool ticked);
    void chxUseColorFromOLClick(bool ticked);
    void dxfUseClockClick(bool ticked);

    const Controls& Shown() const { return controls_; }

  private:
    // The list being edited: the one clicked last.
    enum class FolderKind { kCalendars, kTasks };

    // The entry of the list being edited that is selected; nullptr when none is.
    const FolderChoice* SelectedFolder() const;
    std::string SelectedFolderKeyPath() const;
    void SelectEntry(FolderKind kind, int index);
    void LoadFolderProperties();
    void StoreFolderOptions();

    SettingsDialogContext& context_;
    std::function<FolderChoices()> enumerate_folders_;
    FolderKind folder_kind_ = FolderKind::kCalendars;
    Controls controls_;
};

}  // namespace planwarte
