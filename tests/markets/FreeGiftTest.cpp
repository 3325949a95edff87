// The free gift: what it holds by level and kind, and collecting it, which restarts the
// cooldown on the clock the offer's check reads.
#include "markets/FreeGift.hpp"

#include "core/CooldownKeys.hpp"
#include "items/LootGenerator.hpp"
#include "items/ResourceItem.hpp"
#include "kit/Random.hpp"
#include "kit/UserDefaults.hpp"
#include "markets/MarketsFixture.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Stats.hpp"
#include "state/TimeFacade.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Always five stone, so that only the gift's own draws are scripted.
class StoneLoot final : public LootGenerator {
public:
    std::shared_ptr<Item> randomRewardItem() override { return std::make_shared<ResourceItem>(ResourceItemType::stone, 5); }
};

class FreeGiftTest : public MarketsFixture {
protected:
    static std::vector<std::string> contents(const std::vector<std::shared_ptr<Item>>& rewards)
    {
        std::vector<std::string> found;
        for (const auto& item : rewards) found.push_back(item->itemId + "=" + std::to_string(item->count()));
        return found;
    }
    StoneLoot loot;
};

}

TEST_F(FreeGiftTest, aRegularGiftGivesCoinsByLevelAndAGemOrTwoFromLevel57)
{
    struct Case {
        std::int64_t level;
        std::int64_t gemDraw;
        std::vector<std::string> expected;
    };
    for (const auto& [level, gemDraw, expected] : std::vector<Case>{
             {0, 0, {"stone=5", "coin=10", "gem=1"}},
             {1, 0, {"stone=5", "coin=10", "gem=1"}},
             {3, 0, {"stone=5", "coin=30", "gem=1"}},
             {56, 1, {"stone=5", "coin=560", "gem=1"}},     // no draw below 57
             {57, 0, {"stone=5", "coin=570", "gem=1"}},
             {57, 1, {"stone=5", "coin=570", "gem=2"}},
         }) {
        SCOPED_TRACE(level);
        kit::Random::script({gemDraw});
        EXPECT_EQ(contents(FreeGift::makeRewards(false, level, loot)), expected);
    }
}

TEST_F(FreeGiftTest, aGoldenGiftHoldsSevenRewards)
{
    kit::Random::script({2, 0, 5, 5});     // potion3, then enchant1 (and its power), then 9 gems
    EXPECT_THAT(contents(FreeGift::makeRewards(true, 3, loot)),
                ElementsAre("stone=5", "stone=5", "stone=5", "coin=30", "potion3=1", "enchant1=1", "gem=9"));
}

TEST_F(FreeGiftTest, collectingGrantsJournalsAndRestartsTheCooldownOnTheTrustedClock)
{
    kit::UserDefaults::standard().setDouble(600, TimeFacade::trustedTimeOffsetKey);
    Player::shared().journal->secondsPlaying = 50;
    FreeGift::collect(FreeGift::makeRewards(false, 3, loot));
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(Player::shared().stats->xp, 10);
    const auto& entries = Player::shared().journal->journalEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.back()->comment.rfind("Collected Free Gift & 10 experience points!\n(", 0), 0u);
    EXPECT_EQ(entries.back()->actionType, ActionType::gift);

    // A stamp on the device clock would count the 600 s offset as time waited.
    Player::shared().journal->secondsPlaying += 200;
    advance(FreeGift::cooldownSeconds - 500);
    EXPECT_FALSE(TimeFacade::isCooldownOver(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey, FreeGift::cooldownSeconds));
    advance(501);
    EXPECT_TRUE(TimeFacade::isCooldownOver(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey, FreeGift::cooldownSeconds));
}

}
