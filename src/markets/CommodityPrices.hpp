#pragma once
// The coin market's price of a trade good where the player stands. Every kingdom has one
// good of its own, which sells there at a 40 % discount for the local surplus; the same
// price holds for buying and for selling, so a good bought and sold on one square breaks
// even. The goods' own item prices play no part here.
#include "items/CommodityItem.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>

namespace tarnix {

class CommodityPrices {
public:
    // The good of the kingdom of the player's square. A realm index that is no realm is a
    // fault in the program and stops the game.
    CommodityItemType currentRegionCommodity() const;
    // Coins for one unit, bought or sold where the player stands.
    std::int64_t price(const CommodityItem& item) const;

    // The kingdom's own good: the kind at the kingdom's position in case order.
    static CommodityItemType regionCommodity(ThroneType kingdom);
    // The price away from the good's own kingdom.
    static std::int64_t basePrice(CommodityItemType type);

    static constexpr double localSurplusFactor = 0.6;
};

}
