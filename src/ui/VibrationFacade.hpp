#pragma once
#include "kit/Haptics.hpp"

#include <memory>

namespace kit { class Timer; }

namespace tarnix {

// The game's haptic feedback: a single cue, or a pattern that builds up over a few seconds
// after a reward or a win (light taps, then heavier ones, then a buzz). Every cue obeys the
// player's vibration setting, read afresh each time.
//
// A running pattern belongs to its timer, not to the facade: a page may make a facade, start
// a pattern and let the facade go, and the pattern still plays out.
class VibrationFacade {
public:
    static constexpr const char* vibrationOnOffKey = "vibrationOnOffKey";   // on by default

    VibrationFacade();

    // The short vibration cue (system sound 1521).
    void vibrateOnce() const;
    void impactOnce(kit::ImpactStyle style) const;
    // Starts a pattern of about that many seconds and returns at once. A pattern already
    // running on this facade stops first, so two never play over each other.
    void vibrate(double seconds);
    // One tick of the pattern; the timer calls it.
    void vibrateFromTimer();

    // Whether a pattern is running.
    bool isVibrating() const;

private:
    struct Pattern;
    std::shared_ptr<Pattern> pattern;       // shared with the pattern's timer while it runs
};

}
