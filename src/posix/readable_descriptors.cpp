#include "posix/readable_descriptors.h"

#include <poll.h>

#include <cerrno>
#include <system_error>

namespace planwarte {

std::vector<int> ReadableDescriptors(const std::vector<int>& descriptors, int timeout_ms) {
    std::vector<pollfd> polled;
    polled.reserve(descriptors.size());
    for (const int descriptor : descriptors) {
        polled.push_back({descriptor, POLLIN, 0});
    }
    const int count = ::poll(polled.data(), polled.size(), timeout_ms);
    if (count < 0) {
        if (errno == EINTR) {
            return {};
        }
        throw std::system_error(errno, std::generic_category(), "poll");
    }
    std::vector<int> readable;
    for (const pollfd& entry : polled) {
        // A hang-up or an error is news for the reader too: its read returns the end or the
        // error instead of blocking.
        if (entry.revents != 0) {
            readable.push_back(entry.fd);
        }
    }
    return readable;
}

}  // namespace planwarte
