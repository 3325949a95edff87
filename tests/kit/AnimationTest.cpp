/*
 * Checks when animation blocks and their completions run, on a clock that moves only when a test
 * advances it. The changes run inside the call to animate, while completions wait for the run
 * loop.
 */
#include "kit/Animation.hpp"
#include "kit/RunLoop.hpp"

#include <cmath>
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

class Animations : public GameTest {
protected:
    double elapsed() const { return kit::RunLoop::main().now() - testsupport::fixedStartSeconds; }
    std::vector<std::string> events;
};

}

TEST_F(Animations, changesApplyAtOnceAndCompletionsRunAfterDelayAndDuration)
{
    int frame = 0;
    kit::animate(0.25, 0.5, [&frame] { frame = 1; }, [this](bool finished) {
        events.push_back("slow " + std::to_string(elapsed()) + (finished ? " finished" : ""));
    });
    // The second block sees the first one's result, 0 to 1 to 2, though the first has a delay.
    kit::animate(0.25, [&frame] { frame += 1; }, [this](bool) { events.push_back("quick " + std::to_string(elapsed())); });
    EXPECT_EQ(frame, 2);
    EXPECT_TRUE(events.empty());

    // The quick completion reads 0.25 and not 0.7, so each one runs at its own due time. The slow
    // one is due at 0.25 + 0.5 = 0.75.
    advance(0.7);
    EXPECT_THAT(events, ElementsAre("quick 0.250000"));
    advance(0.05);
    EXPECT_THAT(events, ElementsAre("quick 0.250000", "slow 0.750000 finished"));
}

TEST_F(Animations, withAnimationsOffTheCompletionRunsOnTheNextTurn)
{
    kit::setAnimationsEnabled(false);
    kit::animate(10, 5, [] {}, [this](bool finished) { events.push_back(finished ? "finished" : "cut"); });
    EXPECT_TRUE(events.empty());   // never inside the call
    EXPECT_EQ(kit::RunLoop::main().runPending(), 1);
    EXPECT_THAT(events, ElementsAre("finished"));
    EXPECT_EQ(elapsed(), 0);
}

TEST_F(Animations, brokenTimesCompleteOnTheNextTurn)
{
    kit::animate(-3, std::nan(""), [] {}, [this](bool) { events.push_back("done"); });
    kit::RunLoop::main().runPending();
    EXPECT_THAT(events, ElementsAre("done"));
}
