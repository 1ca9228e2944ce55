#include "adapters/qt/qt_desktop_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "adapters/qt/qt_page_view.h"
#include "adapters/qt/x11_window_state.h"

namespace planwarte {

namespace {

// The smallest window the page is laid out for.
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 400;

}  // namespace

QtDesktopWindow::QtDesktopWindow(TraceSink trace)
    : trace_(std::move(trace)), page_(new QtPageView(trace_, this)) {
    setWindowTitle(QStringLiteral("Planwarte"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // An alpha channel for the whole run: the see-through page needs it, and changing the
    // window's visual later would mean a new native window.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    ApplyFlags();
    // Without a compositor the page keeps its key colour: readable, and no black holes.
    page_->SetKeyColourSeeThroughCheck([this] { return CanBeSeeThrough(); });
    page_->SetFirstPageShownHandler([this] {
        if (show_when_loaded_) {
            ShowNow();
        }
    });
}

QtDesktopWindow::~QtDesktopWindow() = default;

void QtDesktopWindow::ApplyFlags() {
    Qt::WindowFlags flags = Qt::Tool;
    if (!framed_) {
        flags |=
            Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus;
    }
    setWindowFlags(flags);
}

PixelSize QtDesktopWindow::Screen() const {
    const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize size = shown_on ? shown_on->size() : QSize(1024, 768);
    return {size.width(), size.height()};
}

WindowRect QtDesktopWindow::Frame() const {
    // Without frame the rectangle is the page's own: some window managers draw a thin border
    // around undecorated windows, which would otherwise grow the stored size at every start.
    const QRect frame = framed_ ? frameGeometry() : geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

PixelSize QtDesktopWindow::Client() const {
    return {width(), height()};
}

void QtDesktopWindow::MoveTo(const WindowRect& frame) {
    if (!framed_) {
        setGeometry(frame.left, frame.top, frame.width, frame.height);
        return;
    }
    const QSize extra = isVisible() ? frameGeometry().size() - size() : frame_extra_;
    move(frame.left, frame.top);
    resize(frame.width - extra.width(), frame.height - extra.height());
}

void QtDesktopWindow::Hide() {
    show_when_loaded_ = false;
    hide();
}

void QtDesktopWindow::ShowBelow() {
    if (!page_->FirstPageShown()) {
        show_when_loaded_ = true;
        return;
    }
    ShowNow();
}

void QtDesktopWindow::ShowNow() {
    show_when_loaded_ = false;
    // Read by the window manager when it maps the window; a new native window needs it again.
    x11::SetSkipTaskbar(*this, true);
    setWindowOpacity(framed_ ? 1.0 : opacity_);
    show();
    if (!framed_) {
        lower();
    }
}

void QtDesktopWindow::SetFramed(bool framed) {
    if (framed == framed_) {
        // New flags would mean a new native window, for nothing.
        return;
    }
    if (framed_ && !frameGeometry().size().isEmpty()) {
        frame_extra_ = frameGeometry().size() - size();
    }
    const QPoint position = pos();
    brought_up_ = false;
    framed_ = framed;
    ApplyFlags();
    move(position);
}

bool QtDesktopWindow::CanBeSeeThrough() const {
    return x11::CompositorRunning();
}

void QtDesktopWindow::SetOpacity(int alpha) {
    opacity_ = alpha / 255.0;
    if (!framed_) {
        setWindowOpacity(opacity_);
    }
}

bool QtDesktopWindow::PointerOverClient() const {
    return isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
}

void QtDesktopWindow::Minimise() {
    x11::SetSkipTaskbar(*this, false);
    showMinimized();
}

void QtDesktopWindow::Restore() {
    showNormal();
}

void QtDesktopWindow::HideTaskbarEntry() {
    x11::SetSkipTaskbar(*this, true);
}

void QtDesktopWindow::BringToFront() {
    if (!isVisible()) {
        return;
    }
    if (!framed_) {
        brought_up_ = true;
        x11::SetKeptBelow(*this, false);
    }
    raise();
    activateWindow();
}

void QtDesktopWindow::closeEvent(QCloseEvent* event) {
    // Closing the window never ends the program; it takes the frame away.
    event->ignore();
    if (handlers_.close_requested) {
        handlers_.close_requested();
    }
}

void QtDesktopWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (framed_ && isVisible() && handlers_.resized) {
        handlers_.resized();
    }
}

void QtDesktopWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized) &&
        handlers_.restored) {
        handlers_.restored();
    }
}

void QtDesktopWindow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (brought_up_ && !framed_ && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        brought_up_ = false;
        x11::SetKeptBelow(*this, true);
        lower();
    }
}

void QtDesktopWindow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The pointer came onto the window; from here the mouse-over check follows it.
    if (handlers_.mouse_moved) {
        handlers_.mouse_moved();
    }
}

}  // namespace planwarte
