#pragma once
// What the coin market sells where the player stands: the kingdom's own goods, the ten
// commodities, and the kingdom's story scrolls that the player does not hold yet. Every
// listing makes new items.
#include "items/ItemGroups.hpp"

namespace tarnix {

class BuyableItems final : public ItemGroups {
public:
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;
};

}
