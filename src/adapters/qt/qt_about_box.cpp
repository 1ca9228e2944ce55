#include "adapters/qt/qt_about_box.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

#include "adapters/qt/qt_splash.h"

namespace planwarte {

namespace {

constexpr int kWidth = 249;
constexpr int kHeight = 96;
constexpr int kInvisibleMs = 1000;

// The text's FONT tags give their size in points, as the label they were written for reads
// them; Qt's rich text would take them as HTML's size steps, where 10 is huge.
QString WithPointSizes(QString html) {
    static const QRegularExpression size(QStringLiteral("size=\"(\\d+)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    return html.replace(size, QStringLiteral("style=\"font-size:\\1pt\""));
}

}  // namespace

QtAboutBox::QtAboutBox(const std::string& html) : text_(new QLabel(this)) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Über Planwarte"));
    setFixedSize(kWidth, kHeight);
    text_->setGeometry(8, 8, kWidth - 16, kHeight - 16);
    text_->setTextFormat(Qt::RichText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setText(WithPointSizes(QString::fromStdString(html)));
    text_->setCursor(Qt::PointingHandCursor);
    text_->installEventFilter(this);
    move(SplashPosition(size()));
}

int QtAboutBox::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    // Shown only after its first second, as the splash window. Not shown at opacity 0 before:
    // under openbox with xcompmgr such a window kept opacity 0 when it was raised later.
    QEventLoop wait;
    QTimer::singleShot(kInvisibleMs, this, [this] {
        setWindowOpacity(kSplashOpacity);
        show();
    });
    connect(this, &QDialog::finished, &wait, &QEventLoop::quit);
    wait.exec();
    return result();
}

void QtAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSplashPicture(painter, rect());
}

bool QtAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace planwarte
