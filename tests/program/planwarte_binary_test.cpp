// Runs the built program as a user would, on files of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "common/temp_folder.h"

namespace planwarte {
namespace {

using testing_support::Slurp;
using testing_support::TempFolder;

// Sets (or, without a value, removes) an environment variable for the programs a test starts,
// and puts back what was there afterwards.
class ScopedEnvironment {
  public:
    // The old value is read before anything is changed so the destructor can restore it; an unset
    // variable is remembered as an empty optional and is unset again at the end.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (before_) {
            ::setenv(name_, before_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copies are refused so that each variable is restored by one object only.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // The caller's pointer is kept, so the name it points to must outlive this object.
    const char* name_;
    std::optional<std::string> before_;
};

// Each test has its own temporary folder, holding the settings file, the program's temporary
// folder with its trace log, and the captured standard output and error of the programs it starts.
class PlanwarteBinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("PLANWARTE_BIN_DIR");
        // A fatal failure in SetUp keeps the test body from running, so no test starts a program
        // without knowing its folder.
        ASSERT_NE(bin, nullptr) << "PLANWARTE_BIN_DIR names the folder of the built program";
        program_ = std::string(bin) + "/planwarte";
        // TEMP is pointed here for each started program, and log_ is the trace the tests read back
        // from this folder.
        std::filesystem::create_directory(folder_ / "temp");
        settings_ = folder_ / "settings.reg";
        log_ = folder_ / "temp/planwartedebug.log";
    }

    // Starts the program with its own settings file and temporary folder.
    pid_t Start(const std::vector<std::string>& arguments) {
        // The variables below are set only in the child after fork, so the test process keeps its
        // own environment; variables set through ScopedEnvironment before Start are inherited.
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("PLANWARTE_SETTINGS", settings_.c_str(), 1);
            ::setenv("TEMP", (folder_ / "temp").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
            // Each start truncates both files, dropping what earlier starts wrote there.
            const int out =
                ::open((folder_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            const int err =
                ::open((folder_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, 2);
            // execv needs mutable char pointers: the arguments are copied into strings owned by
            // the child, whose buffers stay valid until execv; argv[0] is the program path and the
            // list ends with nullptr.
            std::vector<char*> argv{program_.data()};
            std::vector<std::string> copies = arguments;
            for (auto& argument : copies) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(program_.c_str(), argv.data());
            ::_exit(127);
        }
        // The parent gets the child's pid at once; if execv fails the child ends with 127, which
        // Wait then reports.
        return child;
    }

    static int Wait(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit gives its status and a death by signal gives 128 plus the signal: a
        // program killed outright by SIGTERM (15) reports 143, while one that handles SIGTERM and
        // exits normally reports 0, as the tests below expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(const std::vector<std::string>& arguments) { return Wait(Start(arguments)); }

    std::string Stdout() const { return Slurp(folder_ / "stdout"); }
    std::string Stderr() const { return Slurp(folder_ / "stderr"); }

    TempFolder folder_;
    std::string program_;
    std::string settings_;
    std::string log_;
};

TEST_F(PlanwarteBinaryTest, RenderOnAnEmptySettingsFileStoresUseDelayAndTracesOnlyItsOwnRun) {
    // An empty but present settings file; the run must write the default UseDelay of 1 into it.
    std::ofstream(settings_).close();
    // A trace line left from an earlier run, which must not survive this one.
    std::ofstream(log_) << "_3_ a line of an earlier run\n";

    EXPECT_EQ(Run({"--render"}), 0);

    EXPECT_NE(Slurp(settings_).find("\"UseDelay\"=dword:00000001"), std::string::npos)
        << Slurp(settings_);
    EXPECT_EQ(Slurp(log_).find("earlier run"), std::string::npos) << Slurp(log_);
}

TEST_F(PlanwarteBinaryTest, GarbageSettingsFileIsKeptAsideAndTheRunGoesOnWithDefaults) {
    // Neither a registry header nor key lines, and a control byte inside.
    const std::string garbage = "this is \x01 not a registry file\n[[[\n";
    std::ofstream(settings_) << garbage;

    EXPECT_EQ(Run({"--render"}), 0);

    std::string kept_aside;
    // The kept-aside name ends in a suffix the test cannot know, so the folder is searched by
    // prefix; if several match, the last one found is taken.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        if (entry.path().filename().string().starts_with("settings.reg.broken-")) {
            kept_aside = entry.path().string();
        }
    }
    ASSERT_NE(kept_aside, "") << "no settings.reg.broken-* beside the settings file";
    EXPECT_EQ(Slurp(kept_aside), garbage);
    // The trace must name the kept-aside file by its full path.
    EXPECT_NE(Slurp(log_).find(kept_aside), std::string::npos) << Slurp(log_);
    // The defaults of the run were stored in a fresh file.
    EXPECT_NE(Slurp(settings_).find("\"UseDelay\"=dword:00000001"), std::string::npos);
}

TEST_F(PlanwarteBinaryTest, RenderWritesThePageToTheNamedFile) {
    // A fixed date and an output file in an existing folder end with 0; an output file in a folder
    // that does not exist ends with 1.
    EXPECT_EQ(Run({"--render", "--date", "2004-12-08", "-o", folder_ / "page.htm"}), 0);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "page.htm"));
    EXPECT_EQ(Run({"--render", "-o", folder_ / "missing/page.htm"}), 1);
}

TEST_F(PlanwarteBinaryTest, UnusableCommandLineEndsWithUsage) {
    // 30 February is no date, so the command line is refused with status 2; --help ends with 0 and
    // prints the options on standard output.
    EXPECT_EQ(Run({"--render", "--date", "2004-02-30"}), 2);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(Stdout().find("--render"), std::string::npos);
}

// True when another process holds the lock file.
bool HeldElsewhere(const std::string& path) {
    // A lock file that does not exist yet counts as not held.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The non-blocking exclusive try fails only while another open description holds the lock;
    // when it succeeds, closing the descriptor drops the lock again at once.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Runs only in builds with the desktop; the settings are written before the first instance starts.
TEST_F(PlanwarteBinaryTest, SecondDesktopInstanceEndsUnlessAskedToRedraw) {
#ifndef PLANWARTE_WITH_DESKTOP
    GTEST_SKIP() << "this build has no desktop";
#endif
    std::ofstream(settings_) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"
                                "\"UseDelay\"=dword:00000000\r\n";
    // The desktop's windows on Qt's offscreen platform: no display is needed.
    const ScopedEnvironment offscreen("QT_QPA_PLATFORM", "offscreen");
    // The first instance, with no arguments, is expected to take the lock file in the program's
    // temporary folder.
    const pid_t first = Start({});
    const std::string lock = folder_ / "temp/MKF__for_Outlook_.lock";
    // Polls every 10 ms for up to 500 tries, about 5 seconds, until the lock is held.
    for (int i = 0; i < 500 && !HeldElsewhere(lock); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(HeldElsewhere(lock)) << "the first instance never took its lock";

    // A second plain start finds the lock held and ends with 0 on its own.
    EXPECT_EQ(Run({}), 0);

    // With the argument neuzeichnen the second instance does not end: after 300 ms, waitpid with
    // WNOHANG still returns 0, meaning the child is running.
    const pid_t redraw = Start({"neuzeichnen"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(redraw, &status, WNOHANG), 0) << "the redraw instance should keep running";
    ::kill(redraw, SIGTERM);
    EXPECT_EQ(Wait(redraw), 0);

    ::kill(first, SIGTERM);
    // Both instances must end on SIGTERM with 0; Wait would report 143 for a plain kill.
    EXPECT_EQ(Wait(first), 0);
}

// Splits text at newlines; the last line need not end in one, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// All three variables are removed from the test process for the run and put back when the test
// ends.
TEST_F(PlanwarteBinaryTest, WithoutADisplayTheDesktopSaysSoAndNamesTheHeadlessMode) {
    const ScopedEnvironment display("DISPLAY", std::nullopt);
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnvironment platform("QT_QPA_PLATFORM", std::nullopt);
    // Without a display the plain start ends with 1, and stderr must be exactly the one-line
    // message of this build.
    EXPECT_EQ(Run({}), 1);
#ifdef PLANWARTE_WITH_DESKTOP
    EXPECT_EQ(Stderr(),
              "planwarte: no display found (DISPLAY is not set); --headless runs without one\n");
#else
    EXPECT_EQ(Stderr(), "planwarte: this build has no desktop; --headless runs without one\n");
#endif
}

// CharacterUsed and CreateHtmlFile are set to 1, so the character speaks and the page is expected
// as calendar.htm in the temporary folder.
TEST_F(PlanwarteBinaryTest, HeadlessProgramGreetsThroughItsSpeechAndEndsOnSigterm) {
    std::ofstream(settings_) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"
                                "\"UseDelay\"=dword:00000000\r\n"
                                "\"CharacterUsed\"=dword:00000001\r\n"
                                "\"CreateHtmlFile\"=dword:00000001\r\n";
    const std::string speech_log = folder_ / "speech.log";
    const std::string speech_wav = folder_ / "speech.wav";
    // Never the sound device: the speech goes into a file.
    const ScopedEnvironment log("PLANWARTE_SPEECH_LOG", speech_log);
    const ScopedEnvironment output("PLANWARTE_SPEECH_OUTPUT", speech_wav);

    const pid_t headless = Start({"--headless"});
    // Waits up to 2000 × 10 ms, about 20 seconds, for the first Speak( request in the speech log.
    for (int i = 0; i < 2000 && Slurp(speech_log).find("Speak(") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A few seconds of the running program: its timers and announcements.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(headless, SIGTERM);
    // SIGTERM must end the headless program with status 0.
    EXPECT_EQ(Wait(headless), 0);

    // Shown, then greeted, before anything else is said.
    const std::vector<std::string> requests = Lines(Slurp(speech_log));
    // ASSERT, so requests[0] and requests[1] below are never read from a shorter list.
    ASSERT_GE(requests.size(), 2u) << Slurp(speech_log);
    EXPECT_EQ(requests[0], "Show");
    EXPECT_EQ(requests[1], "Speak(Hallo)");
    // The greeting was spoken into the file: more than half a second of 16-bit samples.
    EXPECT_GT(std::filesystem::file_size(speech_wav), 44u + 22050u);
    // The page was built and written.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "temp/calendar.htm"));
}

// The sound output is made to fail; the program must report this once, in one stderr line and in
// the trace, and go on handling speech.
TEST_F(PlanwarteBinaryTest, HeadlessProgramWithoutSoundDeviceSaysSoInOneLineAndGoesOn) {
    std::ofstream(settings_) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"
                                "\"UseDelay\"=dword:00000000\r\n"
                                "\"CharacterUsed\"=dword:00000001\r\n";
    const std::string speech_log = folder_ / "speech.log";
    // No sound device on any machine: ALSA without a configuration, which has it complain
    // about the missing default device, and a sound server that is not there.
    std::ofstream(folder_ / "alsa.conf").flush();
    // ALSA is pointed at the empty file, and the sound server address names a socket file that is
    // never created.
    const ScopedEnvironment alsa("ALSA_CONFIG_PATH", folder_ / "alsa.conf");
    const ScopedEnvironment pulse("PULSE_SERVER", "unix:" + (folder_ / "no-pulse-socket"));
    const ScopedEnvironment log("PLANWARTE_SPEECH_LOG", speech_log);
    // Unset, so the speech is not written to a file and goes for a device, which fails.
    const ScopedEnvironment output("PLANWARTE_SPEECH_OUTPUT", std::nullopt);

    const pid_t headless = Start({"--headless"});
    const std::string traced = "speech without sound output: no sound device (";
    // Waits up to about 20 seconds for the trace line that reports the missing device.
    for (int i = 0; i < 2000 && Slurp(log_).find(traced) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // More speech after the first: it goes on without a word more.
    for (int i = 0; i < 500 && Lines(Slurp(speech_log)).size() < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(headless, SIGTERM);
    EXPECT_EQ(Wait(headless), 0);

    // regex_match must cover all of stderr, so exactly one line of this form is allowed; the
    // bracketed reason may be any text without a newline.
    EXPECT_TRUE(std::regex_match(
        Stderr(),
        std::regex(
            "planwarte: no sound device \\([^\n]+\\): the speech is not heard from now on\n")))
        << Stderr();
    const std::string trace = Slurp(log_);
    const std::size_t first = trace.find(traced);
    ASSERT_NE(first, std::string::npos) << trace;
    // Searching again from one past the first hit finds nothing only if the trace names the
    // failure once.
    EXPECT_EQ(trace.find(traced, first + 1), std::string::npos) << trace;
    EXPECT_GE(Lines(Slurp(speech_log)).size(), 4u) << Slurp(speech_log);
}

// An empty voice folder leaves the speech engine without voices; the program must write its
// install dialog into the trace once and never start speaking.
TEST_F(PlanwarteBinaryTest, HeadlessProgramWithoutVoiceDataWritesTheInstallHelpAndSaysNothing) {
    std::ofstream(settings_) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"
                                "\"UseDelay\"=dword:00000000\r\n"
                                "\"CharacterUsed\"=dword:00000001\r\n";
    const std::string speech_log = folder_ / "speech.log";
    std::filesystem::create_directory(folder_ / "no-voices");
    // espeak-ng looks for its voice data there and finds none.
    const ScopedEnvironment voices("ESPEAK_DATA_PATH", folder_ / "no-voices");
    const ScopedEnvironment log("PLANWARTE_SPEECH_LOG", speech_log);
    const ScopedEnvironment output("PLANWARTE_SPEECH_OUTPUT", folder_ / "speech.wav");

    const pid_t headless = Start({"--headless"});
    const std::string link = "Link: https://planwarte.invalid/dynlinks/index.php?go=spchapi.exe";
    const std::string again = "SAPI nicht installiert! (erneut)";
    // The line ending in (erneut) is written only from the second start of the character on, so
    // waiting for it, up to about 20 seconds, means at least two starts were tried.
    for (int i = 0; i < 2000 && Slurp(log_).find(again) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(headless, SIGTERM);
    EXPECT_EQ(Wait(headless), 0);

    // The first start writes the dialog: caption, text, link, and what to install; every
    // later start of the character only names it again.
    const std::vector<std::string> trace = Lines(Slurp(log_));
    const auto caption = std::find(trace.begin(), trace.end(), "SAPI nicht installiert!");
    ASSERT_NE(caption, trace.end()) << Slurp(log_);
    // Guards caption[1] to caption[3] below: at least four lines from the caption to the end.
    ASSERT_GE(trace.end() - caption, 4);
    EXPECT_EQ(caption[1],
              "Leider ist SAPI nicht installiert. Das Programm kann deshalb nicht ausgeführt "
              "werden. Um SAPI auf ihrem System zu installieren, folgen Sie bitte diesem Link.");
    EXPECT_EQ(caption[2], link);
    EXPECT_EQ(caption[3], "Unter Debian: apt-get install espeak-ng espeak-ng-data");
    // Counting caption and link proves the full dialog was written a single time even though the
    // character was started again.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "SAPI nicht installiert!"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), link), 1);
    EXPECT_NE(std::find(trace.begin(), trace.end(), again), trace.end());
    // The character never started.
    EXPECT_EQ(Slurp(speech_log).find("Speak("), std::string::npos);
}

}  // namespace
}  // namespace planwarte
