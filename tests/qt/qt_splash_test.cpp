#include "adapters/qt/qt_splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

#include "qt/wait_until.h"

namespace planwarte {
namespace {

using testing_support::WaitUntil;

// A start that is still working when the second is over shows the splash: the program
// processes its messages only now and then, between the steps of its start.
TEST(QtSplashTest, ShowsAfterItsFirstSecondAtTheBottomRightOfTheWorkArea) {
    QtSplash splash;
    splash.SetMessage("Initialisieren");
    QCoreApplication::processEvents();
    EXPECT_FALSE(splash.isVisible());

    // A step of the start that takes longer than a second without processing messages.
    QThread::msleep(1100);
    splash.SetProgress(3, 11);
    QCoreApplication::processEvents();
    ASSERT_TRUE(splash.isVisible());
    EXPECT_NEAR(splash.windowOpacity(), 185 / 255.0, 0.01);
    EXPECT_EQ(splash.findChild<QProgressBar*>()->value(), 3);

    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(splash.geometry().right(), work.right() - 5);
    EXPECT_EQ(splash.geometry().bottom(), work.bottom() - 5);
    EXPECT_EQ(splash.size(), QSize(249, 96));

    splash.Close();
    EXPECT_FALSE(splash.isVisible());
}

TEST(QtSplashTest, AQuickStartNeverShowsIt) {
    QElapsedTimer elapsed;
    elapsed.start();
    {
        QtSplash splash;
        ASSERT_TRUE(WaitUntil([&] { return elapsed.elapsed() > 500; }));
        splash.SetProgress(12, 11);
        EXPECT_EQ(splash.findChild<QProgressBar*>()->value(), 11);
        splash.Close();
    }
    // Its timer went with it: nothing appears later.
    ASSERT_TRUE(WaitUntil([&] { return elapsed.elapsed() > 1300; }));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && dynamic_cast<QtSplash*>(window));
    }
}

}  // namespace
}  // namespace planwarte
