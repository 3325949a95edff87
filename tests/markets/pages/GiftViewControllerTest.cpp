// The free gift page: its thanks and list as heard, and one gift however often it is asked for.
#include "markets/pages/GiftViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "markets/pages/MarketPagesFixture.hpp"
#include "state/Stats.hpp"

namespace tarnix {
namespace {

// Opens the gift page directly or through the presenter and checks both the text read out and what
// the player receives. Opening the page is enough to grant the gift, with no button to press.
class GiftViewControllerTest : public MarketPagesFixture {};

}

TEST_F(GiftViewControllerTest, thanksThePlayerListsTheRewardsAndGrantsThem)
{
    Player::shared().stats->xp = 100;     // level 3
    open<GiftViewController>();
    const auto all = lines();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0], "A Gift for Eve, heading");
    EXPECT_EQ(all[2].rfind("Thank You Eve for continuing to play Vandry Quest regularly. You have been gifted:\n\n", 0), 0u);
    // Only the start and end of the text are compared, which leaves out the loot reward listed
    // ahead of the coins. Level 3 gives 3 x 10 coins.
    EXPECT_TRUE(all[2].ends_with(",\n Silver Coins 30,\n Golden Gems 1.\n\nMore gifts every day!")) << all[2];
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(owned("gem"), 1);
}

TEST_F(GiftViewControllerTest, askingTwiceWhileTheGiftIsOpenGrantsOneGift)
{
    Player::shared().stats->xp = 100;
    PagePresenter presenter(stack.get());
    presenter.showGift(false);
    presenter.showGift(false);
    screen->runPending();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(coins(), 30);
    // One gift adds 10 experience to the 100, so a second grant would show here as 120.
    EXPECT_EQ(Player::shared().stats->xp, 110);
}

}
