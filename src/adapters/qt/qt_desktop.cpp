#include "adapters/qt/qt_desktop.h"

#include <QGuiApplication>
#include <cstdlib>

#include "adapters/qt/qt_page_view.h"
#include "core/app/application_message_filter.h"
#include "core/app/event_loop.h"
#include "core/app/main_form.h"
#include "core/window/desktop_window_control.h"

namespace planwarte {

namespace {

// The desktop whose main window the process shows; read when the process ends.
QtDesktop* attached_desktop = nullptr;

}  // namespace

// When the X server goes away, Qt ends the process at once with exit(), past the message
// loop and the close handling. What the user set up must not go with it: the window's place
// is saved from what the window last knew, without asking the display that is gone. Nothing
// else of the close handling is safe there, and the rest ends with the process anyway.
void QtDesktop::SaveWhatTheDisplayTakesAlong() {
    QtDesktop* desktop = attached_desktop;
    if (!desktop || !desktop->form_) {
        return;
    }
    TForm1& form = *desktop->form_;
    form.Guarded([&form] {
        if (DesktopWindowControl* control = form.WindowControl()) {
            form.DebugTrace(
                "The display went away: the window's place is saved, the program ends.");
            control->SaveGeometry();
        }
    })();
}

QtDesktop::QtDesktop(EventLoop& loop, TraceSink trace)
    : loop_(loop), window_(trace), shell_(trace) {}

QtDesktop::~QtDesktop() {
    Detach();
}

QtPageView& QtDesktop::View() {
    return window_.Page();
}

void QtDesktop::Attach(TForm1& form) {
    form_ = &form;
    attached_desktop = this;
    static const bool save_at_exit = std::atexit(&QtDesktop::SaveWhatTheDisplayTakesAlong) == 0;
    (void)save_at_exit;
    window_.SetHandlers({
        .close_requested = form.Guarded([&form] { form.SystemFrameOffCommand(); }),
        .resized = form.Guarded([&form] { form.WindowResized(); }),
        .restored = form.Guarded([&form] {
            if (DesktopWindowControl* control = form.WindowControl()) {
                control->Restored();
            }
        }),
        .mouse_moved =
            [&form] {
                form.FilterApplicationMessage(
                    static_cast<std::uint32_t>(ApplicationMessage::MouseMove));
            },
    });
    window_.Page().SetContextMenuHandler(
        [&form](QPoint) { form.Guarded([&form] { form.OpenPopupMenu(); })(); });
    shell_.SetActivationHandler([&form](TrayActivation activation) {
        form.Guarded([&form, activation] { form.TrayIconActivated(activation); })();
    });
    activation_ =
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, form.Guarded([&form] {
            if (DesktopWindowControl* control = form.WindowControl()) {
                control->ApplicationActivated(QGuiApplication::applicationState() ==
                                              Qt::ApplicationActive);
            }
        }));
    // The session ends: the program closes as from its menu.
    session_end_ =
        QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, [this] { loop_.Quit(0); });
}

void QtDesktop::Detach() {
    if (attached_desktop == this) {
        attached_desktop = nullptr;
    }
    QObject::disconnect(activation_);
    QObject::disconnect(session_end_);
    window_.SetHandlers({});
    window_.Page().SetContextMenuHandler(nullptr);
    shell_.SetActivationHandler(nullptr);
    form_ = nullptr;
}

}  // namespace planwarte
