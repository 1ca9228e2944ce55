#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "core/window/window_surface.h"

namespace planwarte {

class QtPageView;

// The top-level window the page fills: without frame a see-through tool window kept below all
// others, off the task bar and the pager, never activated by showing it; with frame an
// ordinary opaque window the user moves and resizes. It shows itself only once the first page
// has loaded, so the desktop never sees an empty window.
class QtDesktopWindow : public QWidget, public WindowSurface {
  public:
    struct Handlers {
        // The window manager's close command (the close button, Alt+F4).
        std::function<void()> close_requested{};
        // The user resized the framed window.
        std::function<void()> resized{};
        // The window came back from the task bar.
        std::function<void()> restored{};
        // The pointer came onto the window.
        std::function<void()> mouse_moved{};
    };

    using TraceSink = std::function<void(const std::string&)>;
    explicit QtDesktopWindow(TraceSink trace);
    ~QtDesktopWindow() override;

    QtPageView& Page() { return *page_; }
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    PixelSize Screen() const override;
    WindowRect Frame() const override;
    PixelSize Client() const override;
    void MoveTo(const WindowRect& frame) override;
    void Hide() override;
    void ShowBelow() override;
    void SetFramed(bool framed) override;
    bool CanBeSeeThrough() const override;
    void SetOpacity(int alpha) override;
    bool PointerOverClient() const override;
    void Minimise() override;
    void Restore() override;
    void HideTaskbarEntry() override;
    void BringToFront() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void ApplyFlags();
    void ShowNow();

    TraceSink trace_;
    QtPageView* page_;
    Handlers handlers_;
    bool framed_ = false;
    bool show_when_loaded_ = false;
    // Raised above the others by BringToFront until the pointer leaves it.
    bool brought_up_ = false;
    double opacity_ = 1.0;
    // The size the frame adds, as last seen while framed.
    QSize frame_extra_;
};

}  // namespace planwarte
