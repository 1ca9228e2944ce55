#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/event_loop.h"

namespace planwarte {

// Watches folders (each one non-recursively: files made, written, renamed, removed or
// touched in it) and reports them in bursts: once no event has come for the quiet time,
// on_change gets the folders that changed, each once and sorted, so that a file replaced by rename,
// or a client writing many files, is one change. A folder that keeps changing is still reported
// after at most kLongestDelay. A watched folder that is removed or moved away is reported as
// changed and no longer watched. When the system lost events, every watched folder is reported.
//
// Everything happens on the loop's main thread: the system's notifications are read when the
// loop finds them readable, the quiet time and the longest delay are the loop's timers, and
// on_change runs while the loop processes messages. Between bursts nothing is due, so an idle
// watcher never wakes the program. on_change may destroy the watcher.
class DirectoryWatcher {
  public:
    using ChangeHandler = std::function<void(std::vector<std::string> changed_directories)>;
    using TraceSink = std::function<void(const std::string&)>;

    static constexpr std::chrono::milliseconds kQuietTime{250};
    static constexpr std::chrono::milliseconds kLongestDelay{2000};

    // Starts at once, on the calling thread, which must be the loop's main thread. A folder
    // that cannot be watched (missing, not a folder) is traced and left out. Throws
    // std::system_error when the system gives no watch at all.
    DirectoryWatcher(EventLoop& loop, const std::vector<std::string>& directories,
                     ChangeHandler on_change, TraceSink trace = {},
                     std::chrono::milliseconds quiet_time = kQuietTime);
    ~DirectoryWatcher();

    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    // The folders still watched, in the order given.
    std::vector<std::string> WatchedDirectories() const;

  private:
    void OnReadable();
    // Reads the queued events into `changed`; false when the queue overflowed.
    bool ReadEvents(std::vector<std::string>& changed);
    void Report();

    ChangeHandler on_change_;
    TraceSink trace_;
    int inotify_fd_ = -1;
    std::map<int, std::vector<std::string>> watches_;  // by watch descriptor
    std::vector<std::string> order_;                   // the folders as given
    std::set<std::string> pending_;                    // changed, not yet reported
    // Restarted by every event: runs out once the folders have been quiet for a while.
    std::unique_ptr<Timer> quiet_timer_;
    // Started by the first event of a burst.
    std::unique_ptr<Timer> longest_delay_timer_;
    std::unique_ptr<DescriptorWatch> readable_;
};

}  // namespace planwarte
