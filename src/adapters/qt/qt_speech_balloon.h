#pragma once

#include <QPainterPath>
#include <QRect>
#include <QTextDocument>
#include <QWidget>

namespace planwarte {

// Where the balloon stands by the character: its window, and whether the tail points down from
// the bubble (the balloon above the character) or up from it (below).
struct BalloonPlacement {
    QRect window;
    bool above = true;
    // Where the tail meets the bubble, across the window.
    int tail_x = 0;
};

// Above the character, centred on it, where the area has room for the whole balloon; else
// below it. Kept inside the area from left to right. window_size includes the tail.
BalloonPlacement PlaceBalloon(const QSize& window_size, const QRect& character, const QRect& area);

// What the character says: a rounded white bubble with a tail pointing at the character, the
// text wrapped at about forty characters, the part already spoken in black and the rest in
// grey. A window of its own beside the character window, which owns it, so the character
// stays where it is while the balloon comes and goes. Its accessible name is the text, for
// screen readers. Without a compositor, the window takes the bubble's shape.
class QtSpeechBalloon : public QWidget {
  public:
    explicit QtSpeechBalloon(QWidget* character_window);

    // Shows the text, nothing of it spoken yet, by the character's window geometry.
    void ShowText(const QString& text, const QRect& character);
    // The text up to (not including) end is spoken; clamped to the text.
    void SetSpokenEnd(int end);
    // Moves the balloon along with the character.
    void Follow(const QRect& character);
    QString Text() const { return text_; }
    int SpokenEnd() const { return spoken_end_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ColourText();
    // The bubble with its tail, as drawn; without a compositor also the window's shape.
    QPainterPath Outline() const;

    QTextDocument document_;
    QString text_;
    int spoken_end_ = 0;
    BalloonPlacement placement_;
    bool shaped_ = false;
};

}  // namespace planwarte
