/*
 * Converts between stored colours and QColor by moving bytes. Alpha is neither read nor written,
 * so a round trip keeps only red, green and blue.
 */
#include "adapters/qt/qt_stored_colour.h"

namespace planwarte {

// For example, stored 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor QColorOfStored(StoredColour colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

StoredColour StoredOfQColor(const QColor& colour) {
    return static_cast<StoredColour>(static_cast<std::uint32_t>(colour.red()) |
                                     static_cast<std::uint32_t>(colour.green()) << 8 |
                                     static_cast<std::uint32_t>(colour.blue()) << 16);
}

}  // namespace planwarte
