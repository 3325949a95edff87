/*
 * Checks which henchmen accompany a boss, in what order and from which realm, and which index the
 * boss has. The fixed line-up from bossHenchmen is compared as an ordered list, while
 * randomBossHenchmen is judged by the set of kinds it yields over repeated runs. A kind that is no
 * boss yields an empty list from both and no index.
 */
#include "combat/BossHenchmen.hpp"

#include "combat/Enemy.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace tarnix {

class BossHenchmenTest : public testsupport::GameTest {};

TEST_F(BossHenchmenTest, eachBossHasItsFourHenchmenInFightingOrderAndItsIndex)
{
    using E = EnemyType;
    struct Case {
        EnemyType boss;
        std::vector<EnemyType> henchmen;
        std::optional<int> index;
    };
    const std::vector<Case> cases{
        {E::demon, {E::imp, E::giantToad, E::goblin, E::treeOrc}, 0},
        {E::snowQueen, {E::creeper, E::yeti, E::snowGhoul, E::iceDeath}, 1},
        {E::sandLord, {E::sandSnake, E::scorpion, E::sandWarrior, E::desertZombie}, 2},
        {E::argus, {E::lavaCritter, E::lavaSlob, E::lavaSwarmer, E::lavaCultist}, 3},
        {E::demonShark, {E::giantToad, E::giantToad, E::shark, E::shark}, 4},
        {E::dragonElite, {E::dragon, E::dragon, E::dragon, E::dragon}, 5},
        {E::goblin, {}, std::nullopt},
    };
    for (const auto& [boss, henchmen, index] : cases) {
        SCOPED_TRACE(kit::rawValue(boss));
        const auto made = bossHenchmen(boss, MapType::map2);
        // Reducing the enemies to their kinds keeps order and repeats, so the demonShark's two
        // toads must come before its two sharks.
        std::vector<EnemyType> types;
        for (const auto& enemy : made) types.push_back(enemy->type);
        EXPECT_EQ(types, henchmen);
        EXPECT_EQ(bossIndex(boss), index);
        // dragonElite is left out because its guards keep their own realms instead of the one
        // passed in.
        if (boss != E::dragonElite) {
            for (const auto& enemy : made) EXPECT_EQ(enemy->mapType, MapType::map2);
        }
    }
}

TEST_F(BossHenchmenTest, theEliteDragonsGuardsComeFromBothHandMadeRealmsWhereverItIsFought)
{
    std::vector<MapType> realms;
    for (const auto& dragon : bossHenchmen(EnemyType::dragonElite, MapType::mapInfinite)) realms.push_back(dragon->mapType);
    EXPECT_EQ(realms, (std::vector<MapType>{MapType::map1, MapType::map1, MapType::map2, MapType::map2}));
}

TEST_F(BossHenchmenTest, randomHenchmenAreFourDrawsFromTheBossesOwnFour)
{
    const std::set<EnemyType> own{EnemyType::imp, EnemyType::giantToad, EnemyType::goblin, EnemyType::treeOrc};
    std::set<EnemyType> drawn;
    // Twenty runs give 80 unscripted draws. If the four kinds are equally likely, the chance that
    // one stays unseen is about 4 × 0.75^80, less than one in a billion.
    for (int run = 0; run < 20; ++run) {
        const auto henchmen = randomBossHenchmen(EnemyType::demon, MapType::map1);
        ASSERT_EQ(henchmen.size(), 4u);
        for (const auto& enemy : henchmen) {
            EXPECT_TRUE(own.count(enemy->type));
            drawn.insert(enemy->type);
        }
    }
    EXPECT_EQ(drawn, own);
    EXPECT_TRUE(randomBossHenchmen(EnemyType::goblin, MapType::map1).empty());
}

}
