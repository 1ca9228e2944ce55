/*
 * Watches folders with Linux inotify and reports, in one handler call, which of them changed
 * during a burst of file events. The constructor adds one watch per folder and registers the
 * inotify descriptor and two timers with the event loop. OnReadable drains the queue into a
 * pending set and restarts the quiet timer on each burst. The longest-delay timer, started with
 * the first pending change, caps the total wait. Report, run by either timer, stops both timers
 * and hands over the collected paths.
 */
#include "adapters/linux/directory_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

namespace planwarte {

namespace {

// Covers changes to entries inside a folder and the folder's own removal or move. IN_ONLYDIR makes
// the watch fail for a path that is not a folder, so such a path is traced and skipped.
constexpr std::uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                         IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                         IN_MOVE_SELF | IN_ONLYDIR;
// The folder itself is gone: removed, moved away, or its file system unmounted.
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

}  // namespace

DirectoryWatcher::DirectoryWatcher(EventLoop& loop, const std::vector<std::string>& directories,
                                   ChangeHandler on_change, TraceSink trace,
                                   std::chrono::milliseconds quiet_time)
    : on_change_(std::move(on_change)), trace_(std::move(trace)) {
    // Non-blocking, so that reading stops when the queue is empty.
    inotify_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "inotify_init1");
    }
    for (const std::string& directory : directories) {
        const int wd = ::inotify_add_watch(inotify_fd_, directory.c_str(), kWatchedEvents);
        if (wd < 0) {
            if (trace_) {
                trace_("DirectoryWatcher: cannot watch " + directory + ": " + std::strerror(errno));
            }
            continue;
        }
        // Two paths naming the same folder get the same descriptor from the kernel. A descriptor
        // therefore maps to a list of paths, each event reports all of them, and a path given
        // twice is kept once.
        std::vector<std::string>& paths = watches_[wd];
        if (std::find(paths.begin(), paths.end(), directory) == paths.end()) {
            paths.push_back(directory);
            order_.push_back(directory);
        }
    }
    quiet_timer_ = loop.CreateTimer(static_cast<int>(quiet_time.count()), [this] { Report(); });
    longest_delay_timer_ =
        loop.CreateTimer(static_cast<int>(kLongestDelay.count()), [this] { Report(); });
    readable_ = loop.WatchReadable(inotify_fd_, [this] { OnReadable(); });
}

DirectoryWatcher::~DirectoryWatcher() {
    readable_.reset();  // before the descriptor it watches is closed
    ::close(inotify_fd_);
}

// Keeps the constructor's order and leaves out folders whose watch has ended since.
std::vector<std::string> DirectoryWatcher::WatchedDirectories() const {
    std::vector<std::string> watched;
    for (const std::string& directory : order_) {
        for (const auto& [wd, paths] : watches_) {
            if (std::find(paths.begin(), paths.end(), directory) != paths.end()) {
                watched.push_back(directory);
                break;
            }
        }
    }
    return watched;
}

void DirectoryWatcher::OnReadable() {
    std::vector<std::string> changed;
    if (!ReadEvents(changed)) {
        // Events were lost: any folder may have changed.
        for (const auto& [wd, paths] : watches_) {
            changed.insert(changed.end(), paths.begin(), paths.end());
        }
    }
    if (changed.empty()) {
        return;
    }
    // The longest-delay timer starts only with the first change of a burst. Steady events
    // therefore cannot put the report off past kLongestDelay.
    if (pending_.empty()) {
        longest_delay_timer_->SetEnabled(true);
    }
    pending_.insert(changed.begin(), changed.end());
    // Disabling and enabling again restarts the quiet interval, so Report waits until the folders
    // have been quiet for that long.
    quiet_timer_->SetEnabled(false);
    quiet_timer_->SetEnabled(true);
}

bool DirectoryWatcher::ReadEvents(std::vector<std::string>& changed) {
    // The alignas lets the cast below read inotify_event records at their proper alignment.
    alignas(inotify_event) char buffer[16 * 1024];
    bool complete = true;
    for (;;) {
        const ssize_t length = ::read(inotify_fd_, buffer, sizeof buffer);
        if (length <= 0) {
            return complete;  // EAGAIN: nothing more queued
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Each record is the fixed header plus len bytes of name. Advancing before the checks
            // lets each continue move on to the next record.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow record names no folder; it only marks that events were dropped.
            if (event->mask & IN_Q_OVERFLOW) {
                complete = false;
                continue;
            }
            const auto watch = watches_.find(event->wd);
            if (watch == watches_.end()) {
                continue;
            }
            changed.insert(changed.end(), watch->second.begin(), watch->second.end());
            // IN_IGNORED means the kernel has already dropped the watch. For the other gone flags
            // the watch is removed here, and the later IN_IGNORED for that descriptor finds no
            // entry and is skipped.
            if (event->mask & kFolderGone) {
                if (!(event->mask & IN_IGNORED)) {
                    // A moved folder stays watched by the kernel; it is no longer the one named.
                    ::inotify_rm_watch(inotify_fd_, event->wd);
                }
                // The folder still counts as changed this time, but later events on this
                // descriptor are ignored.
                watches_.erase(watch);
            }
        }
    }
}

void DirectoryWatcher::Report() {
    quiet_timer_->SetEnabled(false);
    longest_delay_timer_->SetEnabled(false);
    // pending_ is emptied before the handler runs, so changes arriving meanwhile start a new
    // burst.
    std::vector<std::string> changed(pending_.begin(), pending_.end());
    pending_.clear();
    // The handler may destroy this watcher: nothing of it is touched once the handler runs.
    const ChangeHandler on_change = on_change_;
    const TraceSink trace = trace_;
    try {
        if (on_change) {
            on_change(std::move(changed));
        }
    } catch (const std::exception& error) {
        // A handler's failure must not end the loop that delivers the next burst.
        if (trace) {
            trace(std::string("DirectoryWatcher: change handler failed: ") + error.what());
        }
    }
}

}  // namespace planwarte
