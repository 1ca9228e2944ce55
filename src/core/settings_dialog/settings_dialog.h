#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/outlook/used_folders.h"
#include "core/settings_dialog/assistant_page.h"
#include "core/settings_dialog/outlook_page.h"
#include "core/settings_dialog/sayings_editor.h"
#include "core/settings_dialog/settings_dialog_context.h"
#include "core/settings_dialog/standard_sayings.h"
#include "core/settings_dialog/view_page.h"

// The settings dialog as a whole: its three pages, the saying fields and the sayings editor,
// created together, the folder lists filled a moment after the dialog shows, and what closing
// and freeing store. Every control stores its value as it changes; the window shows what the
// pages hold.
namespace planwarte {

class AgentHost;
class SpeechService;
class Timer;

namespace settings_dialog_text {
inline constexpr const char* kCaption = "Einstellungen";
inline constexpr const char* kViewPage = "Ansicht";
inline constexpr const char* kOutlookPage = "Outlook";
inline constexpr const char* kAssistantPage = "Microsoft® Agent ";
inline constexpr const char* kCloseHint = "Speichern und beenden";
}  // namespace settings_dialog_text

// What the dialog reaches outside itself.
struct SettingsDialogLinks {
    // The main window's opacity and fade mode, changed at once.
    ViewPageHooks window;
    // The calendar and task folders to choose from.
    std::function<FolderChoices()> enumerate_folders;
    AgentHost& agent;
    // Null without a speech service: no voices to choose.
    SpeechService* speech = nullptr;
    // Shows a help topic file.
    std::function<void(const std::string& topic_file)> show_help;
};

class TEinstellungen {
  public:
    // The folder lists are filled this long after the creation, so the dialog shows at once.
    static constexpr int kAfterShowMs = 500;

    TEinstellungen(SettingsDialogContext& context, SettingsDialogLinks links);
    ~TEinstellungen();
    TEinstellungen(const TEinstellungen&) = delete;
    TEinstellungen& operator=(const TEinstellungen&) = delete;

    // The creation: the saying fields, every page's controls from the settings, the
    // character moved out of the dialog's way, the sayings list and the voices; the folder
    // lists follow after kAfterShowMs.
    void FormCreate(const DialogRect& placed);
    // Runs once the folder lists are filled, for the window to show them.
    void OnFoldersListed(std::function<void()> folders_listed);

    // The dialog was hidden, by its button or by any other means: the current saying and the
    // folder choices are stored. Every other value is stored already.
    void Hidden();
    // The modal result: 1 once the dialog was hidden.
    int ModalResult() const { return modal_result_; }
    // Whether the main window has to reload after the dialog closed.
    bool Changed() const { return context_.changed; }
    // The dialog is freed: the standard saying fields store their texts. Runs once.
    void Free();

    // The help button or F1 on any control.
    void HelpRequested();

    ViewPage& View() { return view_; }
    OutlookPage& Outlook() { return outlook_; }
    AssistantPage& Assistant() { return assistant_; }
    StandardSayingFields& StandardSayings() { return standard_sayings_; }
    SayingsEditor& Sayings() { return sayings_; }

  private:
    void AfterShowTimer();

    SettingsDialogContext& context_;
    SettingsDialogLinks links_;
    StandardSayingFields standard_sayings_;
    ViewPage view_;
    OutlookPage outlook_;
    AssistantPage assistant_;
    SayingsEditor sayings_;
    std::unique_ptr<Timer> after_show_;
    std::function<void()> folders_listed_;
    int modal_result_ = 0;
    bool freed_ = false;
};

}  // namespace planwarte
