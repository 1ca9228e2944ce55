#pragma once

#include <optional>

#include "core/settings_dialog/dialog_services.h"

class QWidget;

namespace planwarte {

// The font dialog of the settings dialog: face, size 8 to 24, colour and a sample, preset
// with the given choice. Modal; nothing when cancelled. An empty preset face stays empty
// (the default face) unless the user picks a face.
std::optional<FontChoice> RunFontDialog(const FontChoice& preset, QWidget* parent);

}  // namespace planwarte
