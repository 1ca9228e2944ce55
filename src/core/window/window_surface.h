#pragma once

#include "core/page/page_geometry.h"

namespace planwarte {

// A window's outer rectangle in screen pixels, the frame included.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

// The platform's top-level window that carries the page. It only carries out what the core
// decides: where it stands, whether it has a frame, how opaque it is.
class WindowSurface {
  public:
    virtual ~WindowSurface() = default;

    virtual PixelSize Screen() const = 0;
    virtual WindowRect Frame() const = 0;
    // The size of the area inside the frame; the page fills it.
    virtual PixelSize Client() const = 0;
    virtual void MoveTo(const WindowRect& frame) = 0;

    virtual void Hide() = 0;
    // Shows the window below all others, without activating it.
    virtual void ShowBelow() = 0;
    // Framed: an ordinary opaque window with caption and sizing border. Frameless: no
    // decoration, the page's key colour see-through, the rest at the opacity last set.
    virtual void SetFramed(bool framed) = 0;

    // Whether whole-window opacity and see-through take effect (a compositor runs).
    virtual bool CanBeSeeThrough() const = 0;
    // 0 (invisible) to 255 (opaque).
    virtual void SetOpacity(int alpha) = 0;

    // Whether the pointer lies inside the client area.
    virtual bool PointerOverClient() const = 0;

    // Iconifies the window with a task-bar entry of its own, and back.
    virtual void Minimise() = 0;
    virtual void Restore() = 0;
    // After the window came back from the task bar by whatever means: the entry goes again.
    virtual void HideTaskbarEntry() = 0;
    // Raises the window above the others until the pointer, having come onto it, leaves it
    // again; then it goes below all others again.
    virtual void BringToFront() = 0;
};

}  // namespace planwarte
