#pragma once
// What the sea port offers: boats and the fishing rod. Which of them depends on the realm
// and, in the first realm, on the kingdom of the port.
#include "items/ItemGroups.hpp"

#include <memory>

namespace tarnix {

class TransportItem;
class UtilityItem;

class PortItems final : public ItemGroups {
public:
    PortItems();
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;

    std::shared_ptr<TransportItem> raftB, raftC;
    std::shared_ptr<UtilityItem> fishingRod;
};

}
