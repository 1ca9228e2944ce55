#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/descriptor_watch_contract.h"
#include "core/app/event_loop.h"

namespace planwarte::testing_support {

// What every real-time event loop must do, checked the same way for each: the system loop of
// the programs without windows and the desktop's loop on Qt. Each check takes a fresh loop
// made on the calling thread, its main thread, and the loop's way to end Run from another
// thread.
using QuitFromThread = std::function<void(EventLoop&, int exit_code)>;

inline void CheckTimerTicksUntilItsHandlerQuits(EventLoop& loop) {
    using std::chrono::milliseconds;
    int ticks = 0;
    auto timer = loop.CreateTimer(20, [&] {
        if (++ticks == 3) {
            loop.Quit(5);
        }
    });
    timer->SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loop.Run(), 5);
    EXPECT_EQ(ticks, 3);
    // Three intervals, less the millisecond the timers round to.
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(57));
}

inline void CheckDisabledAndDestroyedTimersStayQuiet(EventLoop& loop) {
    int disabled_ticks = 0;
    int self_destroying_ticks = 0;
    auto disabled = loop.CreateTimer(5, [&] { ++disabled_ticks; });
    std::unique_ptr<Timer> self_destroying;
    self_destroying = loop.CreateTimer(5, [&] {
        ++self_destroying_ticks;
        self_destroying.reset();
    });
    self_destroying->SetEnabled(true);
    auto end = loop.CreateTimer(60, [&] { loop.Quit(0); });
    end->SetEnabled(true);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(disabled_ticks, 0);
    EXPECT_EQ(self_destroying_ticks, 1);
}

inline void CheckQuitFromOtherThreadsEndsRun(EventLoop& loop, const QuitFromThread& quit) {
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        loop.Post([&loop] { loop.Quit(8); });
    });
    EXPECT_EQ(loop.Run(), 8);
    other.join();

    std::thread requester([&] { quit(loop, 9); });
    EXPECT_EQ(loop.Run(), 9);
    requester.join();
}

inline void CheckQuitBeforeRunEndsItAtOnce(EventLoop& loop) {
    loop.Quit(4);
    EXPECT_EQ(loop.Run(), 4);
}

inline void CheckProcessingDeliversPostedMessagesInOrderThenTicks(EventLoop& loop) {
    std::vector<std::string> trace;
    auto timer = loop.CreateTimer(50, [&] { trace.push_back("tick"); });
    timer->SetEnabled(true);
    // Past the first tick, well before the second.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    loop.Post([&] {
        trace.push_back("outer begins");
        loop.ProcessPendingMessages();
        trace.push_back("outer ends");
    });
    loop.Post([&] { trace.push_back("second"); });
    loop.ProcessPendingMessages();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "second", "tick", "outer ends"}));
}

inline void CheckSynchronizeRunsOnTheMainThread(EventLoop& loop, const QuitFromThread& quit) {
    const auto main_id = std::this_thread::get_id();
    std::thread::id ran_on;
    std::string worker_saw;
    std::thread worker([&] {
        loop.Synchronize([&] { ran_on = std::this_thread::get_id(); });
        try {
            loop.Synchronize([] { throw std::runtime_error("failed on main"); });
        } catch (const std::runtime_error& error) {
            worker_saw = error.what();
        }
        quit(loop, 0);
    });
    EXPECT_EQ(loop.Run(), 0);
    worker.join();
    EXPECT_EQ(ran_on, main_id);
    EXPECT_EQ(worker_saw, "failed on main");

    bool ran_directly = false;
    loop.Synchronize([&] { ran_directly = true; });
    EXPECT_TRUE(ran_directly);
}

// A running loop that waits for nothing else wakes up for a descriptor that becomes readable.
inline void CheckReadableDescriptorWakesRun(EventLoop& loop) {
    TestPipe pipe;
    auto watch = loop.WatchReadable(pipe.ReadEnd(), [&] {
        pipe.ReadOne();
        loop.Quit(6);
    });
    // Ends a loop that never wakes, so that the fault fails the check instead of hanging it.
    constexpr std::chrono::milliseconds kBound{5000};
    auto bound = loop.CreateTimer(static_cast<int>(kBound.count()), [&] { loop.Quit(-1); });
    bound->SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pipe.Write("x");
    });
    EXPECT_EQ(loop.Run(), 6);
    // Woken by the write, not by the bound's timer, which wakes the loop too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kBound / 2);
    writer.join();
}

}  // namespace planwarte::testing_support
