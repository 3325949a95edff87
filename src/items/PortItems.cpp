/*
 * Picks the port's goods from the player's realm and kingdom. raftB, raftC and the rod are built
 * once, so repeated listings hand out the same objects.
 */
#include "items/PortItems.hpp"

#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"

namespace tarnix {

PortItems::PortItems()
    : raftB(std::make_shared<TransportItem>(TransportItemType::raftB, 1))
    , raftC(std::make_shared<TransportItem>(TransportItemType::raftC, 1))
    , fishingRod(std::make_shared<UtilityItem>(UtilityItemType::fishingRod, 1))
{
}

std::vector<std::shared_ptr<Item>> PortItems::catalogueItems(const CataloguePlayer& player)
{
    // Unlike the members, the plain raft is a new object in each listing that includes it.
    auto raft = [] { return std::make_shared<TransportItem>(TransportItemType::raft, 1); };
    // Outside map1 the kingdom is not looked at.
    if (player.realm != MapType::map1) return {raft(), raftB, raftC, fishingRod};
    switch (player.kingdom) {
    case ThroneType::d: return {raftB};
    case ThroneType::e: return {raftC};
    default: return {raft(), fishingRod};
    }
}

}
