/*
 * Applies view changes at once and leaves only their completion to the main run loop. The shorter
 * overloads and animateTransition all end in the first animate, which ignores the curve; a
 * transition's view and style are ignored too. One process-wide flag chooses between a timed
 * completion and one without a wait.
 */
#include "kit/Animation.hpp"

#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

namespace kit {
namespace {

bool& enabledFlag()
{
    static bool* flag = [] {
        auto* made = new bool(true);
        ResetHooks::add("kit.Animation", [made] { *made = true; });
        return made;
    }();
    return *flag;
}

}

void animate(double duration, double delay, AnimationCurve, const std::function<void()>& changes,
             std::function<void(bool)> completion)
{
    if (changes) changes();
    if (!completion) return;
    auto finish = [completion = std::move(completion)] { completion(true); };
    // Read after the changes have run, so changes that switch animations off affect their own
    // completion too.
    if (!enabledFlag()) {
        RunLoop::main().async(std::move(finish));
        return;
    }
    // A negative or broken time must not schedule into the past.
    double wait = delay + duration;
    // The negated test also catches NaN, for which every comparison is false. A delay of -1 with a
    // duration of 0.3 gives -0.7, which becomes 0.
    if (!(wait > 0)) wait = 0;
    RunLoop::main().after(wait, std::move(finish));
}

void animate(double duration, double delay, const std::function<void()>& changes, std::function<void(bool)> completion)
{
    animate(duration, delay, AnimationCurve::easeInOut, changes, std::move(completion));
}

void animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion)
{
    animate(duration, 0, AnimationCurve::easeInOut, changes, std::move(completion));
}

void animateTransition(View&, double duration, TransitionStyle, const std::function<void()>& changes,
                std::function<void(bool)> completion)
{
    animate(duration, 0, AnimationCurve::easeInOut, changes, std::move(completion));
}

void setAnimationsEnabled(bool enabled)
{
    enabledFlag() = enabled;
}

bool areAnimationsEnabled()
{
    return enabledFlag();
}

void performWithoutAnimation(const std::function<void()>& changes)
{
    // The earlier value is put back rather than true, so calls can nest and animations that were
    // already off stay off.
    const bool before = enabledFlag();
    enabledFlag() = false;
    if (changes) changes();
    enabledFlag() = before;
}

}
