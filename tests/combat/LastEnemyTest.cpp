/*
 * Checks that the record of an unfinished fight, an enemy index and its remaining health, survives
 * being archived and decoded. The first fixture tests the record alone; the second adds the combat
 * setup and runs every enemy kind through the same round trip.
 */
#include "combat/CombatClasses.hpp"
#include "combat/CombatTest.hpp"
#include "combat/Enemy.hpp"
#include "combat/LastEnemy.hpp"
#include "support/ForgedArchive.hpp"
#include "support/ProceduralEnemies.hpp"

#include <gtest/gtest.h>

namespace tarnix {

class LastEnemyTest : public ::testing::Test {
protected:
    void SetUp() override { registerCombatClasses(); }
};

TEST_F(LastEnemyTest, aFreshRecordHoldsNoFight)
{
    LastEnemy lastEnemy;
    EXPECT_EQ(lastEnemy.currentEnemyIndex, 0);
    EXPECT_EQ(lastEnemy.currentEnemyHealth, 0);
}

TEST_F(LastEnemyTest, keepsIndexAndHealthThroughTheArchive)
{
    LastEnemy lastEnemy;
    lastEnemy.currentEnemyIndex = 17;
    lastEnemy.currentEnemyHealth = 42;
    auto decoded = testsupport::roundTrip<LastEnemy>(lastEnemy);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->currentEnemyIndex, 17);
    EXPECT_EQ(decoded->currentEnemyHealth, 42);
}

// The index is stored under the name of its member, which is not the key the decoder looks for. It
// therefore reads as 0, while the health under its real key comes back as 9. Changing a key would
// lose saved fights in the same quiet way.
TEST_F(LastEnemyTest, readsItsOwnKeysAndZeroForMissingOnes)
{
    auto decoded = testsupport::decodeForged<LastEnemy>("tarnix.LastEnemy", [](kit::KeyedArchiver& coder) {
        coder.encodeInteger(9, "playerCurrentEnemyHealthAug2025Key");
        coder.encodeInteger(5, "currentEnemyIndex");      // not its key
    });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->currentEnemyIndex, 0);
    EXPECT_EQ(decoded->currentEnemyHealth, 9);
}

class LastEnemyKindsTest : public CombatTest {
protected:
    void SetUp() override
    {
        // The override hides the base version, so the combat setup has to be called by hand before
        // enemies can be made.
        CombatTest::SetUp();
        registerCombatClasses();
    }
};

TEST_F(LastEnemyKindsTest, theUnfinishedFightOfEveryKindComesBackAsThatKind)
{
    std::vector<Enemy> enemies;
    for (auto type : kit::allCases<EnemyType>()) enemies.emplace_back(type, MapType::map2, false);
    enemies.emplace_back(testsupport::proceduralEnemyOf(EnemyAnatomySource::lich, EnemyAnatomySource::ghoul,
                                                        EnemyAnatomySource::werewolf, 164),
                         false);
    for (const auto& enemy : enemies) {
        SCOPED_TRACE(enemy.enemyId);
        LastEnemy lastEnemy;
        lastEnemy.currentEnemyIndex = enemy.enemyIndex;
        lastEnemy.currentEnemyHealth = enemy.health->currentValue();
        const auto decoded = testsupport::roundTrip<LastEnemy>(lastEnemy);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->currentEnemyIndex, enemy.enemyIndex);
        EXPECT_EQ(decoded->currentEnemyHealth, enemy.health->currentValue());
        // The kind list also holds proceduralEnemy, made here without parts. Such an enemy has its
        // place in the list as index and belongs in the other branch; only one with parts carries
        // an index given from outside, here 164.
        if (enemy.type == EnemyType::proceduralEnemy && enemy.proceduralEnemy) {
            EXPECT_EQ(decoded->currentEnemyIndex, 164);
        } else {
            // at() throws on an index outside the list, and a negative one turns into a huge
            // number in the cast and throws as well.
            EXPECT_EQ(kit::allCases<EnemyType>().at(static_cast<std::size_t>(decoded->currentEnemyIndex)), enemy.type);
        }
    }
}

}
