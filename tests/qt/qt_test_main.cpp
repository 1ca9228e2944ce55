// The desktop's tests run on Qt's offscreen platform: real widgets and a real web engine with
// real pixels, without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#include "adapters/qt/qt_page_view.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (geteuid() == 0) {
        // The web engine's sandbox does not run as root.
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    planwarte::QtPageView::RegisterScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
