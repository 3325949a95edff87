#include "kit/RunLoop.hpp"
#include "kit/SerialQueue.hpp"
#include "support/GameTest.hpp"

#include <atomic>
#include <memory>

using testsupport::GameTest;

class SerialQueueTest : public GameTest {};

// Jobs given during the start (the run loop holding the work that can wait) wait for the
// first screen: the thread starts once that work runs, and a queue that ends first still
// runs them.
TEST_F(SerialQueueTest, jobsGivenWhileTheScreenIsMadeWaitForItThenRunInOrder)
{
    auto& loop = kit::RunLoop::main();
    std::atomic<int> ran = 0;
    {
        kit::SerialQueue queue(kit::SerialQueue::Mode::ownThread);
        loop.holdLowPriorityWork(true);
        queue.async([&ran] { ran = ran * 10 + 1; });
        queue.async([&ran] { ran = ran * 10 + 2; });
        loop.runPending();
        EXPECT_EQ(queue.pending(), 2u);
        EXPECT_EQ(ran, 0);

        loop.holdLowPriorityWork(false);
        loop.runPending();
        EXPECT_TRUE(queue.waitUntilIdle(10));
        EXPECT_EQ(ran, 12);
        queue.async([&ran] { ran = ran * 10 + 3; });
        EXPECT_TRUE(queue.waitUntilIdle(10));
        EXPECT_EQ(ran, 123);
    }
    {
        kit::SerialQueue queue(kit::SerialQueue::Mode::ownThread);
        loop.holdLowPriorityWork(true);
        queue.async([&ran] { ran = 4; });
    }
    EXPECT_EQ(ran, 4);
    loop.holdLowPriorityWork(false);
    loop.runPending();
}
