#include "desktop_start.h"

#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <cstdlib>
#include <optional>

#include <QGuiApplication>
#include <QScreen>

#include "adapters/qt/qt_character_file.h"
#include "adapters/qt/qt_character_stage.h"
#include "adapters/qt/qt_desktop.h"
#include "adapters/qt/qt_event_loop.h"
#include "adapters/qt/qt_install_help.h"
#include "adapters/qt/qt_notice.h"
#include "adapters/qt/qt_page_view.h"
#include "adapters/qt/qt_web_page_opener.h"
#include "core/app/services.h"
#include "core/app/trace_log.h"

namespace planwarte {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The character of the file, or the one built in: for no file, and, with the reason, for a
// file that cannot be used.
Character CharacterOrBuiltIn(const std::string& file_path, std::string& problem) {
    if (!file_path.empty()) {
        if (std::optional<Character> character =
                LoadCharacterFile(QString::fromStdString(file_path), problem)) {
            return std::move(*character);
        }
    }
    return BuiltInCharacter();
}

}  // namespace

DesktopEnvironment PrepareDesktopEnvironment() {
    DesktopEnvironment environment;
    // A platform chosen by the caller (the tests' offscreen one) is taken as it is.
    if (!IsSet("QT_QPA_PLATFORM")) {
        if (!IsSet("DISPLAY")) {
            environment.problem =
                IsSet("WAYLAND_DISPLAY")
                    ? "the desktop needs XWayland (DISPLAY is not set); --headless runs without it"
                    : "no display found (DISPLAY is not set); --headless runs without one";
            return environment;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (IsSet("WAYLAND_DISPLAY")) {
            environment.notes.emplace_back("Wayland session: the desktop runs through XWayland");
        }
    }
    if (!IsSet("QT_QUICK_BACKEND")) {
        // The page is composed into the window by Qt Quick. Its software renderer is as quick
        // for a page that changes a few times a day and spares the program a GL context: about
        // 55 MiB less on a 1920x1080 month, and no dependence on the machine's GL driver.
        setenv("QT_QUICK_BACKEND", "software", 1);
    }
    if (geteuid() == 0 && !IsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        // Chromium's sandbox refuses to run as root; a normal user keeps it.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        environment.notes.emplace_back("running as root: the web engine's sandbox is off");
    }
    QtPageView::RegisterScheme();
    return environment;
}

struct DesktopStart::Parts {
    Parts(int& argc, char** argv) : application(argc, argv) {}

    QApplication application;
    QtEventLoop loop;
    QtNotice notice;
    // Before the desktop, so that it goes after it: the speech service that uses it is made
    // later and ends earlier.
    std::optional<QtCharacterStage> stage;
    std::optional<QtDesktop> desktop;
    std::optional<QtInstallHelp> install_help;
    std::optional<QtWebPageOpener> web_pages;
};

DesktopStart::DesktopStart(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {
    QApplication::setApplicationName(QStringLiteral("planwarte"));
    QApplication::setApplicationDisplayName(QStringLiteral("Planwarte"));
    // The window is below everything and often hidden; closing it never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The web engine reports its graphics set-up at every start: that is for its developers,
    // not for the terminal the program was started from. QT_LOGGING_RULES still overrides it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false"));
}

DesktopStart::~DesktopStart() = default;

EventLoop& DesktopStart::Loop() {
    return parts_->loop;
}

UserNotice& DesktopStart::Notice() {
    return parts_->notice;
}

InstallHelpPresenter& DesktopStart::InstallHelp(std::function<void(const std::string&)> trace) {
    if (!parts_->install_help) {
        parts_->install_help.emplace(std::move(trace));
    }
    return *parts_->install_help;
}

ShellLauncher& DesktopStart::WebPages(std::function<void(const std::string&)> trace) {
    if (!parts_->web_pages) {
        parts_->web_pages.emplace(std::move(trace));
    }
    return *parts_->web_pages;
}

CharacterStage& DesktopStart::Stage(std::function<void(const std::string&)> trace) {
    if (!parts_->stage) {
        parts_->stage.emplace(&CharacterOrBuiltIn, std::move(trace));
    }
    return *parts_->stage;
}

DesktopArea DesktopStart::Desktop() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QRect whole = screen->geometry();
    const QRect work = screen->availableGeometry();
    return {.screen_width = whole.width(),
            .screen_height = whole.height(),
            .work_left = work.left(),
            .work_top = work.top(),
            .work_right = work.right() + 1,
            .work_bottom = work.bottom() + 1};
}

void DesktopStart::AddTo(Services& services, TraceLog& trace) {
    parts_->desktop.emplace(parts_->loop,
                            [&trace](const std::string& line) { trace.DebugTrace(line); });
    QtDesktop& desktop = *parts_->desktop;
    services.window = &desktop.Window();
    services.page_view = &desktop.View();
    services.splash = &desktop.Splash();
    services.desktop = &desktop;
    services.desktop_shell = &desktop.Shell();
    services.settings_dialog = &desktop.SettingsDialog();
    const QString decimal_point = QLocale::system().decimalPoint();
    if (decimal_point.size() == 1 && decimal_point.at(0).unicode() < 0x80) {
        services.decimal_separator = decimal_point.at(0).toLatin1();
    }
    services.program_version = PLANWARTE_VERSION;
}

}  // namespace planwarte
