/*
 * Pins how a quest works out its coins and other rewards, words its texts and reads itself from an
 * archive. Scripted draws stand for the dice, in the exact order the reward code takes them, so an
 * added or moved draw shifts the values after it. Coins depend on the player's level and the
 * quest's, the other rewards on quest level, category and multiplier. The archive test feeds in
 * forged values and checks what each one falls back to.
 */
#include "quests/Quest.hpp"

#include "QuestFixture.hpp"
#include "items/FoodItem.hpp"
#include "quests/JournalEntry.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

class QuestTest : public QuestFixture {};

// The results fit a range from f × questLevel / 2 up to f × questLevel, cut to whole coins. Player
// 3 and quest 3 give 5 × 1.5 = 7.5, so draw 0 pays 7 and draw 8 pays 15. Player 150 is paid what
// player 100 is.
TEST_F(QuestTest, coinPrizeGrowsWithThePlayersLevelUpToOneHundred)
{
    struct Case {
        std::int64_t playerLevel;
        std::int64_t questLevel;
        std::int64_t draw;
        std::int64_t coins;
    };
    // f = trunc(P^1.89 × 0.72): 0 for levels 0 and 1, 5 for 3, 55 for 10, 4338 for 100.
    for (const auto& [playerLevel, questLevel, draw, coins] : std::vector<Case>{
             {0, 1, 0, 5}, {1, 3, 0, 5}, {3, 1, 0, 5}, {3, 1, 3, 5},   // at most 5: raised to 5
             {3, 3, 0, 7}, {3, 3, 8, 15}, {10, 2, 0, 55}, {10, 2, 55, 110},
             {100, 3, 0, 6507}, {150, 3, 0, 6507}, {150, 3, 6507, 13014}}) {
        SCOPED_TRACE(testing::Message() << playerLevel << " " << questLevel << " " << draw);
        player->playerLevel = playerLevel;
        script({draw});
        const auto prize = Quest::coinPrize(questLevel);
        EXPECT_EQ(prize->itemId, "coin");
        EXPECT_EQ(prize->count(), coins);
        // One draw is taken even where f is 0 and the prize is raised to 5.
        EXPECT_EQ(drawsLeft(), 0u);
    }
}

TEST_F(QuestTest, theGamesPlayerGivesItsLevelFromExperience)
{
    registerStateClasses();
    installSharedPlayer();
    // Level 3 starts at 91 experience: 90 is still level 2. Each draw is the top of its range.
    struct Case {
        std::int64_t xp;
        std::int64_t draw;
        std::int64_t coins;
    };
    // At 90 experience f is 2 for level 2, so the prize starts at 2 × 1.5 = 3 and draw 3 makes 6.
    // One point more gives level 3, where 7 + 8 = 15.
    for (const auto& [xp, draw, coins] : std::vector<Case>{{10, 0, 5}, {90, 3, 6}, {91, 8, 15}}) {
        SCOPED_TRACE(xp);
        Player::shared().stats->xp = xp;
        script({draw});
        EXPECT_EQ(Quest::coinPrize(3)->count(), coins);
    }
}

TEST_F(QuestTest, rewardsGrowWithTheLevelAndDoubleForADailyQuest)
{
    struct Case {
        const char* what;
        QuestCategory category;
        std::int64_t level;
        std::int64_t multiplier;
        std::vector<std::int64_t> draws;   // coins, resource count and kind, food count and kind, gem chance
        std::vector<std::pair<std::string, std::int64_t>> expected;
    };
    using Q = QuestCategory;
    // A resource count is 50 plus its draw and a food count 25 plus its draw, times the
    // multiplier, and twice that for a daily quest: (50 + 100) × 2 × 2 = 600 branches. Coins stay
    // at 5 throughout. Draw 13 misses the gem; draw 0 hits it, and the next draw 2 makes 3 gems.
    // The last 1 of a daily case misses the weapon.
    for (const auto& c : std::vector<Case>{
             {"level 1: coins only", Q::regular, 1, 1, {0, 13}, {{"coin", 5}}},
             {"level 2: coins and resources", Q::regular, 2, 1, {0, 0, 0, 13}, {{"coin", 5}, {"branch", 50}}},
             {"level 3: coins, resources and food", Q::regular, 3, 1, {0, 100, 5, 25, 6, 13},
              {{"coin", 5}, {"wood", 150}, {"cactusFruit", 50}}},
             {"a boss quest's multiplier", Q::regular, 3, 2, {0, 100, 0, 25, 0, 13},
              {{"coin", 5}, {"branch", 300}, {"water", 100}}},
             {"a gem at 1 in 14", Q::regular, 1, 1, {0, 0, 2}, {{"coin", 5}, {"gem", 3}}},
             {"daily, least", Q::daily, 3, 1, {0, 0, 0, 0, 0, 13, 1}, {{"coin", 5}, {"branch", 100}, {"water", 50}}},
             {"daily, most", Q::daily, 3, 1, {0, 100, 0, 25, 0, 13, 1}, {{"coin", 5}, {"branch", 300}, {"water", 100}}},
             {"daily boss quest, most", Q::daily, 3, 2, {0, 100, 0, 25, 0, 13, 1},
              {{"coin", 5}, {"branch", 600}, {"water", 200}}},
         }) {
        SCOPED_TRACE(c.what);
        script(c.draws);
        const Quest quest(QuestType::kill, c.category);
        auto rewards = idsAndCounts(quest.generateRewards(c.level, c.multiplier));
        if (c.category == Q::daily) {
            // The random reward item comes last, drawn from the seeded source.
            ASSERT_EQ(rewards.size(), c.expected.size() + 1);
            // Its kind depends on the seed, so only its presence is checked.
            rewards.pop_back();
        }
        EXPECT_EQ(rewards, c.expected);
    }
}

TEST_F(QuestTest, onlyADailyQuestGetsTheWeaponAndTheRandomRewardItem)
{
    const Quest regular(QuestType::kill, QuestCategory::regular);
    script({13});
    EXPECT_TRUE(regular.extraRewards().empty());
    EXPECT_EQ(drawsLeft(), 0u);

    const Quest daily(QuestType::kill, QuestCategory::daily);
    script({13, 0});   // no gem, then the weapon at 1 in 3
    auto extras = daily.extraRewards();
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<WeaponItem>(extras[0]), nullptr);
    EXPECT_GT(extras[0]->quality, 100);
    // Draw 1 misses the weapon, which leaves the random item alone.
    script({13, 1});
    EXPECT_EQ(daily.extraRewards().size(), 1u);
}

TEST_F(QuestTest, textsNameTheQuestAndItsReward)
{
    Quest quest(QuestType::kill, QuestCategory::regular);
    EXPECT_EQ(plain(quest.headerText()), "#  The Quest (Lvl 1)");
    EXPECT_EQ(plain(quest.descriptionText()), "Error KJD117: Please contact us if you see this message.");
    EXPECT_TRUE(quest.progressText().isEmpty());
    EXPECT_EQ(plain(quest.rewardsText()), "Your reward:");

    // The texts are built from the fields at each call, so changing these changes the next header.
    quest.category = QuestCategory::daily;
    quest.level = 2;
    auto loot = std::make_shared<WeaponItem>(WeaponItemType::sword, 1);
    // One point above 100 is enough for the quality to be shown; the second sword keeps the
    // quality it was made with and shows none.
    loot->quality = 101;
    quest.rewardItems = {std::make_shared<SpecialItem>(SpecialItemType::coin, 40), loot,
                         std::make_shared<WeaponItem>(WeaponItemType::sword, 1)};
    EXPECT_EQ(plain(quest.headerText()), "#  Daily Quest: The Quest (Lvl 2)");
    EXPECT_EQ(plain(quest.rewardsText()),
              "Your reward:\n40 # Silver Coins\n1 # Wooden Sword (101% quality)\n1 # Wooden Sword");
    // Held in a local so that what runs() gives stays valid for both checks.
    const auto rewardsText = quest.rewardsText();
    const auto& runs = rewardsText.runs();
    EXPECT_TRUE(runs.front().attributes.font->bold);
    EXPECT_EQ(runs.back().attributes.color, kit::Color::black());
}

TEST_F(QuestTest, damagedValuesReadAsTheirDefaults)
{
    // An archive without any key: each field takes its default.
    auto bare = testsupport::decodeForged<Quest>("tarnix.Quest", [](kit::KeyedArchiver&) {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type, QuestType::delivery);
    EXPECT_EQ(bare->category, QuestCategory::regular);
    EXPECT_EQ(bare->level, 1);
    EXPECT_EQ(bare->xpPrize, 5);
    EXPECT_EQ(idsAndCounts(bare->rewardItems), (std::vector<std::pair<std::string, std::int64_t>>{{"coin", 50}}));

    auto odd = testsupport::decodeForged<Quest>("tarnix.Quest", [](kit::KeyedArchiver& coder) {
        // An unknown type, and a category that differs from daily only by its capital, both fall
        // back.
        coder.encodeString("dragon", Quest::questTypeKey);
        coder.encodeString("Daily", Quest::questCategoryKey);
        coder.encodeInteger(0, Quest::questLevelKey);
        coder.encodeString("lots", Quest::questXpPrizeKey);
        // A list whose object is no Item is dropped for the default of 50 coins, whereas the empty
        // list further down is kept as empty.
        coder.encodeObjects(std::vector<std::shared_ptr<JournalEntry>>{std::make_shared<JournalEntry>(
                                kit::Date{0}, ActionType::hunt, "not an item")},
                            Quest::questRewardItemsKey);
    });
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->type, QuestType::delivery);
    EXPECT_EQ(odd->category, QuestCategory::regular);
    EXPECT_EQ(odd->level, 0);     // present, so read as it is
    EXPECT_EQ(odd->xpPrize, 0);   // present but not a number
    EXPECT_EQ(idsAndCounts(odd->rewardItems), (std::vector<std::pair<std::string, std::int64_t>>{{"coin", 50}}));

    auto daily = testsupport::decodeForged<Quest>("tarnix.Quest", [](kit::KeyedArchiver& coder) {
        coder.encodeString("fishing", Quest::questTypeKey);
        coder.encodeString("daily", Quest::questCategoryKey);
        coder.encodeObjects(std::vector<std::shared_ptr<Item>>{}, Quest::questRewardItemsKey);
    });
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->type, QuestType::fishing);
    EXPECT_EQ(daily->category, QuestCategory::daily);
    EXPECT_TRUE(daily->rewardItems.empty());
}

}
}
