/*
 * Shows one character as a frameless window. The animation player reports each frame's picture
 * back through ShowPicture, which repaints and, without a compositor, reshapes the window from a
 * per-picture shape cache. Show, Hide and Play stop whatever is playing first, then hand their
 * done to the player's completion. A single-shot timer plays a random idle animation, and it is
 * re-armed through ScheduleIdle whenever playing, speaking or hiding ends. Dragging moves the
 * window and its balloon together, and the new place is emitted on release.
 */
#include "adapters/qt/qt_character_window.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <utility>

#include "adapters/qt/qt_character_animation_player.h"
#include "adapters/qt/qt_speech_balloon.h"
#include "adapters/qt/x11_window_state.h"

namespace planwarte {

namespace {

// Bounds of the random wait before an idle animation, in milliseconds. ScheduleIdle makes the
// upper bound inclusive.
constexpr int kShortestIdleWaitMs = 10'000;
constexpr int kLongestIdleWaitMs = 20'000;
// Animations whose names begin with this, and that have frames, are the idle ones.
constexpr char kIdlePrefix[] = "Idle";

// done defaults to empty, so it is called only when set.
void Call(const std::function<void()>& done) {
    if (done) {
        done();
    }
}

}  // namespace

// Scaled to the window's size, ignoring aspect, so the mask matches what paintEvent stretches over
// rect().
QRegion PictureShape(const QImage& picture, const QSize& size) {
    if (!picture.hasAlphaChannel()) {
        return QRegion(QRect(QPoint(), size));
    }
    const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QRegion(QBitmap::fromImage(scaled.createAlphaMask(Qt::ThresholdAlphaDither)));
}

// The player, balloon and timer are children of this window, so Qt deletes them with it.
QtCharacterWindow::QtCharacterWindow()
    : player_(new CharacterAnimationPlayer(this, [this](int picture) { ShowPicture(picture); })),
      balloon_(new QtSpeechBalloon(this)),
      idle_timer_(new QTimer(this)) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Until a character is set; then its name.
    setWindowTitle(QStringLiteral("Figur"));
    idle_timer_->setObjectName(QStringLiteral("idle"));
    // Single-shot: each idle run re-arms it from its completion, so idle animations never overlap.
    idle_timer_->setSingleShot(true);
    connect(idle_timer_, &QTimer::timeout, this, [this] { PlayIdle(); });
}

// The callbacks of an animation still playing are dropped with it: their receivers may be
// going away as well.
QtCharacterWindow::~QtCharacterWindow() = default;

void QtCharacterWindow::SetCharacter(Character character) {
    player_->Stop();
    character_ = std::move(character);
    idle_animations_.clear();
    for (const auto& [name, animation] : character_.animations) {
        if (name.starts_with(kIdlePrefix) && !animation.frames.empty()) {
            idle_animations_.push_back(name);
        }
    }
    const QString name = QString::fromStdString(character_.name);
    setWindowTitle(name);
    setAccessibleName(name);
    setFixedSize(character_.picture_size);
    // The cached shapes belong to the old pictures. Clearing them first lets ApplyShape build the
    // shown one anew.
    shapes_.clear();
    ShowRestPicture();
    ApplyShape();
    ScheduleIdle();
}

void QtCharacterWindow::SetPictureSize(const QSize& picture_size) {
    setFixedSize(picture_size);
    // The shapes are cached for one size, so a new size drops them all.
    shapes_.clear();
    ApplyShape();
    if (balloon_->isVisible()) {
        balloon_->Follow(QRect(position_, size()));
    }
    update();
}

void QtCharacterWindow::ShowAnimated(std::function<void()> done) {
    // A hide still under way ends here, hiding the window; an idle animation ends as well.
    player_->Stop();
    if (isVisible()) {
        Call(done);
        return;
    }
    auto finish = [this, done = std::move(done)] {
        ShowRestPicture();
        ScheduleIdle();
        Call(done);
    };
    x11::SetSkipTaskbar(*this, true);
    // A compositor may have come or gone while the window was hidden.
    shaped_ = x11::OnX11() && !x11::CompositorRunning();
    if (!shaped_) {
        clearMask();
    }
    ApplyShape();
    // The first picture stands before the window appears.
    if (const CharacterAnimation* show_animation = Find("Show")) {
        // true plays the animation once through even where it loops, as PlayIdle's comment says.
        player_->Play(*show_animation, true, std::move(finish));
        show();
        return;
    }
    ShowRestPicture();
    show();
    finish();
}

void QtCharacterWindow::HideAnimated(std::function<void()> done) {
    player_->Stop();
    if (!isVisible()) {
        Call(done);
        return;
    }
    // No idle animation may start during the hide, and the balloon goes before the Hide animation
    // plays.
    idle_timer_->stop();
    CloseBalloon();
    auto finish = [this, done = std::move(done)] {
        hide();
        // Also what was asked to be said while the character went.
        CloseBalloon();
        emit hidden();
        Call(done);
    };
    if (const CharacterAnimation* hide_animation = Find("Hide")) {
        player_->Play(*hide_animation, true, std::move(finish));
    } else {
        finish();
    }
}

void QtCharacterWindow::Play(const std::string& name, std::function<void()> done) {
    // Ends what plays, a hide under way too, before the window is asked whether it shows.
    player_->Stop();
    const CharacterAnimation* animation = Find(name);
    if (!animation || !isVisible()) {
        Call(done);
        return;
    }
    idle_timer_->stop();
    // false lets a looping animation repeat until StopAnimation. The rest picture and the idle
    // wait come back when it ends.
    player_->Play(*animation, false, [this, done = std::move(done)] {
        ShowRestPicture();
        ScheduleIdle();
        Call(done);
    });
}

void QtCharacterWindow::StopAnimation() {
    player_->Stop();
}

void QtCharacterWindow::ShowBalloon(const QString& text) {
    if (!isVisible()) {
        return;
    }
    // The character does not wander off into an idle animation while it speaks.
    idle_timer_->stop();
    balloon_->ShowText(text, QRect(position_, size()));
    setAccessibleDescription(text);
}

void QtCharacterWindow::SetSpokenRange(int start, int length) {
    // Only the end matters to the balloon: everything before start + length counts as spoken.
    balloon_->SetSpokenEnd(start + length);
}

void QtCharacterWindow::CloseBalloon() {
    if (!balloon_->isVisible()) {
        return;
    }
    balloon_->hide();
    setAccessibleDescription({});
    // An open balloon held the idle wait back, so the wait restarts here.
    ScheduleIdle();
}

void QtCharacterWindow::MoveCharacterTo(const QPoint& position) {
    PlaceAt(position);
}

// Shared by MoveCharacterTo and dragging, so position_ and the balloon follow either way.
void QtCharacterWindow::PlaceAt(const QPoint& position) {
    position_ = position;
    move(position);
    if (balloon_->isVisible()) {
        balloon_->Follow(QRect(position_, size()));
    }
}

const CharacterAnimation* QtCharacterWindow::Find(const std::string& name) const {
    const auto found = character_.animations.find(name);
    if (found == character_.animations.end() || found->second.frames.empty()) {
        return nullptr;
    }
    return &found->second;
}

void QtCharacterWindow::ShowPicture(int picture) {
    // Only a change repaints and reshapes, so a frame that repeats its picture costs nothing.
    if (picture != picture_) {
        picture_ = picture;
        update();
        ApplyShape();
    }
}

void QtCharacterWindow::ShowRestPicture() {
    ShowPicture(character_.rest_picture);
}

void QtCharacterWindow::ApplyShape() {
    // With no picture at that index, the previous mask stays.
    if (!shaped_ || picture_ < 0 || picture_ >= static_cast<int>(character_.pictures.size())) {
        return;
    }
    // Grown to the picture count as needed; resize keeps the shapes already built.
    shapes_.resize(character_.pictures.size());
    std::optional<QRegion>& shape = shapes_[static_cast<std::size_t>(picture_)];
    if (!shape) {
        shape = PictureShape(character_.pictures[static_cast<std::size_t>(picture_)], size());
    }
    setMask(*shape);
}

void QtCharacterWindow::ScheduleIdle() {
    // Any of these holds the idle animation back. The timer restarts when playing, speaking or
    // hiding ends.
    if (!isVisible() || player_->Playing() || balloon_->isVisible() || idle_animations_.empty()) {
        idle_timer_->stop();
        return;
    }
    // bounded excludes its upper value, so the +1 lets the full 20 seconds be drawn.
    idle_timer_->start(
        QRandomGenerator::global()->bounded(kShortestIdleWaitMs, kLongestIdleWaitMs + 1));
}

void QtCharacterWindow::PlayIdle() {
    // The timer runs only when the list is non-empty and holds names with frames, so the index is
    // in range and Find returns non-null.
    const std::string& name = idle_animations_[QRandomGenerator::global()->bounded(
        static_cast<quint32>(idle_animations_.size()))];
    // Once through even where it loops, so the character rests between them.
    player_->Play(*Find(name), true, [this] {
        ShowRestPicture();
        ScheduleIdle();
    });
}

void QtCharacterWindow::paintEvent(QPaintEvent*) {
    if (picture_ < 0 || picture_ >= static_cast<int>(character_.pictures.size())) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched over the whole window, smoothly, to the size set by SetPictureSize.
    painter.drawImage(rect(), character_.pictures[static_cast<std::size_t>(picture_)]);
}

void QtCharacterWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = true;
    drag_start_pointer_ = event->globalPosition().toPoint();
    drag_start_window_ = position_;
}

void QtCharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        // The window moves by the pointer's travel since the press. Pressed at (100,100) with the
        // window at (20,30), a pointer at (110,95) puts it at (30,25).
        PlaceAt(drag_start_window_ + event->globalPosition().toPoint() - drag_start_pointer_);
    }
}

void QtCharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    dragging_ = false;
    // A press and release without movement emits nothing.
    if (position_ != drag_start_window_) {
        emit moved(position_);
    }
}

void QtCharacterWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}

void QtCharacterWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Hidden without done, so the stage's hiding_ is false and the hidden signal is reported as
    // the user's.
    menu.addAction(QStringLiteral("Ausblenden"), this, [this] { HideAnimated(); });
    menu.exec(event->globalPos());
}

// Closed by the window manager, the character goes as when the user hides it from its menu.
void QtCharacterWindow::closeEvent(QCloseEvent* event) {
    // Ignored so Qt does not close the window itself; HideAnimated hides it and emits hidden.
    event->ignore();
    HideAnimated();
}

}  // namespace planwarte
