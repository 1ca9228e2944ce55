#pragma once

#include <string>
#include <vector>

#include "core/window/window_surface.h"

namespace planwarte {

// The decoration a fake window has while framed.
struct FakeWindowBorder {
    int side = 4;
    int caption = 24;
};

// A window surface for tests: a rectangle on a screen of a chosen size, with a frame of a
// chosen border and caption while framed, and a log of what it was asked to do.
class FakeWindowSurface : public WindowSurface {
  public:
    explicit FakeWindowSurface(PixelSize screen, FakeWindowBorder border = {})
        : screen_(screen), border_(border) {}

    PixelSize Screen() const override { return screen_; }
    WindowRect Frame() const override { return frame_; }
    PixelSize Client() const override;
    void MoveTo(const WindowRect& frame) override;
    void Hide() override;
    void ShowBelow() override;
    void SetFramed(bool framed) override;
    bool CanBeSeeThrough() const override { return see_through_possible; }
    void SetOpacity(int alpha) override;
    bool PointerOverClient() const override { return pointer_over_client; }
    void Minimise() override;
    void Restore() override;
    void HideTaskbarEntry() override;
    void BringToFront() override;

    bool Visible() const { return visible_; }
    bool IsFramed() const { return framed_; }
    bool HasTaskbarEntry() const { return taskbar_entry_; }
    // Every opacity set, in order.
    const std::vector<int>& Opacities() const { return opacities_; }
    void ClearOpacities() { opacities_.clear(); }
    // Every request but the opacities, in order: "hide", "show below", "move L,T WxH",
    // "framed", "frameless", "minimise", "restore", "hide taskbar entry", "bring to front".
    const std::vector<std::string>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    bool see_through_possible = true;
    bool pointer_over_client = false;

  private:
    PixelSize screen_;
    FakeWindowBorder border_;
    WindowRect frame_{};
    bool visible_ = false;
    bool framed_ = false;
    bool taskbar_entry_ = false;
    std::vector<int> opacities_;
    std::vector<std::string> requests_;
};

}  // namespace planwarte
