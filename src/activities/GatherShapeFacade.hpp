#pragma once
// Which like tiles around a hand-gathered tile are collected with it. A full ring of eight
// always is; a full cross, diagonal cross, row or column needs its gathering magic item.
#include "world/GatherHuntEnvironType.hpp"

#include <cstdint>
#include <optional>

namespace tarnix {

enum class GatherShape { fullHouse, cross, horizontalLine, verticalLine, xShape, none };

class GatherShapeFacade {
public:
    GatherShapeFacade(std::int64_t rowCount, std::int64_t columnCount, GatherHuntEnvironType lastManuallyGatheredTileType);

    // Nothing outside the grid; grass everywhere inside it while the shared player's
    // location holds no grid.
    std::optional<GatherHuntEnvironType> tileKind(std::int64_t row, std::int64_t column) const;
    // Only complete patterns count; the centre itself is not looked at.
    GatherShape shape(std::int64_t row, std::int64_t column) const;

    // The cells a shape collects, as (row, column) offsets from the gathered tile.
    static bool collects(GatherShape shape, int rowOffset, int columnOffset);

    std::int64_t rowCount = 0;
    std::int64_t columnCount = 0;
    GatherHuntEnvironType lastManuallyGatheredTileType = GatherHuntEnvironType::grass;
};

}
