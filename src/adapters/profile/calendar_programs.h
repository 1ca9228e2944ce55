#pragma once

#include <functional>
#include <string>
#include <vector>

#include "adapters/profile/data_profile.h"

// The programs that carry out the menu's calendar commands when the profile names none: the
// common calendar, task and mail programs of Linux desktops, each with the switch it documents
// for the command, the first one installed chosen.
namespace planwarte {

enum class ProgramCommand { kCalendar, kNewAppointment, kNewTask, kNewMail };

// What the choice depends on.
struct ProgramSituation {
    // $XDG_CURRENT_DESKTOP: names separated by ":", e.g. "ubuntu:GNOME" or "KDE".
    std::string desktop;
    // The tool configurations the calendars were read from ("khal", "todoman", ...): their
    // terminal programs show the same calendars.
    std::vector<std::string> data_tools;
    // Whether a program of that name can be started.
    std::function<bool(const std::string& program)> installed;
};

// The command line of the first installed program for the command: the desktop's own
// programs first, then the other graphical ones, then khal and todoman in a terminal where
// the calendars come from them. Empty when none is installed.
std::string DefaultProgramCommand(ProgramCommand command, const ProgramSituation& situation);

// Fills each of the calendar, new-item and new-mail commands the profile leaves empty with
// DefaultProgramCommand; one that stays empty has no program.
void FillProgramCommands(DataProfile::Commands& commands, const ProgramSituation& situation);

// The profile key of the command: "calendar", "new_appointment", "new_task", "new_mail".
const char* ProfileCommandKey(ProgramCommand command);

// For the user when no program is found and the profile names none: which setting of the
// profile file to fill in.
std::string MissingProgramMessage(ProgramCommand command, const std::string& profile_file);

}  // namespace planwarte
