#pragma once

#include <QObject>
#include <atomic>
#include <optional>
#include <thread>

#include "core/app/event_loop.h"

namespace planwarte {

// The core's event loop on Qt's: timers are QTimers, posted messages are queued calls on the
// main thread, watched descriptors are socket notifiers, and Run is the application's own
// loop, so the windows, the page view and the core share one loop and nothing polls. Construct it
// on the main thread after the application object.
class QtEventLoop : public EventLoop {
  public:
    QtEventLoop();
    ~QtEventLoop() override;

    std::unique_ptr<Timer> CreateTimer(int interval_ms, std::function<void()> on_tick) override;
    std::unique_ptr<DescriptorWatch> WatchReadable(int descriptor,
                                                   std::function<void()> on_readable) override;
    void Post(std::function<void()> message) override;
    void ProcessPendingMessages() override;
    // A nested event loop for the time: the desktop's windows and the web engine's page go
    // on while a handler waits.
    void ProcessMessagesFor(int milliseconds) override;
    // A call still queued when the loop goes away fails in the waiting worker.
    void Synchronize(std::function<void()> call) override;
    void Sleep(int milliseconds) override;
    // Returns at once when Quit came before it.
    int Run() override;
    // Callable from any thread.
    void Quit(int exit_code) override;

  private:
    bool OnMainThread() const { return std::this_thread::get_id() == main_thread_; }

    const std::thread::id main_thread_;
    // The receiver of the queued calls; they go with it.
    QObject context_;
    std::atomic<bool> running_ = false;
    std::optional<int> early_quit_code_;
};

}  // namespace planwarte
