/*
 * Plays haptic cues when the player's setting allows them, singly or as a timed pattern. vibrate
 * resets the Pattern and starts a repeating timer, and each tick chooses a cue by the time left,
 * counts down and stops the timer at the end. The facade and the timer's block share one Pattern,
 * so the facade can stop or query what is playing.
 */
#include "ui/VibrationFacade.hpp"

#include "kit/RunLoop.hpp"
#include "core/UserDefaultsFacade.hpp"

namespace tarnix {
namespace {

constexpr int vibrationSoundId = 1521;

bool isVibrationSettingOn()
{
    return UserDefaultsFacade::boolValue(VibrationFacade::vibrationOnOffKey, true);
}

}

struct VibrationFacade::Pattern {
    double secsLeftToVibrate = 0;
    double timeBetweenVibration = 0.1;
    double quarterOfVibrateTime = 0;
    int vibrateCounter = 0;
    // The run loop owns the timer and the timer's block owns this pattern, so nothing leaks
    // when the loop is reset with a pattern half played.
    std::weak_ptr<kit::Timer> vibrateTimer;

    // The timer may already be gone, in which case there is nothing to invalidate; a second call
    // does nothing more.
    void stop()
    {
        if (auto timer = vibrateTimer.lock()) timer->invalidate();
        vibrateTimer.reset();
    }

    // Each quarter of the time has its own rhythm over a cycle of five ticks. With 4 seconds a
    // quarter is 1: light taps on one tick in five while more than 3 seconds are left, on two in
    // five down to 2, heavy taps on three in five down to 1, then the sound on every tick.
    void tick()
    {
        const double left = secsLeftToVibrate;
        const double quarter = quarterOfVibrateTime;
        const int counter = vibrateCounter;
        // Switching the setting off in mid-pattern silences the remaining cues, but the countdown
        // goes on and still ends the timer.
        if (isVibrationSettingOn()) {
            if (left > 3 * quarter) {
                if (counter == 0) kit::Haptics::impact(kit::ImpactStyle::light);
            } else if (left > 2 * quarter) {
                if (counter <= 1) kit::Haptics::impact(kit::ImpactStyle::light);
            } else if (left > quarter) {
                if (counter <= 2) kit::Haptics::impact(kit::ImpactStyle::heavy);
            } else {
                kit::Haptics::playSystemSound(vibrationSoundId);
            }
        }
        secsLeftToVibrate -= timeBetweenVibration;
        // A NaN compares false with everything, so the negated test stops the timer where a plain
        // "<= 0" would let it run on.
        if (!(secsLeftToVibrate > 0)) stop();     // also ends a pattern given a broken length
        vibrateCounter = counter + 1 == 5 ? 0 : counter + 1;
    }
};

VibrationFacade::VibrationFacade() : pattern(std::make_shared<Pattern>()) {}

void VibrationFacade::vibrateOnce() const
{
    if (isVibrationSettingOn()) kit::Haptics::playSystemSound(vibrationSoundId);
}

void VibrationFacade::impactOnce(kit::ImpactStyle style) const
{
    if (isVibrationSettingOn()) kit::Haptics::impact(style);
}

void VibrationFacade::vibrate(double seconds)
{
    // Stopping comes before the setting is checked, so a call with vibration off still ends a
    // running pattern.
    pattern->stop();
    if (!isVibrationSettingOn()) return;
    pattern->secsLeftToVibrate = seconds;
    pattern->vibrateCounter = 0;
    // Worked out once at the start, because secsLeftToVibrate shrinks with every tick.
    pattern->quarterOfVibrateTime = seconds * 0.25;
    pattern->vibrateTimer = kit::Timer::scheduledTimer(pattern->timeBetweenVibration, true,
                                                       [running = pattern](kit::Timer&) { running->tick(); });
}

void VibrationFacade::vibrateFromTimer()
{
    pattern->tick();
}

bool VibrationFacade::isVibrating() const
{
    // An invalidated timer may still be held elsewhere, so being alive is not enough to count as
    // running.
    auto timer = pattern->vibrateTimer.lock();
    return timer && timer->isValid();
}

}
