/*
 * Checks what a kill quest draws when it is made, the texts built from those values, its
 * completion rule and its saved form. Random numbers come from a script: a test lays out the draws
 * in the order the code takes them, makes a quest and reads its fields back. Choosing a target
 * first reads the lava critter's kill count, which uses draws of its own, so scripts go through a
 * helper that puts filler in front. Damaged saves are forged by hand.
 */
#include "quests/KillQuest.hpp"

#include "QuestFixture.hpp"
#include "combat/Enemy.hpp"
#include "items/MagicItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

using E = EnemyType;

class KillQuestTest : public QuestFixture {
protected:
    // The draws of a new kill quest come after those of the enemy made to read the lava
    // critter's kill count.
    static std::vector<std::int64_t> afterTheLavaCritterCheck(std::vector<std::int64_t> draws)
    {
        // A long run of zeros is laid out and one kill count read, so 1000 minus what is left is
        // the number of draws that reading uses. Had it taken 12, the result would be 12 zeros
        // followed by the given draws. Measuring it keeps the tests free of a fixed number.
        script(std::vector<std::int64_t>(1000, 0));
        killedCountOfKind("lavaCritter", MapType::map1);
        std::vector<std::int64_t> all(1000 - drawsLeft(), 0);
        all.insert(all.end(), draws.begin(), draws.end());
        // Leaves the script empty, so the caller must hand the returned list to script() before
        // making a quest.
        script({});
        return all;
    }
};

TEST_F(KillQuestTest, aNewPlayersQuestIsOfTheFirstTierAndItsDrawsFixEveryValue)
{
    struct Case {
        std::vector<std::int64_t> draws;   // target, experience, coins, gem chance, count
        E target;
        std::int64_t xp;
        std::int64_t count;
        const char* title;
        const char* description;
    };
    // Experience is 10 plus its draw and the count is 5 plus its draw, so {4, 10, 0, 13, 5} gives
    // a troll quest with 20 experience and 10 kills. The title says Hunt for 5 and 7 kills and
    // Purge for 10. A gem draw of 13 adds no gem, which leaves the coins as the whole reward.
    for (const auto& c : std::vector<Case>{
             {{0, 0, 0, 13, 0}, E::imp, 10, 5, "The Imp Lesser Hunt",
              "The Realm is overrun with Imps. You must explore the lands & kill 5 Imps.\n\nYour reward:\n5 # Silver Coins"},
             {{4, 10, 0, 13, 5}, E::troll, 20, 10, "The Troll Lesser Purge",
              "The Realm is overrun with Trolls. You must explore the lands & kill 10 Trolls.\n\nYour reward:\n5 # Silver Coins"},
             {{2, 5, 0, 13, 2}, E::treeOrc, 15, 7, "The Tree Orc Lesser Hunt",
              "The Realm is overrun with Tree Orcs. You must explore the lands & kill 7 Tree Orcs.\n\nYour reward:\n5 # Silver Coins"},
         }) {
        SCOPED_TRACE(c.title);
        script(afterTheLavaCritterCheck(c.draws));
        const KillQuest quest(QuestCategory::regular);
        // A remainder would mean that the constructor skipped a draw, and that later values came
        // from the wrong ones.
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(quest.type, QuestType::kill);
        EXPECT_EQ(quest.enemyType, c.target);
        EXPECT_EQ(quest.level, 1);
        EXPECT_EQ(quest.xpPrize, c.xp);
        EXPECT_EQ(quest.requiredKillCount, c.count);
        EXPECT_EQ(quest.currentKillCount, 0);
        EXPECT_EQ(quest.title(), c.title);
        EXPECT_EQ(plain(quest.descriptionText()), c.description);
        EXPECT_EQ(plain(quest.headerText()), std::string("#  ") + c.title + " (Lvl 1)");
    }
}

TEST_F(KillQuestTest, heldItemsAndLavaKillsOpenTheLaterTiers)
{
    struct Case {
        const char* what;
        bool heat;
        bool cool;
        bool lavaKill;
        std::int64_t draw;   // taken modulo the number of candidates
        E target;
        std::int64_t level;
    };
    // The draw is an index into the candidates open to the player, wrapped by their number. Five
    // candidates turn 5 into 0, the imp; eighteen leave 17 as the last index, a lava cultist, and
    // turn 18 into 0 again.
    for (const auto& c : std::vector<Case>{
             {"new player: five candidates", false, false, false, 5, E::imp, 1},
             {"the Eternal Flame", true, false, false, 9, E::iceDeath, 2},
             {"the Eternal Icicle", false, true, false, 8, E::desertZombie, 3},
             {"a lava critter killed", false, false, true, 8, E::lavaCultist, 3},
             {"everything: eighteen candidates", true, true, true, 17, E::lavaCultist, 3},
             {"everything, the desert after the snow", true, true, true, 10, E::sandSnake, 3},
             {"everything, wrapping round", true, true, true, 18, E::imp, 1},
         }) {
        SCOPED_TRACE(c.what);
        // Player and records outlive a case, so both are emptied first; otherwise the Flame of one
        // case would keep its tier open in the next.
        player->inventory().items.clear();
        records->encounters.clear();
        if (c.heat) own(std::make_shared<MagicItem>(MagicItemType::heatSource, 1));
        if (c.cool) own(std::make_shared<MagicItem>(MagicItemType::coolSource, 1));
        if (c.lavaKill) records->fetchOrCreateEncounter("lavaCritter")->killedCount = 1;
        script(afterTheLavaCritterCheck({c.draw}));
        EXPECT_EQ(KillQuest::randomEnemyType(), c.target);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(KillQuest::levelOfEnemyType(c.target), c.level);
    }
    // Kinds that no case above draws still have a tier, the first.
    EXPECT_EQ(KillQuest::levelOfEnemyType(E::demon), 1);
    EXPECT_EQ(KillQuest::levelOfEnemyType(E::thug), 1);
}

TEST_F(KillQuestTest, aDailyQuestAsksForTenToTwentyAndIsASlaughterUnlessItAsksForTen)
{
    // Just the last draw, the kill count, differs between the two quests. 0 asks for 10 and 5 for
    // 20, twice what a regular quest makes of the same draws.
    const auto least = madeWithLastDraw([] { return std::make_shared<KillQuest>(QuestCategory::daily); }, 0);
    EXPECT_EQ(least->requiredKillCount, 10);
    EXPECT_EQ(least->xpPrize, 20);   // 10 doubled
    EXPECT_EQ(least->title(), "The Imp Lesser Purge");
    const auto most = madeWithLastDraw([] { return std::make_shared<KillQuest>(QuestCategory::daily); }, 5);
    EXPECT_EQ(most->requiredKillCount, 20);
    EXPECT_EQ(most->title(), "The Imp Lesser Slaughter");
    EXPECT_EQ(plain(most->headerText()), "#  Daily Quest: The Imp Lesser Slaughter (Lvl 1)");
}

TEST_F(KillQuestTest, progressTurnsGreenOnceEnoughAreDefeated)
{
    script(afterTheLavaCritterCheck({0, 0, 0, 13, 5}));
    KillQuest quest(QuestCategory::regular);
    // 9 is one short and 10 is enough; 12 shows that going past the count keeps the quest
    // complete.
    for (const auto& [defeated, complete] : std::vector<std::pair<std::int64_t, bool>>{{0, false}, {9, false}, {10, true}, {12, true}}) {
        SCOPED_TRACE(defeated);
        quest.currentKillCount = defeated;
        EXPECT_EQ(quest.isComplete(), complete);
        const auto text = quest.progressText();
        EXPECT_EQ(plain(text), "Currently defeated:  " + std::to_string(defeated) + " of 10 #");
        EXPECT_EQ(text.runs().front().attributes.color, complete ? questDoneColor() : questToDoColor());
        EXPECT_EQ(text.attachments().size(), 1u);
    }
}

TEST_F(KillQuestTest, savedWithTheTargetFirstAndLoadedBack)
{
    // Draws 2 and 3 ask for 8 tree orcs. With 6 defeated the two counts differ, so a mix-up of
    // their keys would show after loading.
    script(afterTheLavaCritterCheck({2, 0, 0, 13, 3}));
    KillQuest quest(QuestCategory::regular);
    quest.currentKillCount = 6;
    EXPECT_TRUE(savedInOrder(quest, {Quest::questRewardItemsKey, KillQuest::questKillEnemyTypeKey,
                                     KillQuest::questCurrentKillCountKey, KillQuest::questRequiredKillCountKey}));
    const auto loaded = testsupport::roundTrip<KillQuest>(quest);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->enemyType, E::treeOrc);
    EXPECT_EQ(loaded->currentKillCount, 6);
    EXPECT_EQ(loaded->requiredKillCount, 8);
    // Loading builds new item objects, so they are compared by id and count instead of by pointer.
    EXPECT_EQ(idsAndCounts(loaded->rewardItems), idsAndCounts(quest.rewardItems));
}

TEST_F(KillQuestTest, aDamagedQuestStillLoads)
{
    // The stored enemy name belongs to no known kind, and the tree orc takes its place.
    auto quest = testsupport::decodeForged<KillQuest>("tarnix.KillQuest", [](kit::KeyedArchiver& coder) {
        coder.encodeString("kill", Quest::questTypeKey);
        coder.encodeInteger(7, Quest::questLevelKey);
        coder.encodeString("dragonfly", KillQuest::questKillEnemyTypeKey);
    });
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->enemyType, E::treeOrc);
    EXPECT_EQ(quest->requiredKillCount, 0);   // absent, so complete at once
    EXPECT_TRUE(quest->isComplete());
    // Level 7 has no tier word and reads as Unknown, and a count of 0 gets the same word as a
    // count of 20.
    EXPECT_EQ(quest->title(), "The Tree Orc Unknown Slaughter");
}

}
}
