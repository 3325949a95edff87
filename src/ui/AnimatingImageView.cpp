/*
 * Moves a picture in up to two chained animations: an optional pop to a random spot, then a flight
 * that shrinks it onto the target. Each step starts the next from its completion handler, and the
 * last one tells the delegate and may take the picture off the page. The handlers hold the view
 * weakly, so the chain simply ends if the view has gone.
 */
#include "ui/AnimatingImageView.hpp"

#include "kit/Animation.hpp"
#include "kit/Random.hpp"
#include "kit/WeakRef.hpp"

namespace tarnix {
namespace {

constexpr double popDuration = 0.1;
constexpr double popSide = 100;
constexpr double flightDuration = 0.75;
// The picture rests this long before it flies, whether or not it popped first.
constexpr double flightDelay = 0.2;
constexpr double landedSide = 20;

// A uniform fraction from 0 to 1, both included, from a 32-bit draw.
double randomFraction()
{
    // The range needs 64 bits, as 2 to the power 32 does not fit in 32. The largest draw is range
    // - 1, hence the divisor that makes 1 reachable.
    constexpr std::int64_t range = std::int64_t{1} << 32;
    return static_cast<double>(kit::Random::uniform(range)) / static_cast<double>(range - 1);
}

// A random spot along one side of the pop area; the area's start when the view is wider.
double popOrigin(double start, double areaLength, double viewLength)
{
    // The view's length is taken off so that a view of that length stays inside the area: start
    // 10, area 300 and view 100 give a spot from 10 to 210.
    if (start + areaLength - viewLength >= start) return start + (areaLength - viewLength) * randomFraction();
    return start;
}

}

void AnimatingImageView::animate(std::optional<kit::Rect> popArea, bool removeWhenDone, kit::Point startPoint,
                                 kit::Point targetPoint)
{
    setCenter(startPoint);
    // Without a pop area the flight starts directly from the start point.
    if (!popArea) {
        flyToTarget(removeWhenDone, targetPoint);
        return;
    }
    const double x = popOrigin(popArea->origin.x, popArea->size.width, frame().size.width);
    const double y = popOrigin(popArea->origin.y, popArea->size.height, frame().size.height);
    kit::animate(
        popDuration, 0, kit::AnimationCurve::easeOut,
        [this, x, y] { setFrame(kit::Rect::make(x, y, popSide, popSide)); },
        [weak = kit::weakRef(this), removeWhenDone, targetPoint](bool) {
            if (auto self = weak.lock()) self->flyToTarget(removeWhenDone, targetPoint);
        });
}

void AnimatingImageView::flyToTarget(bool removeWhenDone, kit::Point targetPoint)
{
    kit::animate(
        flightDuration, flightDelay, kit::AnimationCurve::easeIn,
        [this, targetPoint] {
            // The target is the centre of the landed square, so half a side comes off each
            // coordinate: a target of (50, 80) gives an origin of (40, 70).
            setFrame(kit::Rect::make(targetPoint.x - landedSide / 2, targetPoint.y - landedSide / 2, landedSide,
                                     landedSide));
        },
        [weak = kit::weakRef(this), removeWhenDone](bool) {
            if (auto self = weak.lock()) self->finishAnimation(removeWhenDone);
        });
}

void AnimatingImageView::finishAnimation(bool removeWhenDone)
{
    // The delegate hears of the landing before the picture is removed; if the delegate has gone,
    // the removal still takes place.
    if (auto listener = delegate.lock()) listener->animationFinished();
    if (removeWhenDone) removeFromSuperview();
}

}
