/*
 * Gathers the shared player's name, food, water, belongings, quests and map into one
 * TaskSituation. The inventory and quests are passed as plain pointers that the player still owns.
 */
#include "online/SharedTaskSituation.hpp"

#include "online/SupportController.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

TaskSituation sharedTaskSituation()
{
    auto& player = Player::shared();
    TaskSituation situation{player.customisation->playerName, player.stats->food->currentValue(),
                            player.stats->water->currentValue(), player.inventory.get(), player.quests.get(),
                            player.location->mapType(), {}, {}};
    // Passed as functions, so the saved location and the score are read when asked for, not now.
    situation.respawnSquare = [] { return PlayerSavedLocation::loadLocation(); };
    situation.supporterScore = [] { return SupportController::supporterScore(); };
    return situation;
}

}
