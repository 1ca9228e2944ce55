#pragma once

#include <functional>
#include <string>

namespace planwarte {

class Clock;
class DesktopShell;
class DesktopBinding;
class EventLoop;
class FileSystem;
class Folders;
class InstanceLock;
class OlApplicationFactory;
class PageView;
class SafeItemLibrary;
class SettingsDialogWindow;
class SettingsStore;
class ShellLauncher;
class SpeechService;
class SplashFactory;
class TMKFFehler;
class TraceLog;
class UserNotice;
class WindowSurface;

// What the platform hands the core: one reference per service. The optional ones are null in
// the modes that run without them (page rendering has no splash and no instance lock).
struct Services {
    SettingsStore& settings;
    Clock& clock;
    EventLoop& loop;
    FileSystem& files;
    Folders& folders;
    UserNotice& notice;
    // One trace per process: the adapters trace into it as well as the core.
    TraceLog& trace;
    OlApplicationFactory& outlook;
    SafeItemLibrary& safe_items;
    InstanceLock* instance_lock = nullptr;
    SplashFactory* splash = nullptr;
    // Where the built page is shown; without one the page is built but not shown.
    PageView* page_view = nullptr;
    // The desktop window the page is shown in; null without one.
    WindowSurface* window = nullptr;
    // Routes the desktop's window events to the main window; null without a desktop.
    DesktopBinding* desktop = nullptr;
    // The tray icon, the popup menu, the about box, help and the clipboard; null without a
    // desktop.
    DesktopShell* desktop_shell = nullptr;
    // The settings dialog's window; null without a desktop: the menu's entry stays disabled.
    SettingsDialogWindow* settings_dialog = nullptr;
    // The system's decimal separator, with which the settings dialog writes numbers into
    // the sayings file.
    char decimal_separator = ',';
    // The program's version, as the about box shows it.
    std::string program_version{};
    // Starts the calendar program for its new-item commands; null: those commands do nothing.
    ShellLauncher* shell = nullptr;
    // The speaking character; null: no assistant (its start answers "not available").
    SpeechService* speech = nullptr;
    // The checks for the components the speaking character needs; null: none are made.
    TMKFFehler* component_checks = nullptr;
    // Runs once the start-up is complete, before the message loop: where the calendar source
    // starts watching its files. The start has read them already, with the splash window up;
    // a second instance that ends at once never gets here.
    std::function<void()> started{};
};

}  // namespace planwarte
