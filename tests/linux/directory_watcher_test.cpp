#include "adapters/linux/directory_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "adapters/linux/system_event_loop.h"
#include "common/temp_folder.h"

namespace planwarte {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Paths = std::vector<std::string>;
using testing_support::TempFolder;

constexpr std::int64_t kQuietMs = DirectoryWatcher::kQuietTime.count();
constexpr std::int64_t kLongestMs = DirectoryWatcher::kLongestDelay.count();

// Real folders and real file changes, on virtual time: the loop reads the system's
// notifications whenever it delivers what is due, and the quiet time and the longest delay
// pass in AdvanceBy.
class DirectoryWatcherTest : public ::testing::Test {
  protected:
    DirectoryWatcherTest() : a_(folder_ / "a"), b_(folder_ / "b") {
        fs::create_directories(a_);
        fs::create_directories(b_);
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::unique_ptr<DirectoryWatcher> Watch(const Paths& directories) {
        return std::make_unique<DirectoryWatcher>(
            loop_, directories,
            [this](Paths changed) {
                reports_.push_back(std::move(changed));
                reported_at_ms_.push_back(clock_.ElapsedMs());
            },
            [this](const std::string& line) { trace_.push_back(line); });
    }

    TempFolder folder_;
    const std::string a_;
    const std::string b_;
    VirtualClock clock_{DateTime(45000.5)};
    VirtualEventLoop loop_{clock_};
    std::vector<Paths> reports_;
    std::vector<std::int64_t> reported_at_ms_;
    std::vector<std::string> trace_;
};

TEST_F(DirectoryWatcherTest, ReportsABurstOnceAfterTheQuietTimeAndThenWaitsForNothing) {
    Write(a_ + "/x.ics", "alt");
    auto watcher = Watch({a_, b_});
    EXPECT_EQ(loop_.Pending().active_timers, 0u);
    // A client replaces one file by rename and writes another, in another folder.
    Write(a_ + "/.x.ics.tmp", "neu");
    fs::rename(a_ + "/.x.ics.tmp", a_ + "/x.ics");
    for (int i = 0; i < 5; ++i) {
        Write(b_ + "/y.ics", std::to_string(i));
    }
    loop_.AdvanceBy(kQuietMs - 1);
    EXPECT_TRUE(reports_.empty());
    loop_.AdvanceBy(1);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_, b_}}));
    // Idle between bursts: no timer left that would wake the program.
    EXPECT_EQ(loop_.Pending().active_timers, 0u);
    loop_.AdvanceBy(60000);
    EXPECT_EQ(reports_.size(), 1u);

    fs::remove(a_ + "/x.ics");
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_, b_}, {a_}}));
}

TEST_F(DirectoryWatcherTest, ReportsAFolderThatKeepsChangingAfterTheLongestDelay) {
    auto watcher = Watch({a_});
    // Writes closer together than the quiet time, for longer than the longest delay.
    for (std::int64_t at = 0; at < kLongestMs + 1000; at += kQuietMs / 2) {
        Write(a_ + "/x.ics", std::to_string(at));
        loop_.AdvanceBy(kQuietMs / 2);
    }
    // Once, at the longest delay; the writes after it make a new burst, not over yet.
    ASSERT_EQ(reported_at_ms_.size(), 1u);
    EXPECT_EQ(reported_at_ms_[0], kLongestMs);
    EXPECT_EQ(reports_[0], Paths{a_});
}

TEST_F(DirectoryWatcherTest, ReportsATouchedFile) {
    Write(a_ + "/x.ics", "alt");
    auto watcher = Watch({a_});
    fs::last_write_time(a_ + "/x.ics", fs::file_time_type::clock::now());
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_}}));
}

TEST_F(DirectoryWatcherTest, WatchesOnlyTheGivenFolderItself) {
    fs::create_directories(a_ + "/sub");
    auto watcher = Watch({a_});
    Write(a_ + "/sub/inner.ics", "x");
    Write(folder_ / "outside.ics", "x");
    loop_.AdvanceBy(kLongestMs);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(DirectoryWatcherTest, ReportsAndDropsARemovedOrMovedFolder) {
    auto watcher = Watch({a_, b_});
    fs::remove_all(a_);
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_}}));
    EXPECT_EQ(watcher->WatchedDirectories(), Paths{b_});

    fs::rename(b_, folder_ / "c");
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_}, {b_}}));
    EXPECT_TRUE(watcher->WatchedDirectories().empty());
    Write(folder_ / "c/x.ics", "x");  // no longer the folder that was named
    loop_.AdvanceBy(kLongestMs);
    EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(DirectoryWatcherTest, ReportsEveryFolderWhenTheSystemLostEvents) {
    std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
    int limit = 0;
    if (!(limit_file >> limit) || limit > 100000) {
        GTEST_SKIP() << "the system queues too many events to overflow here";
    }
    auto watcher = Watch({a_, b_});
    // More new files than the queue holds events, while the loop reads none of them.
    for (int i = 0; i <= limit; ++i) {
        Write(a_ + "/" + std::to_string(i), "");
    }
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_, b_}}));
}

TEST_F(DirectoryWatcherTest, TracesAFolderItCannotWatch) {
    Write(folder_ / "file", "x");
    auto watcher = Watch({folder_ / "missing", a_, folder_ / "file"});
    EXPECT_EQ(watcher->WatchedDirectories(), Paths{a_});
    ASSERT_EQ(trace_.size(), 2u);
    EXPECT_NE(trace_[0].find(folder_ / "missing"), std::string::npos);
    EXPECT_NE(trace_[1].find(folder_ / "file"), std::string::npos);
    Write(a_ + "/x.ics", "x");
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports_, (std::vector<Paths>{{a_}}));
}

TEST_F(DirectoryWatcherTest, EndingTheWatcherDropsWhatIsPendingAndLeavesNothingDue) {
    auto watcher = Watch({a_});
    Write(a_ + "/x.ics", "x");
    loop_.AdvanceBy(kQuietMs / 2);  // read, not yet reported
    EXPECT_GT(loop_.Pending().active_timers, 0u);
    watcher.reset();
    EXPECT_EQ(loop_.Pending().active_timers, 0u);
    loop_.AdvanceBy(kLongestMs);
    EXPECT_TRUE(reports_.empty());
}

// As the user's data does when the set of folders to watch has changed.
TEST_F(DirectoryWatcherTest, HandlerMayEndTheWatcherThatCallsIt) {
    std::unique_ptr<DirectoryWatcher> watcher;
    int reports = 0;
    watcher = std::make_unique<DirectoryWatcher>(loop_, Paths{a_}, [&](Paths) {
        ++reports;
        watcher.reset();
    });
    Write(a_ + "/x.ics", "x");
    loop_.AdvanceBy(kQuietMs);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(watcher, nullptr);
    Write(a_ + "/x.ics", "y");
    loop_.AdvanceBy(kLongestMs);
    EXPECT_EQ(reports, 1);
}

// The same watcher in the program's loop without windows: no thread of its own, the loop's
// wait covers the notifications and the timers.
TEST(DirectoryWatcherOnSystemLoopTest, ReportsAChangeMadeWhileTheLoopWaits) {
    TempFolder folder;
    SystemEventLoop loop;
    Paths reported;
    DirectoryWatcher watcher(loop, {folder.Path()}, [&](Paths changed) {
        reported = std::move(changed);
        loop.Quit(0);
    });
    // Ends a loop that never sees the change, so that the fault fails the test instead of
    // hanging it.
    auto bound = loop.CreateTimer(5000, [&] { loop.Quit(-1); });
    bound->SetEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    std::thread writer([&] {
        std::this_thread::sleep_for(30ms);
        std::ofstream(folder / "x.ics") << "x";
    });
    EXPECT_EQ(loop.Run(), 0);
    writer.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms + DirectoryWatcher::kQuietTime);
    EXPECT_EQ(reported, Paths{folder.Path()});
}

}  // namespace
}  // namespace planwarte
