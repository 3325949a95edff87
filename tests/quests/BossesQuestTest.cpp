/*
 * Checks how a quest to kill a number of one boss is built from random draws, worded, rewarded and
 * saved. The tests queue the draws with script in the order the constructor takes them, so a draw
 * added or moved there shifts the meaning of each number after it. Which bosses can be chosen
 * depends on flags in the user defaults, which the tests set before making a quest. Fields are
 * then compared with values worked out from the draws, or with their ranges where the draws are
 * not scripted.
 */
#include "quests/BossesQuest.hpp"

#include "QuestFixture.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

using E = EnemyType;

class BossesQuestTest : public QuestFixture {
protected:
    // Opens all six bosses to the draw. The flags are stored as false on purpose: a boss counts as
    // beaten when its key exists, whatever the value.
    static void beatEveryBoss()
    {
        for (const char* flag :
             {"bossKiller", "bossesKiller", "triBossKiller", "quadBossKiller", "quintetBossKiller", "dragonEliteSlayer"}) {
            UserDefaultsFacade::setBool(flag, false);   // any value counts
        }
    }
};

TEST_F(BossesQuestTest, withNoBossBeatenTheDemonIsTheTargetWithoutADraw)
{
    // With level 1 the experience is 10 plus the draw of 10, so 20, and the count is 5 plus the
    // draw of 5, so 10. A draw of 13 gives no gem.
    script({10, 0, 13, 5});   // experience, coins, gem chance, count: no draw for the boss
    const BossesQuest quest(QuestCategory::regular);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(quest.type, QuestType::bosses);
    EXPECT_EQ(quest.bossType, E::demon);
    EXPECT_EQ(quest.level, 1);
    EXPECT_EQ(quest.xpPrize, 20);
    EXPECT_EQ(quest.requiredBossKillCount, 10);
    EXPECT_EQ(quest.title(), "Baby Bosses");
    EXPECT_EQ(plain(quest.descriptionText()), "The Realms are overrun with Demons. You must search the lands & kill 10 "
                                              "Demons.\n\nYour reward:\n5 # Silver Coins");
    EXPECT_EQ(plain(quest.progressText()), "Currently taken down:  0 of 10 #");
}

TEST_F(BossesQuestTest, everyBeatenBossIsEquallyLikelyAndSetsTheLevel)
{
    beatEveryBoss();
    struct Case {
        std::int64_t draw;
        E boss;
        std::int64_t level;
        const char* title;
    };
    // The draw is an index into the beaten bosses, taken modulo their number: with six open, a
    // draw of 6 wraps round to 0 and gives the demon again.
    for (const auto& [draw, boss, level, title] : std::vector<Case>{
             {0, E::demon, 1, "Baby Bosses"}, {1, E::snowQueen, 1, "Baby Bosses"}, {2, E::sandLord, 2, "Big Bosses"},
             {3, E::argus, 2, "Big Bosses"}, {4, E::demonShark, 3, "The Real Boss"},
             {5, E::dragonElite, 3, "The Real Boss"}, {6, E::demon, 1, "Baby Bosses"}}) {
        SCOPED_TRACE(draw);
        // Only the boss is scripted, so experience and count are held to their ranges: level 3
        // allows 30 to 60 experience and 5 to 10 bosses.
        script({draw});
        const BossesQuest quest(QuestCategory::regular);
        EXPECT_EQ(quest.bossType, boss);
        EXPECT_EQ(quest.level, level);
        EXPECT_EQ(quest.title(), title);
        EXPECT_GE(quest.xpPrize, 10 * level);
        EXPECT_LE(quest.xpPrize, 20 * level);
        EXPECT_GE(quest.requiredBossKillCount, 5);
        EXPECT_LE(quest.requiredBossKillCount, 10);
    }
    // The key has to be removed, since storing false would still count. Five bosses remain and the
    // Snow Queen moves up to index 0.
    UserDefaultsFacade::remove("bossKiller");
    script({0});
    EXPECT_EQ(BossesQuest::randomBossType(), E::snowQueen);
}

TEST_F(BossesQuestTest, bossQuestsPayDoubleResourcesAndADailyOneAsksForTwiceAsMany)
{
    // This flag alone opens Argus without the bosses before him. He is the only choice, yet a draw
    // is still spent on him, unlike the case with no boss beaten.
    UserDefaultsFacade::setBool("quadBossKiller", true);
    // Argus, level 2: boss, experience, coins, 150 of the sixth resource, no gem, 10 bosses.
    script({0, 20, 0, 100, 5, 13, 5});
    const BossesQuest quest(QuestCategory::regular);
    EXPECT_EQ(quest.bossType, E::argus);
    ASSERT_EQ(quest.rewardItems.size(), 2u);
    EXPECT_EQ(quest.rewardItems[1]->itemId, "wood");
    // The draw of 100 on top of the least amount of 50 makes 150, and a boss quest doubles it.
    EXPECT_EQ(quest.rewardItems[1]->count(), 300);

    const auto daily = madeWithLastDraw([] { return std::make_shared<BossesQuest>(QuestCategory::daily); }, 5);
    // The last draw of 5 gives 10 bosses, doubled for a daily quest.
    EXPECT_EQ(daily->requiredBossKillCount, 20);
    EXPECT_EQ(daily->xpPrize, 40);   // 20 doubled
}

TEST_F(BossesQuestTest, savedWithTheBossFirstAndLoadedBack)
{
    BossesQuest quest(QuestCategory::daily);
    quest.bossType = E::demonShark;
    quest.level = 3;
    quest.currentBossKillCount = 4;
    quest.requiredBossKillCount = 14;
    EXPECT_TRUE(savedInOrder(quest, {Quest::questTypeKey, Quest::questRewardItemsKey, BossesQuest::questKillBossTypeKey,
                                     BossesQuest::questCurrentBossKillCountKey, "questRequiredBossKillCountKey"}));
    const auto loaded = testsupport::roundTrip<BossesQuest>(quest);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bossType, E::demonShark);
    EXPECT_EQ(loaded->category, QuestCategory::daily);
    EXPECT_EQ(loaded->currentBossKillCount, 4);
    EXPECT_EQ(loaded->requiredBossKillCount, 14);
    // The title follows the level, so this also shows that the loaded quest is at level 3 again.
    EXPECT_EQ(loaded->title(), "The Real Boss");

    const auto damaged = testsupport::decodeForged<BossesQuest>("tarnix.BossesQuest", [](kit::KeyedArchiver& coder) {
        coder.encodeString("bosses", Quest::questTypeKey);
        coder.encodeString("kraken", BossesQuest::questKillBossTypeKey);
    });
    ASSERT_TRUE(damaged);
    // A boss name that is not known falls back to the demon, and the quest still loads.
    EXPECT_EQ(damaged->bossType, E::demon);
    EXPECT_TRUE(damaged->isComplete());   // no count saved: nothing to take down
}

}
}
