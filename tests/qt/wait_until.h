#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace planwarte::testing_support {

// Processes events until the condition holds; false when it still does not after the bound,
// which only a fault reaches (the web engine's work takes well under a second here).
inline bool WaitUntil(const std::function<bool()>& condition, int bound_ms = 20000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > bound_ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace planwarte::testing_support
