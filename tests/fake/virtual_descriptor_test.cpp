#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/descriptor_watch_contract.h"
#include "fake/virtual_loop_fixture.h"

namespace planwarte {
namespace {

using namespace testing_support;
using VirtualDescriptorTest = VirtualLoopTest;

TEST_F(VirtualDescriptorTest, WatchRunsItsHandlerWhileTheDescriptorIsReadable) {
    CheckWatchRunsItsHandlerWhileTheDescriptorIsReadable(loop_);
}

TEST_F(VirtualDescriptorTest, HandlerIsNotRunAgainInsideItselfAndMayEndItsWatch) {
    CheckHandlerIsNotRunAgainInsideItselfAndMayEndItsWatch(loop_);
}

// A real descriptor on virtual time: what is readable now is read now, between the messages
// and the ticks of this instant, and before time moves on.
TEST_F(VirtualDescriptorTest, ReadableDescriptorRunsAfterTheMessagesAndBeforeTheTicksOfItsInstant) {
    TestPipe pipe;
    auto watch = loop_.WatchReadable(pipe.ReadEnd(), [&] { Record("read " + pipe.ReadOne()); });
    auto timer = loop_.CreateTimer(1000, [&] { Record("tick"); });
    timer->SetEnabled(true);
    clock_.Advance(1000);
    pipe.Write("a");
    loop_.Post([&] { Record("message"); });
    loop_.ProcessPendingMessages();

    pipe.Write("b");
    loop_.AdvanceBy(1500);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"message@1000", "read a@1000", "tick@1000",
                                                 "read b@1000", "tick@2000"}));
}

}  // namespace
}  // namespace planwarte
