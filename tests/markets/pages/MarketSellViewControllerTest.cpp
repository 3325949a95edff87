// Selling at the coin market as a player hears it: what the player carries by family with
// its offer, one, half or all of a kind, what each sale pays, and the vendor's refusal.
#include "markets/pages/MarketSellViewController.hpp"

#include "items/CommodityItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/TransportItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Audio.hpp"
#include "markets/pages/MarketBuyViewController.hpp"
#include "markets/pages/MarketPagesFixture.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;

// Puts items straight into the player's inventory, opens the selling page and drives it by the
// text a screen reader would speak. Choosing a row changes the header to a question and brings up
// the amount buttons; a sale then moves coins, stack, journal and rows together. Items have to be
// in the inventory before the page is opened, since the tests don't reload it. The row text below
// stops before the owned count, so that a test can add the count it expects.
const char* const berriesRow = "Berries, Offer is Silver Coins. 1 per item sold, Each provides 2 food & 0.5 health";

class MarketSellViewControllerTest : public MarketPagesFixture {
protected:
    std::shared_ptr<MarketSellViewController> openSelling() { return open<MarketSellViewController>(); }
    std::vector<std::string> buttons() const { return buttonsStarting("Sell "); }
    // The count goes both into the item and to addItem, as the other items here are added too.
    static std::shared_ptr<FoodItem> berries(std::int64_t count)
    {
        auto food = std::make_shared<FoodItem>(FoodItemType::berry, count);
        inventory().addItem(food, count);
        return food;
    }
    // Reads the label's own spoken text, so the header can be checked without its place among the
    // other lines.
    static std::string header(const MarketSellViewController& page)
    {
        return kit::accessibilityDescription(*page.headerLabel);
    }
};

}

// Coins, gems and the home are owned but get no row; the coins appear just as the total, with a
// thousands separator. The goods are added as commodity, weapon, food, yet are read as food,
// weapons, commodities, so the order of sections doesn't follow the order of adding. ElementsAre
// compares the whole screen in order, so an extra line fails the test as well.
TEST_F(MarketSellViewControllerTest, readsWhatThePlayerCarriesByFamilyLeavingOutMoneyAndHome)
{
    giveCoins(1500);
    inventory().addItem(std::make_shared<SpecialItem>(SpecialItemType::gem, 5), 5);
    inventory().addItem(std::make_shared<HomeItem>(HomeItemType::homeBuild, 1), 1);
    inventory().addItem(std::make_shared<CommodityItem>(CommodityItemType::commodity2, 3), 3);
    inventory().addItem(std::make_shared<WeaponItem>(WeaponItemType::sword, 1), 1);
    berries(7);
    openSelling();
    EXPECT_THAT(lines(),
                ElementsAre("Sell items, heading", "Opener, button", "Select an item in the list to sell",
                            "Eve owns 1,500 Silver Coins", "Food items section., button", "Weapons items section., button",
                            "Commodities items section., button", "Food items, heading",
                            std::string(berriesRow) + ", You own 7 of this item", "Weapons items, heading",
                            "Wooden Sword, Offer is Silver Coins. 50 per item sold, Increases your base Melee attack by "
                            "10 points, You own 1 of this item",
                            "Commodities items, heading",
                            "Teeth, Offer is Silver Coins. 10 per item sold, Used for generating Silver Coins. Buy low, "
                            "sell high, You own 3 of this item"));
}

// Half is rounded down: 7 offers 1, 3 and 7, and the 4 left offer 1, 2 and 4. At one coin a berry
// the purse goes from 10 to 13 and then to 17.
TEST_F(MarketSellViewControllerTest, aStackOfSevenSellsHalfThenTheRest)
{
    giveCoins(10);
    berries(7);
    auto page = openSelling();
    ASSERT_TRUE(tapStarting("Berries"));
    EXPECT_THAT(screen->focusMoves(), ElementsAre("Sell how many Berries?"));
    EXPECT_THAT(buttons(), ElementsAre("Sell 1, button", "Sell 3, button", "Sell 7, button"));
    // Drops the sounds recorded so far, so that the one found below comes from the sale.
    kit::Audio::clearEvents();

    ASSERT_TRUE(screen->tap("Sell 3"));
    EXPECT_EQ(coins(), 13);
    EXPECT_THAT(journalLines(), ElementsAre("Sold x3 Berries"));
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::coinMarket);
    EXPECT_THAT(kit::Audio::events(), Contains(Field(&kit::AudioEvent::name, "sonavel_good")));
    EXPECT_TRUE(shows(std::string(berriesRow) + ", You own 4 of this item"));
    EXPECT_TRUE(shows("Eve owns 13 Silver Coins"));
    // The stack is still chosen after a part of it is sold, and its buttons are worked out again
    // from the 4 left. The next sale therefore needs no new tap on the row.
    EXPECT_THAT(buttons(), ElementsAre("Sell 1, button", "Sell 2, button", "Sell 4, button"));

    // Selling the last of a kind takes away the row, its family's heading and the section button,
    // and the page returns to its unchosen state.
    ASSERT_TRUE(screen->tap("Sell 4"));
    EXPECT_EQ(coins(), 17);
    EXPECT_FALSE(inventory().ownsItem("berry"));
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(header(*page), "Select an item in the list to sell");
    EXPECT_FALSE(shows("Food items, heading"));
    EXPECT_FALSE(shows("Food items section., button"));
}

// A plain sword is offered at 50; this one at 130% quality brings 80, which is 30 more, where
// scaling the price by 1.3 would give 65. With a single item, one, half and all shrink to one
// button.
TEST_F(MarketSellViewControllerTest, aFineSingleWeaponSellsAloneWithItsQualityBonus)
{
    auto sword = std::make_shared<WeaponItem>(WeaponItemType::sword, 1);
    sword->quality = 130;
    inventory().addItem(sword, 1);
    auto page = openSelling();
    ASSERT_TRUE(tapStarting("Wooden Sword (130%), Offer is Silver Coins. 80 per item sold"));
    EXPECT_EQ(header(*page), "Sell how many Wooden Sword?");
    EXPECT_THAT(buttons(), ElementsAre("Sell 1, button"));
    ASSERT_TRUE(screen->tap("Sell 1"));
    EXPECT_EQ(coins(), 80);
    EXPECT_FALSE(inventory().ownsItem("sword"));
    EXPECT_THAT(journalLines(), ElementsAre("Sold x1 Wooden Sword"));
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(header(*page), "Select an item in the list to sell");
}

// The berries are chosen first, so that the refusal has an earlier choice to leave alone. Tapping
// the raft raises an alert instead of moving the choice to it.
TEST_F(MarketSellViewControllerTest, theVendorRefusesTheBasicRaftAndTheChosenStackStaysChosen)
{
    berries(7);
    inventory().addItem(std::make_shared<TransportItem>(TransportItemType::raft, 1), 1);
    auto page = openSelling();
    ASSERT_TRUE(tapStarting("Berries"));
    ASSERT_TRUE(tapStarting("Wooden Dinghy"));
    screen->runPending();
    EXPECT_TRUE(alertSays("Cannot sell Wooden Dinghy",
                          "The vendor laughs. They are not interested in such an old & basic item"));
    dismissAlert();
    EXPECT_EQ(header(*page), "Sell how many Berries?");
    // The refused row is not left chosen.
    for (const auto& line : lines()) EXPECT_FALSE(line.starts_with("Wooden Dinghy") && line.ends_with("selected")) << line;

    // Proves that the choice behind the header is still the berries: 7 coins come in from an empty
    // purse and the raft stays owned.
    ASSERT_TRUE(screen->tap("Sell 7"));
    EXPECT_EQ(coins(), 7);
    EXPECT_FALSE(inventory().ownsItem("berry"));
    EXPECT_TRUE(inventory().ownsItem("raft"));
}

// The offer and the cost are both read on square z, replacing the square set by the fixture.
// Selling and buying back there makes neither profit nor loss: 600 either way.
TEST_F(MarketSellViewControllerTest, aGoodFetchesWhatItCostsOnTheSameSquare)
{
    standIn(ThroneType::z);
    inventory().addItem(std::make_shared<CommodityItem>(CommodityItemType::commodity10, 2), 2);
    openSelling();
    EXPECT_TRUE(tapStarting("Music Pipes, Offer is Silver Coins. 600 per item sold"));
    ASSERT_TRUE(screen->goBack());
    open<MarketBuyViewController>();
    EXPECT_TRUE(tapStarting("Music Pipes, Cost 600 Silver Coins each"));
}

}
