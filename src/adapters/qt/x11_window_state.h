#pragma once

class QWidget;

// What Qt offers no call for on X11: keeping a window off the task bar and the pager, and
// asking whether a compositor runs. Each does nothing (or answers for a plain screen) when the
// application does not run on X11.
namespace planwarte::x11 {

bool OnX11();

// Sets or clears _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER. A window not yet
// shown gets the property the window manager reads when it maps it; a shown one asks the
// window manager.
void SetSkipTaskbar(QWidget& window, bool skip);

// Asks the window manager to keep the shown window below all others (_NET_WM_STATE_BELOW), or
// to let it take part in the ordinary stacking again.
void SetKeptBelow(QWidget& window, bool below);

// Whether a compositing manager owns the screen, without which whole-window opacity and
// see-through pixels have no effect.
bool CompositorRunning();

}  // namespace planwarte::x11
