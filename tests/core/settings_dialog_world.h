#pragma once

#include <string>
#include <vector>

#include "adapters/fake/fake_dialog_services.h"
#include "assistant_world.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte::testing_support {

// The settings dialog's context on the fake services, beside an assistant with a recording
// speech service. The dialog's traces are kept apart from the assistant's.
struct SettingsDialogWorld {
    std::string SayingsFile() const {
        return assistant.fakes.files.ReadFile(std::string(kProgramFolder) + "sprueche.ini")
            .value_or("");
    }
    void SetSayingsFile(std::string text) {
        assistant.fakes.files.AddFile(std::string(kProgramFolder) + "sprueche.ini",
                                      std::move(text));
    }
    MemorySettingsStore& Settings() { return assistant.fakes.settings; }
    RecordingNotice& Notice() { return assistant.fakes.notice; }

    AssistantWorld assistant;
    FakeDialogServices dialogs;
    std::vector<std::string> traces;
    SettingsDialogContext context{
        .settings = assistant.fakes.settings,
        .files = assistant.fakes.files,
        .dialogs = dialogs,
        .loop = assistant.fakes.loop,
        .notice = assistant.fakes.notice,
        .program_folder = kProgramFolder,
        .english_edition = false,
        .decimal_separator = ',',
        .trace = [this](const std::string& line) { traces.push_back(line); },
        .changed = false,
    };
};

}  // namespace planwarte::testing_support
