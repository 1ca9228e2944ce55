#include "core/window/desktop_window_control.h"

#include <algorithm>

#include "core/common/string_table.h"
#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/window/window_placement.h"

namespace planwarte {

namespace {

// The frame's size before the frame was ever removed on this machine.
constexpr int kUnknownFrameLeft = 3;
constexpr int kUnknownFrameTop = 5;
constexpr int kUnreadableOpacity = 240;

}  // namespace

DesktopWindowControl::DesktopWindowControl(WindowSurface& surface, SettingsStore& settings,
                                           EventLoop& loop, DesktopWindowHooks hooks)
    : surface_(surface), settings_(settings), loop_(loop), hooks_(std::move(hooks)) {}

void DesktopWindowControl::Place() {
    const WindowRect placed = PlacedWindow(settings_, surface_.Screen(), surface_.Frame().top);
    surface_.MoveTo(placed);
}

void DesktopWindowControl::PlaceTop() {
    WindowRect frame = surface_.Frame();
    frame.top = PlacedWindowTop(settings_);
    surface_.MoveTo(frame);
}

void DesktopWindowControl::SaveGeometry() {
    SaveWindowGeometry(settings_, surface_.Frame());
}

void DesktopWindowControl::SwitchFrame(bool framed) {
    // Measured while the window is still shown: a window manager may forget where the frame
    // of a hidden window was.
    WindowRect frame = surface_.Frame();
    const PixelSize client = surface_.Client();
    const WindowRect before = frame;
    surface_.Hide();
    if (framed) {
        bool frame_size_known = false;
        if (auto key = settings_.OpenKey(kSettingsKeyPath, false)) {
            try {
                frame.left -= key->ReadInteger("divL");
                frame.top -= key->ReadInteger("divT");
                frame_size_known = true;
            } catch (const SettingsError&) {
                // What was moved already stays moved; the guess follows.
            }
        }
        if (!frame_size_known) {
            frame.left -= kUnknownFrameLeft;
            frame.top -= kUnknownFrameTop;
        }
    } else if (frame_switched_once_) {
        const int frame_left = (frame.width - client.width) / 2;
        const int frame_top = (frame.height - client.height) - frame_left;
        frame.left += frame_left;
        frame.top += frame_top;
        if (auto key = settings_.OpenKey(kSettingsKeyPath, true)) {
            key->WriteInteger("divL", frame_left);
            key->WriteInteger("divT", frame_top);
        }
    }
    framed_ = framed;
    // The window keeps its outer rectangle: the frame is set first, so that the rectangle is
    // taken as the outer one of the new state.
    surface_.SetFramed(framed);
    if (frame != before) {
        surface_.MoveTo(frame);
    }
    // Laid out once the window has its new client size.
    if ((framed || frame_switched_once_) && hooks_.rebuild_page_for_now) {
        hooks_.rebuild_page_for_now();
    }
    if (!framed) {
        ApplyOpacity();
    }
    surface_.ShowBelow();
    frame_switched_once_ = true;
}

void DesktopWindowControl::ApplyOpacity() {
    if (framed_) {
        // The framed window is opaque; the opacity takes effect when the frame goes.
        return;
    }
    if (!CheckSeeThrough()) {
        return;
    }
    int opacity = kUnreadableOpacity;
    if (auto key = settings_.OpenKey(kSettingsKeyPath, false)) {
        opacity = ReadIntegerOr(*key, "Alpha", kUnreadableOpacity);
    }
    surface_.SetOpacity(std::clamp(opacity, 0, 255));
}

void DesktopWindowControl::FadeIn() {
    if (faded_out_) {
        StartFade(OpacityFader::Direction::kIn);
    }
}

void DesktopWindowControl::FadeOut() {
    if (!faded_out_) {
        StartFade(OpacityFader::Direction::kOut);
    }
}

bool DesktopWindowControl::CheckSeeThrough() {
    // Asked every time: a compositor may start after the program, or end before it.
    const bool see_through = surface_.CanBeSeeThrough();
    if (see_through == no_transparency_) {
        Trace(see_through ? "A compositor runs: the window is see-through."
                          : "The window cannot be see-through: that needs a compositor. It "
                            "stays opaque.");
    }
    no_transparency_ = !see_through;
    return see_through;
}

void DesktopWindowControl::StartFade(OpacityFader::Direction direction) {
    if (!CheckSeeThrough()) {
        return;
    }
    if (!fader_) {
        fader_ = std::make_unique<OpacityFader>(
            loop_, settings_,
            [this](int opacity) {
                if (!framed_) {
                    surface_.SetOpacity(opacity);
                }
            },
            [this](OpacityFader::Direction ended) {
                faded_out_ = ended == OpacityFader::Direction::kOut;
            });
    }
    fader_->Start(direction);
}

void DesktopWindowControl::ApplicationActivated(bool active) {
    auto key = settings_.OpenKey(kSettingsKeyPath, false);
    if (!key || !ReadBoolOr(*key, "TransparenzOnActiveWindow", false)) {
        return;
    }
    if (active) {
        FadeIn();
    } else {
        FadeOut();
    }
}

void DesktopWindowControl::ForgetFade() {
    fader_.reset();
}

void DesktopWindowControl::ToggleMinimised() {
    // Set before the surface acts, so that a restore it reports at once finds it cleared.
    if (minimised_) {
        minimised_ = false;
        surface_.Restore();
    } else {
        minimised_ = true;
        surface_.Minimise();
    }
}

void DesktopWindowControl::Restored() {
    minimised_ = false;
    surface_.HideTaskbarEntry();
}

void DesktopWindowControl::BringUp() {
    if (minimised_) {
        ToggleMinimised();
    }
    surface_.BringToFront();
}

std::string DesktopWindowControl::MinimiseCaption() const {
    return LoadStr(minimised_ ? msg::kRestoreWindow : msg::kMinimiseWindow);
}

void DesktopWindowControl::Trace(const std::string& text) const {
    if (hooks_.trace) {
        hooks_.trace(text);
    }
}

}  // namespace planwarte
