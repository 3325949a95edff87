/*
 * Fills a new value from the shared player at each call, so a level kept by a caller does not
 * follow later play.
 */
#include "state/SharedCataloguePlayer.hpp"

#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

CataloguePlayer sharedCataloguePlayer()
{
    const auto& player = Player::shared();
    CataloguePlayer seen;
    // A level gained since that visit is not seen here until this field is updated.
    seen.level = player.stats->levelAtLastActionPageVisit;
    seen.inventory = player.inventory;
    seen.realm = player.location->mapType();
    seen.kingdom = player.location->currentThrone();
    return seen;
}

}
