#pragma once
// The three realms. The player's position stores a realm as its position in case order
// (0, 1, 2), not as its name.
#include "kit/EnumTable.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnix {

enum class MapType { map1, map2, mapInfinite };

// The stored realm index: 0 for map1, 1 for map2, 2 for mapInfinite.
std::int64_t mapIndex(MapType mapType);
// The realm at that index; absent for anything outside 0 to 2.
std::optional<MapType> mapTypeFromIndex(std::int64_t index);
// The realm's name as every page shows it: "Zozarudad", "The Beyond", "The Infinite".
std::string realmName(MapType mapType);

}

template <>
struct kit::EnumTraits<tarnix::MapType> {
    static constexpr std::array<std::pair<tarnix::MapType, std::string_view>, 3> table{{
        {tarnix::MapType::map1, "map1"},
        {tarnix::MapType::map2, "map2"},
        {tarnix::MapType::mapInfinite, "mapInfinite"},
    }};
};
