#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/date_time.h"

// The editor of the user's own sayings, each spoken daily at its time of day with an
// animation before it, kept in "sprueche.ini" in the program folder: one tab per saying, the
// selected one's text, animation and time.
namespace planwarte {

class IniFile;
class IniTextEditor;
struct SettingsDialogContext;

namespace sayings_editor_text {
inline constexpr const char* kPageCaption = "Selbstdefinierte Sprüche:";
inline constexpr const char* kMemoHint = "Schreiben Sie hier Ihren Witz/Spruch oder Ansage hinein";
inline constexpr const char* kAnimationCaption = "Animation:";
inline constexpr const char* kTimeCaption = "Uhrzeit:";
inline constexpr const char* kTimeUnit = "Uhr";
inline constexpr const char* kSaveCaption = "Spruch speichern";
inline constexpr const char* kSaveHint = "diesen Spruch speichern";
inline constexpr const char* kNewCaption = "neuen Spruch einfügen";
inline constexpr const char* kNewHint = "Neuer Spruch";
inline constexpr const char* kRemoveCaption = "Spruch entfernen";
inline constexpr const char* kRemoveHint = "Den angezeigten Spruch entfernen";
inline constexpr const char* kSaveFirstQuestion =
    "Wollen Sie den aktuellen Spruch erst speichern ?";
inline constexpr const char* kSaveFirstQuestionEnglish = "Would you like to save the Joke befor ?";
inline constexpr const char* kNewNameTitle = "Bitte Name für Spruch eingeben";
inline constexpr const char* kNewNameTitleEnglish = "Insert your new speaking";
inline constexpr const char* kNewNamePrompt = "Name:";
inline constexpr const char* kNewNameProposal = "Spruch";
}  // namespace sayings_editor_text

class SayingsEditor {
  public:
    // What the controls show.
    struct Controls {
        // TabControl1: the sayings' names in file order, and the selected one (-1: none).
        std::vector<std::string> tabs;
        int tab_index = -1;
        // Set by an edit or a new saying, cleared when the saying is saved or another loaded.
        bool unsaved = false;
        std::string memo;       // Memo
        std::string animation;  // Animationen's text
        // Time: only the time of day is shown; the date goes into the file with it.
        DateTime time;
        bool remove_enabled = true;  // "Spruch entfernen"
    };

    static constexpr std::size_t kMemoMaxCharacters = 255;
    // The file's list ends after the hundredth name.
    static constexpr std::size_t kMaxSayings = 100;
    static constexpr const char* kDefaultAnimation = "Blink";
    // 24.11.2001 09:00, the time picker's own value before a saying is loaded.
    static constexpr double kInitialTime = 37219.375;

    // preview_animation plays an animation the user chose, so that it can be seen.
    SayingsEditor(SettingsDialogContext& context,
                  std::function<void(const std::string& animation)> preview_animation);

    // At the dialog's creation: the list of sayings, and the first one.
    void Load();
    // "Spruch speichern", and when the dialog is hidden: the selected saying into the file.
    void SaveCurrent();

    // Another tab chosen; asks first whether unsaved changes are to be saved.
    void TabControl1Change(int index);
    // "neuen Spruch einfügen": asks for the new saying's name.
    void NewSayingClick();
    // "Spruch entfernen": the selected saying.
    void RemoveSayingClick();
    // The text as the user typed it (cut to its longest); with no saying at all a new one is
    // started first, and the typing is dropped when none was.
    void MemoChange(const std::string& text);
    void MemoClick();
    void TimeChange(int hour, int minute);
    // Animationen chosen or typed: the animation is previewed.
    void AnimationenChange(const std::string& animation);

    const Controls& Shown() const { return controls_; }

  private:
    std::string SayingsPath() const;
    void LoadSaying(int index);
    // The controls when no saying is selected.
    void ShowNoSaying();
    // Makes the changes to the file as it is now; false when it cannot be read or written.
    bool Update(const std::function<void(const IniFile& before, IniTextEditor& after)>& change);
    bool NameIsTaken(const std::string& name) const;

    SettingsDialogContext& context_;
    std::function<void(const std::string&)> preview_animation_;
    Controls controls_;
};

}  // namespace planwarte
