/*
 * Checks how FillProgramCommands picks default programs for the four menu commands from the
 * installed programs, the desktop name and the data tools in use, and that MissingProgramMessage
 * points the user at the right setting. A table of ChoiceCase values drives one parameterised
 * test. Each case starts from its configured commands and lets FillProgramCommands fill them in
 * place, using an installed-check that answers from the case's set. It then compares the four
 * resulting fields, where an empty field means no program was found.
 */
#include "adapters/profile/calendar_programs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace planwarte {
namespace {

using Names = std::set<std::string>;

// installed is the set of program names the check reports as present, desktop is the desktop
// string as the session would give it, data_tools names the tools whose data is used, and
// configured holds the commands before filling.
struct ChoiceCase {
    const char* name;
    Names installed;
    std::string desktop;
    std::vector<std::string> data_tools;
    DataProfile::Commands configured;
    // calendar, new_appointment, new_task, new_mail; empty: no program (the user is told)
    DataProfile::Commands expected;
};

// gtest prints only the case name in failure output instead of dumping every field.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

DataProfile::Commands Commands(std::string calendar, std::string new_appointment,
                               std::string new_task, std::string new_mail) {
    // open stays empty: the test compares only the other four fields.
    return {.open = "",
            .calendar = std::move(calendar),
            .new_appointment = std::move(new_appointment),
            .new_task = std::move(new_task),
            .new_mail = std::move(new_mail)};
}

// Every graphical candidate is installed at once, so only the desktop string decides among them.
const Names kEveryGraphicalProgram = {"gnome-calendar", "korganizer", "evolution",
                                      "thunderbird",    "endeavour",  "xdg-open"};
const Names kKhalAndTodoman = {"ikhal", "khal", "todoman"};

// Takes the base set by value, so the shared constants stay unchanged.
Names With(Names names, const Names& more) {
    names.insert(more.begin(), more.end());
    return names;
}

const ChoiceCase kChoiceCases[] = {
    {"NothingInstalled", {}, "GNOME", {"khal", "todoman"}, {}, Commands("", "", "", "")},
    {"GnomePrefersItsOwn",
     kEveryGraphicalProgram,
     "ubuntu:GNOME",
     {},
     {},
     Commands("gnome-calendar", "gnome-calendar", "endeavour", "xdg-open mailto:")},
    {"KdePrefersItsOwnAndTakesAnotherTaskProgram",
     kEveryGraphicalProgram,
     "KDE",
     {},
     {},
     Commands("korganizer", "korganizer", "endeavour", "xdg-open mailto:")},
    {"OtherDesktopTakesTheListOrder",
     {"evolution", "thunderbird"},
     "XFCE",
     {},
     {},
     Commands("evolution -c calendar", "evolution -c calendar", "evolution -c tasks",
              "thunderbird -compose")},
    {"ThunderbirdAndTheOldToDoName",
     {"thunderbird", "gnome-todo"},
     "GNOME",
     {},
     {},
     Commands("thunderbird --calendar", "thunderbird --calendar", "gnome-todo",
              "thunderbird -compose")},
    {"KhalAndTodomanInTheDesktopsTerminal",
     With(kKhalAndTodoman, {"xterm", "konsole", "gnome-terminal"}),
     "KDE",
     {"khal", "todoman"},
     {},
     Commands("konsole -e ikhal", "konsole -e khal new --interactive",
              "konsole -e todoman new --interactive", "")},
    {"KhalInTheSystemsTerminal",
     With(kKhalAndTodoman, {"xterm", "x-terminal-emulator"}),
     "",
     {"khal"},
     {},
     Commands("x-terminal-emulator -e ikhal", "x-terminal-emulator -e khal new --interactive", "",
              "")},
    {"KhalNotUsedForOtherCalendars",
     With(kKhalAndTodoman, {"x-terminal-emulator"}),
     "",
     {"vdirsyncer"},
     {},
     Commands("", "", "", "")},
    {"KhalNeedsATerminal", kKhalAndTodoman, "", {"khal", "todoman"}, {}, Commands("", "", "", "")},
    {"GraphicalProgramBeforeKhal",
     With(kKhalAndTodoman, {"xterm", "gnome-calendar"}),
     "",
     {"khal", "todoman"},
     {},
     Commands("gnome-calendar", "gnome-calendar", "xterm -e todoman new --interactive", "")},
    {"ConfiguredCommandsStay",
     {"gnome-calendar", "endeavour"},
     "GNOME",
     {},
     Commands("khal interactive", "", "", "mutt"),
     Commands("khal interactive", "gnome-calendar", "endeavour", "mutt")},
};

class DefaultProgramsTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DefaultProgramsTest, ChoosesTheFirstInstalledProgram) {
    const ChoiceCase& c = GetParam();
    // The copy is filled in place; the table entry itself stays unchanged.
    DataProfile::Commands commands = c.configured;
    FillProgramCommands(commands, {.desktop = c.desktop,
                                   .data_tools = c.data_tools,
                                   .installed = [&c](const std::string& program) {
                                       return c.installed.count(program) > 0;
                                   }});
    EXPECT_EQ(commands.calendar, c.expected.calendar);
    EXPECT_EQ(commands.new_appointment, c.expected.new_appointment);
    EXPECT_EQ(commands.new_task, c.expected.new_task);
    EXPECT_EQ(commands.new_mail, c.expected.new_mail);
}

// Each instance is named after its case, for example
// Cases/DefaultProgramsTest.ChoosesTheFirstInstalledProgram/KhalNeedsATerminal.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultProgramsTest, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

// Each of the four commands gets a message that has to name the profile file, the [commands]
// section and the command's own key with " = ", so the user can write the missing line.
TEST(MissingProgramMessageTest, NamesTheFileAndTheSetting) {
    const std::string file = "/home/anna/.config/planwarte/profile.ini";
    for (const auto& [command, key] :
         {std::pair{ProgramCommand::kCalendar, "calendar = "},
          std::pair{ProgramCommand::kNewAppointment, "new_appointment = "},
          std::pair{ProgramCommand::kNewTask, "new_task = "},
          std::pair{ProgramCommand::kNewMail, "new_mail = "}}) {
        const std::string message = MissingProgramMessage(command, file);
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find("[commands]"), std::string::npos) << message;
        EXPECT_NE(message.find(key), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace planwarte
