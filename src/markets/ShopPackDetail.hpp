#pragma once
#include "markets/ShopContents.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class Item;

// One pack the gem shop sells: what it is called and shows, what it costs in Golden Gems
// and the very items a purchase hands over, each with its count.
class ShopPackDetail {
public:
    ShopSection section = ShopSection::generalPacks;     // every builder leaves it here
    std::int64_t packPriceInGems = 999;
    std::vector<std::shared_ptr<Item>> packContents;
    std::string packTitle;                               // also the usage event's value
    std::string packDescription;
    std::string packImageName;
    bool isPackCellSmall = false;                        // a one-item pack takes a short row
    // Exactly one is set on a built pack: the row it was built from.
    std::optional<GeneralPackRow> generalPackRow;
    std::optional<GatheringPackRow> gatheringPackRow;
    std::optional<TravelPackRow> travelPackRow;
    std::optional<CombatPackRow> combatPackRow;
};

}
