#include "combat/CombatClasses.hpp"
#include "combat/LastEnemy.hpp"
#include "support/ForgedArchive.hpp"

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

}
