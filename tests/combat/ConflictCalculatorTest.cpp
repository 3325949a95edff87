/*
 * Pins the arithmetic that turns the player's and an enemy's fighting values into success chances,
 * stat comparisons and damage. The calculator is built from the enemy alone and takes the player's
 * side from the fighter the fixture installed. Both sides are read anew at each call, so the tests
 * build one calculator and then change the stats under it. Damage also depends on random draws,
 * which are scripted just before the call.
 */
#include "combat/CombatTest.hpp"
#include "combat/ConflictCalculator.hpp"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class ConflictCalculatorTest : public CombatTest {};

namespace {

using G = WeaponGroup;

// The player's value against the enemy's, and the chance expected.
struct Contest {
    std::int64_t player;
    std::int64_t enemy;
    std::int64_t expected;
};

}

TEST_F(ConflictCalculatorTest, chancesFollowTheDifferenceWithinTheirRanges)
{
    const auto enemy = enemyWithStats(EnemyType::imp, 100, 100, 100);
    const ConflictCalculator calculator(enemy);

    // Flee and defend share one rule: certain from 98 up, else half (toward zero) around 50.
    const std::vector<Contest> shared{
        {198, 100, 99}, {197, 100, 98}, {107, 100, 53}, {93, 100, 47},
        {2, 100, 1}, {3, 100, 2}, {0, 5000, 1},
    };
    // The halving comes before the 50 is added: 93 against 100 gives -7 / 2 = -3 and so 47, where
    // rounding down would give 46. The floor is 1, which 0 against 5000 stops at.
    for (const auto& [mine, theirs, expected] : shared) {
        SCOPED_TRACE(testing::Message() << mine << " against " << theirs);
        fighter->stealthValue = mine;
        enemy->stealth->setCurrentValue(theirs);
        EXPECT_EQ(calculator.fleeSuccessPercentage(), expected);
        fighter->defenceValue = mine;
        enemy->attack->setCurrentValue(theirs);
        EXPECT_EQ(calculator.defendSuccessPercentage(), expected);
    }

    // Sneaking counts the whole difference, not half: 52 against 100 gives -48 + 50 = 2. The
    // result stays within 1 to 99, so 250 against 100 gives 99.
    for (const auto& [mine, theirs, expected] : std::vector<Contest>{
             {100, 100, 50}, {149, 100, 99}, {250, 100, 99}, {52, 100, 2}, {51, 100, 1}, {0, 100, 1}}) {
        SCOPED_TRACE(testing::Message() << "sneak " << mine << " against " << theirs);
        fighter->stealthValue = mine;
        enemy->stealth->setCurrentValue(theirs);
        EXPECT_EQ(calculator.sneakDifficultyPercentage(), expected);
    }

    // Half the difference around 50 again, but with a floor of 25: 110 against 180 gives -35 + 50
    // = 15, raised to 25.
    for (const auto& [mine, theirs, expected] : std::vector<Contest>{
             {150, 100, 75}, {149, 100, 74}, {93, 100, 47}, {110, 180, 25}, {0, 100, 25}}) {
        SCOPED_TRACE(testing::Message() << "ranged " << mine << " against " << theirs);
        fighter->rangedAttackValue = mine;
        enemy->defence->setCurrentValue(theirs);
        EXPECT_EQ(calculator.rangedHitSuccessPercentage(), expected);
    }

    // (attack, defence) → sword or none, hammer, staff.
    struct MeleeCase {
        std::int64_t attack;
        std::int64_t defence;
        std::int64_t sword;
        std::int64_t hammer;
        std::int64_t staff;
    };
    // Melee starts from 75 plus half the difference; a hammer takes off 4 and a staff adds 4
    // before the limits of 25 and 99 apply. 1 against 100 gives -49 + 75 = 26 for the sword, 22
    // raised to 25 for the hammer, and 30 for the staff.
    for (const auto& [attack, defence, sword, hammer, staff] : std::vector<MeleeCase>{
             {150, 120, 90, 86, 94}, {93, 100, 72, 68, 76}, {148, 100, 99, 95, 99},
             {0, 200, 25, 25, 25}, {1, 100, 26, 25, 30}}) {
        SCOPED_TRACE(testing::Message() << "melee " << attack << " against " << defence);
        fighter->meleeAttackValue = attack;
        enemy->defence->setCurrentValue(defence);
        EXPECT_EQ(calculator.meleeHitSuccessPercentage(G::sword), sword);
        EXPECT_EQ(calculator.meleeHitSuccessPercentage(G::bow), sword);
        EXPECT_EQ(calculator.meleeHitSuccessPercentage(std::nullopt), sword);
        EXPECT_EQ(calculator.meleeHitSuccessPercentage(G::hammer), hammer);
        EXPECT_EQ(calculator.meleeHitSuccessPercentage(G::staff), staff);
    }

    // A damaged save's largest values stop at the ends instead of wrapping round.
    fighter->meleeAttackValue = std::numeric_limits<std::int64_t>::max();
    // The largest value minus -5 doesn't fit in 64 bits, and signed overflow is undefined in C++,
    // so the subtraction has to stop at the end of the range.
    enemy->defence->setCurrentValue(-5);
    EXPECT_EQ(calculator.meleeHitSuccessPercentage(G::staff), 99);
    fighter->stealthValue = std::numeric_limits<std::int64_t>::min();
    enemy->stealth->setCurrentValue(5);
    EXPECT_EQ(calculator.fleeSuccessPercentage(), 1);
}

TEST_F(ConflictCalculatorTest, comparisonsForTheStatsPanel)
{
    const auto enemy = enemyWithStats(EnemyType::imp, 100, 120, 90);
    const ConflictCalculator calculator(enemy);
    // Each pair sits at a tie or one off it, so a > swapped for a >= shows up: melee 120 against
    // defence 120 counts for the player, ranged 119 does not.
    fighter->meleeAttackValue = 120;
    fighter->rangedAttackValue = 119;
    fighter->defenceValue = 100;
    fighter->stealthValue = 90;
    EXPECT_TRUE(calculator.isPlayerAttackStronger(false));   // equal counts as stronger
    EXPECT_FALSE(calculator.isPlayerAttackStronger(true));
    EXPECT_FALSE(calculator.isEnemyAttackStronger());        // the enemy needs more
    EXPECT_TRUE(calculator.isPlayerStealthier());
    enemy->attack->setCurrentValue(101);
    EXPECT_TRUE(calculator.isEnemyAttackStronger());
}

TEST_F(ConflictCalculatorTest, damageToPlayerIsAQuarterOfTheDifferenceAroundTen)
{
    const auto enemy = enemyWithStats(EnemyType::imp, 120, 100, 100);
    const ConflictCalculator calculator(enemy);
    // (enemy attack, player defence, draw) → damage.
    struct DamageCase {
        std::int64_t attack;
        std::int64_t defence;
        std::int64_t draw;
        std::int64_t expected;
    };
    // A quarter of the difference, cut toward zero, plus 10 and the draw, held within 1 to 99999.
    // 100 against 107 gives -1 + 10 = 9; 100 against 200 gives -15, raised to 1; 500000 against
    // 100 gives 124987, cut to 99999.
    for (const auto& [attack, defence, draw, expected] : std::vector<DamageCase>{
             {120, 100, 2, 17}, {120, 100, 0, 15}, {100, 107, 0, 9}, {100, 200, 0, 1}, {500000, 100, 2, 99999}}) {
        SCOPED_TRACE(testing::Message() << attack << " against " << defence);
        enemy->attack->setCurrentValue(attack);
        fighter->defenceValue = defence;
        script({draw});
        EXPECT_EQ(calculator.damageToPlayer(), expected);
        EXPECT_EQ(drawsLeft(), 0u);
    }
}

TEST_F(ConflictCalculatorTest, damageToEnemyByGroupAndWeakPoint)
{
    // Weak points by name length: an imp's is the sword, a yeti's the hammer, a troll's the
    // staff.
    struct DamageCase {
        std::string name;
        EnemyType type;
        std::int64_t attack;
        std::int64_t defence;
        bool isRanged;
        std::optional<WeaponGroup> group;
        std::vector<std::int64_t> draws;
        std::int64_t expected;
    };
    const std::vector<DamageCase> cases{
        {"sword, not the weak point", EnemyType::troll, 150, 120, false, G::sword, {0}, 17},
        {"sword, highest draw", EnemyType::troll, 150, 120, false, G::sword, {2}, 19},
        {"hammer", EnemyType::troll, 150, 120, false, G::hammer, {0}, 19},
        {"hammer on the weak point", EnemyType::yeti, 150, 120, false, G::hammer, {0}, 22},
        {"sword on the weak point", EnemyType::imp, 150, 120, false, G::sword, {0}, 20},
        {"staff against a far stronger enemy", EnemyType::imp, 100, 160, false, G::staff, {2, 1}, 2},
        {"staff, second draw at its lowest", EnemyType::imp, 100, 160, false, G::staff, {0, 0}, 1},
        {"staff on the weak point", EnemyType::troll, 100, 160, false, G::staff, {0}, 2},
        {"a bow shot gets no weak-point bonus", EnemyType::imp, 150, 120, true, G::sword, {1}, 18},
        {"bow", EnemyType::imp, 150, 120, true, G::bow, {1}, 18},
        {"no group: no adjustment, not even the weak point", EnemyType::imp, 150, 120, false, std::nullopt, {1}, 18},
        {"no group keeps the clamp", EnemyType::imp, 100, 160, false, std::nullopt, {0}, 1},
    };
    // The base is reckoned as for damage to the player: 150 against 120 with draw 0 gives 7 + 10 =
    // 17. In those rows a hammer adds 2 and the weak point 3, so a hammer on a yeti gives 22.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto enemy = enemyWithStats(c.type, 100, c.defence, 100);
        const ConflictCalculator calculator(enemy);
        // The stat that must not be used is set to 0, so mixing up melee and ranged would drop an
        // expected 18 to the minimum of 1.
        fighter->meleeAttackValue = c.isRanged ? 0 : c.attack;
        fighter->rangedAttackValue = c.isRanged ? c.attack : 0;
        script(c.draws);
        EXPECT_EQ(calculator.damageToEnemy(c.isRanged, c.group), c.expected);
        // An empty script proves how many numbers were drawn: two for the staff on an imp, but one
        // for the staff on a troll's weak point.
        EXPECT_EQ(drawsLeft(), 0u);
    }
}

}
