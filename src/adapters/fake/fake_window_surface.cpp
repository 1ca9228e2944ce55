/*
 * Carries out a fake window's requests by changing its frame, visibility, frame style and taskbar
 * entry, and appending one text line per request to the request log; opacities go to their own
 * list instead of the log.
 */
#include "adapters/fake/fake_window_surface.h"

namespace planwarte {

PixelSize FakeWindowSurface::Client() const {
    if (!framed_) {
        return {frame_.width, frame_.height};
    }
    // While framed, the client area is the frame less one side border on the left and on the
    // right, and less the caption and one side border vertically. A 400x300 frame with the default
    // 4/24 border gives 392x272.
    return {frame_.width - 2 * border_.side, frame_.height - border_.caption - border_.side};
}

void FakeWindowSurface::MoveTo(const WindowRect& frame) {
    frame_ = frame;
    requests_.push_back("move " + std::to_string(frame.left) + "," + std::to_string(frame.top) +
                        " " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
}

void FakeWindowSurface::Hide() {
    visible_ = false;
    requests_.emplace_back("hide");
}

void FakeWindowSurface::ShowBelow() {
    visible_ = true;
    requests_.emplace_back("show below");
}

void FakeWindowSurface::SetFramed(bool framed) {
    framed_ = framed;
    requests_.emplace_back(framed ? "framed" : "frameless");
}

void FakeWindowSurface::SetOpacity(int alpha) {
    opacities_.push_back(alpha);
}

void FakeWindowSurface::Minimise() {
    visible_ = false;
    taskbar_entry_ = true;
    requests_.emplace_back("minimise");
}

void FakeWindowSurface::Restore() {
    visible_ = true;
    requests_.emplace_back("restore");
}

void FakeWindowSurface::HideTaskbarEntry() {
    taskbar_entry_ = false;
    requests_.emplace_back("hide taskbar entry");
}

void FakeWindowSurface::BringToFront() {
    requests_.emplace_back("bring to front");
}

}  // namespace planwarte
