#pragma once

#include "core/page/page_geometry.h"
#include "core/window/window_surface.h"

namespace planwarte {

class SettingsStore;

// Where the window stands is stored per view kind: one rectangle for the month view
// (VORLAGE 0) and one shared by the other views.

// Left, width and height for the stored view kind, top as given. When one of the three values
// cannot be read all three fall back: month view 20, screen width - 150, screen height - 40;
// the other views screen width / 2, screen width / 2 - 20, screen height - 40.
WindowRect PlacedWindow(SettingsStore& settings, PixelSize screen, int top);

// The stored top edge of the view kind; 10 when it cannot be read or lies above the screen.
int PlacedWindowTop(SettingsStore& settings);

// Stores the rectangle for the stored view kind; an absent view kind is stored as 1 first.
void SaveWindowGeometry(SettingsStore& settings, const WindowRect& frame);

}  // namespace planwarte
