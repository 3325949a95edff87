/*
 * Sends three kinds of haptic request under a hand-set clock, then checks that they are recorded
 * with the clock's time and described to the listener in call order.
 */
#include "kit/Haptics.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

class HapticsTest : public GameTest {};

TEST_F(HapticsTest, hapticsAreRecordedWithTheirClockTime)
{
    kit::RunLoop::main().useManualClock(1000);
    std::vector<std::string> shown;
    kit::Haptics::setListener([&](const kit::HapticEvent& event) { shown.push_back(kit::Haptics::describe(event)); });

    kit::Haptics::impact(kit::ImpactStyle::heavy);
    // Only the two calls after this see the later time, so 1000 + 0.1 gives the 1000.1 expected
    // for the sound.
    kit::RunLoop::main().advance(0.1);
    kit::Haptics::playSystemSound(1521);
    kit::Haptics::notify(kit::NotificationFeedback::warning);

    const auto events = kit::Haptics::events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].style, kit::ImpactStyle::heavy);
    EXPECT_DOUBLE_EQ(events[0].date.secondsSince1970, 1000);
    EXPECT_EQ(events[1].soundId, 1521);
    EXPECT_DOUBLE_EQ(events[1].date.secondsSince1970, 1000.1);
    EXPECT_EQ(shown, (std::vector<std::string>{"haptic: heavy impact", "haptic: system sound 1521",
                                               "haptic: warning feedback"}));
}
