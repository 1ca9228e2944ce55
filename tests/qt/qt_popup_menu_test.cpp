/*
 * Checks the Qt pop-up menu built from the entries PopupMenu1Entries gives for a framed window
 * with the about box open, and it checks the Qt about box. The menu tests look entries up by
 * object name and drive the menu's own loop with timers that act from inside it. They also count
 * how often the side band is composed. The about box test times when the box appears and closes it
 * with a click on its text.
 */
#include "adapters/qt/qt_popup_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "adapters/qt/qt_about_box.h"
#include "core/shell/about_box.h"
#include "core/shell/popup_menu.h"
#include "qt/wait_until.h"

namespace planwarte {
namespace {

using testing_support::WaitUntil;

// Describes a framed window with the about box open: the frame option comes checked and the Info
// entry is expected to be disabled.
MenuSituation Framed() {
    return {.minimise_caption = "Minimieren", .window_framed = true, .about_box_open = true};
}

QAction* Entry(QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QString::fromLatin1(name));
}

TEST(QtPopupMenuTest, BuildsTheTreeWithItsStates) {
    QtPopupMenu menu(PopupMenu1Entries(Framed()));
    QStringList top;
    for (const QAction* action : menu.actions()) {
        top << action->text();
    }
    EXPECT_EQ(top,
              QStringList({"Minimieren", "MS-Agent", "Info", "Outlook", "Optionen", "Beenden"}));
    // The Options submenu is found by its object name, Update1, rather than by its caption.
    QMenu* options = menu.findChild<QMenu*>(QStringLiteral("Update1"));
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->actions().size(), 2);
    EXPECT_EQ(options->actions()[0]->text(),
              QString::fromUtf8("Fensterrahmen sichtbar (Größe ändern)"));
    EXPECT_TRUE(options->actions()[0]->isChecked());
    EXPECT_FALSE(Entry(menu, "Info1")->isEnabled());
    EXPECT_FALSE(Entry(menu, "Einstellungen1")->isEnabled());
    // Only the German pronunciation entry carries an icon.
    EXPECT_FALSE(Entry(menu, "AusspracheDeutsch1")->icon().isNull());
    EXPECT_TRUE(Entry(menu, "AusspracheEnglisch1")->icon().isNull());
}

TEST(QtPopupMenuTest, AChosenEntryGivesItsCommand) {
    QtPopupMenu menu(PopupMenu1Entries(Framed()));
    // ExecAtPointer blocks in its own loop, so the entry is triggered from a zero-delay timer that
    // fires inside it. The close at 10 ms ends the loop if the trigger does not.
    QTimer::singleShot(0, &menu, [&menu] { Entry(menu, "Fensterrahmensichtbar1")->trigger(); });
    QTimer::singleShot(10, &menu, [&menu] { menu.close(); });
    EXPECT_EQ(menu.ExecAtPointer(), MenuCommand::kWindowFrame);
}

TEST(QtPopupMenuTest, TheBandIsComposedOncePerOpeningAndCarriesTheName) {
    QtPopupMenu menu(PopupMenu1Entries(Framed()));
    menu.popup(QPoint(100, 100));
    // The band is composed on popup, not on each paint, so three forced repaints leave the count
    // at 1.
    ASSERT_TRUE(WaitUntil([&menu] { return menu.SideBarCompositions() == 1; }));
    for (int repaint = 0; repaint < 3; ++repaint) {
        menu.repaint();
    }
    EXPECT_EQ(menu.SideBarCompositions(), 1);

    const QImage picture = menu.grab().toImage();
    // The band's width is the left contents margin, which must be more than 10 pixels.
    const int band = menu.contentsMargins().left();
    ASSERT_GT(band, 10);
    // Blue down the band, white letters in it near the bottom, where the name starts.
    int white = 0;
    // Only the lower half of the band is scanned, where the name's letters sit, and more than 20
    // near-white pixels there count as text.
    for (int y = picture.height() / 2; y < picture.height(); ++y) {
        for (int x = 0; x < band; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200) {
                ++white;
            }
        }
    }
    EXPECT_GT(white, 20);
    const QColor top = picture.pixelColor(band / 2, 2);
    // Near the top the band must be blue: its blue value has to exceed its red value by more than
    // 40.
    EXPECT_GT(top.blue(), top.red() + 40);

    menu.hide();
    // Opening the menu again composes the band anew, which takes the count to 2.
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(WaitUntil([&menu] { return menu.SideBarCompositions() == 2; }));
    menu.hide();
}

TEST(QtAboutBoxTest, ShowsAfterItsFirstSecondAndAClickOnTheTextClosesIt) {
    QtAboutBox box(AboutBoxText("1.2.3"));
    EXPECT_TRUE(box.Text().text().contains(QStringLiteral("Version: 1.2.3")));
    bool shown_late = false;
    // At 900 ms the box is still hidden. By 1100 ms it shows with an opacity above 0.7, and the
    // release on its text closes it, so ShowModal returns Accepted.
    QTimer::singleShot(900, &box, [&box] { EXPECT_FALSE(box.isVisible()); });
    QTimer::singleShot(1100, &box, [&box, &shown_late] {
        shown_late = box.isVisible() && box.windowOpacity() > 0.7;
        QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box.Text(), &press);
    });
    EXPECT_EQ(box.ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(shown_late);
}

}  // namespace
}  // namespace planwarte
