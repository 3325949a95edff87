#pragma once
#include "world/MapType.hpp"

#include <cstdint>

namespace tarnix {

// A square as a value: its realm, row (0 at the north edge) and column (0 at the west edge).
// Locations are compared only through locationsEqual.
struct Location {
    std::int64_t rowIndex = 0;
    std::int64_t columnIndex = 0;
    MapType mapType = MapType::map1;
};

// True when row, column and realm are all equal.
constexpr bool locationsEqual(const Location& first, const Location& second)
{
    return first.rowIndex == second.rowIndex && first.columnIndex == second.columnIndex
        && first.mapType == second.mapType;
}

// Where a new player wakes: a grassland square of Zozarudad.
inline constexpr Location startLocation{6, 6, MapType::map1};

}
