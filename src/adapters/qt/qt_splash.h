#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "core/app/host_services.h"

class QLabel;
class QPainter;
class QProgressBar;

namespace planwarte {

// The splash window's picture, which the about box shares: a blue sky with a faint calendar
// sheet at the right.
void PaintSplashPicture(QPainter& painter, const QRect& area);
// The splash window's place: the bottom right corner of the work area.
QPoint SplashPosition(const QSize& size);
// The splash window's opacity once it shows.
inline constexpr double kSplashOpacity = 185 / 255.0;

// The small start-up window in the bottom right corner of the work area: the product name,
// a progress bar and the current start-up step over a picture of its own. It stays invisible
// for its first second, so a quick start never shows it, and then stands at opacity 185.
class QtSplash : public QWidget, public SplashWindow {
  public:
    QtSplash();

    void SetProgress(int position, int maximum) override;
    void SetMessage(const std::string& text) override;
    void Close() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QProgressBar* progress_;
    QLabel* message_;
};

class QtSplashFactory : public SplashFactory {
  public:
    std::unique_ptr<SplashWindow> CreateSplash() override;
};

}  // namespace planwarte
