#pragma once

#include <QColor>

#include "core/settings_dialog/dialog_services.h"

// Stored colours hold blue in the high byte (0x00BBGGRR); Qt's hold red there.
namespace planwarte {

QColor QColorOfStored(StoredColour colour);
StoredColour StoredOfQColor(const QColor& colour);

}  // namespace planwarte
