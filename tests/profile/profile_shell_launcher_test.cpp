/*
 * Tests ProfileShellLauncher, which turns the calendar-program starts the core asks for into shell
 * commands from the profile. Each start picks its command, %f becomes a folder, and a start with
 * no command tells the user which setting to fill. The commands run as separate processes, so the
 * tests wait for the files they write with AppearsSoon and read those files back. The last test
 * checks that RunProfileCommand traces a command whose program cannot be started.
 */
#include "adapters/profile/profile_shell_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "common/wait_for_file.h"
#include "core/app/host_services.h"
#include "core/outlook/outlook_commands.h"

namespace planwarte {
namespace {

namespace fs = std::filesystem;
using testing_support::AppearsSoon;
using testing_support::TempFolder;

// A command that writes its argument into a file, which appears complete or not at all.
std::string WriteArgumentTo(const std::string& file) {
    // Inside sh -c, $0 is "sh" and $1 is what %f becomes. The text goes to a .part file and is
    // then moved into place, so for a file /t/task with %f as /tasks, /t/task appears holding
    // "/tasks\n".
    return "sh -c \"echo $1 > " + file + ".part && mv " + file + ".part " + file + "\" sh %f";
}

// Collects every message the launcher shows and ignores beeps.
class RecordingNotice : public UserNotice {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void Beep() override {}
    std::vector<std::string> messages;
};

TEST(ProfileShellLauncherTest, EachSwitchRunsItsCommandWithItsFolder) {
    TempFolder folder;
    const std::string out = folder.Path();
    std::vector<std::string> traces;
    // The calendar command only touches its file and takes no argument; the other three write
    // their folder, which is how the test learns which folder each command got.
    ProfileShellLauncher launcher({.calendar = "touch " + out + "/calendar",
                                   .new_appointment = WriteArgumentTo(out + "/appointment"),
                                   .new_task = WriteArgumentTo(out + "/task"),
                                   .new_mail = WriteArgumentTo(out + "/mail"),
                                   .calendar_folder = "/cal",
                                   .task_folder = "/tasks",
                                   .mail_folder = "/mail",
                                   .profile_file = ""},
                                  nullptr,
                                  [&](const std::string& text) { traces.push_back(text); });
    // The four standard starts all open kCalendarProgramFile and differ only in their parameters
    // and show state.
    for (const CalendarProgramStart& start :
         {NewAppointmentStart(), NewTaskStart(), NewMailStart(), SelectCalendarStart()}) {
        launcher.Open(kCalendarProgramFile, start.parameters, start.show_state);
    }
    // Parameters that match no start produce the one trace line, which names them.
    launcher.Open(kCalendarProgramFile, "/c ipm.note", 5);
    for (const char* name : {"calendar", "appointment", "task", "mail"}) {
        EXPECT_TRUE(AppearsSoon(fs::path(out) / name)) << name;
    }
    std::ifstream task(fs::path(out) / "task");
    // The task command got the task folder and the mail command the mail folder, not the calendar
    // folder.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(task), {}), "/tasks\n");
    std::ifstream mail(fs::path(out) / "mail");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mail), {}), "/mail\n");
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("/c ipm.note"), std::string::npos);
}

TEST(ProfileShellLauncherTest, ShowingACalendarRunsTheCalendarCommandWithItsFolder) {
    TempFolder folder;
    const std::string out = folder / "shown";
    CalendarProgramCommands commands;
    commands.calendar = WriteArgumentTo(out);
    commands.calendar_folder = "/cal";
    ProfileShellLauncher launcher(commands, nullptr, nullptr);
    // ShowCalendar passes the calendar it is given, not calendar_folder, as %f.
    launcher.ShowCalendar("/kalender/arbeit");
    ASSERT_TRUE(AppearsSoon(out));
    std::ifstream shown(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(shown), {}), "/kalender/arbeit\n");
}

// Without a program the user learns which setting names one; nothing is started.
TEST(ProfileShellLauncherTest, CommandWithoutProgramTellsTheUserTheSetting) {
    RecordingNotice notice;
    std::vector<std::string> traces;
    CalendarProgramCommands commands;  // no command names a program
    commands.calendar_folder = "/cal";
    commands.profile_file = "/home/a/profile.ini";
    ProfileShellLauncher launcher(commands, &notice,
                                  [&](const std::string& text) { traces.push_back(text); });
    // Three requests with no program behind them: choosing a calendar, showing one and a new task.
    // Each gives a message naming the profile file, the first two with the calendar key and the
    // third with new_task, and each also writes a trace line.
    const CalendarProgramStart calendar = SelectCalendarStart();
    launcher.Open(kCalendarProgramFile, calendar.parameters, calendar.show_state);
    launcher.ShowCalendar("/cal");
    const CalendarProgramStart task = NewTaskStart();
    launcher.Open(kCalendarProgramFile, task.parameters, task.show_state);

    ASSERT_EQ(notice.messages.size(), 3u);
    for (const std::string& message : notice.messages) {
        EXPECT_NE(message.find("/home/a/profile.ini"), std::string::npos) << message;
    }
    EXPECT_NE(notice.messages[0].find("calendar = "), std::string::npos);
    EXPECT_NE(notice.messages[1].find("calendar = "), std::string::npos);
    EXPECT_NE(notice.messages[2].find("new_task = "), std::string::npos);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_NE(traces[2].find("new_task"), std::string::npos);
}

TEST(ProfileShellLauncherTest, CommandThatCannotStartIsTraced) {
    std::vector<std::string> traces;
    // The program path does not exist, so the start fails and leaves a single trace line saying it
    // was not started.
    RunProfileCommand("/nonexistent/planwarte-no-such-program %f", "/x",
                      [&](const std::string& text) { traces.push_back(text); });
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("not started"), std::string::npos);
}

}  // namespace
}  // namespace planwarte
