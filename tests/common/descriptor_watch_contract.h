#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/app/event_loop.h"

namespace planwarte::testing_support {

// What every event loop does with a watched descriptor, checked the same way for each. The
// checks only process messages, so they hold on virtual time too. A Qt loop may need more than
// one round of processing for a descriptor that stays readable, so they process a few rounds.

// A pipe whose reading end does not block.
class TestPipe {
  public:
    TestPipe() {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        read_end_ = ends[0];
        write_end_ = ends[1];
    }
    ~TestPipe() {
        ::close(read_end_);
        ::close(write_end_);
    }
    TestPipe(const TestPipe&) = delete;
    TestPipe& operator=(const TestPipe&) = delete;

    int ReadEnd() const { return read_end_; }
    void Write(const std::string& text) const {
        ASSERT_EQ(::write(write_end_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // One byte, or nothing when none is there.
    std::string ReadOne() const {
        char byte = 0;
        return ::read(read_end_, &byte, 1) == 1 ? std::string(1, byte) : std::string();
    }

  private:
    int read_end_ = -1;
    int write_end_ = -1;
};

inline void ProcessSomeRounds(EventLoop& loop) {
    for (int round = 0; round < 10; ++round) {
        loop.ProcessPendingMessages();
    }
}

// Level-triggered: a handler that reads one byte at a time runs until the pipe is empty, and
// not before anything is written nor once the watch has ended.
inline void CheckWatchRunsItsHandlerWhileTheDescriptorIsReadable(EventLoop& loop) {
    TestPipe pipe;
    std::string read;
    auto watch = loop.WatchReadable(pipe.ReadEnd(), [&] { read += pipe.ReadOne(); });
    ProcessSomeRounds(loop);
    EXPECT_EQ(read, "");

    pipe.Write("ab");
    ProcessSomeRounds(loop);
    EXPECT_EQ(read, "ab");

    watch.reset();
    pipe.Write("c");
    ProcessSomeRounds(loop);
    EXPECT_EQ(read, "ab");
}

// A handler that processes messages itself is not run again inside, though its descriptor is
// still readable; a handler that ends its own watch is never run again.
inline void CheckHandlerIsNotRunAgainInsideItselfAndMayEndItsWatch(EventLoop& loop) {
    TestPipe pipe;
    int runs = 0;
    std::unique_ptr<DescriptorWatch> watch;
    watch = loop.WatchReadable(pipe.ReadEnd(), [&] {
        ++runs;
        ProcessSomeRounds(loop);
        watch.reset();
    });
    pipe.Write("x");
    ProcessSomeRounds(loop);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(watch, nullptr);
}

}  // namespace planwarte::testing_support
