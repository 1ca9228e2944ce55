/*
 * Builds a Qt popup menu from the core's entry tree and returns the command of the entry chosen.
 * The constructor adds the entries recursively and reserves a left margin as wide as the band.
 * Each command entry writes its command into chosen_ when triggered; ExecAtPointer clears chosen_,
 * opens the menu and returns it after exec. Painting draws the menu, then lays the band pixmap
 * over the margin; the pixmap is recomposed on the first paint after each aboutToShow, or when the
 * height changed. Submenus are watched so that one opening to the left is pushed clear of the
 * band.
 */
#include "adapters/qt/qt_popup_menu.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "core/shell/menu_side_bar.h"

namespace planwarte {

namespace {

constexpr const char* kBandPicture = ":/planwarte/pictures/menu_band.svg";

}  // namespace

// Maps each listed image to a resource icon; kNone falls through to the null icon returned at the
// end.
QIcon MenuPicture(MenuImage image) {
    switch (image) {
        case MenuImage::kCheck:
            return QIcon(QStringLiteral(":/planwarte/pictures/check.svg"));
        case MenuImage::kSettings:
            return QIcon(QStringLiteral(":/planwarte/pictures/settings.svg"));
        case MenuImage::kWindowFrame:
            return QIcon(QStringLiteral(":/planwarte/pictures/frame.svg"));
        case MenuImage::kAbout:
            return QIcon(QStringLiteral(":/planwarte/pictures/about.svg"));
        case MenuImage::kHelp:
            return QIcon(QStringLiteral(":/planwarte/pictures/help.svg"));
        case MenuImage::kNone:
            break;
    }
    return {};
}

QtPopupMenu::QtPopupMenu(const std::vector<MenuEntry>& entries) {
    AddEntries(*this, entries);
    // Room for the band: the system's check-mark width and a little more.
    const int check_mark_width = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    // Only the width is taken here, so zero entries and zero item height are passed;
    // ComposeSideBar works out the band once item geometry exists.
    band_width_ = MenuSideBarFor(check_mark_width, 0, 0).width;
    // The left margin keeps QMenu from drawing entries under the band that paintEvent lays over
    // it.
    setContentsMargins(band_width_, 0, 0, 0);
    // Clearing the flag on each opening makes the next paintEvent compose the band afresh for
    // every show.
    connect(this, &QMenu::aboutToShow, this, [this] { side_bar_drawn_ = false; });
}

void QtPopupMenu::AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        const QString caption = QString::fromStdString(entry.caption);
        // An entry without a command becomes a submenu filled recursively from its children; its
        // enabled, checked and image fields are not applied.
        if (!entry.command) {
            QMenu* submenu = menu.addMenu(caption);
            submenu->setObjectName(QString::fromStdString(entry.name));
            // Submenus at every depth get this filter, but eventFilter moves only those whose
            // parent is this top-level menu.
            submenu->installEventFilter(this);
            AddEntries(*submenu, entry.children);
            continue;
        }
        QAction* action = menu.addAction(MenuPicture(entry.image), caption);
        action->setObjectName(QString::fromStdString(entry.name));
        action->setEnabled(entry.enabled);
        // Only checked entries become checkable, so an unchecked entry shows no check box at all.
        if (entry.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The pictures stand for the check mark where an entry has one of its own.
        action->setIconVisibleInMenu(true);
        // The command is copied into the lambda, so the slot does not depend on the entries vector
        // after construction.
        const MenuCommand command = *entry.command;
        connect(action, &QAction::triggered, this, [this, command] { chosen_ = command; });
    }
}

bool QtPopupMenu::eventFilter(QObject* watched, QEvent* event) {
    // Qt places a submenu that opens to the left against the entries, over the band; it is
    // moved clear of it.
    if (event->type() == QEvent::Show && watched->parent() == this) {
        auto* submenu = static_cast<QMenu*>(watched);
        const QRect own = geometry();
        // Moved only when the submenu starts left of this menu and reaches into it: with this menu
        // at x 400 and a 150-wide submenu at x 380 (right edge 529), the submenu moves to x 250.
        if (submenu->x() < own.x() && submenu->geometry().right() >= own.x()) {
            submenu->move(own.x() - submenu->width(), submenu->y());
        }
    }
    return QMenu::eventFilter(watched, event);
}

std::optional<MenuCommand> QtPopupMenu::ExecAtPointer() {
    // Cleared first, so closing without a choice yields nullopt rather than an earlier command.
    chosen_.reset();
    QPoint at = QCursor::pos();
    const QSize size = sizeHint();
    const QScreen* screen = QGuiApplication::screenAt(at);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Upwards from the pointer, as from a tray at the bottom of the screen.
    if (available.isNull() || at.y() - size.height() >= available.top()) {
        at.ry() -= size.height();
    }
    exec(at);
    return chosen_;
}

void QtPopupMenu::ComposeSideBar() {
    const QList<QAction*> entries = actions();
    const int item_height = entries.isEmpty() ? 0 : actionGeometry(entries.first()).height();
    const int check_mark_width = band_width_ - 10;
    const MenuSideBar bar =
        MenuSideBarFor(check_mark_width, static_cast<int>(entries.size()), item_height);
    const qreal ratio = devicePixelRatioF();
    // Made in device pixels and tagged with the ratio, so at ratio 2 a 24 by 300 band is 48 by 600
    // pixels yet paints as 24 by 300.
    side_bar_ = QPixmap(QSize(bar.width, height()) * ratio);
    side_bar_.setDevicePixelRatio(ratio);
    QPainter painter(&side_bar_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QIcon(QString::fromLatin1(kBandPicture))
        .paint(&painter, QRect(0, 0, bar.width, height()), Qt::AlignCenter, QIcon::Normal);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setClipRect(QRect(0, 0, bar.width, height()));
    // Written upwards from the bottom of the entries.
    painter.translate(3 + QFontMetrics(font).ascent(), bar.height - 5);
    painter.rotate(-90);
    painter.drawText(QPoint(0, 0), QString::fromStdString(bar.text));
    ++side_bar_compositions_;
}

void QtPopupMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    // Also recomposed when the height changed while open, since the pixmap is exactly as tall as
    // the menu.
    if (!side_bar_drawn_ || side_bar_.deviceIndependentSize().height() != height()) {
        ComposeSideBar();
        side_bar_drawn_ = true;
    }
    QPainter painter(this);
    // Drawn after QMenu's own painting so the band covers whatever the base class drew in the left
    // margin.
    painter.drawPixmap(0, 0, side_bar_);
}

}  // namespace planwarte
