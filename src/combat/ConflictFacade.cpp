/*
 * Plays out the blows of one fight by comparing stored chances with rolls of 1 to 100 and sending
 * the damage to the other side as a health impact. The chances stay as they were last set up,
 * while damage is worked out from the values at the moment of the blow. A landed player's blow
 * also records the enemy and saves; an enemy's blow changes the player without saving here.
 */
#include "combat/ConflictFacade.hpp"

#include "combat/CombatPlayer.hpp"
#include "combat/Enemy.hpp"
#include "combat/LastEnemy.hpp"
#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Date.hpp"

#include <cassert>

namespace tarnix {
namespace {

constexpr double enemyCriticalFactor = 2.1;
constexpr std::int64_t criticalPlayerFactor = 3;

}

ConflictFacade::ConflictFacade(std::shared_ptr<CombatPlayer> player, std::shared_ptr<Enemy> enemy)
    : player(std::move(player))
    , enemy(std::move(enemy))
{
    assert(this->player && this->enemy);
    setUpPercentages(std::nullopt);
}

void ConflictFacade::setUpPercentages(std::optional<WeaponGroup> group)
{
    conflictCalculator.emplace(enemy);
    rangedHitSuccessPercentage = conflictCalculator->rangedHitSuccessPercentage();
    meleeHitSuccessPercentage = conflictCalculator->meleeHitSuccessPercentage(group);
    defendSuccessPercentage = conflictCalculator->defendSuccessPercentage();
    // This replaces any raise the battle page has made, so setting up again starts the flee chance
    // afresh.
    fleeSuccessPercentage = conflictCalculator->fleeSuccessPercentage();
    sneakDifficultyPercentage = conflictCalculator->sneakDifficultyPercentage();
}

std::int64_t ConflictFacade::playerAttack(bool isRanged, bool isCritical, bool isForcedHit,
                                          std::optional<WeaponGroup> group)
{
    const auto chance = isRanged ? rangedHitSuccessPercentage : meleeHitSuccessPercentage;
    // A chance of 75 lands on rolls 1 to 75.
    const auto roll = randomInt(100) + 1;
    const auto potion = player->inventory().potionOfType(PotionItemType::potion1);
    const bool meltsDefence = potion && potion->isActive(kit::Date::now().secondsSince1970) && enemyBlocksInARow > 1;
    if (meltsDefence || chance >= roll || isForcedHit) {
        auto damage = conflictCalculator->damageToEnemy(isRanged, group);
        if (isCritical) damage = saturatingProduct(damage, criticalPlayerFactor);
        // The enemy's health stops at 0, but the damage returned is the whole blow, even beyond
        // the health that was left. The health must drop before the save, which records what
        // remains.
        enemy->applyImpacts({{StatType::health, -damage}});
        saveLastEnemy();
        if (damage != 0) {
            enemyBlocksInARow = 0;
            return damage;
        }
    }
    ++enemyBlocksInARow;
    return 0;
}

std::int64_t ConflictFacade::enemyAttack()
{
    const auto roll = randomInt(100) + 1;
    if (defendSuccessPercentage >= roll) return 0;
    auto damage = conflictCalculator->damageToPlayer();
    // Enemies made for map1 are level 1, so they deal no criticals.
    if (randomInt(50) == 0 && damage >= 1 && enemy->level >= 2) {
        isEnemyCriticalHitActive = true;
        // The fraction is dropped: 17 × 2.1 = 35.7 becomes 35.
        damage = truncatedTowardZero(static_cast<double>(damage) * enemyCriticalFactor);
    }
    player->applyStatImpacts({{StatType::health, -damage}});
    return damage;
}

void ConflictFacade::saveLastEnemy()
{
    auto& lastEnemy = player->lastEnemy();
    lastEnemy.currentEnemyIndex = enemy->enemyIndex;
    lastEnemy.currentEnemyHealth = enemy->health->currentValue();
    player->save();
}

}
