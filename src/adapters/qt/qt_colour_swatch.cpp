/*
 * A push button that paints a colour chip over its normal face, but only when a colour is set.
 */
#include "adapters/qt/qt_colour_swatch.h"

#include <QPainter>

namespace planwarte {

QtColourSwatch::QtColourSwatch(QWidget* parent) : QPushButton(parent) {
    setFixedSize(48, 22);
}

void QtColourSwatch::SetColour(std::optional<QColor> colour) {
    colour_ = colour;
    update();
}

void QtColourSwatch::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!colour_) {
        return;
    }
    QPainter painter(this);
    // Inset 4 pixels, so the button's frame stays visible around the chip.
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    painter.fillRect(inner, *colour_);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

}  // namespace planwarte
