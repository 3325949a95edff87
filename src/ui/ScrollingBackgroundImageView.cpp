/*
 * Slides a square picture back and forth behind a page. A repeating timer calls animationSwitch,
 * which starts one drift and turns the direction; the timer's interval equals a drift's length, so
 * each begins as the last ends.
 */
#include "ui/ScrollingBackgroundImageView.hpp"

#include "kit/Animation.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"

#include <algorithm>

namespace tarnix {

ScrollingBackgroundImageView::ScrollingBackgroundImageView(const kit::View& pageView)
    : parentViewFrame(pageView.frame()),
      backgroundImageSize(std::max(pageView.frame().size.height, pageView.frame().size.width))
{
    setFrame(kit::Rect::make(0, 0, backgroundImageSize, backgroundImageSize));
}

ScrollingBackgroundImageView::~ScrollingBackgroundImageView()
{
    if (animationTimer) animationTimer->invalidate();
}

void ScrollingBackgroundImageView::startAnimation()
{
    // A second timer beside the old one would turn the direction twice as often.
    if (animationTimer) {
        animationTimer->invalidate();
        animationTimer.reset();
    }
    animationTimer = kit::Timer::scheduledTimer(singleAnimationDuration, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->animationSwitch();
    });
    // A scheduled timer first waits its whole interval, so without this the picture would stand
    // still for 20 seconds.
    animationTimer->fire();
}

void ScrollingBackgroundImageView::animationSwitch()
{
    const double pageWidth = parentViewFrame ? parentViewFrame->size.width : 0;
    // Travelling left brings the picture's right edge to the page's right edge.
    const double x = isImageTravellingLeft ? -(backgroundImageSize - pageWidth) : 0;
    kit::animate(singleAnimationDuration, 0, kit::AnimationCurve::easeInOut, [this, x] {
        setFrame(kit::Rect::make(x, 0, frame().size.width, frame().size.height));
    });
    isImageTravellingLeft = !isImageTravellingLeft;
}

}
