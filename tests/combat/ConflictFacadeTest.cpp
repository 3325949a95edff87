#include "combat/CombatTest.hpp"
#include "combat/ConflictFacade.hpp"
#include "combat/LastEnemy.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "kit/Date.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class ConflictFacadeTest : public CombatTest {
protected:
    // A player whose swings land one time in four against the enemy's defence of 200.
    ConflictFacade weakPlayerFacing(EnemyType type)
    {
        fighter->meleeAttackValue = 100;
        return ConflictFacade(fighter, enemyWithStats(type, 100, 200, 100, 50));
    }

    void givePotion(double expiry)
    {
        auto potion = std::make_shared<PotionItem>(PotionItemType::potion1, 1);
        potion->potionExpiry = expiry;
        fighter->inventory().addItem(potion, 1);
    }

    static double now() { return kit::Date::now().secondsSince1970; }
};

TEST_F(ConflictFacadeTest, theChancesAreFixedWhenTheFightStartsAndWhenAskedAgain)
{
    fighter->meleeAttackValue = 150;
    fighter->stealthValue = 198;
    ConflictFacade facade(fighter, enemyWithStats(EnemyType::troll, 100, 120, 100));
    EXPECT_EQ(facade.meleeHitSuccessPercentage, 90);
    EXPECT_EQ(facade.rangedHitSuccessPercentage, 40);
    EXPECT_EQ(facade.defendSuccessPercentage, 50);
    EXPECT_EQ(facade.fleeSuccessPercentage, 99);
    EXPECT_EQ(facade.sneakDifficultyPercentage, 99);
    ASSERT_TRUE(facade.conflictCalculator);

    // A change of gear waits for the next set-up; then the group counts.
    fighter->meleeAttackValue = 100;
    EXPECT_EQ(facade.meleeHitSuccessPercentage, 90);
    facade.setUpPercentages(WeaponGroup::hammer);
    EXPECT_EQ(facade.meleeHitSuccessPercentage, 61);
}

TEST_F(ConflictFacadeTest, aLandedBlowHurtsTheEnemyAndSavesTheFight)
{
    auto facade = weakPlayerFacing(EnemyType::troll);
    // The roll at the chance itself lands; then the damage draw: 2 + (100 - 200) / 4 + 10 = 1.
    script({24, 2});
    EXPECT_EQ(facade.playerAttack(false, false, false, WeaponGroup::sword), 1);
    EXPECT_EQ(facade.enemy->health->currentValue(), 49);
    EXPECT_EQ(fighter->lastEnemy().currentEnemyIndex, 4);
    EXPECT_EQ(fighter->lastEnemy().currentEnemyHealth, 49);
    EXPECT_EQ(fighter->saveCount, 1);

    // A miss counts a block and saves nothing; a landed blow clears the count.
    script({25});
    EXPECT_EQ(facade.playerAttack(false, false, false, WeaponGroup::sword), 0);
    EXPECT_EQ(facade.enemyBlocksInARow, 1);
    EXPECT_EQ(fighter->saveCount, 1);

    // A forced shot lands whatever the roll; a critical triples the damage.
    fighter->rangedAttackValue = 240;
    script({99, 2});
    EXPECT_EQ(facade.playerAttack(true, true, true, std::nullopt), 3 * 22);
    EXPECT_EQ(facade.enemyBlocksInARow, 0);
    EXPECT_EQ(facade.enemy->health->currentValue(), 0);   // never below 0
    EXPECT_EQ(fighter->lastEnemy().currentEnemyHealth, 0);
    EXPECT_EQ(fighter->saveCount, 2);
}

TEST_F(ConflictFacadeTest, aWorkingDefenceMeltingPotionLandsTheThirdSwing)
{
    // The potion's state → whether a swing after two misses lands on the worst roll.
    struct PotionCase {
        std::string name;
        std::optional<double> expiry;   // none: no potion
        bool lands;
    };
    const std::vector<PotionCase> cases{
        {"working", now() + 60, true},
        {"working to this very second", now(), true},
        {"worn off", now() - 1, false},
        {"not drunk yet", 0, false},
        {"no potion", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fighter->playerInventory = std::make_shared<PlayerInventory>();
        if (c.expiry) givePotion(*c.expiry);
        auto facade = weakPlayerFacing(EnemyType::troll);
        script({99, 99});
        EXPECT_EQ(facade.playerAttack(false, false, false, WeaponGroup::sword), 0);
        EXPECT_EQ(facade.playerAttack(false, false, false, WeaponGroup::sword), 0);
        script({99, 0});
        EXPECT_EQ(facade.playerAttack(false, false, false, WeaponGroup::sword) > 0, c.lands);
    }
}

TEST_F(ConflictFacadeTest, theEnemysBlowIsBlockedOrHurtsAndOneInFiftyIsCritical)
{
    fighter->defenceValue = 100;
    ConflictFacade facade(fighter, enemyWithStats(EnemyType::imp, 100, 100, 100));
    ASSERT_EQ(facade.defendSuccessPercentage, 50);

    // A roll at the chance is a block: nothing more is drawn.
    script({49});
    EXPECT_EQ(facade.enemyAttack(), 0);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_TRUE(fighter->appliedImpacts.empty());

    // (enemy level, damage draw, critical draw) → damage; the critical draw is made on every
    // unblocked blow, and only enemies of level 2 or more land one.
    struct BlowCase {
        std::int64_t level;
        std::int64_t damageDraw;
        std::int64_t criticalDraw;
        std::int64_t damage;
        bool critical;
    };
    for (const auto& [level, damageDraw, criticalDraw, damage, critical] : std::vector<BlowCase>{
             {2, 0, 0, 21, true}, {2, 0, 1, 10, false}, {1, 0, 0, 10, false}, {30, 2, 0, 25, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", draws " << damageDraw << ", " << criticalDraw);
        facade.enemy->level = level;
        facade.isEnemyCriticalHitActive = false;
        fighter->appliedImpacts.clear();
        script({50, damageDraw, criticalDraw});
        EXPECT_EQ(facade.enemyAttack(), damage);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(facade.isEnemyCriticalHitActive, critical);
        ASSERT_EQ(fighter->appliedImpacts.size(), 1u);
        EXPECT_EQ(fighter->appliedImpacts[0].statType, StatType::health);
        EXPECT_EQ(fighter->appliedImpacts[0].impact, -damage);
    }

    // 7 × 2.1 is 14.7, cut to 14.
    facade.enemy->attack->setCurrentValue(88);
    script({50, 0, 0});
    EXPECT_EQ(facade.enemyAttack(), 14);
}

}
