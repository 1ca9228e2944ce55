#pragma once

#include <vector>

namespace planwarte {

// Waits until one of the descriptors is readable, or at its end or failed (a read tells which),
// for at most timeout_ms: 0 looks without waiting, a negative time waits without bound.
// Returns those that are, in the order given; none when the time ran out or a signal came.
// Throws std::system_error when the system cannot wait for them.
std::vector<int> ReadableDescriptors(const std::vector<int>& descriptors, int timeout_ms);

}  // namespace planwarte
