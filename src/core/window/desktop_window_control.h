#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/window/opacity_fader.h"
#include "core/window/window_surface.h"

namespace planwarte {

class EventLoop;
class SettingsStore;

// The window colour is the page's background colour and, without frame, its see-through key
// colour.
inline constexpr std::int32_t kFramelessWindowColour = 8;
inline constexpr std::int32_t kFramedWindowColour = 0xFFFFFF;

struct DesktopWindowHooks {
    // Builds the page again for the current moment, in the window's new state.
    std::function<void()> rebuild_page_for_now{};
    std::function<void(const std::string&)> trace{};
};

// The rules of the desktop window: where it stands, the frame the user shows to move and
// resize it, the see-through opacity and its fades, minimise and restore. The surface carries
// them out.
class DesktopWindowControl {
  public:
    DesktopWindowControl(WindowSurface& surface, SettingsStore& settings, EventLoop& loop,
                         DesktopWindowHooks hooks);

    DesktopWindowControl(const DesktopWindowControl&) = delete;
    DesktopWindowControl& operator=(const DesktopWindowControl&) = delete;

    // Left, width and height for the stored view kind; the top edge stays.
    void Place();
    // The stored top edge.
    void PlaceTop();
    void SaveGeometry();

    // Shows or removes the frame, so that the page keeps its place on the screen: the framed
    // window moves up and left by the frame's size (stored when the frame was last removed),
    // and back when the frame goes. The first switch of a run only sets the window's style.
    void SwitchFrame(bool framed);
    bool Framed() const { return framed_; }
    std::int32_t WindowColour() const {
        return framed_ ? kFramedWindowColour : kFramelessWindowColour;
    }

    // The inactive opacity (Alpha). Without a compositor the window stays opaque and no fade
    // runs; the trace says so when that changes.
    void ApplyOpacity();
    // Towards the active opacity while the pointer rests on the page (or the program is
    // active), and back. A request is ignored while a fade runs.
    void FadeIn();
    void FadeOut();
    // The program became active or inactive: fades when TransparenzOnActiveWindow is set.
    void ApplicationActivated(bool active);
    // After the settings changed: the next fade starts from the stored opacities.
    void ForgetFade();
    bool FadedOut() const { return faded_out_; }
    bool SeeThrough() const { return !no_transparency_; }

    // The menu's minimise command: iconified with a task-bar entry, or restored.
    void ToggleMinimised();
    // The window came back from the task bar, by the menu or otherwise.
    void Restored();
    // The tray icon's click: the window comes up above the others, from the task bar too.
    void BringUp();
    bool Minimised() const { return minimised_; }
    // The caption of the minimise command: "Minimieren", or "Wiederherstellen" when minimised.
    std::string MinimiseCaption() const;

  private:
    void StartFade(OpacityFader::Direction direction);
    bool CheckSeeThrough();
    void Trace(const std::string& text) const;

    WindowSurface& surface_;
    SettingsStore& settings_;
    EventLoop& loop_;
    DesktopWindowHooks hooks_;
    std::unique_ptr<OpacityFader> fader_;
    bool framed_ = false;
    bool frame_switched_once_ = false;
    // Set while the platform can show no see-through window.
    bool no_transparency_ = false;
    // True when the last fade went to the inactive opacity, and at the start.
    bool faded_out_ = true;
    bool minimised_ = false;
};

}  // namespace planwarte
