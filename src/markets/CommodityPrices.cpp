#include "markets/CommodityPrices.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "kit/EnumTable.hpp"
#include "kit/FatalStop.hpp"
#include "state/Player.hpp"
#include "world/MapType.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <array>
#include <string>

namespace tarnix {
namespace {

// By kind, in case order.
constexpr std::array<std::int64_t, 10> basePrices{3, 10, 25, 50, 100, 250, 500, 750, 950, 1000};
static_assert(kit::EnumTraits<ThroneType>::table.size() == kit::EnumTraits<CommodityItemType>::table.size(),
              "every kingdom has a good of its own");
static_assert(basePrices.size() == kit::EnumTraits<CommodityItemType>::table.size());

}

CommodityItemType CommodityPrices::regionCommodity(ThroneType kingdom)
{
    return kit::EnumTraits<CommodityItemType>::table.at(kit::casePosition(kingdom)).first;
}

std::int64_t CommodityPrices::basePrice(CommodityItemType type)
{
    return basePrices.at(kit::casePosition(type));
}

CommodityItemType CommodityPrices::currentRegionCommodity() const
{
    const auto& location = *Player::shared().location;
    const auto realm = mapTypeFromIndex(location.mapIndex);
    if (!realm) {
        kit::fatalStop("CommodityPrices", "The player stands in realm " + std::to_string(location.mapIndex) +
                                              ", which is no realm");
    }
    return regionCommodity(ThroneQueries::throneType(*realm, location.columnIndex, location.rowIndex));
}

std::int64_t CommodityPrices::price(const CommodityItem& item) const
{
    const auto type = item.commodityItemType();
    // A good of a kind this game does not know comes only from a damaged or newer save; it
    // trades at its own fallback price rather than stopping the game on the market's pages.
    if (!type) return item.buyPrice();
    const double factor = kit::rawValue(*type) == kit::rawValue(currentRegionCommodity()) ? localSurplusFactor : 1.0;
    return truncatedTowardZero(static_cast<double>(basePrice(*type)) * factor);
}

}
