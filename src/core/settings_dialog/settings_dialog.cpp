/*
 * The settings dialog object: it owns the pages and editors, which share one context. FormCreate
 * loads each of them and starts a timer, so the slow listing of Outlook's folders runs only after
 * the dialog is shown. Hidden stores the shown saying and the folder ticks and sets the modal
 * result. Free stores the standard sayings once.
 */
#include "core/settings_dialog/settings_dialog.h"

#include <exception>

#include "core/app/event_loop.h"
#include "core/app/help_topics.h"
#include "core/assistant/agent_host.h"

namespace planwarte {

namespace {

// Every control of the dialog opens the settings topic.
constexpr int kSettingsHelpContext = 4;

}  // namespace

TEinstellungen::TEinstellungen(SettingsDialogContext& context, SettingsDialogLinks links)
    : context_(context),
      links_(std::move(links)),
      standard_sayings_(context),
      view_(context, links_.window),
      outlook_(context, links_.enumerate_folders),
      assistant_(context, links_.agent, links_.speech),
      sayings_(context,
               [this](const std::string& animation) { assistant_.PreviewAnimation(animation); }) {}

TEinstellungen::~TEinstellungen() = default;

void TEinstellungen::FormCreate(const DialogRect& placed) {
    standard_sayings_.Load();
    view_.Create();
    outlook_.Create();
    assistant_.Create(placed);
    sayings_.Load();
    // The listing runs after kAfterShowMs, once the dialog can be drawn.
    after_show_ = context_.loop.CreateTimer(kAfterShowMs, [this] { AfterShowTimer(); });
    after_show_->SetEnabled(true);
}

void TEinstellungen::OnFoldersListed(std::function<void()> folders_listed) {
    folders_listed_ = std::move(folders_listed);
}

void TEinstellungen::AfterShowTimer() {
    // Turned off first so the listing runs only once.
    after_show_->SetEnabled(false);
    try {
        outlook_.AfterShow();
    } catch (const std::exception& error) {
        // The lists stay as far as they were filled; the dialog goes on.
        if (context_.trace) {
            context_.trace(error.what());
        }
    }
    if (folders_listed_) {
        folders_listed_();
    }
}

void TEinstellungen::Hidden() {
    // after_show_ is unset when FormCreate never ran.
    if (after_show_) {
        after_show_->SetEnabled(false);
    }
    sayings_.SaveCurrent();
    outlook_.StoreFolderChoices();
    modal_result_ = 1;
}

void TEinstellungen::Free() {
    // A second Free stores nothing again.
    if (freed_) {
        return;
    }
    freed_ = true;
    standard_sayings_.Store();
}

void TEinstellungen::HelpRequested() {
    // Without a help callback the request is ignored.
    if (links_.show_help) {
        links_.show_help(HelpTopicPath(context_.program_folder,
                                       HelpTopic(kSettingsHelpContext, context_.english_edition)));
    }
}

}  // namespace planwarte
