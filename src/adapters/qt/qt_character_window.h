#pragma once

#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adapters/qt/qt_character.h"

namespace planwarte {

class CharacterAnimationPlayer;
class QtSpeechBalloon;
}  // namespace planwarte
class QTimer;

namespace planwarte {

// The pixels of the picture drawn at the size that are more opaque than not: the window's shape
// where no compositor shows see-through pixels. The whole rectangle for a picture without alpha.
QRegion PictureShape(const QImage& picture, const QSize& size);

// The speaking character on the desktop: a frameless, see-through window above all others
// that never takes the focus and has no task bar entry, showing the character's picture (at
// the size the program chose) and playing its animations. What it says stands in a balloon
// beside it. The user drags it with the left mouse button, double-clicks it, or hides it from
// its context menu. While it is shown and nothing plays, one of its "Idle..." animations plays
// every 10 to 20 seconds; while hidden, no timer runs. Without a compositor, which alone shows
// see-through pixels, the window takes the shape of the picture shown. Main thread only.
class QtCharacterWindow : public QWidget {
    Q_OBJECT

  public:
    QtCharacterWindow();
    ~QtCharacterWindow() override;

    // Stops what plays and shows the character's rest picture at its own size. The window's
    // accessible name is the character's name.
    void SetCharacter(Character character);
    // The picture is drawn scaled to this size (the window's size).
    void SetPictureSize(const QSize& size);
    QSize PictureSize() const { return size(); }

    // Shows the window with the "Show" animation, where the character has one; done is called
    // once the rest picture stands, or at once when the window is already shown.
    void ShowAnimated(std::function<void()> done = {});
    // Plays the "Hide" animation, where the character has one, then hides the window and
    // emits hidden; done is called after that, or at once when the window is already hidden.
    void HideAnimated(std::function<void()> done = {});
    bool Shown() const { return isVisible(); }

    // Plays the named animation once, or until StopAnimation when it loops; what played before
    // is stopped. done is called when it ends or is stopped, and at once (before Play returns)
    // when the character lacks the name or the window is hidden. The rest picture follows.
    void Play(const std::string& name, std::function<void()> done);
    // Ends the playing animation (calling its done).
    void StopAnimation();

    // The balloon shows the text, all of it still to be spoken; not while the window is hidden.
    void ShowBalloon(const QString& text);
    // The word at [start, start + length) (positions in the balloon's text) is being spoken:
    // the text up to its end stands as spoken.
    void SetSpokenRange(int start, int length);
    void CloseBalloon();
    // The balloon's window (for its text, its place and its accessible name).
    const QtSpeechBalloon& Balloon() const { return *balloon_; }

    // The top left corner of the character's picture on the screen, as last set or dragged to;
    // the balloon is a window of its own and never moves it. Kept here rather than read from
    // the window, whose position Qt may briefly have wrong while the window manager takes
    // it over.
    QPoint CharacterPosition() const { return position_; }
    void MoveCharacterTo(const QPoint& position);

  signals:
    void doubleClicked();
    // The window was hidden, whether by the program or by the user (the context menu, or the
    // window manager closing it).
    void hidden();
    // The user dragged the character and let it go at the position.
    void moved(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Null for a name the character lacks or an animation without frames.
    const CharacterAnimation* Find(const std::string& name) const;
    void ShowPicture(int picture);
    void ShowRestPicture();
    void PlaceAt(const QPoint& position);
    // Without a compositor, cuts the window to the shown picture's opaque pixels.
    void ApplyShape();
    // Waits for the next idle animation where one may play; stops waiting otherwise.
    void ScheduleIdle();
    void PlayIdle();

    Character character_;
    std::vector<std::string> idle_animations_;
    int picture_ = 0;
    QPoint position_;
    // Whether the window takes the shape of its picture, and the shapes at the current size,
    // by picture, as they were needed.
    bool shaped_ = false;
    std::vector<std::optional<QRegion>> shapes_;
    CharacterAnimationPlayer* player_;
    QtSpeechBalloon* balloon_;
    QTimer* idle_timer_;
    // While the left button is down: where it went down and where the window stood.
    bool dragging_ = false;
    QPoint drag_start_pointer_;
    QPoint drag_start_window_;
};

}  // namespace planwarte
