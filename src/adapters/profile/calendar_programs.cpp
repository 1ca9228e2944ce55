/*
 * Picks a default command line for each calendar menu command from fixed tables of candidate
 * programs, asking situation.installed about each one. FirstInstalled makes two passes over a
 * table: first the candidates that belong to the current desktop or to every desktop, then the
 * rest, each pass in table order. When no table entry is installed, Choose falls back to a
 * terminal program. That fallback is offered only when the calendars were read from the program's
 * tool and both the program and some terminal are installed. FillProgramCommands applies this only
 * to the fields the profile left empty, and MissingProgramMessage names the profile key to set
 * when a field stays empty.
 */
#include "adapters/profile/calendar_programs.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace planwarte {

namespace {

// kNone: no desktop's own; kEvery: the one every desktop hands on to the user's choice.
enum class Desktop { kGnome, kKde, kNone, kEvery };

// A program for one command: looked up by `program`, started with `command_line`. Only
// switches the program documents are used; a program without a switch for a new item opens
// the view where the item is added.
struct Candidate {
    const char* program;
    const char* command_line;
    Desktop desktop;  // whose own program it is
};

// In the order they are tried within each group (the desktop's own, then the others).
constexpr Candidate kCalendarPrograms[] = {
    {"gnome-calendar", "gnome-calendar", Desktop::kGnome},
    {"korganizer", "korganizer", Desktop::kKde},
    {"evolution", "evolution -c calendar", Desktop::kGnome},
    {"thunderbird", "thunderbird --calendar", Desktop::kNone},
};
constexpr Candidate kTaskPrograms[] = {
    {"endeavour", "endeavour", Desktop::kGnome},
    {"gnome-todo", "gnome-todo", Desktop::kGnome},  // Endeavour's name before 2022
    {"evolution", "evolution -c tasks", Desktop::kGnome},
};
// The first entry is marked kEvery, so whenever it is installed it wins over any desktop's own
// mail program.
constexpr Candidate kMailPrograms[] = {
    // The mail program the user chose for mailto: links.
    {"xdg-open", "xdg-open mailto:", Desktop::kEvery},
    {"thunderbird", "thunderbird -compose", Desktop::kNone},
    {"evolution", "evolution mailto:", Desktop::kGnome},
};
// Each runs the program named after its last word.
constexpr Candidate kTerminals[] = {
    {"x-terminal-emulator", "x-terminal-emulator -e", Desktop::kNone},
    {"gnome-terminal", "gnome-terminal --", Desktop::kGnome},
    {"konsole", "konsole -e", Desktop::kKde},
    {"xterm", "xterm -e", Desktop::kNone},
};

// A terminal program that shows the calendars of the tool they were read from.
struct TerminalProgram {
    const char* tool;
    const char* program;
    const char* command_line;
};

// Returns on the first name that is exactly "GNOME" or "KDE", so "ubuntu:GNOME" gives kGnome. An
// empty list, or one without either name, gives kNone.
Desktop CurrentDesktop(const std::string& desktops) {
    std::istringstream names(desktops);
    std::string name;
    while (std::getline(names, name, ':')) {
        if (name == "GNOME") {
            return Desktop::kGnome;
        }
        if (name == "KDE") {
            return Desktop::kKde;
        }
    }
    return Desktop::kNone;
}

template <std::size_t N>
const Candidate* FirstInstalled(const Candidate (&candidates)[N],
                                const ProgramSituation& situation) {
    const Desktop desktop = CurrentDesktop(situation.desktop);
    // Under kNone no kGnome or kKde entry counts as the desktop's own, so the first pass tries
    // only kEvery entries.
    const auto desktops_own = [desktop](const Candidate& candidate) {
        return candidate.desktop == Desktop::kEvery ||
               (desktop != Desktop::kNone && candidate.desktop == desktop);
    };
    // Example: on a KDE desktop the second entry of the calendar table is tried in the first pass,
    // before the first entry in the second pass.
    for (const bool own : {true, false}) {
        for (const Candidate& candidate : candidates) {
            if (desktops_own(candidate) == own && situation.installed(candidate.program)) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

std::string InTerminal(const TerminalProgram& program, const ProgramSituation& situation) {
    // The tool must appear in data_tools spelled exactly as in TerminalProgram::tool, and the
    // program itself must be installed. Otherwise nothing is offered, even when a terminal exists.
    const std::vector<std::string>& tools = situation.data_tools;
    if (std::find(tools.begin(), tools.end(), program.tool) == tools.end() ||
        !situation.installed(program.program)) {
        return {};
    }
    const Candidate* terminal = FirstInstalled(kTerminals, situation);
    // The terminal's switch takes the rest of the line as the program to run. For example,
    // terminal entry "T -e" and program line "P new" give "T -e P new".
    return terminal ? std::string(terminal->command_line) + " " + program.command_line
                    : std::string();
}

template <std::size_t N>
std::string Choose(const Candidate (&candidates)[N], const TerminalProgram* terminal_program,
                   const ProgramSituation& situation) {
    if (const Candidate* candidate = FirstInstalled(candidates, situation)) {
        return candidate->command_line;
    }
    // kNewMail passes no terminal program, so its result is empty when no mail candidate is
    // installed.
    return terminal_program ? InTerminal(*terminal_program, situation) : std::string();
}

}  // namespace

std::string DefaultProgramCommand(ProgramCommand command, const ProgramSituation& situation) {
    // Opening the calendar and adding an appointment search the same graphical table, so they
    // start the same program; they differ only in their terminal fallback.
    static constexpr TerminalProgram kIkhal{"khal", "ikhal", "ikhal"};
    static constexpr TerminalProgram kKhalNew{"khal", "khal", "khal new --interactive"};
    static constexpr TerminalProgram kTodoNew{"todoman", "todoman", "todoman new --interactive"};
    switch (command) {
        case ProgramCommand::kCalendar:
            return Choose(kCalendarPrograms, &kIkhal, situation);
        case ProgramCommand::kNewAppointment:
            return Choose(kCalendarPrograms, &kKhalNew, situation);
        case ProgramCommand::kNewTask:
            return Choose(kTaskPrograms, &kTodoNew, situation);
        case ProgramCommand::kNewMail:
            return Choose(kMailPrograms, nullptr, situation);
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty command, the
    // same as when nothing is installed.
    return {};
}

void FillProgramCommands(DataProfile::Commands& commands, const ProgramSituation& situation) {
    const std::pair<ProgramCommand, std::string*> fields[] = {
        {ProgramCommand::kCalendar, &commands.calendar},
        {ProgramCommand::kNewAppointment, &commands.new_appointment},
        {ProgramCommand::kNewTask, &commands.new_task},
        {ProgramCommand::kNewMail, &commands.new_mail},
    };
    for (const auto& [command, field] : fields) {
        // A field the profile set is kept as written, even when it names a program that is not
        // installed.
        if (field->empty()) {
            *field = DefaultProgramCommand(command, situation);
        }
    }
}

const char* ProfileCommandKey(ProgramCommand command) {
    switch (command) {
        case ProgramCommand::kCalendar:
            return "calendar";
        case ProgramCommand::kNewAppointment:
            return "new_appointment";
        case ProgramCommand::kNewTask:
            return "new_task";
        case ProgramCommand::kNewMail:
            return "new_mail";
    }
    return "";
}

std::string MissingProgramMessage(ProgramCommand command, const std::string& profile_file) {
    const char* what = "";
    switch (command) {
        case ProgramCommand::kCalendar:
            what = "Kein Kalenderprogramm gefunden, das den Kalender öffnet.";
            break;
        case ProgramCommand::kNewAppointment:
            what = "Kein Kalenderprogramm gefunden, das einen neuen Termin anlegt.";
            break;
        case ProgramCommand::kNewTask:
            what = "Kein Aufgabenprogramm gefunden, das eine neue Aufgabe anlegt.";
            break;
        case ProgramCommand::kNewMail:
            what = "Kein E-Mail-Programm gefunden, das eine neue E-Mail anlegt.";
            break;
    }
    // The text names the file and the exact key line to add under [commands], e.g. "new_task =
    // ...".
    return std::string(what) + "\n\nTragen Sie den Befehl Ihres Programms in die Profildatei " +
           profile_file + " ein, im Abschnitt [commands] als \"" + ProfileCommandKey(command) +
           " = ...\".";
}

}  // namespace planwarte
