// The only place that knows every adapter: it picks the Linux parts, hands them to the core
// and runs the program in the mode the command line asks for.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "adapters/linux/console_notice.h"
#include "adapters/linux/linux_file_system.h"
#include "adapters/linux/linux_folders.h"
#include "adapters/linux/lock_file_instance_lock.h"
#include "adapters/linux/system_clock.h"
#include "adapters/linux/system_event_loop.h"
#include "adapters/regfile/regfile_store.h"
#include "adapters/speech/audio_output_choice.h"
#include "adapters/speech/espeak_speech_service.h"
#include "adapters/speech/logging_speech_service.h"
#include "adapters/speech/speech_components.h"
#include "command_line.h"
#include "core/app/program.h"
#include "core/app/services.h"
#include "core/app/trace_log.h"
#include "core/assistant/component_checks.h"
#include "headless_install_help.h"
#include "user_data.h"
#ifdef PLANWARTE_WITH_DESKTOP
#include "desktop_start.h"
#endif

#ifndef PLANWARTE_INSTALLED_DATA
#define PLANWARTE_INSTALLED_DATA "/usr/local/share/planwarte"
#endif

namespace {

using namespace planwarte;

// SIGINT and SIGTERM end the message loop, so the program closes as it does from its menu.
// They are blocked first thing, before any thread starts (the web engine starts many), so that
// every thread inherits the block and a signal that comes early waits for the handling.
sigset_t QuitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

void BlockQuitSignals() {
    const sigset_t signals = QuitSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// quit is called on the thread that waits for the signals.
void QuitOnSignals(std::function<void()> quit) {
    std::thread([quit = std::move(quit)] {
        const sigset_t signals = QuitSignals();
        int signal_number = 0;
        if (sigwait(&signals, &signal_number) == 0) {
            quit();
        }
    }).detach();
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The assistant's voice: espeak-ng into the output PLANWARTE_SPEECH_OUTPUT chooses, every
// request also written to the file PLANWARTE_SPEECH_LOG names.
class EspeakVoice {
  public:
    // Throws std::runtime_error when a file the environment names cannot be written. The
    // character is seen on the stage, when there is one, standing on the desktop given.
    EspeakVoice(TraceLog& trace, CharacterStage* stage, const DesktopArea& desktop) {
        const auto trace_line = [&trace](const std::string& line) { trace.DebugTrace(line); };
        // One write, so that the line stays whole beside the other threads' output.
        const auto tell_user = [](const std::string& line) {
            std::cerr << ("planwarte: " + line + "\n") << std::flush;
        };
        espeak_ = std::make_unique<EspeakSpeechService>(EspeakSpeechService::Options{
            .output = ChooseAudioOutput(EnvironmentValue("PLANWARTE_SPEECH_OUTPUT"), trace_line,
                                        tell_user),
            .desktop = desktop,
            .trace = trace_line,
            .stage = stage});
        const std::string log_path = EnvironmentValue("PLANWARTE_SPEECH_LOG");
        if (!log_path.empty()) {
            log_file_.open(log_path, std::ios::app);
            if (!log_file_) {
                throw std::runtime_error("cannot write the speech log " + log_path);
            }
            logging_ = std::make_unique<LoggingSpeechService>(*espeak_, log_file_);
        }
    }

    SpeechService& Service() {
        return logging_ ? static_cast<SpeechService&>(*logging_) : *espeak_;
    }

  private:
    std::unique_ptr<EspeakSpeechService> espeak_;
    std::ofstream log_file_;
    std::unique_ptr<LoggingSpeechService> logging_;
};

bool WriteOutput(const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    LinuxFileSystem files;
    return files.WriteFileAtomic(path, text);
}

// The desktop's application object with what preparing the process noted for the trace.
struct DesktopParts {
#ifdef PLANWARTE_WITH_DESKTOP
    DesktopStart start;
#endif
    std::vector<std::string> notes;
};

// Everything but the choice of the event loop and the windows: the same for every mode.
int RunMode(const CommandLine& command, EventLoop& loop, UserNotice& notice,
            std::function<void()> quit_from_thread, DesktopParts* desktop) {
    LinuxFileSystem files;
    LinuxFolders folders(PLANWARTE_INSTALLED_DATA);
    TraceLog trace(files, folders.TempFolder());
    for (const std::string& note : desktop ? desktop->notes : std::vector<std::string>{}) {
        trace.DebugTrace(note);
    }
    RegFileStore settings(RegFileStore::DefaultSettingsPath(),
                          [&trace](const std::string& line) { trace.DebugTrace(line); });
    SystemClock clock;
    UserData user_data({.data_dirs = command.data_dirs, .maildir = command.maildir},
                       DateOf(clock.Now()), notice, trace);
    LockFileInstanceLock instance_lock(folders.TempFolder());

    Services services{
        .settings = settings,
        .clock = clock,
        .loop = loop,
        .files = files,
        .folders = folders,
        .notice = notice,
        .trace = trace,
        .outlook = user_data.Calendars(),
        .safe_items = user_data.SafeItems(),
        .shell = &user_data.Launcher(),
    };

    // The demo is there to show everything the program can do, so all of it is shown.
    if (user_data.Profile().demo) {
        ChooseEveryFolderOnFirstStart(services);
    }

    if (command.mode == CommandLine::Mode::kListFolders) {
        const FolderListing listing = ListFolders(services);
        std::cout << listing.lines;
        return listing.exit_code;
    }
    if (command.mode == CommandLine::Mode::kRender) {
        const RenderedPage page = RenderPage(services, command.date);
        if (page.exit_code != 0) {
            return page.exit_code;
        }
        if (!WriteOutput(command.output, page.html)) {
            std::cerr << "planwarte: cannot write " << command.output << ": "
                      << std::strerror(errno) << "\n";
            return 1;
        }
        return 0;
    }

    // Without a screen the character stands on one of the size the page is laid out for.
    DesktopArea character_desktop{.screen_width = kRenderScreen.width,
                                  .screen_height = kRenderScreen.height,
                                  .work_left = 0,
                                  .work_top = 0,
                                  .work_right = kRenderScreen.width,
                                  .work_bottom = kRenderScreen.height};
    CharacterStage* stage = nullptr;
#ifdef PLANWARTE_WITH_DESKTOP
    if (desktop) {
        stage =
            &desktop->start.Stage([&trace](const std::string& line) { trace.DebugTrace(line); });
        character_desktop = desktop->start.Desktop();
    }
#endif
    std::unique_ptr<EspeakVoice> speech;
    try {
        speech = std::make_unique<EspeakVoice>(trace, stage, character_desktop);
    } catch (const std::exception& error) {
        std::cerr << "planwarte: " << error.what() << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    services.speech = &speech->Service();
#ifdef PLANWARTE_WITH_DESKTOP
    if (desktop) {
        desktop->start.AddTo(services, trace);
    }
#endif
    // The components the character needs, checked at its first start. Without windows a
    // missing one's dialog is written out, so its link is never clicked; on the desktop it is
    // a window whose link opens the download pages in the web browser.
    HeadlessInstallHelp headless_install_help(trace, std::cerr);
    InstallHelpPresenter* install_help = &headless_install_help;
    ShellLauncher* install_links = &user_data.Launcher();
#ifdef PLANWARTE_WITH_DESKTOP
    if (desktop) {
        const auto trace_line = [&trace](const std::string& line) { trace.DebugTrace(line); };
        install_help = &desktop->start.InstallHelp(trace_line);
        install_links = &desktop->start.WebPages(trace_line);
    }
#endif
    SpeechComponentProbes component_probes({
        .character_host = services.speech,
        .characters_folder = folders.ProgramFolder() + "chars/",
        // The speech service always has its built-in character to fall back on.
        .built_in_character = true,
    });
    TMKFFehler component_checks({.probes = component_probes,
                                 .presenter = *install_help,
                                 .shell = *install_links,
                                 .loop = loop});
    services.component_checks = &component_checks;
    services.instance_lock = &instance_lock;
    QuitOnSignals(std::move(quit_from_thread));
    services.started = [&user_data, &loop, &clock] { user_data.StartWatching(loop, clock); };
    return RunProgram(services, command.program_arguments);
}

}  // namespace

int main(int argc, char** argv) {
    BlockQuitSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(arguments);
    if (!command.error.empty()) {
        std::cerr << "planwarte: " << command.error << "\n" << kUsage;
        return 2;
    }
    if (command.mode == CommandLine::Mode::kHelp) {
        std::cout << kUsage;
        return 0;
    }
    if (command.mode == CommandLine::Mode::kDesktop) {
#ifdef PLANWARTE_WITH_DESKTOP
        const DesktopEnvironment environment = PrepareDesktopEnvironment();
        if (!environment.problem.empty()) {
            std::cerr << "planwarte: " << environment.problem << "\n";
            return 1;
        }
        DesktopParts desktop{.start = DesktopStart(argc, argv), .notes = environment.notes};
        EventLoop& loop = desktop.start.Loop();
        return RunMode(
            command, loop, desktop.start.Notice(), [&loop] { loop.Quit(0); }, &desktop);
#else
        std::cerr << "planwarte: this build has no desktop; --headless runs without one\n";
        return 1;
#endif
    }
    SystemEventLoop loop;
    ConsoleNotice notice;
    return RunMode(
        command, loop, notice, [&loop] { loop.RequestQuit(0); }, nullptr);
}
