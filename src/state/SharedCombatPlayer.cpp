/*
 * Connects the fight rules to the shared player by forwarding calls to its stats, inventory,
 * environ and customisation. The object keeps no state of its own, so one instance behaves like
 * another. Changes land directly in the shared player, and save() then asks for them to be
 * written.
 */
#include "state/SharedCombatPlayer.hpp"

#include "combat/LastEnemy.hpp"
#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerStorage.hpp"
#include "state/Stats.hpp"

namespace tarnix {

std::int64_t SharedCombatPlayer::meleeAttack() const
{
    return Player::shared().stats->attackMelee->value();
}

std::int64_t SharedCombatPlayer::rangedAttack() const
{
    return Player::shared().stats->attackRanged->value();
}

std::int64_t SharedCombatPlayer::defence() const
{
    return Player::shared().stats->defence->value();
}

std::int64_t SharedCombatPlayer::stealth() const
{
    return Player::shared().stats->stealth->value();
}

PlayerInventory& SharedCombatPlayer::inventory()
{
    return *Player::shared().inventory;
}

// Both environ and its lastEnemy must be set, as each is dereferenced without a check.
LastEnemy& SharedCombatPlayer::lastEnemy()
{
    return *Player::shared().environ->lastEnemy;
}

void SharedCombatPlayer::applyStatImpacts(const std::vector<StatImpact>& impacts)
{
    Player::shared().stats->applyStatImpacts(impacts);
}

// One enhancement value is compared here and in isEnchanter, so a player is never both at once.
bool SharedCombatPlayer::isFighter() const
{
    return Player::shared().customisation->playerEnhancement() == PlayerEnhancement::fighter;
}

bool SharedCombatPlayer::isEnchanter() const
{
    return Player::shared().customisation->playerEnhancement() == PlayerEnhancement::enchanter;
}

// The write happens later, so the store may still hold the older state when this returns.
void SharedCombatPlayer::save()
{
    PlayerStorage::saveSoon();
}

}
