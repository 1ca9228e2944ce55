/*
 * Builds the program's calendar source from the data profile found at construction. Commands the
 * profile leaves empty are filled from programs on PATH. A Maildir inbox is made only when the
 * profile names a maildir, and an iCal factory and a shell launcher are built over the profile's
 * roots. StartWatching needs the loop and must come after construction: it watches the calendar
 * paths and the Maildir's new and cur folders, then checks reminders at once and every five
 * seconds. Each change refreshes calendars and inbox and rewatches when the set of paths differs.
 */
#include "user_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "adapters/maildir/maildir_inbox.h"
#include "adapters/profile/calendar_programs.h"
#include "adapters/profile/program_path.h"
#include "core/app/trace_log.h"

namespace planwarte {

namespace {

// How often the alarms are looked at: a reminder rings at most this late.
constexpr int kReminderCheckMs = 5000;

// An unset variable gives an empty string, so an unset PATH finds no program.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The profile's commands with a program found on this system for each one it leaves empty.
DataProfile::Commands CommandsWithPrograms(const DataProfile& profile) {
    DataProfile::Commands commands = profile.commands;
    const std::string search_path = EnvironmentValue("PATH");
    FillProgramCommands(commands, {.desktop = EnvironmentValue("XDG_CURRENT_DESKTOP"),
                                   .data_tools = profile.tools,
                                   .installed = [&search_path](const std::string& program) {
                                       return IsOnSearchPath(program, search_path);
                                   }});
    return commands;
}

}  // namespace

UserData::UserData(const ProfileOptions& options, DateTime today, UserNotice& notice,
                   TraceLog& trace)
    : trace_(trace) {
    const auto trace_line = [this](const std::string& line) { trace_.DebugTrace(line); };
    const ProfileEnvironment environment = ProfileEnvironment::FromProcess();
    profile_ = FindDataProfile(options, environment, today, trace_line);
    trace_line("profile: " + profile_.source);
    const DataProfile::Commands commands = CommandsWithPrograms(profile_);
    trace_line("commands: calendar = " + commands.calendar +
               "; new_appointment = " + commands.new_appointment +
               "; new_task = " + commands.new_task + "; new_mail = " + commands.new_mail);
    // Captures commands by value, because the lambda outlives this constructor's local copy.
    const auto open_path = [commands, trace_line](const std::string& path) {
        RunProfileCommand(commands.open, path, trace_line);
    };
    // With no maildir, inbox_ stays null and make_inbox falls back to an empty inbox.
    if (!profile_.maildir.empty()) {
        inbox_ = std::make_shared<MaildirInbox>(profile_.maildir, trace_line, open_path);
    }
    IcalSources sources{
        .store_roots = profile_.store_roots,
        .collection_roots = profile_.collection_roots,
        .task_list_roots = profile_.task_list_roots,
        .default_calendar = profile_.default_calendar,
        .make_inbox = [inbox = inbox_]() -> std::shared_ptr<OlFolder> {
            return inbox ? std::shared_ptr<OlFolder>(inbox) : MakeEmptyInbox();
        },
        .trace = trace_line,
        .open_path = open_path,
        .show_collection = [this](const std::string& path) { launcher_->ShowCalendar(path); },
    };
    calendars_ = std::make_unique<IcalApplicationFactory>(std::move(sources));
    // Made last because DefaultFolder and FirstTaskFolder read profile_. show_collection reads
    // launcher_ only when it is called, by which time launcher_ is set.
    launcher_ = std::make_unique<ProfileShellLauncher>(
        CalendarProgramCommands{
            .calendar = commands.calendar,
            .new_appointment = commands.new_appointment,
            .new_task = commands.new_task,
            .new_mail = commands.new_mail,
            .calendar_folder = DefaultFolder(),
            .task_folder = FirstTaskFolder(),
            .mail_folder = profile_.maildir,
            .profile_file = ProfileFilePath(environment),
        },
        &notice, trace_line);
}

UserData::~UserData() = default;

std::string UserData::FirstTaskFolder() const {
    // A store that holds calendars and task lists alike stands for the task list when the
    // profile names none of its own.
    if (!profile_.task_list_roots.empty()) {
        return profile_.task_list_roots.front();
    }
    // For example, no task lists and stores {"/a", "/b"} give "/a"; with no stores either, the
    // result is empty.
    return profile_.store_roots.empty() ? std::string() : profile_.store_roots.front();
}

std::string UserData::DefaultFolder() const {
    // A named default calendar wins. Without it, the first store is used, and with no stores the
    // result is the empty default.
    if (!profile_.default_calendar.empty() || profile_.store_roots.empty()) {
        return profile_.default_calendar;
    }
    return profile_.store_roots.front();
}

void UserData::StartWatching(EventLoop& loop, const Clock& clock) {
    // Must be set before WatchPaths, which dereferences loop_.
    loop_ = &loop;
    WatchPaths(PathsToWatch());
    // Checked at once so that a reminder already due does not wait for the first tick.
    calendars_->RaiseDueReminders(clock.Now());
    // The handler keeps clock by reference, so the clock must outlive this object's timer.
    reminder_timer_ = loop.CreateTimer(
        kReminderCheckMs, [this, &clock] { calendars_->RaiseDueReminders(clock.Now()); });
    reminder_timer_->SetEnabled(true);
}

std::vector<std::string> UserData::PathsToWatch() const {
    std::vector<std::string> paths = calendars_->WatchedPaths();
    if (inbox_) {
        paths.push_back((std::filesystem::path(profile_.maildir) / "new").string());
        paths.push_back((std::filesystem::path(profile_.maildir) / "cur").string());
    }
    return paths;
}

void UserData::WatchPaths(const std::vector<std::string>& paths) {
    // Recorded before the attempt, so a failed watch is not retried until the set of paths
    // changes.
    watched_ = paths;
    watcher_.reset();
    try {
        watcher_ = std::make_unique<DirectoryWatcher>(
            *loop_, paths, [this](std::vector<std::string>) { ReadChanges(); },
            [this](const std::string& line) { trace_.DebugTrace(line); });
    } catch (const std::system_error& error) {
        trace_.DebugTrace(std::string("cannot watch the calendars and the inbox for changes: ") +
                          error.what());
    }
}

void UserData::ReadChanges() {
    calendars_->Refresh();
    // New mail is raised only when the inbox's refresh reports true.
    if (inbox_ && inbox_->Refresh()) {
        calendars_->RaiseNewMail();
    }
    // The comparison is order-sensitive, so any difference in the collections' paths replaces the
    // watcher.
    if (std::vector<std::string> paths = PathsToWatch(); paths != watched_) {
        WatchPaths(paths);
    }
}

}  // namespace planwarte
