#pragma once

#include <exception>
#include <string>
#include <vector>

#include "core/assistant/speech_service.h"

// The settings dialog's page for the speaking assistant: whether it is used, what it does,
// which character and voice it has. Every control stores its value at once; the page shows
// what this class holds.
namespace planwarte {

class AgentHost;
struct DialogRect;
struct SettingsDialogContext;

namespace assistant_page_text {
inline constexpr const char* kPageCaption = "Microsoft® Agent ";
inline constexpr const char* kAgentUsedCaption = "Microsoft® Agent benutzen";
inline constexpr const char* kAgentUsedHint = "Microsoft Agent Ein/Aus";
inline constexpr const char* kSayTimeCaption = "Microsoft® Agent sagt Zeit an , alle:";
inline constexpr const char* kMinutesCaption = "Minuten";
inline constexpr const char* kCheckMailCaption = "Microsoft® Agent sagt Ihnen ob Sie Post haben";
inline constexpr const char* kSubjectCaption = "Betreffzeile vorlesen ";
inline constexpr const char* kRemindCaption = "Erinnerungen vorlesen ";
inline constexpr const char* kReminderOptionsCaption = "Erinnerungsoptionen";
inline constexpr const char* kStandardAgentCaption = "Figur wählen";
inline constexpr const char* kAgentAtFileSystemCaption = "Figur suchen";
inline constexpr const char* kSettingsCaption = "Einstellung";
inline constexpr const char* kSizeCaption = "Größe:";
inline constexpr const char* kSizeHint = "Größe der Figur 50 oder 100%";
inline constexpr const char* kVoicesCaption = "Speech Engine wählen:";
inline constexpr const char* kFindCharacterTitle = "Find Microsoft® Agent";
inline constexpr const char* kCharacterFilter = "Planwarte-Figuren|*.pwfigur|MSAgent Files|*.acs";
}  // namespace assistant_page_text

class AssistantPage {
  public:
    // What the controls show.
    struct Controls {
        bool agent_used = false;  // CheckBoxAgentUsed
        // GroupBoxAgent with every control in it, and the panel Sprueche.
        bool agent_controls_enabled = false;
        bool say_time = true;                  // CheckBoxAgentSayTime
        int say_time_every = 60;               // UpDown1, shown in SagZeitEdit
        bool check_mail = false;               // CheckBoxCheckMail
        bool read_subject = false;             // CheckBoxSubject
        bool remind = true;                    // CheckBoxRemind
        bool reminder_options_enabled = true;  // btnReminderOptions
        // TrackBar2: 0 the reduced size, 1 the full size.
        int size_position = 0;
        // Voices: the engine's modes and the chosen one (-1: none).
        std::vector<VoiceMode> voices;
        int voice_index = -1;
        // The character's animations, for the sayings' Animationen.
        std::vector<std::string> animations;
    };

    // The announcement periods offered, in minutes.
    static constexpr int kPeriods[] = {5, 10, 15, 20, 30, 60};
    static constexpr int kShortestPeriod = 5;
    static constexpr int kLongestPeriod = 60;
    // A period the list does not offer between 30 and 60 becomes this one.
    static constexpr int kPeriodBetweenOffered = 30;
    static constexpr int kReducedSizePosition = 0;
    static constexpr int kFullSizePosition = 1;
    // The animation preview stands this far left of the work area's right edge.
    static constexpr int kPreviewFromRight = 128;

    enum class UpDownButton { kUp, kDown };

    // speech null: there is no speech engine, and the voice list stays empty.
    AssistantPage(SettingsDialogContext& context, AgentHost& agent, SpeechService* speech);

    // At the dialog's creation: the controls from the settings, then the character started
    // and moved out of the dialog's way, then the voices.
    void Create(const DialogRect& dialog);
    const Controls& Shown() const { return controls_; }

    void CheckBoxAgentUsedClick(bool ticked);
    void CheckBoxAgentSayTimeClick(bool ticked);
    void UpDown1Click(UpDownButton button);
    // The period field's text, as the up-down sets it.
    void SagZeitEditChange(const std::string& text);
    void CheckBoxCheckMailClick(bool ticked);
    void CheckBoxSubjectClick(bool ticked);
    void CheckBoxRemindClick(bool ticked);
    // Shows the reminder options window; returns when it is closed.
    void btnReminderOptionsClick();
    // "Figur wählen": the speech service's chooser of the default character.
    void StandardAgentClick();
    // "Figur suchen": a character file.
    void AgentAtFileSystemClick();
    // "Einstellung": the speech service's output settings.
    void SpeedButton1Click();
    void TrackBar2Change(int position);
    void VoicesChange(int index);

    // The sayings editor's preview: the chosen animation, played by the character standing
    // above the sayings panel near the work area's lower right corner.
    void PreviewAnimation(const std::string& animation);
    // The sayings panel's height in pixels, which the preview keeps clear.
    void SetSayingsPanelHeight(int height) { sayings_panel_height_ = height; }

  private:
    void PrepareAssistant(const DialogRect& dialog);
    void FillVoices();
    void RestartShown();
    void WriteBool(const char* name, bool value);
    void Trace(const std::exception& error);

    SettingsDialogContext& context_;
    AgentHost& agent_;
    SpeechService* speech_;
    Controls controls_;
    int sayings_panel_height_ = 0;
    // The preview's last animation, which the next preview stops.
    int preview_request_ = 0;
};

}  // namespace planwarte
