/*
 * Shows a speech bubble as a separate top-level tool window beside a character window and keeps it
 * placed and coloured as speech advances. ShowText lays the text out in a QTextDocument and sizes
 * the window to text plus padding and tail. Follow then places it with PlaceBalloon and, on X11
 * without a compositor, masks the window to the bubble's outline. SetSpokenEnd recolours the text
 * up to a position, and paintEvent draws the outline and the document, both of which depend on the
 * placement_ that Follow stored.
 */
#include "adapters/qt/qt_speech_balloon.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "adapters/qt/x11_window_state.h"

namespace planwarte {

namespace {

constexpr int kCharactersPerLine = 40;
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 8;
constexpr int kCornerRadius = 10;
constexpr int kTailLength = 14;
constexpr int kTailHalfWidth = 7;
// Between the tail's tip and the character.
constexpr int kGapToCharacter = 2;
constexpr qreal kBorderWidth = 1.5;
const QColor kBubble(Qt::white);
const QColor kBorder(0x50, 0x50, 0x50);
const QColor kSpokenText(0x10, 0x10, 0x10);
const QColor kUnspokenText(0x9a, 0x9a, 0x9a);

// The available area of the screen under the character's centre, else of the primary screen; an
// empty rectangle when there is no screen at all.
QRect AreaAround(const QRect& character) {
    const QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

BalloonPlacement PlaceBalloon(const QSize& window_size, const QRect& character, const QRect& area) {
    BalloonPlacement placement;
    // Worked case: a character on rows 500 to 599, a window 80 high and an area from 0 to 1079
    // give above_top 418, which fits, so the balloon goes above.
    const int above_top = character.top() - kGapToCharacter - window_size.height();
    const int below_top = character.bottom() + 1 + kGapToCharacter;
    const bool room_above = above_top >= area.top();
    const bool room_below = below_top + window_size.height() <= area.bottom() + 1;
    // Without room on either side, the side with more of it.
    placement.above = room_above || (!room_below && character.top() - area.top() >
                                                        area.bottom() - character.bottom());
    const int middle = character.left() + character.width() / 2;
    // Centred on the character, then clamped; the upper bound never drops below area.left(), so a
    // window wider than the area starts at its left edge. A 300-wide window over a character
    // centred at 1850, in an area ending at 1919, starts at 1620.
    const int left = std::clamp(middle - window_size.width() / 2, area.left(),
                                std::max(area.left(), area.right() + 1 - window_size.width()));
    placement.window = QRect(QPoint(left, placement.above ? above_top : below_top), window_size);
    // The tail stays on the straight part of the bubble's edge.
    const int tail_margin = kCornerRadius + kTailHalfWidth;
    // Measured from the window's left edge and kept 17 pixels from either side; in the example
    // above the tail sits at 230.
    placement.tail_x = std::clamp(middle - left, tail_margin,
                                  std::max(tail_margin, window_size.width() - tail_margin));
    return placement;
}

QtSpeechBalloon::QtSpeechBalloon(QWidget* character_window) : QWidget(character_window) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    // Leaves the corners around the rounded bubble see-through where a compositor blends them.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A title of its own: window lists and tools tell it from the program's calendar window.
    setWindowTitle(QStringLiteral("Sprechblase"));
    QFont font = QGuiApplication::font();
    // At least 11 points, or the application font's size if that is larger.
    font.setPointSizeF(std::max(font.pointSizeF(), 11.0));
    document_.setDefaultFont(font);
    document_.setDocumentMargin(0);
}

void QtSpeechBalloon::ShowText(const QString& text, const QRect& character) {
    text_ = text;
    spoken_end_ = 0;
    document_.setPlainText(text);
    // First wrapped at forty average character widths, then narrowed to the widest wrapped line,
    // so a short text gets a narrow bubble.
    document_.setTextWidth(QFontMetrics(document_.defaultFont()).averageCharWidth() *
                           kCharactersPerLine);
    document_.setTextWidth(std::ceil(document_.idealWidth()));
    ColourText();
    setAccessibleName(text);
    // A compositor may have come or gone since the last balloon.
    shaped_ = x11::OnX11() && !x11::CompositorRunning();
    if (!shaped_) {
        clearMask();
    }
    const QSize text_size(static_cast<int>(std::ceil(document_.size().width())),
                          static_cast<int>(std::ceil(document_.size().height())));
    // Must be fixed before Follow, since PlaceBalloon works from size(); text of 200 by 40 gives a
    // window of 224 by 70.
    setFixedSize(text_size + QSize(2 * kPaddingX, 2 * kPaddingY + kTailLength));
    Follow(character);
    if (!isVisible()) {
        // Set only before the first show, while the window is still hidden.
        x11::SetSkipTaskbar(*this, true);
        show();
    }
    update();
}

void QtSpeechBalloon::SetSpokenEnd(int end) {
    end = std::clamp(end, 0, static_cast<int>(text_.size()));
    // An unchanged end skips the recolouring and the repaint.
    if (end == spoken_end_) {
        return;
    }
    spoken_end_ = end;
    ColourText();
    update();
}

void QtSpeechBalloon::Follow(const QRect& character) {
    placement_ = PlaceBalloon(size(), character, AreaAround(character));
    move(placement_.window.topLeft());
    if (shaped_) {
        // The outline depends on whether the tail points up or down, so the mask is redone on each
        // move.
        setMask(QRegion(Outline().toFillPolygon().toPolygon()));
    }
    update();
}

void QtSpeechBalloon::ColourText() {
    QTextCursor cursor(&document_);
    QTextCharFormat format;
    cursor.setPosition(0);
    // Two passes: positions 0 to spoken_end_ take the spoken colour, the rest up to the end the
    // unspoken one; merging changes only the foreground.
    cursor.setPosition(spoken_end_, QTextCursor::KeepAnchor);
    format.setForeground(kSpokenText);
    cursor.mergeCharFormat(format);
    cursor.setPosition(spoken_end_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    format.setForeground(kUnspokenText);
    cursor.mergeCharFormat(format);
}

QPainterPath QtSpeechBalloon::Outline() const {
    // Inset by half the border width so the whole stroke falls inside the widget.
    const qreal inset = kBorderWidth / 2;
    // The bubble takes the upper part of the window when the balloon is above, leaving the tail
    // its room below, and the lower part otherwise.
    const QRectF bubble =
        QRectF(0, placement_.above ? 0 : kTailLength, width(), height() - kTailLength)
            .adjusted(inset, inset, -inset, -inset);
    QPainterPath outline;
    outline.addRoundedRect(bubble, kCornerRadius, kCornerRadius);
    // The tail overlaps the bubble's edge a little, so the united outline has no seam.
    const qreal base = placement_.above ? bubble.bottom() - 1 : bubble.top() + 1;
    const qreal tip = placement_.above ? height() - inset : inset;
    QPainterPath tail;
    tail.moveTo(placement_.tail_x - kTailHalfWidth, base);
    tail.lineTo(placement_.tail_x, tip);
    tail.lineTo(placement_.tail_x + kTailHalfWidth, base);
    tail.closeSubpath();
    return outline.united(tail);
}

void QtSpeechBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, kBorderWidth));
    painter.setBrush(kBubble);
    painter.drawPath(Outline());
    // The text starts after the padding, and also after the tail's room when the tail is on top.
    painter.translate(kPaddingX, (placement_.above ? 0 : kTailLength) + kPaddingY);
    document_.drawContents(&painter);
}

}  // namespace planwarte
