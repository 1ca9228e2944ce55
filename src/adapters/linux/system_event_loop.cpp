#include "adapters/linux/system_event_loop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <future>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "posix/readable_descriptors.h"

namespace planwarte {

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemEventLoop::SystemEventLoop() : main_thread_(std::this_thread::get_id()) {
    wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

SystemEventLoop::~SystemEventLoop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(messages_);
    }
    // The dropped messages die here, outside the lock: a pending synchronised call's promise
    // breaks and its worker's wait ends with an error.
    ::close(wake_fd_);
}

std::unique_ptr<Timer> SystemEventLoop::CreateTimer(int interval_ms,
                                                    std::function<void()> on_tick) {
    RequireMainThread("CreateTimer");
    return timers_.Create(interval_ms, std::move(on_tick));
}

std::unique_ptr<DescriptorWatch> SystemEventLoop::WatchReadable(int descriptor,
                                                                std::function<void()> on_readable) {
    RequireMainThread("WatchReadable");
    return descriptors_.Watch(descriptor, std::move(on_readable));
}

void SystemEventLoop::Post(std::function<void()> message) {
    if (!message) {
        throw std::invalid_argument("posted message has no target");
    }
    // Wakes the loop under the lock: once the lock is free a worker no longer touches the
    // loop, so the loop may end right after a worker's last post.
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and a full counter has woken the loop already.
    [[maybe_unused]] const ssize_t written = ::write(wake_fd_, &one, sizeof one);
}

void SystemEventLoop::ProcessPendingMessages() {
    RequireMainThread("ProcessPendingMessages");
    while (DeliverOne()) {
    }
}

void SystemEventLoop::Synchronize(std::function<void()> call) {
    if (std::this_thread::get_id() == main_thread_) {
        call();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    // Only the message holds the promise, so that dropping the message unrun breaks it.
    Post([done = std::move(done), call = std::move(call)] {
        try {
            call();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();
}

void SystemEventLoop::Sleep(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

int SystemEventLoop::Run() {
    RequireMainThread("Run");
    while (!quit_code_) {
        if (!DeliverOne()) {
            WaitForWork();
        }
    }
    const int exit_code = *quit_code_;
    quit_code_.reset();
    return exit_code;
}

void SystemEventLoop::Quit(int exit_code) {
    RequireMainThread("Quit");
    quit_code_ = exit_code;
}

void SystemEventLoop::RequestQuit(int exit_code) {
    Post([this, exit_code] { Quit(exit_code); });
}

std::size_t SystemEventLoop::PendingMessages() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

void SystemEventLoop::RequireMainThread(const char* operation) const {
    if (std::this_thread::get_id() != main_thread_) {
        throw std::logic_error(std::string(operation) + " called off the main thread");
    }
}

std::optional<std::function<void()>> SystemEventLoop::TakeMessage() {
    std::lock_guard lock(mutex_);
    if (messages_.empty()) {
        return std::nullopt;
    }
    auto message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

bool SystemEventLoop::DeliverOne() {
    if (auto message = TakeMessage()) {
        (*message)();
        return true;
    }
    return RunOneReadable() || timers_.TickOneDue();
}

bool SystemEventLoop::RunOneReadable() {
    const std::vector<int> watched = descriptors_.Watched();
    return !watched.empty() && descriptors_.RunOne(ReadableDescriptors(watched, 0));
}

// Called when nothing was due. A post after the wake descriptor was emptied keeps it readable,
// and one before it was delivered by the caller's DeliverOne, so no message waits unseen.
void SystemEventLoop::WaitForWork() {
    int timeout_ms = -1;
    if (const auto next_due = timers_.NextDue()) {
        timeout_ms = static_cast<int>(std::clamp<std::int64_t>(*next_due - SteadyMs(), 0, INT_MAX));
    }
    std::vector<int> waited_for = descriptors_.Watched();
    waited_for.push_back(wake_fd_);
    const std::vector<int> readable = ReadableDescriptors(waited_for, timeout_ms);
    if (std::find(readable.begin(), readable.end(), wake_fd_) != readable.end()) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t emptied = ::read(wake_fd_, &count, sizeof count);
    }
}

}  // namespace planwarte
