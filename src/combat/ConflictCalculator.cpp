/*
 * Sets one of the player's values against the opposing stat of the enemy and scales the difference
 * into a chance or a blow. The object keeps nothing but the enemy, so each call sees the values of
 * that moment. The comparisons and chances are repeatable, while the two damage methods draw
 * random numbers.
 */
#include "combat/ConflictCalculator.hpp"

#include "combat/CombatPlayer.hpp"
#include "combat/Enemy.hpp"
#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"

#include <algorithm>
#include <cassert>

namespace tarnix {
namespace {

constexpr std::int64_t highestDamage = 99999;

// A difference of values as a chance: certain from 98 up, otherwise half the difference
// (no lower than -49) around 50.
std::int64_t contestPercentage(std::int64_t contest)
{
    // The cap here and the floor below keep the chance within 1 to 99: a difference of 97 gives
    // 98, 200 gives 99, and -98 or less gives 1.
    if (contest >= 98) return 99;
    return std::max<std::int64_t>(contest / 2, -49) + 50;
}

// Blow damage: 10, a quarter of the difference, and a draw of 0 to 2. The player's values
// come from a saved game, which is untrusted, so differences here and below stop at the
// 64-bit ends rather than wrapping round.
std::int64_t blowDamage(std::int64_t attack, std::int64_t defence)
{
    // Attack 130 against defence 100 makes a quarter of 7 and a blow of 17 to 19. From 44 points
    // behind, the sum is at most 1, so every blow does 1.
    const auto quarter = saturatingDifference(attack, defence) / 4;
    return std::clamp<std::int64_t>(randomInt(3) + quarter + 10, 1, highestDamage);
}

}

ConflictCalculator::ConflictCalculator(std::shared_ptr<const Enemy> enemy)
    : enemy(std::move(enemy))
{
    assert(this->enemy);
}

bool ConflictCalculator::isPlayerAttackStronger(bool isRanged) const
{
    const auto& player = CombatPlayer::current();
    // A tie goes to the player, here and for stealth; the enemy's attack has to be strictly higher
    // to count as stronger.
    return (isRanged ? player.rangedAttack() : player.meleeAttack()) >= enemy->defence->currentValue();
}

bool ConflictCalculator::isEnemyAttackStronger() const
{
    return enemy->attack->currentValue() > CombatPlayer::current().defence();
}

bool ConflictCalculator::isPlayerStealthier() const
{
    return CombatPlayer::current().stealth() >= enemy->stealth->currentValue();
}

std::int64_t ConflictCalculator::sneakDifficultyPercentage() const
{
    const auto contest = saturatingDifference(CombatPlayer::current().stealth(), enemy->stealth->currentValue());
    // The whole difference counts here, not half: 20 points ahead gives 70, where fleeing gives
    // 60.
    return std::clamp<std::int64_t>(contest, -49, 49) + 50;
}

std::int64_t ConflictCalculator::fleeSuccessPercentage() const
{
    return contestPercentage(saturatingDifference(CombatPlayer::current().stealth(), enemy->stealth->currentValue()));
}

std::int64_t ConflictCalculator::rangedHitSuccessPercentage() const
{
    const auto contest = saturatingDifference(CombatPlayer::current().rangedAttack(), enemy->defence->currentValue());
    if (contest >= 50) return 75;
    return std::max<std::int64_t>(contest / 2, -25) + 50;
}

std::int64_t ConflictCalculator::meleeHitSuccessPercentage(std::optional<WeaponGroup> group) const
{
    // The weapon shifts the halved difference before the limits apply, so they hold for every
    // group. Equal values give 75, or 71 with a hammer and 79 with a staff.
    auto half = saturatingDifference(CombatPlayer::current().meleeAttack(), enemy->defence->currentValue()) / 2;
    if (group == WeaponGroup::hammer) half -= 4;
    if (group == WeaponGroup::staff) half += 4;
    return std::min<std::int64_t>(std::max<std::int64_t>(half, -50) + 75, 99);
}

std::int64_t ConflictCalculator::defendSuccessPercentage() const
{
    return contestPercentage(saturatingDifference(CombatPlayer::current().defence(), enemy->attack->currentValue()));
}

std::int64_t ConflictCalculator::damageToPlayer() const
{
    return blowDamage(enemy->attack->currentValue(), CombatPlayer::current().defence());
}

std::int64_t ConflictCalculator::damageToEnemy(bool isRanged, std::optional<WeaponGroup> group) const
{
    const auto& player = CombatPlayer::current();
    auto damage = blowDamage(isRanged ? player.rangedAttack() : player.meleeAttack(), enemy->defence->currentValue());
    if (!group) return damage;
    if (*group == WeaponGroup::hammer) damage += 2;
    if (*group == WeaponGroup::staff) damage -= 2;
    // The weak point counts in melee alone and comes on top of the weapon's own change: 5 more in
    // all for a hammer, 1 more for a staff.
    if (!isRanged && enemy->weakPoint() == *group) return damage + 3;
    // A staff turns a blow of 1 or 2 into -1 or 0, which is replaced by a draw of 1 to 3.
    return damage > 0 ? damage : randomInt(3) + 1;
}

}
