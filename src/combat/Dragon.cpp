#include "combat/Dragon.hpp"

#include "kit/SharedInstance.hpp"
#include "kit/UserDefaults.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

#include <memory>

namespace tarnix {
namespace {

std::int64_t rowCount(MapType mapType)
{
    auto& queries = MapQueries::shared();
    switch (mapType) {
    case MapType::map1: return static_cast<std::int64_t>(queries.originalMapLayout.size());
    case MapType::map2: return static_cast<std::int64_t>(queries.secondMapLayout.size());
    case MapType::mapInfinite: break;
    }
    return static_cast<std::int64_t>(queries.infiniteMapLayout().size());
}

}

Dragon& Dragon::shared()
{
    return kit::sharedInstance<Dragon>("tarnix.Dragon", [] { return std::make_unique<Dragon>(); });
}

Location Dragon::currentLocation()
{
    auto& defaults = kit::UserDefaults::standard();
    if (!defaults.hasValue(dragonLocationRowKey)) placeAwayFromPlayer();
    return {defaults.integerForKey(dragonLocationRowKey), defaults.integerForKey(dragonLocationColumnKey),
            WorldPlayer::current().location().mapType()};
}

void Dragon::saveLocation(const Location& location)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setInteger(location.rowIndex, dragonLocationRowKey);
    defaults.setInteger(location.columnIndex, dragonLocationColumnKey);
    defaults.synchronize();
}

void Dragon::placeAwayFromPlayer()
{
    isAttacking = false;
    const auto& player = WorldPlayer::current().location();
    const MapType realm = player.mapType();
    const std::int64_t rows = rowCount(realm);
    const std::int64_t columns = MapQueries::shared().columnCount(realm);
    saveLocation({player.rowIndex > rows / 2 ? 3 : rows - 3, player.columnIndex > columns / 2 ? 3 : columns - 3, realm});
}

void Dragon::move() {}

}
