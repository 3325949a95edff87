#pragma once
#include "world/MapType.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>

namespace tarnix {

// Which kingdom a square belongs to. The generated realm is one kingdom; the hand-made
// realms are divided by row and column bands.
class ThroneQueries {
public:
    ThroneQueries() = delete;

    // Note the order: column before row. Squares off the grid follow the same bands, a
    // negative row or column counting as small.
    static ThroneType throneType(MapType mapType, std::int64_t column, std::int64_t row);
};

}
