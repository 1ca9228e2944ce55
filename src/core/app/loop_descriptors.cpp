/*
 * Keeps each watch's state shared between the watch object handed out and this registry, which
 * holds only weak pointers, so destroying the watch frees the state unless RunOne holds it during
 * the handler. The loop polls the descriptors Watched names and hands the readable ones to RunOne,
 * which runs at most one handler per call. The watching and in_handler marks decide whether a
 * watch may run.
 */
#include "core/app/loop_descriptors.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace planwarte {

struct LoopDescriptorState {
    int descriptor = -1;
    std::function<void()> on_readable;
    // Cleared by the watch's destructor; together with in_handler it makes up CanRun.
    bool watching = true;
    bool in_handler = false;

    bool CanRun() const { return watching && !in_handler; }
};

namespace {

class LoopDescriptorWatch : public DescriptorWatch {
  public:
    explicit LoopDescriptorWatch(std::shared_ptr<LoopDescriptorState> state)
        : state_(std::move(state)) {}

    // The loop may still hold the state while this watch's handler runs; the mark makes sure
    // it never runs again once the object is gone.
    ~LoopDescriptorWatch() override { state_->watching = false; }

  private:
    std::shared_ptr<LoopDescriptorState> state_;
};

// Clears the running mark also when the handler throws.
class HandlerRunning {
  public:
    explicit HandlerRunning(LoopDescriptorState& state) : state_(state) {
        state_.in_handler = true;
    }
    ~HandlerRunning() { state_.in_handler = false; }
    HandlerRunning(const HandlerRunning&) = delete;
    HandlerRunning& operator=(const HandlerRunning&) = delete;

  private:
    LoopDescriptorState& state_;
};

}  // namespace

std::unique_ptr<DescriptorWatch> LoopDescriptors::Watch(int descriptor,
                                                        std::function<void()> on_readable) {
    // Rejected before anything is registered.
    if (descriptor < 0) {
        throw std::invalid_argument("no descriptor to watch");
    }
    // Expired entries are pruned only here; until the next Watch, Watched and RunOne skip them.
    std::erase_if(watches_, [](const auto& watch) { return watch.expired(); });
    auto state = std::make_shared<LoopDescriptorState>();
    state->descriptor = descriptor;
    state->on_readable = std::move(on_readable);
    watches_.push_back(state);
    return std::make_unique<LoopDescriptorWatch>(std::move(state));
}

std::vector<int> LoopDescriptors::Watched() const {
    std::vector<int> descriptors;
    for (const auto& entry : watches_) {
        const auto state = entry.lock();
        // Two watches on one descriptor give one entry, and a watch whose handler is running is
        // left out, so nested processing does not wait on it.
        if (state && state->CanRun() &&
            std::find(descriptors.begin(), descriptors.end(), state->descriptor) ==
                descriptors.end()) {
            descriptors.push_back(state->descriptor);
        }
    }
    return descriptors;
}

bool LoopDescriptors::RunOne(const std::vector<int>& readable) {
    for (const auto& entry : watches_) {
        // Held while the handler runs, which may destroy the watch.
        const auto state = entry.lock();
        if (!state || !state->CanRun() ||
            std::find(readable.begin(), readable.end(), state->descriptor) == readable.end()) {
            continue;
        }
        // The mark stays set through nested message processing, so Watched and RunOne skip this
        // watch until the handler returns or throws.
        HandlerRunning running(*state);
        state->on_readable();
        // Returning right after the handler means the loop never steps on over watches_ after a
        // handler that added a watch and so may have grown the vector; the local state copy keeps
        // the state alive.
        return true;
    }
    return false;
}

}  // namespace planwarte
