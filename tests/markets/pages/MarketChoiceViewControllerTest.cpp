// The coin market's door: what it says, and that each button opens its page.
#include "markets/pages/MarketChoiceViewController.hpp"

#include "markets/pages/MarketBuyViewController.hpp"
#include "markets/pages/MarketPagesFixture.hpp"
#include "markets/pages/MarketSellViewController.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Opens the choice page over the fixture's stack, reads it as the screen reader does, then takes
// both buttons in one run, going back in between.
class MarketChoiceViewControllerTest : public MarketPagesFixture {};

}

TEST_F(MarketChoiceViewControllerTest, readsItsChoiceAndOpensBuyingOrSelling)
{
    open<MarketChoiceViewController>();
    EXPECT_THAT(lines(), ElementsAre("Buy or Sell?, heading", "Opener, button", "Use Silver Coins to trade items",
                                     "Buy goods, button", "Sell goods, button"));
    ASSERT_TRUE(screen->tap("Buy goods"));
    screen->runPending();
    EXPECT_NE(dynamic_cast<MarketBuyViewController*>(top()), nullptr);
    EXPECT_EQ(stack->lastAnimated(), true);
    // Going back uncovers the choice page, whose second button must be tapped there. Pending work
    // is run after the move, as after the taps, before the stack is looked at or used again.
    ASSERT_TRUE(screen->goBack());
    screen->runPending();
    ASSERT_TRUE(screen->tap("Sell goods"));
    screen->runPending();
    EXPECT_NE(dynamic_cast<MarketSellViewController*>(top()), nullptr);
}

}
