/*
 * Builds the start-up splash: a fixed 249 by 96 frameless tool window at the bottom right of the
 * primary work area. It holds a progress bar, a caption, a changing message and a footer over a
 * painted gradient. The window is created hidden; a one-second single-shot timer shows it, so it
 * appears only if the start still runs and events are processed by then. SetProgress and
 * SetMessage update the bar and the message, Close hides the window, and QtSplashFactory hands out
 * a new splash through SplashWindow.
 */
#include "adapters/qt/qt_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "adapters/qt/x11_window_state.h"
#include "core/common/string_table.h"

namespace planwarte {

namespace {

constexpr int kWidth = 249;
constexpr int kHeight = 96;
constexpr int kMarginToWorkArea = 5;
constexpr int kInvisibleMs = 1000;
const QColor kBackground(0x36, 0x4A, 0xE0);
const QColor kText(0xD8, 0xE4, 0xF8);
const QColor kBar(0x2D, 0x6F, 0xEA);

QLabel* TextLabel(QWidget* parent, const QRect& where, int pixel_size, bool bold) {
    auto* label = new QLabel(parent);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kText);
    label->setPalette(palette);
    return label;
}

}  // namespace

QtSplash::QtSplash()
    : progress_(new QProgressBar(this)), message_(TextLabel(this, {24, 50, 209, 15}, 12, false)) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Planwarte startet"));
    setFixedSize(kWidth, kHeight);

    progress_->setGeometry(16, 16, 217, 9);
    progress_->setTextVisible(false);
    progress_->setStyleSheet(QStringLiteral("QProgressBar{background:silver;border:0}"
                                            "QProgressBar::chunk{background:%1}")
                                 .arg(kBar.name()));
    // Owned by the window through its parent; only message_ is kept as a member, being the one
    // text that changes.
    TextLabel(this, {16, 32, 217, 17}, 13, true)
        ->setText(QString::fromStdString(LoadStr(msg::kProductCaption)));
    TextLabel(this, {24, 72, 209, 15}, 11, false)
        ->setText(QStringLiteral("Planwarte \u00b7 Termine und Aufgaben"));

    // Placed once, at construction, before it is ever shown.
    move(SplashPosition(size()));
    // Shown only when the start takes longer than a second and messages are processed.
    QTimer::singleShot(kInvisibleMs, this, [this] {
        x11::SetSkipTaskbar(*this, true);
        setWindowOpacity(kSplashOpacity);
        show();
    });
}

void QtSplash::SetProgress(int position, int maximum) {
    progress_->setMaximum(maximum);
    // The position is capped at the maximum, so 12 of 10 shows a full bar.
    progress_->setValue(position > maximum ? maximum : position);
}

void QtSplash::SetMessage(const std::string& text) {
    message_->setText(QString::fromStdString(text));
}

void QtSplash::Close() {
    // Only hides; the window lives on until its owner destroys it.
    hide();
}

void QtSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSplashPicture(painter, rect());
}

void PaintSplashPicture(QPainter& painter, const QRect& area) {
    // Saved and restored around the drawing so the caller's painter keeps its pen, brush, opacity
    // and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient from a lighter to a darker shade of the background, spanning the whole
    // area.
    QLinearGradient sky(0, area.top(), 0, area.bottom() + 1);
    sky.setColorAt(0, kBackground.lighter(125));
    sky.setColorAt(1, kBackground.darker(130));
    painter.fillRect(area, sky);
    // A faint calendar sheet at the right: a page with its binding and a grid of days.
    painter.setOpacity(0.18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kText);
    // For the 249-wide window at the origin, the sheet spans x 179 to 235 and y 30 to 82; the
    // fourth column starts at 222.5 and ends at 230.5, inside the sheet.
    const QRectF sheet(area.right() + 1 - 70, area.top() + 30, 56, 52);
    painter.drawRoundedRect(sheet, 5, 5);
    painter.setBrush(kBackground.darker(130));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            painter.drawRect(
                QRectF(sheet.left() + 6 + column * 12.5, sheet.top() + 16 + row * 11, 8, 7));
        }
    }
    painter.restore();
}

// Bottom-right with a 5 pixel margin: a 1920 by 1040 work area at the origin puts the 249 by 96
// splash at (1666, 939). Without a primary screen the result is (0, 0).
QPoint SplashPosition(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QRect work = screen->availableGeometry();
    return {work.right() + 1 - size.width() - kMarginToWorkArea,
            work.bottom() + 1 - size.height() - kMarginToWorkArea};
}

std::unique_ptr<SplashWindow> QtSplashFactory::CreateSplash() {
    // The new splash's show timer starts while it is constructed here.
    return std::make_unique<QtSplash>();
}

}  // namespace planwarte
