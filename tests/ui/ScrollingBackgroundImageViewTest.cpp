/*
 * Checks a square background, wider than its page, that drifts from side to side on a repeating
 * timer. startAnimation makes the first move and starts the timer, and destroying the view removes
 * it again.
 */
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"
#include "ui/ScrollingBackgroundImageView.hpp"
#include "ui/TransitionBackgroundImageView.hpp"

using testsupport::GameTest;

class ScrollingBackgroundImageViewTest : public GameTest {};

TEST_F(ScrollingBackgroundImageViewTest, theLandscapeDriftsLeftThenRightEveryTwentySeconds)
{
    const kit::View page(kit::Rect::make(0, 0, 390, 844));
    auto landscape = std::make_shared<tarnix::ScrollingBackgroundImageView>(page);
    EXPECT_EQ(landscape->backgroundImageSize, 844);
    EXPECT_EQ(landscape->frame(), kit::Rect::make(0, 0, 844, 844));

    landscape->startAnimation();   // the first drift starts at once
    // The square is as wide as the page is high, so 390 - 844 = -454 brings its right edge to the
    // page's. The frame holds the target from the start of a drift.
    EXPECT_EQ(landscape->frame().origin.x, -454);
    EXPECT_FALSE(landscape->isImageTravellingLeft);
    advance(19.9);
    EXPECT_EQ(landscape->frame().origin.x, -454);
    advance(0.1);
    EXPECT_EQ(landscape->frame().origin.x, 0);
    advance(20);
    EXPECT_EQ(landscape->frame().origin.x, -454);

    // Restarting keeps one timer.
    landscape->startAnimation();
    landscape->startAnimation();
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 1u);
    landscape.reset();
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);

    const tarnix::TransitionBackgroundImageView journey(kit::Rect::make(0, 0, 390, 844));
    EXPECT_EQ(journey.frame(), kit::Rect::make(0, 0, 844, 844));
}
