/*
 * Decides where the program reads its calendars and mail from, and which commands it runs, by a
 * fixed order of precedence. FindDataProfile first reads the profile file for the commands and the
 * maildir. It then takes store folders from the --data option, else from the file's store keys,
 * else from the calendar tools' configurations, else from demo data it creates. The first source
 * that yields folders ends the search and is recorded in profile.source. ProfileEnvironment
 * carries the home and XDG folders, so the search can run against any environment; FromProcess
 * fills it from the running process.
 */
#include "adapters/profile/data_profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "adapters/profile/config_file_text.h"
#include "adapters/profile/demo_data.h"
#include "adapters/profile/path_patterns.h"
#include "adapters/profile/tool_configs.h"
#include "core/common/ini_file.h"

namespace planwarte {

namespace {

// An entry's own file opens in the program the desktop has for calendar files.
constexpr const char* kDefaultOpenCommand = "xdg-open %f";

// The trace sink is optional; when it is empty the line is dropped.
void Trace(const ProfileTrace& trace, const std::string& line) {
    if (trace) {
        trace(line);
    }
}

// What the profile file says; every field may be empty.
struct ProfileFile {
    std::string path;
    std::vector<std::string> stores;
    std::string default_calendar;
    std::string maildir;
    DataProfile::Commands commands;
};

// Returns nullopt only when the file cannot be read. A readable file without usable keys gives a
// ProfileFile with empty fields.
std::optional<ProfileFile> ReadProfileFile(const ProfileEnvironment& environment,
                                           const ProfileTrace& trace) {
    ProfileFile file;
    file.path = ProfileFilePath(environment);
    const std::optional<std::string> text = ReadConfigFile(file.path, trace);
    if (!text) {
        return std::nullopt;
    }
    const IniFile ini(*text);
    for (const std::string& key : ini.Keys("data")) {
        // Any key that starts with "store" counts, so "store", "store1" and "store_work" all add
        // folders.
        if (key.rfind("store", 0) != 0) {
            continue;
        }
        const std::string pattern = ini.Value("data", key, "");
        if (pattern.empty()) {
            continue;
        }
        std::vector<std::string> folders = MatchingFolders(pattern, environment.home);
        if (folders.empty()) {
            // Kept as written: the user named it, and the calendar reader says it is missing.
            Trace(trace,
                  "profile: " + file.path + ": " + key + " = " + pattern + " names no folder");
            folders.push_back(ExpandHome(pattern, environment.home));
        }
        AppendUnique(file.stores, folders);
    }
    // Only these paths get the home folder expanded; the commands below are kept exactly as
    // written.
    file.default_calendar = ExpandHome(ini.Value("data", "default_calendar", ""), environment.home);
    file.maildir = ExpandHome(ini.Value("data", "maildir", ""), environment.home);
    DataProfile::Commands& commands = file.commands;
    commands.open = ini.Value("commands", "open", "");
    commands.calendar = ini.Value("commands", "calendar", "");
    commands.new_appointment = ini.Value("commands", "new_appointment", "");
    commands.new_task = ini.Value("commands", "new_task", "");
    commands.new_mail = ini.Value("commands", "new_mail", "");
    return file;
}

// khal, todoman and vdirsyncer together: many people keep events in one and tasks in another.
bool ReadToolConfigs(const ProfileEnvironment& environment, const ProfileTrace& trace,
                     DataProfile& profile) {
    struct Tool {
        const char* name;
        const char* file;
        ToolCalendars (*read)(const std::string&, const std::string&, const ProfileTrace&);
    };
    const Tool tools[] = {{"khal", "/khal/config", ReadKhalConfig},
                          {"todoman", "/todoman/config.py", ReadTodomanConfig},
                          {"vdirsyncer", "/vdirsyncer/config", ReadVdirsyncerConfig}};
    for (const Tool& tool : tools) {
        const std::optional<std::string> text =
            ReadConfigFile(environment.config_home + tool.file, trace);
        if (!text) {
            continue;
        }
        const ToolCalendars found = tool.read(*text, environment.home, trace);
        // Comparing the size before and after appending tells whether this tool added folders not
        // already known from an earlier tool.
        const std::size_t known = profile.store_roots.size();
        AppendUnique(profile.store_roots, found.collections);
        if (found.names_collections) {
            AppendUnique(profile.collection_roots, found.collections);
        }
        if (found.names_task_lists) {
            AppendUnique(profile.task_list_roots, found.collections);
        }
        // A tool whose folders were all listed already still adds its collection and task-list
        // roots above, but it is not named in source and cannot set the default calendar.
        if (profile.store_roots.size() == known) {
            continue;  // nothing of its own
        }
        // Set by the first contributing tool in tools[] order; a later tool fills it only while it
        // is still empty.
        if (profile.default_calendar.empty()) {
            profile.default_calendar = found.default_calendar;
        }
        profile.source += (profile.source.empty() ? "" : ", ") + std::string(tool.name);
        profile.tools.push_back(tool.name);
    }
    return !profile.store_roots.empty();
}

}  // namespace

ProfileEnvironment ProfileEnvironment::FromProcess() {
    ProfileEnvironment environment;
    // HOME is used only when it is absolute, otherwise the home folder from the password database.
    // When neither gives one, home stays empty, and the XDG fallbacks below then start at the
    // root, e.g. "/.config".
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        environment.home = home;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
        environment.home = user->pw_dir;
    }
    // Relative XDG folders are invalid and to be ignored.
    const auto xdg = [&](const char* name, const char* fallback) {
        const char* value = std::getenv(name);
        // Example: a relative XDG_CONFIG_HOME such as "cfg" is ignored, and home + "/.config" is
        // used instead.
        return value != nullptr && value[0] == '/' ? std::string(value)
                                                   : environment.home + fallback;
    };
    environment.config_home = xdg("XDG_CONFIG_HOME", "/.config");
    environment.data_home = xdg("XDG_DATA_HOME", "/.local/share");
    return environment;
}

std::string ProfileFilePath(const ProfileEnvironment& environment) {
    return environment.config_home + "/planwarte/profile.ini";
}

DataProfile FindDataProfile(const ProfileOptions& options, const ProfileEnvironment& environment,
                            DateTime now, const ProfileTrace& trace) {
    const std::optional<ProfileFile> file = ReadProfileFile(environment, trace);
    DataProfile profile;
    if (file) {
        // The file's commands apply whichever source below supplies the folders.
        profile.commands = file->commands;
    }
    if (profile.commands.open.empty()) {
        profile.commands.open = kDefaultOpenCommand;
    }
    // The command-line maildir wins over the file's. The demo maildir is used only when both leave
    // it empty.
    profile.maildir = !options.maildir.empty() ? options.maildir
                      : file                   ? file->maildir
                                               : std::string();

    // --data overrides every other source, and no default calendar is set in that case.
    if (!options.data_dirs.empty()) {
        AppendUnique(profile.store_roots, options.data_dirs);
        profile.source = "--data";
        return profile;
    }
    if (file && !file->stores.empty()) {
        profile.store_roots = file->stores;
        profile.default_calendar = file->default_calendar;
        profile.source = file->path;
        return profile;
    }
    if (ReadToolConfigs(environment, trace, profile)) {
        return profile;
    }
    // demo is set even when creating the demo data fails; the profile then has no store roots.
    profile.demo = true;
    profile.source = "demo";
    const std::optional<DemoData> demo = EnsureDemoData(environment.data_home, now, trace);
    if (!demo) {
        return profile;
    }
    profile.store_roots = {demo->collections};
    profile.default_calendar = demo->default_calendar;
    if (profile.maildir.empty()) {
        profile.maildir = demo->maildir;
    }
    return profile;
}

}  // namespace planwarte
