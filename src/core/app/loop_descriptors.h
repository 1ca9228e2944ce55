#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/app/event_loop.h"

namespace planwarte {

struct LoopDescriptorState;

// The descriptor watches of an event loop without a toolkit that keeps them; main thread only.
// The loop asks which descriptors to look at, finds out itself which of them are readable (it
// alone knows how to wait for them) and hands those back to run one handler.
//
// A watch whose handler is running is not looked at, so nested message processing does not run
// it again, and a watch destroyed (also inside its own handler) never runs again.
class LoopDescriptors {
  public:
    std::unique_ptr<DescriptorWatch> Watch(int descriptor, std::function<void()> on_readable);

    // The descriptors of the watches that may run now, each once.
    std::vector<int> Watched() const;

    // Runs the handler of the first watch (in creation order) that may run and whose descriptor
    // is among the readable ones; false when there is none.
    bool RunOne(const std::vector<int>& readable);

  private:
    std::vector<std::weak_ptr<LoopDescriptorState>> watches_;
};

}  // namespace planwarte
