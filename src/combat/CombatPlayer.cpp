#include "combat/CombatPlayer.hpp"

#include "combat/LastEnemy.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Reset.hpp"

namespace tarnix {
namespace {

std::shared_ptr<CombatPlayer>& installedPlayer()
{
    static std::shared_ptr<CombatPlayer> player;
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.CombatPlayer", [] { installedPlayer().reset(); });
        return true;
    }();
    (void)hooked;
    return player;
}

}

CombatPlayer& CombatPlayer::current()
{
    return *installed();
}

std::shared_ptr<CombatPlayer> CombatPlayer::installed()
{
    auto& player = installedPlayer();
    if (!player) player = std::make_shared<StandaloneCombatPlayer>();
    return player;
}

void CombatPlayer::install(std::shared_ptr<CombatPlayer> player)
{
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
