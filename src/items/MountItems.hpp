#pragma once
// What the stables offer: one mount, chosen by the realm and kingdom the player stands in.
#include "items/ItemGroups.hpp"

namespace tarnix {

class MountItems final : public ItemGroups {
public:
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;
};

}
