#pragma once

#include <functional>
#include <string>

#include "adapters/profile/calendar_programs.h"
#include "core/app/shell_launcher.h"

// The calendar program's start switches, carried out by the user's own programs: each
// new-item command and the calendar view have a command line of the profile, or of the
// program found for it.
namespace planwarte {

class UserNotice;

struct CalendarProgramCommands {
    // Empty: no program; the user is told which setting of the profile file to fill in.
    std::string calendar;         // the calendar view; "%f": the calendar's folder
    std::string new_appointment;  // "%f": the default calendar's folder
    std::string new_task;         // "%f": the first task list's folder
    std::string new_mail;         // "%f": the Maildir folder
    std::string calendar_folder;
    std::string task_folder;
    std::string mail_folder;
    std::string profile_file;  // named in the message about a missing program
};

class ProfileShellLauncher : public ShellLauncher {
  public:
    // Without a notice a missing program is only traced.
    ProfileShellLauncher(CalendarProgramCommands commands, UserNotice* notice,
                         std::function<void(const std::string&)> trace);

    // Knows the calendar program's switches only; anything else is traced and not run.
    void Open(const std::string& file, const std::string& parameters, int show_state) override;

    // Opens a calendar's folder in the calendar program, as the calendar view does.
    void ShowCalendar(const std::string& folder);

  private:
    // Runs the command line, or tells the user that the command has no program.
    void Run(ProgramCommand command, const std::string& command_line, const std::string& folder);

    CalendarProgramCommands commands_;
    UserNotice* notice_;
    std::function<void(const std::string&)> trace_;
};

// Runs a profile command line for a file; a failure is traced, never shown.
void RunProfileCommand(const std::string& command_line, const std::string& file,
                       const std::function<void(const std::string&)>& trace);

}  // namespace planwarte
