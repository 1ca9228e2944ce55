/*
 * Runs the shared event-loop contract checks against SystemEventLoop, plus two cases that belong
 * to this loop only: the order in which one processing pass handles posted messages, readable
 * descriptors and timer ticks, and that destroying the loop makes a Synchronize call waiting on
 * another thread throw. Most tests build a fresh loop and hand it to a Check function from the
 * contract header; the checks that quit from another thread get RequestQuit to do it.
 */
#include "adapters/linux/system_event_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/event_loop_contract.h"

namespace planwarte {
namespace {

using std::chrono::milliseconds;
using namespace testing_support;

// The contract checks see only the generic EventLoop, so this casts back to reach RequestQuit; it
// is correct only because every caller here passes a SystemEventLoop.
void RequestQuit(EventLoop& loop, int exit_code) {
    static_cast<SystemEventLoop&>(loop).RequestQuit(exit_code);
}

TEST(SystemEventLoopTest, TimerTicksUntilItsHandlerQuits) {
    SystemEventLoop loop;
    CheckTimerTicksUntilItsHandlerQuits(loop);
}

TEST(SystemEventLoopTest, DisabledAndDestroyedTimersStayQuiet) {
    SystemEventLoop loop;
    CheckDisabledAndDestroyedTimersStayQuiet(loop);
}

TEST(SystemEventLoopTest, QuitFromOtherThreadsEndsRun) {
    SystemEventLoop loop;
    CheckQuitFromOtherThreadsEndsRun(loop, RequestQuit);
}

TEST(SystemEventLoopTest, QuitBeforeRunEndsItAtOnce) {
    SystemEventLoop loop;
    CheckQuitBeforeRunEndsItAtOnce(loop);
}

TEST(SystemEventLoopTest, ProcessingDeliversPostedMessagesInOrderThenTicks) {
    SystemEventLoop loop;
    CheckProcessingDeliversPostedMessagesInOrderThenTicks(loop);
}

TEST(SystemEventLoopTest, SynchronizeRunsOnTheMainThread) {
    SystemEventLoop loop;
    CheckSynchronizeRunsOnTheMainThread(loop, RequestQuit);
}

TEST(SystemEventLoopTest, WatchRunsItsHandlerWhileTheDescriptorIsReadable) {
    SystemEventLoop loop;
    CheckWatchRunsItsHandlerWhileTheDescriptorIsReadable(loop);
}

TEST(SystemEventLoopTest, HandlerIsNotRunAgainInsideItselfAndMayEndItsWatch) {
    SystemEventLoop loop;
    CheckHandlerIsNotRunAgainInsideItselfAndMayEndItsWatch(loop);
}

TEST(SystemEventLoopTest, ReadableDescriptorWakesRun) {
    SystemEventLoop loop;
    CheckReadableDescriptorWakesRun(loop);
}

TEST(SystemEventLoopTest, ProcessingRunsMessagesThenReadableDescriptorsThenTicks) {
    SystemEventLoop loop;
    std::vector<std::string> trace;
    TestPipe pipe;
    auto timer = loop.CreateTimer(10, [&] { trace.push_back("tick"); });
    timer->SetEnabled(true);
    auto watch =
        loop.WatchReadable(pipe.ReadEnd(), [&] { trace.push_back("read " + pipe.ReadOne()); });
    // By this point the 10 ms timer has come due, the pipe holds one byte and a message is queued,
    // so a single pass finds all three pending at once.
    std::this_thread::sleep_for(milliseconds(15));  // past the first tick, well before the second
    pipe.Write("x");
    loop.Post([&] { trace.push_back("message"); });
    // One pass handles them in a fixed order, posted messages first, then readable descriptors,
    // then timer ticks, which the expected trace spells out.
    loop.ProcessPendingMessages();
    EXPECT_EQ(trace, (std::vector<std::string>{"message", "read x", "tick"}));
}

TEST(SystemEventLoopTest, EndingTheLoopFailsAWaitingSynchronize) {
    auto loop = std::make_unique<SystemEventLoop>();
    bool failed = false;
    // The worker keeps a raw pointer because the owning unique_ptr is reset on this thread while
    // the worker is still inside Synchronize.
    std::thread worker([&, raw = loop.get()] {
        try {
            raw->Synchronize([] {});
        } catch (const std::exception&) {
            failed = true;
        }
    });
    // Waits until the worker's Synchronize has posted its message, so the loop is destroyed while
    // the call is pending rather than before it is made.
    while (loop->PendingMessages() == 0) {
        std::this_thread::sleep_for(milliseconds(1));
    }
    // Destroying the loop has to end the pending call with an exception; only the catch block sets
    // failed.
    loop.reset();
    worker.join();
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace planwarte
