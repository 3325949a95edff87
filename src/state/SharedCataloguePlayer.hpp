#pragma once
// What the catalogues see of the shared player, read afresh at each call: the level the
// action page last saw, the inventory and where the player stands.
#include "items/ItemGroups.hpp"

namespace tarnix {

CataloguePlayer sharedCataloguePlayer();

}
