/*
 * Offers the magical home, and five rooms once the player owns it, then marks locks by level;
 * items are new at each call.
 */
#include "items/HomeItems.hpp"

#include "items/HomeItem.hpp"

namespace tarnix {

std::vector<std::shared_ptr<Item>> HomeItems::catalogueItems(const CataloguePlayer& player)
{
    using H = HomeItemType;
    std::vector<std::shared_ptr<Item>> items{std::make_shared<HomeItem>(H::homeBuild, 1)};
    if (player.owns(kit::rawValue(H::homeBuild))) {
        // Runs by rising unlock level, 3, 10, 60, 65 and 85, which is not the enum order.
        for (auto type : {H::homeDressingRoom, H::homePlumbing, H::homeWorship, H::homeEnchanting, H::homeAlchemy})
            items.push_back(std::make_shared<HomeItem>(type, 1));
    }
    applyLocks(items, player.level);
    return items;
}

}
