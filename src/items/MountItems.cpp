#include "items/MountItems.hpp"

#include "items/MountItem.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

std::vector<std::shared_ptr<Item>> MountItems::catalogueItems()
{
    const auto& location = playerLocation();
    auto type = MountItemType::landMount1;
    if (location.mapType() == MapType::map2) type = MountItemType::landMount4;
    else if (location.currentThrone() == ThroneType::d) type = MountItemType::landMount2;
    else if (location.currentThrone() == ThroneType::e) type = MountItemType::landMount3;
    return {std::make_shared<MountItem>(type, 1)};
}

}
