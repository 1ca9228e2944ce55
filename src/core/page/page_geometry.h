#pragma once

#include "core/page/view_kind.h"

namespace planwarte {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The window size the placement falls back to when no size is stored: one for the month view,
// one for every other view kind. A page built without a window lays itself out for this size.
PixelSize DefaultWindowSize(ViewKind view_kind, PixelSize screen);

}  // namespace planwarte
