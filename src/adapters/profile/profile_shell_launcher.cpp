/*
 * Carries out the calendar program's start switches with command lines taken from the profile.
 * Open matches the file against kCalendarProgramFile and the parameters against each start's
 * parameters, then hands that start's command line and folder to Run; ShowCalendar goes to Run
 * directly. Run starts a non-empty command line detached through RunProfileCommand. For an empty
 * one it traces and, when a notice was given, shows the message naming the profile setting to fill
 * in.
 */
#include "adapters/profile/profile_shell_launcher.h"

#include <utility>
#include <vector>

#include "adapters/profile/profile_command.h"
#include "core/app/host_services.h"
#include "core/outlook/outlook_commands.h"
#include "posix/detached_command.h"

namespace planwarte {

namespace {

// Holds references into commands_, so a Route is only valid while the launcher lives; the routes
// are built anew in each Open call.
struct Route {
    CalendarProgramStart start;
    ProgramCommand command;
    const std::string& command_line;
    const std::string& folder;
};

}  // namespace

ProfileShellLauncher::ProfileShellLauncher(CalendarProgramCommands commands, UserNotice* notice,
                                           std::function<void(const std::string&)> trace)
    : commands_(std::move(commands)), notice_(notice), trace_(std::move(trace)) {}

void ProfileShellLauncher::Open(const std::string& file, const std::string& parameters, int) {
    // The first route whose start parameters equal `parameters` is run; new appointments and the
    // calendar selection both put the calendar folder in for "%f".
    const Route routes[] = {
        {NewAppointmentStart(), ProgramCommand::kNewAppointment, commands_.new_appointment,
         commands_.calendar_folder},
        {NewTaskStart(), ProgramCommand::kNewTask, commands_.new_task, commands_.task_folder},
        {NewMailStart(), ProgramCommand::kNewMail, commands_.new_mail, commands_.mail_folder},
        {SelectCalendarStart(), ProgramCommand::kCalendar, commands_.calendar,
         commands_.calendar_folder},
    };
    if (file == kCalendarProgramFile) {
        for (const Route& route : routes) {
            if (parameters == route.start.parameters) {
                Run(route.command, route.command_line, route.folder);
                return;
            }
        }
    }
    // Reached for any other file, and for the calendar program's file with parameters that no
    // route knows.
    if (trace_) {
        trace_("unknown program start: " + file + " " + parameters);
    }
}

void ProfileShellLauncher::ShowCalendar(const std::string& folder) {
    Run(ProgramCommand::kCalendar, commands_.calendar, folder);
}

void ProfileShellLauncher::Run(ProgramCommand command, const std::string& command_line,
                               const std::string& folder) {
    // An empty command line means the profile names no program for this command.
    if (!command_line.empty()) {
        RunProfileCommand(command_line, folder, trace_);
        return;
    }
    if (trace_) {
        trace_(std::string("no program for the command ") + ProfileCommandKey(command) +
               ": the user is told which profile setting to fill in");
    }
    if (notice_) {
        notice_->ShowMessage(MissingProgramMessage(command, commands_.profile_file));
    }
}

void RunProfileCommand(const std::string& command_line, const std::string& file,
                       const std::function<void(const std::string&)>& trace) {
    // A non-empty result of StartDetached is taken as the reason the program did not start; the
    // program is not waited for.
    const std::string failure = StartDetached(CommandArguments(command_line, file));
    if (!failure.empty() && trace) {
        trace("command \"" + command_line + "\" not started: " + failure);
    }
}

}  // namespace planwarte
