/*
 * Converts a realm to its place in the enum table and back, so both directions depend on the
 * table's order: moving a row there would put saved players in another realm.
 */
#include "world/MapType.hpp"

namespace tarnix {

std::int64_t mapIndex(MapType mapType)
{
    return static_cast<std::int64_t>(kit::casePosition(mapType));
}

std::optional<MapType> mapTypeFromIndex(std::int64_t index)
{
    const auto& table = kit::EnumTraits<MapType>::table;
    if (index < 0 || index >= static_cast<std::int64_t>(table.size())) return std::nullopt;
    return table[static_cast<std::size_t>(index)].first;
}

std::string realmName(MapType mapType)
{
    switch (mapType) {
    case MapType::map1: return "Zozarudad";
    case MapType::map2: return "The Beyond";
    case MapType::mapInfinite: return "The Infinite";
    }
    return "";
}

}
