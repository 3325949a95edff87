/*
 * Lists nine items of count 1, six of them the shared members, and passes them with the player's
 * level to applyLocks before returning them.
 */
#include "items/MagicItems.hpp"

#include "items/MagicItem.hpp"

namespace tarnix {
namespace {

std::shared_ptr<MagicItem> magic(MagicItemType type)
{
    return std::make_shared<MagicItem>(type, 1);
}

}

MagicItems::MagicItems()
    : staminaBonus(magic(MagicItemType::staminaBonus))
    , staminaBonusB(magic(MagicItemType::staminaBonusB))
    , heatSource(magic(MagicItemType::heatSource))
    , coolSource(magic(MagicItemType::coolSource))
    , gatherLine(magic(MagicItemType::gatherLine))
    , gatherPole(magic(MagicItemType::gatherPole))
{
}

std::vector<std::shared_ptr<Item>> MagicItems::catalogueItems(const CataloguePlayer& player)
{
    // The members go in as shared pointers, so a change made to one through a listing also shows
    // in the member and in later listings.
    std::vector<std::shared_ptr<Item>> items{
        staminaBonus, gatherLine, heatSource, gatherPole, staminaBonusB, coolSource,
        magic(MagicItemType::gatherX), magic(MagicItemType::gatherCross), magic(MagicItemType::portablePortal),
    };
    applyLocks(items, player.level);
    return items;
}

}
