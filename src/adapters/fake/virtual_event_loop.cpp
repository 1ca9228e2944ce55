/*
 * Drives virtual time for tests. Posted messages and worker hand-offs pass through a shared
 * VirtualThreadGate, timers through LoopTimers that read the virtual clock, and readable
 * descriptors through LoopDescriptors. Run and AdvanceBy alternate between delivering everything
 * due at the current instant and jumping the clock to the earliest next event, which is a pending
 * message, a timer or a worker's wake. Operations meant for the main thread are checked against
 * the id of the thread that constructed the loop.
 */
#include "adapters/fake/virtual_event_loop.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "posix/readable_descriptors.h"

namespace planwarte {

VirtualEventLoop::VirtualEventLoop(VirtualClock& clock)
    : clock_(clock),
      main_thread_(std::this_thread::get_id()),
      timers_([&clock] { return clock.ElapsedMs(); }),
      gate_(std::make_shared<VirtualThreadGate>()) {}

VirtualEventLoop::~VirtualEventLoop() {
    // Closing the gate lets go of workers still blocked in it; a worker blocked in the gate keeps
    // it alive through its own shared copy.
    gate_->Close();
}

std::unique_ptr<Timer> VirtualEventLoop::CreateTimer(int interval_ms,
                                                     std::function<void()> on_tick) {
    RequireMainThread("CreateTimer");
    return timers_.Create(interval_ms, std::move(on_tick));
}

std::unique_ptr<DescriptorWatch> VirtualEventLoop::WatchReadable(
    int descriptor, std::function<void()> on_readable) {
    RequireMainThread("WatchReadable");
    return descriptors_.Watch(descriptor, std::move(on_readable));
}

void VirtualEventLoop::Post(std::function<void()> message) {
    gate_->Post(std::move(message));
}

void VirtualEventLoop::ProcessPendingMessages() {
    RequireMainThread("ProcessPendingMessages");
    while (DeliverOne()) {
    }
}

void VirtualEventLoop::Synchronize(std::function<void()> call) {
    if (std::this_thread::get_id() == main_thread_) {
        call();
        return;
    }
    // The local copy keeps the gate alive while this worker blocks, even if the loop is destroyed
    // meanwhile.
    const auto gate = gate_;
    gate->WorkerSynchronize(std::move(call));
}

void VirtualEventLoop::Sleep(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    const std::int64_t wake = clock_.ElapsedMs() + milliseconds;
    if (std::this_thread::get_id() != main_thread_) {
        const auto gate = gate_;
        gate->WorkerSleepUntil(wake);
        return;
    }
    // Jumps from one worker wake to the next, up to this sleep's own wake time, letting each
    // worker whose sleep ends run on the way; messages and timer ticks stay undelivered.
    for (;;) {
        while (gate_->ReleaseOneDueWorker(clock_.ElapsedMs())) {
        }
        const auto next_wake = gate_->NextWake();
        if (!next_wake || *next_wake > wake) {
            break;
        }
        MoveClockTo(*next_wake);
    }
    MoveClockTo(wake);
}

int VirtualEventLoop::Run() {
    RequireMainThread("Run");
    while (!quit_code_) {
        // A released worker or a delivered event restarts the check at the same instant; time
        // jumps only when nothing more is due now.
        if (gate_->ReleaseOneDueWorker(clock_.ElapsedMs()) || DeliverOne()) {
            continue;
        }
        const auto next = NextEventMs();
        if (!next) {
            throw std::logic_error("event loop idle: nothing can become due and nobody quits");
        }
        MoveClockTo(*next);
    }
    // The quit code is reset so that Run can be called again later.
    const int exit_code = *quit_code_;
    quit_code_.reset();
    return exit_code;
}

void VirtualEventLoop::Quit(int exit_code) {
    RequireMainThread("Quit");
    quit_code_ = exit_code;
}

void VirtualEventLoop::AdvanceBy(std::int64_t milliseconds) {
    RequireMainThread("AdvanceBy");
    if (milliseconds < 0) {
        throw std::invalid_argument("virtual time cannot run backwards");
    }
    const std::int64_t target = clock_.ElapsedMs() + milliseconds;
    for (;;) {
        DeliverEverythingDueNow();
        const auto next = NextEventMs();
        // An event due exactly at the target is still delivered, because only a later one ends the
        // loop.
        if (!next || *next > target) {
            break;
        }
        MoveClockTo(*next);
    }
    MoveClockTo(target);
}

void VirtualEventLoop::AwaitBlockedWorkers(std::size_t count) {
    gate_->AwaitBlockedWorkers(count);
}

VirtualEventLoop::PendingCounts VirtualEventLoop::Pending() const {
    return PendingCounts{
        .messages = gate_->MessageCount(),
        .active_timers = timers_.ActiveCount(),
        .sleeping_workers = gate_->SleepingCount(),
        .synchronizing_workers = gate_->SynchronizingCount(),
    };
}

void VirtualEventLoop::RequireMainThread(const char* operation) const {
    if (std::this_thread::get_id() != main_thread_) {
        throw std::logic_error(std::string(operation) + " called off the main thread");
    }
}

bool VirtualEventLoop::DeliverOne() {
    if (auto message = gate_->TakeMessage()) {
        (*message)();
        return true;
    }
    // Descriptors are looked at without waiting, and a timer tick runs only when no descriptor
    // handler ran.
    return RunOneReadable() || timers_.TickOneDue();
}

bool VirtualEventLoop::RunOneReadable() {
    const std::vector<int> watched = descriptors_.Watched();
    return !watched.empty() && descriptors_.RunOne(ReadableDescriptors(watched, 0));
}

void VirtualEventLoop::DeliverEverythingDueNow() {
    while (gate_->ReleaseOneDueWorker(clock_.ElapsedMs()) || DeliverOne()) {
    }
}

std::optional<std::int64_t> VirtualEventLoop::NextEventMs() const {
    if (gate_->MessageCount() > 0) {
        // A pending message makes the current instant the next event, so the clock does not move
        // for it.
        return clock_.ElapsedMs();
    }
    const auto timer_due = timers_.NextDue();
    const auto wake = gate_->NextWake();
    if (timer_due && wake) {
        return std::min(*timer_due, *wake);
    }
    return timer_due ? timer_due : wake;
}

// A handler that slept on the main thread may have carried the clock past the next event;
// time then simply stays where it is.
void VirtualEventLoop::MoveClockTo(std::int64_t elapsed_ms) {
    clock_.AdvanceTo(std::max(elapsed_ms, clock_.ElapsedMs()));
}

}  // namespace planwarte
