#pragma once
// What the magic swap offers: the runes, flames and gathering shapes. Six are made once with
// the catalogue; the dearest three are made anew at every listing.
#include "items/ItemGroups.hpp"

#include <memory>

namespace tarnix {

class MagicItem;

class MagicItems final : public ItemGroups {
public:
    MagicItems();
    std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player) override;

    std::shared_ptr<MagicItem> staminaBonus, staminaBonusB, heatSource, coolSource, gatherLine, gatherPole;
};

}
