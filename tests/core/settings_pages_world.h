/*
 * Gathers in memory everything one settings-dialog page works with: a virtual clock driving an
 * event loop, a settings store, a file system, fake dialogs and a recording notice. All of these
 * are bound into a SettingsDialogContext whose trace appends to trace. The constructor adds the
 * template folder and the settings key before any page reads them, and Stored reads one integer
 * value back from that key.
 */
#pragma once

#include <string>
#include <vector>

#include "adapters/fake/fake_dialog_services.h"
#include "adapters/fake/fake_host_services.h"
#include "adapters/fake/memory_file_system.h"
#include "adapters/fake/memory_settings_store.h"
#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "core/common/date_time.h"
#include "core/settings/setting_values.h"
#include "core/settings_dialog/settings_dialog_context.h"

namespace planwarte {

// What a page of the settings dialog works with, all in memory.
struct SettingsPagesWorld {
    static constexpr const char* kProgramFolder = "/opt/planwarte/";
    static constexpr const char* kPaletteFile = "/opt/planwarte/vorlagen/colors.txt";

    SettingsPagesWorld() {
        files.AddDirectory("/opt/planwarte/vorlagen");
        settings.CreateKey(kSettingsKeyPath);
    }

    std::optional<std::int32_t> Stored(std::string_view name) const {
        return settings.IntegerValue(kSettingsKeyPath, name);
    }

    VirtualClock clock{EncodeDateTime(2026, 12, 14, 9, 0)};
    // Built after clock, which it takes, because members start in declaration order; context comes
    // last for the same reason.
    VirtualEventLoop loop{clock};
    MemorySettingsStore settings;
    MemoryFileSystem files;
    FakeDialogServices dialogs;
    RecordingNotice notice;
    std::vector<std::string> trace;
    SettingsDialogContext context{
        .settings = settings,
        .files = files,
        .dialogs = dialogs,
        .loop = loop,
        .notice = notice,
        .program_folder = kProgramFolder,
        .trace = [this](const std::string& text) { trace.push_back(text); },
    };
};

}  // namespace planwarte
