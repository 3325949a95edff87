#pragma once
// What the alchemy swap offers: the three potions, made anew at every listing.
#include "items/ItemGroups.hpp"

namespace tarnix {

class PotionItems final : public ItemGroups {
public:
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;
};

}
