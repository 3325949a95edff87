/*
 * Picks one mount type and returns a new item of count 1 at each call.
 */
#include "items/MountItems.hpp"

#include "items/MountItem.hpp"

namespace tarnix {

std::vector<std::shared_ptr<Item>> MountItems::catalogueItems(const CataloguePlayer& player)
{
    auto type = MountItemType::landMount1;
    // The realm is tested first, so on map2 the kingdom has no say.
    if (player.realm == MapType::map2) type = MountItemType::landMount4;
    else if (player.kingdom == ThroneType::d) type = MountItemType::landMount2;
    else if (player.kingdom == ThroneType::e) type = MountItemType::landMount3;
    return {std::make_shared<MountItem>(type, 1)};
}

}
