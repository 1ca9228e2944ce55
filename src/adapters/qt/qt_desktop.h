#pragma once

#include <QMetaObject>
#include <QPoint>
#include <functional>
#include <string>

#include "adapters/qt/qt_desktop_shell.h"
#include "adapters/qt/qt_desktop_window.h"
#include "adapters/qt/qt_settings_dialog.h"
#include "adapters/qt/qt_splash.h"
#include "core/app/desktop_binding.h"

namespace planwarte {

class EventLoop;
class QtPageView;

// The windows of the desktop start and where their events go: the window's close command,
// resizes and restores, the mouse over the page, the program's activation, the tray icon's
// clicks and the right click on the page, and the session's end.
class QtDesktop : public DesktopBinding {
  public:
    using TraceSink = std::function<void(const std::string&)>;
    // Needs the application object.
    QtDesktop(EventLoop& loop, TraceSink trace);
    ~QtDesktop() override;

    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    QtDesktopWindow& Window() { return window_; }
    QtPageView& View();
    SplashFactory& Splash() { return splash_; }
    QtDesktopShell& Shell() { return shell_; }
    QtSettingsDialogWindow& SettingsDialog() { return settings_dialog_; }

    void Attach(TForm1& form) override;
    void Detach() override;

  private:
    static void SaveWhatTheDisplayTakesAlong();

    EventLoop& loop_;
    QtDesktopWindow window_;
    QtSplashFactory splash_;
    QtDesktopShell shell_;
    QtSettingsDialogWindow settings_dialog_;
    TForm1* form_ = nullptr;
    QMetaObject::Connection activation_;
    QMetaObject::Connection session_end_;
};

}  // namespace planwarte
