#pragma once

#include <QColor>
#include <QPushButton>
#include <optional>

namespace planwarte {

// A button that shows a colour on its face, or the plain button face when it has none
// (a transparent colour, or none chosen yet).
class QtColourSwatch : public QPushButton {
  public:
    explicit QtColourSwatch(QWidget* parent = nullptr);

    void SetColour(std::optional<QColor> colour);
    const std::optional<QColor>& Colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<QColor> colour_;
};

}  // namespace planwarte
