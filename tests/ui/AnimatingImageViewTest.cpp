#include "kit/Random.hpp"
#include "support/GameTest.hpp"
#include "ui/AnimatingImageView.hpp"

using testsupport::GameTest;
using tarnix::AnimatingImageView;

namespace {

struct Landing : tarnix::AnimatingImageViewDelegate {
    int landed = 0;
    void animationFinished() override { ++landed; }
};

}

class AnimatingImageViewTest : public GameTest {};

TEST_F(AnimatingImageViewTest, aFlightLandsOnItsTargetAndTellsTheDelegate)
{
    auto page = std::make_shared<kit::View>(kit::Rect::make(0, 0, 390, 844));
    auto* coin = page->addNew<AnimatingImageView>(kit::Rect::make(0, 0, 50, 50));
    auto landing = std::make_shared<Landing>();
    coin->delegate = landing;

    coin->animate(std::nullopt, true, {100, 100}, {300, 40});
    EXPECT_EQ(coin->frame(), kit::Rect::make(290, 30, 20, 20));
    advance(0.9);
    EXPECT_EQ(landing->landed, 0);
    EXPECT_EQ(page->subviews().size(), 1u);
    advance(0.1);
    EXPECT_EQ(landing->landed, 1);
    EXPECT_TRUE(page->subviews().empty());
}

TEST_F(AnimatingImageViewTest, aPopLandsInsideItsAreaFirst)
{
    auto page = std::make_shared<kit::View>(kit::Rect::make(0, 0, 390, 844));
    auto* gem = page->addNew<AnimatingImageView>(kit::Rect::make(0, 0, 50, 50));
    auto landing = std::make_shared<Landing>();
    gem->delegate = landing;

    // The area is narrower than the picture: the pop keeps to its left edge; its height
    // leaves room, so the pop lands somewhere along it (here at the far end).
    kit::Random::script({4294967295});
    gem->animate(kit::Rect::make(30, 200, 40, 450), false, {0, 0}, {10, 10});
    EXPECT_EQ(gem->frame(), kit::Rect::make(30, 600, 100, 100));
    advance(0.1);
    EXPECT_EQ(gem->frame(), kit::Rect::make(0, 0, 20, 20));
    EXPECT_EQ(landing->landed, 0);
    advance(0.95);
    EXPECT_EQ(landing->landed, 1);
    EXPECT_EQ(gem->superview(), page.get());   // kept: not asked to go

    // A delegate that has gone is not told.
    landing.reset();
    gem->animate(std::nullopt, true, {0, 0}, {10, 10});
    advance(1);
    EXPECT_TRUE(page->subviews().empty());
}
