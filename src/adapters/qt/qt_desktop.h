#pragma once

#include <QMetaObject>
#include <QPoint>
#include <functional>
#include <string>

#include "adapters/qt/qt_desktop_window.h"
#include "adapters/qt/qt_splash.h"
#include "core/app/desktop_binding.h"

namespace planwarte {

class EventLoop;
class QtPageView;

// The windows of the desktop start and where their events go: the window's close command,
// resizes and restores, the mouse over the page, the program's activation, the right click on
// the page with the program's menu, and the session's end.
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

    void Attach(TForm1& form) override;
    void Detach() override;

  private:
    void ShowMenu(QPoint at);
    static void SaveWhatTheDisplayTakesAlong();

    EventLoop& loop_;
    QtDesktopWindow window_;
    QtSplashFactory splash_;
    TForm1* form_ = nullptr;
    QMetaObject::Connection activation_;
    QMetaObject::Connection session_end_;
};

}  // namespace planwarte
