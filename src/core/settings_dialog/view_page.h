#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/settings_dialog/colour_palette.h"
#include "core/settings_dialog/dialog_services.h"

// The settings dialog's page "Ansicht": the look of the calendar window and its page. Every
// change is stored in the settings key at once (when the key cannot be opened it is not
// stored); the changes that alter the page set the dialog's changed flag. The window shows
// what this class holds.
namespace planwarte {

struct SettingsDialogContext;

// The page's fixed texts; a hint's '@' is a line break.
namespace view_page_text {
inline constexpr const char* kCaption = "Ansicht";
inline constexpr const char* kFontButton = "Schriftart und Farbe";
inline constexpr const char* kDelayedStart = "Programm verzögert starten";
// The delay slider's name for screen readers; the window shows only its two ends.
inline constexpr const char* kDelay = "Verzögerung";
inline constexpr const char* kDelayHint =
    "Programm wird verzögert gestartet, somit ist das System nach dem Start von Windows sofort "
    "bereit um andere Aufgaben auszuführen.";
inline constexpr const char* kDelayLeast = "0 sec.";
inline constexpr const char* kDelayMost = "60 sec.";
inline constexpr const char* kPastAppointments = "Termine vor aktuellem Datum anzeigen";
inline constexpr const char* kPastAppointmentsHint =
    "um Platz auf dem Desktop zu sparen,@werden vergangene Termine ausgeblendet";
inline constexpr const char* kFullWeeks = "Volle Wochen in der Monatsansicht zeigen ";
inline constexpr const char* kFullWeeksHint =
    "In der Monatsansicht werden am Start und Ende die übrigen Tage angezeigt, bis der Block "
    "vollständig aufgefüllt ist.";
inline constexpr const char* kFirstDay = "Erster Tag der Woche:";
inline constexpr const char* kFirstDayHint = "Erster Tag der Woche ";
inline constexpr std::array<const char*, 7> kWeekdays = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
inline constexpr const char* kDays = "Tage:";
inline constexpr const char* kDesign = "Design:";
inline constexpr const char* kDesignHint = "Design auswählen";
inline constexpr const char* kViewKind = "Ansicht:";
inline constexpr const char* kViewKindHint = "welche Ansicht bevorzugen Sie ?";
inline constexpr std::array<const char*, 6> kViewKinds = {
    "Monatsansicht", "Wochenansicht", "x Tage-Ansicht", "Heute", "2-Wochen", "3-Wochen"};
inline constexpr const char* kDaysColour = "Hintergrund (Tage):";
inline constexpr const char* kTransparent = "Transparent";
inline constexpr const char* kDaysTransparentHint =
    "Farbe des Hintergrundes transparent darstellen";
inline constexpr const char* kTodayColour = "Farbe des heutigen Tages:";
inline constexpr const char* kTodayTransparentHint =
    "Farbe des heutigen Tages@transparent darstellen";
inline constexpr const char* kWeekendColour = "Farbe der Wochenendtage:";
inline constexpr const char* kOpacityOnActiveWindow = "Transparenz nur bei aktivem Fenster ändern";
inline constexpr const char* kOpacityOnActiveWindowHint = "Transparenzsteuerung ändern";
inline constexpr const char* kOpacityMin = "Min:";
inline constexpr const char* kOpacityMax = "Max:";
inline constexpr const char* kOpacityHint = "Transparenz einstellen";
inline constexpr const char* kOpacityLeast = "transparent";
inline constexpr const char* kOpacityMost = "undurchsichtig";
}  // namespace view_page_text

// What the page changes in the main window at once, without waiting for the dialog to close.
struct ViewPageHooks {
    // The window's opacity, 50..255.
    std::function<void(int alpha)> apply_opacity = nullptr;
    std::function<void(bool on_active_window)> set_transparency_on_active_window = nullptr;
};

class ViewPage {
  public:
    // A colour swatch: either a colour or the button face, which stands for "transparent" or
    // "not chosen yet".
    struct Swatch {
        bool button_face = true;
        StoredColour colour = 0;

        bool operator==(const Swatch&) const = default;
    };

    // What the controls show. The initial values are the controls' own, kept when the
    // settings key cannot be opened.
    struct Controls {
        FontChoice font;            // btnFont shows its text in this font
        bool delayed_start = true;  // dxfCheckBox1
        int delay = 3;              // Verzoegerung, seconds
        bool delay_enabled = true;
        bool past_appointments = false;  // CheckBoxTermineVorDatumZeigen
        bool full_weeks = false;         // CheckBoxshowFullWeeksInMonthView
        int first_day = 0;               // FirstDayOfWeek, index into kWeekdays
        int day_count = 5;               // TageEdit
        bool day_count_enabled = false;
        std::vector<std::string> designs;           // ComboBoxDesign's list
        int design = -1;                            // its selection; -1 for none
        int view_kind = 0;                          // ComboBoxAnsicht, index into kViewKinds
        Swatch days;                                // Farbe1
        bool days_transparent = true;               // CheckBoxTransp1
        Swatch today;                               // Farbe3
        bool today_transparent = true;              // CheckBoxTransp3
        Swatch weekend{false, 0x0000FF};            // btnColor4
        bool transparency_on_active_window = true;  // Transparenzmode
        int alpha_min = 240;                        // Transparenz1
        int alpha_max = 255;                        // Transparenz2
    };

    static constexpr int kLeastDelay = 0;
    static constexpr int kMostDelay = 60;
    static constexpr int kLeastDayCount = 1;
    static constexpr int kMostDayCount = 10;
    static constexpr int kLeastAlpha = 50;
    static constexpr int kMostAlpha = 255;
    // The view kind whose day count TageEdit sets.
    static constexpr int kDaysViewKind = 2;

    ViewPage(SettingsDialogContext& context, ViewPageHooks hooks);

    // Shows the stored values. A slider or the day count moved by this runs its change
    // handler, as a user's move would.
    void Create();

    void btnFontClick();
    void dxfCheckBox1Click(bool ticked);
    void VerzoegerungChange(int seconds);
    void CheckBoxTermineVorDatumZeigenClick(bool ticked);
    void CheckBoxshowFullWeeksInMonthViewClick(bool ticked);
    void FirstDayOfWeekChange(int index);
    void TageEditChange(int days);
    void ComboBoxDesignChange(int index);
    void ComboBoxAnsichtChange(int index);
    void Farbe1Click();
    void CheckBoxTransp1Click(bool ticked);
    void Farbe3Click();
    void CheckBoxTransp3Click(bool ticked);
    void btnColor4Click();
    void TransparenzmodeClick(bool ticked);
    void Transparenz1Change(int alpha);
    void Transparenz2Change(int alpha);

    const Controls& Shown() const { return controls_; }

  private:
    // One of the three swatches with its values.
    struct ColourRole {
        const char* colour_name;
        const char* transparent_name;  // nullptr: the weekend colour has none
        StoredColour start_when_absent;
        Swatch ViewPage::Controls::*swatch;
        bool ViewPage::Controls::*transparent;  // nullptr with transparent_name
    };

    void ReadStoredValues();
    void PickColour(const ColourRole& role);
    void SetTransparent(const ColourRole& role, bool ticked);
    void SetDelay(int seconds);
    void SetDayCount(int days);
    void SetAlphaMin(int alpha);
    void SetAlphaMax(int alpha);

    SettingsDialogContext& context_;
    ViewPageHooks hooks_;
    ColourPalette palette_;
    Controls controls_;
};

}  // namespace planwarte
