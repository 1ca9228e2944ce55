#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assistant/speech_service.h"

namespace planwarte {

class CharacterStage;
class EventLoop;
class InstallHelpPresenter;
class ShellLauncher;
class TraceLog;
class UserNotice;
struct Services;

// What the process needs before the desktop's application object: a display, X11 also in a
// Wayland session (a window kept below the others and off the task bar needs it), and the web
// engine's sandbox switched off only when the program runs as root.
struct DesktopEnvironment {
    // Empty when the desktop can start; else one line for the user.
    std::string problem;
    // What was changed for the run, for the trace.
    std::vector<std::string> notes;
};
DesktopEnvironment PrepareDesktopEnvironment();

// The desktop's application object with its event loop, then its windows.
class DesktopStart {
  public:
    DesktopStart(int& argc, char** argv);
    ~DesktopStart();

    EventLoop& Loop();
    // Message boxes over the desktop.
    UserNotice& Notice();
    // The windows, the page view and the splash, handed to the core.
    void AddTo(Services& services, TraceLog& trace);
    // The install-help dialogs in windows of their own, and the shell their links open the
    // download pages with: the web browser. Each is made at its first call, tracing there.
    InstallHelpPresenter& InstallHelp(std::function<void(const std::string&)> trace);
    ShellLauncher& WebPages(std::function<void(const std::string&)> trace);
    // Where the speaking character is seen, tracing the character files it cannot use; made
    // at the first call. It must outlive the speech service that uses it.
    CharacterStage& Stage(std::function<void(const std::string&)> trace);
    // The primary screen and its work area.
    DesktopArea Desktop() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace planwarte
