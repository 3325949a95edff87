/*
 * Holds the one player that the combat rules work on, and makes a standalone one at the first
 * request when none is installed.
 */
#include "combat/CombatPlayer.hpp"

#include "combat/LastEnemy.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/SharedInstance.hpp"

namespace tarnix {
namespace {

std::shared_ptr<CombatPlayer>& installedPlayer()
{
    return kit::installedInstance<CombatPlayer>("tarnix.CombatPlayer");
}

}

CombatPlayer& CombatPlayer::current()
{
    return *installed();
}

std::shared_ptr<CombatPlayer> CombatPlayer::installed()
{
    // A reference to the shared slot, so the assignment below installs the new player for later
    // callers too.
    auto& player = installedPlayer();
    if (!player) player = std::make_shared<StandaloneCombatPlayer>();
    return player;
}

void CombatPlayer::install(std::shared_ptr<CombatPlayer> player)
{
    // Installing null makes the next request start a fresh standalone player.
    installedPlayer() = std::move(player);
}

StandaloneCombatPlayer::StandaloneCombatPlayer()
    : playerInventory(std::make_shared<PlayerInventory>())
    , lastEnemyRecord(std::make_shared<LastEnemy>())
{
}

void StandaloneCombatPlayer::applyStatImpacts(const std::vector<StatImpact>& impacts)
{
    appliedImpacts.insert(appliedImpacts.end(), impacts.begin(), impacts.end());
}

}
