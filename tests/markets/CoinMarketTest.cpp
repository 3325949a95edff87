// The coin market's shared rules: which quantity buttons a good gets, what an owned item
// fetches and is called, and the two trades with their coins.
#include "markets/CoinMarket.hpp"

#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/StoryItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "markets/MarketsFixture.hpp"

#include <vector>

namespace tarnix {
namespace {

class CoinMarketTest : public MarketsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the player is placed, and every test then starts from
        // the same square and prices.
        MarketsFixture::SetUp();
        standIn(ThroneType::a);   // Teeth cost 10 here, Feathers 1
    }
};

// Makes a new item on each call. The tests can still use it to ask how many are owned, because
// ownedCount matches the kind of item and not the object.
std::shared_ptr<Item> teeth(std::int64_t count = 1)
{
    return std::make_shared<CommodityItem>(CommodityItemType::commodity2, count);
}

}

TEST_F(CoinMarketTest, aTradeGoodOffersWhatTheCoinsPayForUpToAHundredCarried)
{
    struct Case {
        std::int64_t owned;
        std::int64_t coins;
        bool buy10;
        bool buyMax;
        std::int64_t maximum;
    };
    // The maximum is the smaller of what the coins pay for and the room left up to 100. With 90
    // owned and 99 coins, 99 / 10 gives 9 and the room is 10, so the maximum is 9: too few for the
    // button for ten, enough for the one for the maximum.
    const std::vector<Case> cases = {
        {0, 1000, true, true, 100}, {0, 250, true, true, 25}, {90, 100, true, true, 10}, {90, 99, false, true, 9},
        {91, 1000, false, true, 9}, {95, 1000, false, true, 5}, {99, 1000, false, true, 1}, {0, 9, false, false, 0},
    };
    for (const auto& [owned, coins, buy10, buyMax, maximum] : cases) {
        SCOPED_TRACE(std::to_string(owned) + " owned, " + std::to_string(coins) + " coins");
        const auto options = CoinMarket::buyOptions(*teeth(), coins, owned);
        // Buying one stays on offer even with 9 coins, when the maximum is 0; lack of coins is not
        // the carry limit.
        EXPECT_TRUE(options.buy1Shown);
        EXPECT_FALSE(options.buy1Prioritised);
        EXPECT_EQ(options.buy10Shown, buy10);
        EXPECT_EQ(options.buyMaxShown, buyMax);
        EXPECT_EQ(options.maximum, maximum);
        EXPECT_FALSE(options.atCarryLimit);
    }
    // 250 is already past the limit and must count as full, not as negative room.
    for (const std::int64_t owned : {100, 250}) {
        const auto full = CoinMarket::buyOptions(*teeth(), 1000, owned);
        EXPECT_TRUE(full.atCarryLimit);
        EXPECT_FALSE(full.buy1Shown || full.buy10Shown || full.buyMaxShown);
    }
}

TEST_F(CoinMarketTest, foodAlwaysOffersAHundredAndOtherGoodsOneAtATime)
{
    // No coins at all, and still every button and the full hundred: the limit by coins that trade
    // goods have does not apply to food.
    const auto food = CoinMarket::buyOptions(FoodItem(FoodItemType::berry, 1), 0, 0);
    EXPECT_TRUE(food.buy1Shown && food.buy10Shown && food.buyMaxShown);
    EXPECT_FALSE(food.buy1Prioritised);
    EXPECT_EQ(food.maximum, 100);
    for (const auto& single : std::vector<std::shared_ptr<Item>>{std::make_shared<UtilityItem>(UtilityItemType::mirror, 1),
                                                                 std::make_shared<StoryItem>(StoryItemType::story3, 1)}) {
        SCOPED_TRACE(single->itemId);
        // 1000 coins would pay for twenty mirrors at 50 each, yet only the button for one is
        // shown.
        const auto options = CoinMarket::buyOptions(*single, 1000, 0);
        EXPECT_TRUE(options.buy1Shown && options.buy1Prioritised);
        EXPECT_FALSE(options.buy10Shown || options.buyMaxShown);
    }
}

TEST_F(CoinMarketTest, offersNamesAndPricesOfWhatThePlayerCarries)
{
    WeaponItem fine(WeaponItemType::sword, 1);
    fine.quality = 130;
    EXPECT_EQ(CoinMarket::offer(fine), 80);   // 50, and a coin a point above 100
    EXPECT_EQ(CoinMarket::sellName(fine), "Wooden Sword (130%)");
    const WeaponItem plain(WeaponItemType::sword, 1);
    EXPECT_EQ(CoinMarket::offer(plain), 50);
    // A sword left at the quality it was made with gets no percentage after its name.
    EXPECT_EQ(CoinMarket::sellName(plain), "Wooden Sword");

    EnchantmentItem ring(EnchantmentItemType::enchant1, 1);
    ring.power = 40;
    EXPECT_EQ(CoinMarket::sellName(ring), "Melee Enchant 40 power");
    ring.quality = 110;   // quality wins over the ring's own form
    EXPECT_EQ(CoinMarket::sellName(ring), ring.displayName() + " (110%)");
    EnchantmentItem handRing(EnchantmentItemType::enchant3, 1);
    handRing.power = 7;
    EXPECT_EQ(CoinMarket::sellName(handRing), "Hand Enchant 7 power");

    // A good fetches what it costs on the same square, whatever its own item prices say.
    const CommodityItem feathers(CommodityItemType::commodity1, 5);
    // The offer is for one piece: the stack of 5 still gives 1.
    EXPECT_EQ(CoinMarket::offer(feathers), 1);
    EXPECT_EQ(CoinMarket::unitPrice(feathers), 1);
    EXPECT_EQ(CoinMarket::unitPrice(UtilityItem(UtilityItemType::mirror, 1)), 50);
}

TEST_F(CoinMarketTest, aPurchaseTakesTheExactCoinsOrNothing)
{
    giveCoins(29);
    // The last argument is the price of the whole purchase, 3 teeth at 10 each. One coin short,
    // neither the coins nor the inventory change.
    EXPECT_FALSE(CoinMarket::purchase(inventory(), teeth(), 3, 30));
    EXPECT_EQ(coins(), 29);
    EXPECT_FALSE(inventory().ownsItem("commodity2"));

    // Adds to the 29 coins that the refused purchase left, which makes exactly 30.
    giveCoins(1);
    EXPECT_TRUE(CoinMarket::purchase(inventory(), teeth(), 3, 30));
    EXPECT_EQ(coins(), 0);
    // Coins are themselves an item in the inventory, and the entry goes away with the last one.
    EXPECT_FALSE(inventory().ownsItem("coin"));
    EXPECT_EQ(inventory().ownedCount(*teeth()), 3);

    // Free goods take no coins from a player who has none.
    EXPECT_TRUE(CoinMarket::purchase(inventory(), teeth(), 2, 0));
    EXPECT_EQ(inventory().ownedCount(*teeth()), 5);
}

TEST_F(CoinMarketTest, aSalePaysForWhatLeftTheInventory)
{
    auto berries = std::make_shared<FoodItem>(FoodItemType::berry, 7);
    inventory().addItem(berries, 7);
    // The result is the number of pieces sold, not the coins earned; for berries at 1 coin each
    // the two happen to be equal.
    EXPECT_EQ(CoinMarket::sale(inventory(), berries, 3), 3);
    EXPECT_EQ(coins(), 3);
    // The inventory works on this same object, so the test sees its count go from 7 to 4.
    EXPECT_EQ(berries->count(), 4);
    EXPECT_EQ(CoinMarket::sale(inventory(), berries, 0), 0);
    EXPECT_EQ(coins(), 3);
    // Asking for more than is left sells what is left.
    EXPECT_EQ(CoinMarket::sale(inventory(), berries, 9), 4);
    EXPECT_EQ(coins(), 7);
    EXPECT_FALSE(inventory().ownsItem("berry"));
    // The test still holds the berries after they left the inventory; selling them again moves
    // nothing and pays nothing.
    EXPECT_EQ(CoinMarket::sale(inventory(), berries, 1), 0);
    EXPECT_EQ(coins(), 7);

    // Equipment leaves one piece at a time, and one piece is paid, whatever was asked.
    std::vector<std::shared_ptr<WeaponItem>> swords;
    // Three separate objects of one kind, so that the middle one can be sold by itself.
    for (int i = 0; i < 3; ++i) {
        swords.push_back(std::make_shared<WeaponItem>(WeaponItemType::sword, 1));
        inventory().addItem(swords.back(), 1);
    }
    EXPECT_EQ(CoinMarket::sale(inventory(), swords[1], 3), 1);
    // 7 coins from the berries and 50 for a single sword.
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(inventory().ownedCount(*swords[0]), 2);
}

}
