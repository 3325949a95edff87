// Paying for a pack in gems and handing its items over.
#include "markets/GemShop.hpp"

#include "core/SwappedItemKey.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/FoodItem.hpp"
#include "markets/MarketsFixture.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"

namespace tarnix {
namespace {

// Pays gem amounts against a known balance, then hands two foods over and reads back the
// inventory, the swap marks and the journal. Both tests work on the shared player, so the gems
// that giveGems adds are the balance GemShop::pay draws on. Paying and handing over are separate
// calls, tested apart.
class GemShopTest : public MarketsFixture {
protected:
    static void giveGems(std::int64_t count)
    {
        inventory().addItem(std::make_shared<SpecialItem>(SpecialItemType::gem, count), count);
    }
};

}

TEST_F(GemShopTest, paysOnlyWhatTheGemsCover)
{
    giveGems(75);
    EXPECT_FALSE(GemShop::pay(inventory(), 76));
    EXPECT_EQ(GemShop::ownedGems(inventory()), 75);
    // A negative price is refused and a zero price succeeds, yet neither moves the balance: all 75
    // gems are still there for the next payment.
    EXPECT_FALSE(GemShop::pay(inventory(), -1));
    EXPECT_TRUE(GemShop::pay(inventory(), 0));
    EXPECT_TRUE(GemShop::pay(inventory(), 75));
    EXPECT_EQ(GemShop::ownedGems(inventory()), 0);
    EXPECT_FALSE(GemShop::pay(inventory(), 1));
}

TEST_F(GemShopTest, handingOverAddsTheItemsMarksNewKindsAndKeepsOldMarks)
{
    UserDefaultsFacade::setBool(swappedItemKey("berry"), false);
    const std::vector<std::shared_ptr<Item>> items{std::make_shared<FoodItem>(FoodItemType::berry, 15),
                                                   std::make_shared<FoodItem>(FoodItemType::meat, 15)};
    GemShop::handOver(inventory(), *Player::shared().journal, items);
    EXPECT_EQ(inventory().ownedCount(FoodItem(FoodItemType::berry, 1)), 15);
    // Each default is the opposite of the expected value, so a missing key would fail: berry must
    // still hold its stored false, and meat must have been set to true.
    EXPECT_FALSE(UserDefaultsFacade::boolValue(swappedItemKey("berry"), true));
    EXPECT_TRUE(UserDefaultsFacade::boolValue(swappedItemKey("meat"), false));
    const auto& entries = Player::shared().journal->journalEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.back()->comment.rfind("Purchased some items!", 0), 0u);
    EXPECT_EQ(entries.back()->actionType, ActionType::coinMarket);
}

}
