// Buying at the coin market as a player hears it: the goods of the square with their prices,
// the quantity buttons each good gets, the confirmation asked once per kind, the payment with
// its coins, journal line and reward, and every refusal.
#include "markets/pages/MarketBuyViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "items/CommodityItem.hpp"
#include "items/FoodItem.hpp"
#include "kit/AlertController.hpp"
#include "kit/Audio.hpp"
#include "markets/pages/MarketPagesFixture.hpp"
#include "state/Stats.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;

// Drives the buying page through taps and reads the result from its lines, the inventory, the
// coins and the journal. Choosing a good sets the header and the quantity buttons. A quantity
// button then either refuses, asks through the guide the first time a kind is bought, or pays at
// once. A purchase updates the list, the header and the buttons, so the tests read them again
// after each payment. The description below is shared by the trade goods and stands in both their
// rows and the guide's question.
const char* const feathersDescription = "Used for generating Silver Coins. Buy low, sell high";

class MarketBuyViewControllerTest : public MarketPagesFixture {
protected:
    std::shared_ptr<MarketBuyViewController> openBuying() { return open<MarketBuyViewController>(); }

    // The guide's confirm button also starts with "Buy ", so the tests read this list while the
    // guide is closed.
    std::vector<std::string> buttons() const { return buttonsStarting("Buy "); }
    static std::shared_ptr<CommodityItem> feathers(std::int64_t count = 1)
    {
        return std::make_shared<CommodityItem>(CommodityItemType::commodity1, count);
    }
    static std::shared_ptr<FoodItem> berries(std::int64_t count = 1)
    {
        return std::make_shared<FoodItem>(FoodItemType::berry, count);
    }
};

}

TEST_F(MarketBuyViewControllerTest, readsTheGoodsOfTheSquareWithTheirPricesAndNoButtonsYet)
{
    // Four digits are needed to show the thousands separator in the owner's line.
    giveCoins(1234);
    inventory().addItem(berries(7), 7);
    openBuying();
    const auto all = lines();
    ASSERT_GE(all.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(all.begin(), all.begin() + 8),
                ElementsAre("Buy Items, heading", "Opener, button", "Select an item in the list to buy",
                            "Eve owns 1,234 Silver Coins", "General items section., button",
                            "Trading items section., button", "General items, heading",
                            "Mirror, Cost 50 Silver Coins each, Unlocks full explanations of each item in the "
                            "'Vazuzaravr Stats' page, You own 0"));
    EXPECT_TRUE(shows("Berries, Cost 3 Silver Coins each, Each provides 2 food & 0.5 health, You own 7"));
    EXPECT_TRUE(shows("Trading items, heading"));
    // Avalon's own good at the local price, the next at the base price.
    EXPECT_TRUE(shows(std::string("Feathers, Cost 1 Silver Coins each, ") + feathersDescription + ", You own 0"));
    EXPECT_TRUE(shows(std::string("Teeth, Cost 10 Silver Coins each, ") + feathersDescription + ", You own 0"));
    EXPECT_TRUE(buttons().empty());
}

TEST_F(MarketBuyViewControllerTest, theGuideAsksOnceAKindThenTheButtonsBuyAtOnce)
{
    giveCoins(100);
    openBuying();
    ASSERT_TRUE(tapStarting("Feathers"));
    // Choosing a row moves the accessibility focus to the header, so the player hears which good
    // is selected before reaching the buttons.
    EXPECT_THAT(screen->focusMoves(), ElementsAre("Buy 'Feathers'"));
    EXPECT_THAT(buttons(), ElementsAre("Buy 1, button", "Buy 10, button", "Buy 100, button"));

    // The first press only opens the question: the coins are still 100 until the guide's own
    // button is tapped.
    ASSERT_TRUE(screen->tap("Buy 10"));
    EXPECT_EQ(guideSays(), std::string("Buy 10 Feathers, for 10 Silver Coins\n\n") + feathersDescription);
    EXPECT_EQ(coins(), 100);
    // Earlier sounds are cleared so that the one found below must come from the payment.
    kit::Audio::clearEvents();
    const auto xp = Player::shared().stats->xp;
    ASSERT_TRUE(screen->tap("Buy (10 Silver Coins)"));
    screen->advance(1);
    EXPECT_EQ(coins(), 90);
    EXPECT_EQ(ownedOf(*feathers()), 10);
    EXPECT_THAT(journalLines(), ElementsAre("Purchased x10 Feathers"));
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::coinMarket);
    EXPECT_GT(Player::shared().stats->xp, xp);
    EXPECT_THAT(kit::Audio::events(), Contains(Field(&kit::AudioEvent::name, "sonavel_good")));
    EXPECT_TRUE(UserDefaultsFacade::hasValue("trader"));
    EXPECT_TRUE(shows("Eve owns 90 Silver Coins"));
    EXPECT_TRUE(shows(std::string("Feathers, Cost 1 Silver Coins each, ") + feathersDescription + ", You own 10"));
    // The last button follows the room left: 100 less the 10 carried is 90. The 90 coins that
    // remain would pay for exactly that many.
    EXPECT_THAT(buttons(), ElementsAre("Buy 1, button", "Buy 10, button", "Buy 90, button"));

    // Feathers are confirmed by now, so this press pays without a question: 90 - 1 = 89 coins and
    // 10 + 1 = 11 Feathers.
    ASSERT_TRUE(screen->tap("Buy 1"));
    EXPECT_EQ(guideSays(), std::nullopt);
    EXPECT_EQ(coins(), 89);
    EXPECT_EQ(ownedOf(*feathers()), 11);
    EXPECT_THAT(journalLines(), ElementsAre("Purchased x10 Feathers", "Purchased x1 Feathers"));
}

TEST_F(MarketBuyViewControllerTest, closingTheGuideBuysNothingButTheKindCountsAsConfirmed)
{
    giveCoins(10);
    inventory().addItem(berries(7), 7);
    auto page = openBuying();
    ASSERT_TRUE(tapStarting("Berries"));
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "Buy 'Berries' (own 7)");
    ASSERT_TRUE(screen->tap("Buy 1"));
    EXPECT_EQ(guideSays(), "Buy 1 Berries, for 3 Silver Coins\n\nEach provides 2 food & 0.5 health\n\n(You already own this item)");
    // Closing the guide is not a purchase, so coins and berries keep their counts. The kind was
    // marked when the question was asked, which is why the next press pays 3 of the 10 coins
    // straight away.
    closeGuide();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(ownedOf(*berries()), 7);

    ASSERT_TRUE(screen->tap("Buy 1"));
    EXPECT_EQ(guideSays(), std::nullopt);
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(ownedOf(*berries()), 8);
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "Buy 'Berries' (own 8)");
}

TEST_F(MarketBuyViewControllerTest, aConfirmationPaysWhatItShowedOnceTheCoinsAreCountedAgain)
{
    giveCoins(40);
    openBuying();
    ASSERT_TRUE(tapStarting("Teeth"));
    ASSERT_TRUE(screen->tap("Buy 1"));
    ASSERT_TRUE(guideSays());
    // The guide waits while the player stands elsewhere, where Teeth are the local good.
    standIn(ThroneType::b);
    // The price was fixed when the question was asked. Here Teeth would cost 6, but the button
    // said 10, so 40 - 10 leaves 30.
    ASSERT_TRUE(screen->tap("Buy (10 Silver Coins)"));
    screen->advance(1);
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(ownedOf(CommodityItem(CommodityItemType::commodity2, 1)), 1);

    // Confirmation is kept per kind, so Tails asks again although Teeth were just bought.
    ASSERT_TRUE(tapStarting("Tails"));
    ASSERT_TRUE(screen->tap("Buy 1"));
    ASSERT_TRUE(guideSays());
    // Coins vanish while the question is open: 30 - 10 = 20 no longer covers the 25 shown. The
    // balance is counted again at confirmation, so the purchase is refused and nothing is taken or
    // journalled.
    inventory().removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, 10), 10);
    ASSERT_TRUE(screen->tap("Buy (25 Silver Coins)"));
    screen->advance(1);
    EXPECT_TRUE(alertSays("Not enough Silver Coins", "You need 25 Silver Coins, but only have 20"));
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(ownedOf(CommodityItem(CommodityItemType::commodity3, 1)), 0);
    EXPECT_THAT(journalLines(), ElementsAre("Purchased x1 Teeth"));
}

TEST_F(MarketBuyViewControllerTest, aTradeGoodStopsAtAHundredCarried)
{
    giveCoins(1000);
    inventory().addItem(feathers(95), 95);
    auto page = openBuying();
    ASSERT_TRUE(tapStarting("Feathers"));
    // The header never counts the goods the player carries.
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "Buy 'Feathers'");
    // With 95 carried there is room for 5, so the choice of 10 disappears and the last button
    // offers exactly 5, although 1000 coins would pay for more.
    EXPECT_THAT(buttons(), ElementsAre("Buy 1, button", "Buy 5, button"));
    ASSERT_TRUE(screen->tap("Buy 5"));
    ASSERT_TRUE(screen->tap("Buy (5 Silver Coins)"));
    screen->advance(1);
    EXPECT_EQ(ownedOf(*feathers()), 100);
    EXPECT_EQ(coins(), 995);
    // Reaching 100 replaces the good's name in the header with the limit and removes every
    // quantity button, so no further purchase can start.
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "Can only carry 100 of each commodity");
    EXPECT_TRUE(buttons().empty());

    // Choosing another good and coming back shows that the limit is worked out on selection too,
    // not just after a purchase.
    ASSERT_TRUE(tapStarting("Teeth"));
    ASSERT_TRUE(tapStarting("Feathers"));
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "Can only carry 100 of each commodity");
    EXPECT_TRUE(buttons().empty());
}

TEST_F(MarketBuyViewControllerTest, foodOffersAHundredEvenToAPlayerWhoCannotPay)
{
    giveCoins(10);
    openBuying();
    ASSERT_TRUE(tapStarting("Berries"));
    // Food has no carrying limit of this kind and its buttons ignore the balance: 10 coins buy 3
    // berries at most, yet 100 is still offered.
    EXPECT_THAT(buttons(), ElementsAre("Buy 1, button", "Buy 10, button", "Buy 100, button"));
    ASSERT_TRUE(screen->tap("Buy 100"));
    screen->runPending();
    // 100 berries at 3 coins come to 300. The coins are checked before the guide asks, so the
    // player gets the alert and no question.
    EXPECT_TRUE(alertSays("Not enough Silver Coins", "You need 300 Silver Coins, but only have 10"));
    dismissAlert();
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(ownedOf(*berries()), 0);
    EXPECT_EQ(guideSays(), std::nullopt);
    EXPECT_TRUE(journalLines().empty());
}

TEST_F(MarketBuyViewControllerTest, aBoughtScrollLeavesTheListWithTheHeaderEmptyAndNoButtons)
{
    giveCoins(150);
    auto page = openBuying();
    ASSERT_TRUE(tapStarting("Bulletin 1: Avalon"));
    // A scroll is offered one at a time, so the single button is also the one marked as
    // prioritised.
    EXPECT_THAT(buttons(), ElementsAre("Buy 1, button"));
    EXPECT_EQ(page->buy1Button->isPrioritised, true);
    ASSERT_TRUE(screen->tap("Buy 1"));
    ASSERT_TRUE(screen->tap("Buy (100 Silver Coins)"));
    screen->advance(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(inventory().ownsItem("story3"));
    // The bought scroll was the selected row. With it gone nothing is selected, so the header is
    // cleared and the buttons go with it.
    EXPECT_EQ(kit::accessibilityDescription(*page->headerLabel), "");
    EXPECT_TRUE(buttons().empty());
    for (const auto& line : lines()) EXPECT_EQ(line.find("Bulletin"), std::string::npos) << line;
}

}
