#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/app/event_loop.h"
#include "core/app/loop_descriptors.h"
#include "core/app/loop_timers.h"

namespace planwarte {

// Milliseconds of the monotonic clock the loop's timers run on.
std::int64_t SteadyMs();

// The main thread's message loop in real time, for a program without a desktop toolkit.
// The thread that constructs it is its main thread. Run waits in one poll until a message is
// posted (a post wakes it through an event descriptor of its own), a watched descriptor is
// readable or the next timer falls due. What is due is delivered in this order: posted
// messages in order, then the handlers of readable descriptors (see LoopDescriptors), then
// timer ticks (see LoopTimers).
class SystemEventLoop : public EventLoop {
  public:
    // Throws std::system_error when the system gives no event descriptor to wake it with.
    SystemEventLoop();
    // Drops undelivered messages: a worker still waiting in Synchronize gets an error.
    ~SystemEventLoop() override;

    SystemEventLoop(const SystemEventLoop&) = delete;
    SystemEventLoop& operator=(const SystemEventLoop&) = delete;

    std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;
    std::unique_ptr<DescriptorWatch> WatchReadable(int descriptor,
                                                   std::function<void()> on_readable) override;
    void Post(std::function<void()> message) override;
    void ProcessPendingMessages() override;
    void Synchronize(std::function<void()> call) override;
    void Sleep(int milliseconds) override;
    int Run() override;
    void Quit(int exit_code) override;

    // Ends Run with this code from any thread, e.g. one that waits for termination signals.
    // Not async-signal-safe: call it from a thread, not from inside a signal handler.
    void RequestQuit(int exit_code);

    // Messages posted and not yet delivered.
    std::size_t PendingMessages() const;

  private:
    void RequireMainThread(const char* operation) const;
    std::optional<std::function<void()>> TakeMessage();
    // One posted message, or else one readable descriptor's handler, or else one due tick.
    bool DeliverOne();
    bool RunOneReadable();
    void WaitForWork();

    const std::thread::id main_thread_;
    LoopTimers timers_{&SteadyMs};
    LoopDescriptors descriptors_;
    // Readable while messages may be waiting: written by Post, emptied by the main thread.
    int wake_fd_ = -1;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> messages_;
    std::optional<int> quit_code_;
};

}  // namespace planwarte
