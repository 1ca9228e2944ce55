/*
 * Runs each shared event-loop contract check against QtEventLoop, giving each test a fresh loop of
 * its own. These are the same checks any EventLoop implementation must pass: timers, quitting from
 * other threads, posted messages, synchronised calls and watched descriptors.
 */
#include "adapters/qt/qt_event_loop.h"

#include <gtest/gtest.h>

#include "common/event_loop_contract.h"

namespace planwarte {
namespace {

using namespace testing_support;

// Hands the checks that need one a way to quit, going only through the EventLoop interface.
void Quit(EventLoop& loop, int exit_code) {
    loop.Quit(exit_code);
}

TEST(QtEventLoopTest, TimerTicksUntilItsHandlerQuits) {
    QtEventLoop loop;
    CheckTimerTicksUntilItsHandlerQuits(loop);
}

TEST(QtEventLoopTest, DisabledAndDestroyedTimersStayQuiet) {
    QtEventLoop loop;
    CheckDisabledAndDestroyedTimersStayQuiet(loop);
}

TEST(QtEventLoopTest, QuitFromOtherThreadsEndsRun) {
    QtEventLoop loop;
    // Quit is called from threads other than the one running Run.
    CheckQuitFromOtherThreadsEndsRun(loop, Quit);
}

TEST(QtEventLoopTest, QuitBeforeRunEndsItAtOnce) {
    QtEventLoop loop;
    CheckQuitBeforeRunEndsItAtOnce(loop);
}

TEST(QtEventLoopTest, ProcessingDeliversPostedMessagesInOrderThenTicks) {
    QtEventLoop loop;
    CheckProcessingDeliversPostedMessagesInOrderThenTicks(loop);
}

TEST(QtEventLoopTest, SynchronizeRunsOnTheMainThread) {
    QtEventLoop loop;
    // Quit is passed in so the check can end Run after it has seen where the synchronised call
    // ran.
    CheckSynchronizeRunsOnTheMainThread(loop, Quit);
}

TEST(QtEventLoopTest, WatchRunsItsHandlerWhileTheDescriptorIsReadable) {
    QtEventLoop loop;
    CheckWatchRunsItsHandlerWhileTheDescriptorIsReadable(loop);
}

TEST(QtEventLoopTest, HandlerIsNotRunAgainInsideItselfAndMayEndItsWatch) {
    QtEventLoop loop;
    CheckHandlerIsNotRunAgainInsideItselfAndMayEndItsWatch(loop);
}

TEST(QtEventLoopTest, ReadableDescriptorWakesRun) {
    QtEventLoop loop;
    CheckReadableDescriptorWakesRun(loop);
}

}  // namespace
}  // namespace planwarte
