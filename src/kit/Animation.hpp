#pragma once
// View animations. The changes are applied at once (nothing is drawn); the completion runs
// on the main run loop when the animation would have ended, after delay + duration. With
// animations off it runs on the next turn of the run loop. The completion's argument says
// whether the animation finished, which here it always does.
#include <functional>

namespace kit {

class View;

enum class AnimationCurve { easeInOut, easeIn, easeOut, linear };
enum class TransitionStyle { none, flipFromLeft, flipFromRight, curlUp, curlDown, crossDissolve, flipFromTop, flipFromBottom };

void animate(double duration, double delay, AnimationCurve curve, const std::function<void()>& changes,
             std::function<void(bool)> completion = {});
void animate(double duration, double delay, const std::function<void()>& changes, std::function<void(bool)> completion = {});
void animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion = {});
// A change of a view's content shown with a transition; timed as animate.
void animateTransition(View& view, double duration, TransitionStyle style, const std::function<void()>& changes,
                std::function<void(bool)> completion = {});

// Off for the whole application with the launch argument "--DisableAnimations".
void setAnimationsEnabled(bool enabled);
bool areAnimationsEnabled();
void performWithoutAnimation(const std::function<void()>& changes);

}
