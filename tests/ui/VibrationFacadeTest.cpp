/*
 * Checks which haptic events a vibration pattern or a single cue causes, and when. Calls to
 * advance() move time along, a pattern's timer on the main run loop ticks every 0.1 s, and felt()
 * turns the recorded events into words to compare. The stored on/off setting, written by
 * setVibration(), is heeded both when a pattern starts and while it plays.
 */
#include "ui/VibrationFacade.hpp"

#include "kit/Haptics.hpp"
#include "kit/RunLoop.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/GameTest.hpp"

#include <string>
#include <vector>

using testsupport::GameTest;

namespace tarnix {
namespace {

// What was felt, one word an event: "light", "heavy" or "buzz".
std::vector<std::string> felt()
{
    // Reading does not clear the record, so a later call in a test repeats the earlier events. An
    // impact of a style other than heavy counts as "light", and a system sound other than 1521 as
    // "sound".
    std::vector<std::string> words;
    for (const auto& event : kit::Haptics::events()) {
        if (event.kind == kit::HapticEvent::Kind::systemSound)
            words.push_back(event.soundId == 1521 ? "buzz" : "sound");
        else
            words.push_back(event.style == kit::ImpactStyle::heavy ? "heavy" : "light");
    }
    return words;
}

void setVibration(bool on)
{
    UserDefaultsFacade::setBool(VibrationFacade::vibrationOnOffKey, on);
}

}

class VibrationFacadeTest : public GameTest {};

TEST_F(VibrationFacadeTest, aTwoSecondPatternRisesThenBuzzesAndStops)
{
    VibrationFacade vibration;
    vibration.vibrate(2);
    EXPECT_TRUE(kit::Haptics::events().empty());    // the first tick comes one interval later
    advance(0.1);
    EXPECT_EQ(felt(), std::vector<std::string>{"light"});
    advance(1.9);
    EXPECT_EQ(felt(), (std::vector<std::string>{"light", "light", "light", "heavy", "heavy", "heavy", "buzz", "buzz",
                                                "buzz", "buzz", "buzz"}));
    EXPECT_FALSE(vibration.isVibrating());
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(VibrationFacadeTest, patternLengthsInTicks)
{
    // Plain double sums: one second runs a tick longer; zero still ticks once.
    for (auto [seconds, ticks] : std::vector<std::pair<double, int>>{{0, 1}, {-1, 1}, {1, 11}, {2, 20}}) {
        SCOPED_TRACE(seconds);
        int ran = 0;
        VibrationFacade vibration;
        vibration.vibrate(seconds);
        // The cap of 100 keeps a pattern that never ended from hanging the test.
        while (vibration.isVibrating() && ran < 100) {
            advance(0.1);
            ++ran;
        }
        EXPECT_EQ(ran, ticks);
    }
}

TEST_F(VibrationFacadeTest, aPatternPlaysOutAfterItsFacadeIsGone)
{
    // The temporary is destroyed at the end of this statement, before the first tick, so the
    // pending timer must not depend on it being alive.
    VibrationFacade().vibrate(0);
    advance(0.1);
    EXPECT_EQ(felt(), std::vector<std::string>{"buzz"});
}

TEST_F(VibrationFacadeTest, vibrationOffSilencesCuesAndPatterns)
{
    setVibration(false);
    VibrationFacade vibration;
    vibration.vibrateOnce();
    vibration.impactOnce(kit::ImpactStyle::heavy);
    vibration.vibrate(2);
    // Switched off beforehand, a pattern starts no timer at all, unlike one switched off midway.
    EXPECT_FALSE(vibration.isVibrating());
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
    EXPECT_TRUE(felt().empty());

    setVibration(true);
    vibration.vibrateOnce();
    vibration.impactOnce(kit::ImpactStyle::light);
    EXPECT_EQ(felt(), (std::vector<std::string>{"buzz", "light"}));
}

TEST_F(VibrationFacadeTest, switchingVibrationOffMidPatternSilencesTheRestButLetsItRunOut)
{
    VibrationFacade vibration;
    vibration.vibrate(2);
    advance(0.5);
    setVibration(false);
    advance(1.5);
    // Five ticks had passed before the switch, with one tap among them; the other ten events of
    // the pattern are dropped while the timer still runs to its end.
    EXPECT_EQ(felt(), std::vector<std::string>{"light"});
    EXPECT_FALSE(vibration.isVibrating());
}

TEST_F(VibrationFacadeTest, aSecondPatternOnOneFacadeReplacesTheFirst)
{
    VibrationFacade vibration;
    vibration.vibrate(2);
    advance(0.3);
    vibration.vibrate(2);
    advance(2);
    // The first pattern's one tap, then the second pattern whole and alone.
    EXPECT_EQ(felt(), (std::vector<std::string>{"light", "light", "light", "light", "heavy", "heavy", "heavy", "buzz",
                                                "buzz", "buzz", "buzz", "buzz"}));
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

}
