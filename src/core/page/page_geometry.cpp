/*
 * Derives the default window size from the screen size, with separate sizes for month and other
 * views.
 */
#include "core/page/page_geometry.h"

namespace planwarte {

PixelSize DefaultWindowSize(ViewKind view_kind, PixelSize screen) {
    if (view_kind == ViewKind::kMonth) {
        return {screen.width - 150, screen.height - 40};
    }
    return {screen.width / 2 - 20, screen.height - 40};
}

}  // namespace planwarte
