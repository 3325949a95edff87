/*
 * Works out which like tiles go with a hand-gathered tile. The shape method reads the eight
 * neighbours through tileKind, counts those that match the gathered kind, and names the first
 * pattern that is both complete and allowed by the player's items; collects then tells, offset by
 * offset, whether a cell belongs to that pattern. The grid and the inventory are read from the
 * shared player at each call, while the bounds and the gathered kind are set by the constructor.
 */
#include "activities/GatherShapeFacade.hpp"

#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "world/PlayerLocation.hpp"

#include <cstddef>

namespace tarnix {

GatherShapeFacade::GatherShapeFacade(std::int64_t rowCount, std::int64_t columnCount,
                                     GatherHuntEnvironType lastManuallyGatheredTileType)
    : rowCount(rowCount)
    , columnCount(columnCount)
    , lastManuallyGatheredTileType(lastManuallyGatheredTileType)
{
}

std::optional<GatherHuntEnvironType> GatherShapeFacade::tileKind(std::int64_t row, std::int64_t column) const
{
    if (row < 0 || row > rowCount - 1 || column < 0 || column > columnCount - 1) return std::nullopt;
    const auto& grid = Player::shared().location->gatherMapGrid;
    if (!grid) return GatherHuntEnvironType::grass;
    // A stored grid smaller than the page's has nothing at the missing cells.
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (r >= grid->size() || c >= (*grid)[r].size()) return std::nullopt;
    return (*grid)[r][c];
}

bool GatherShapeFacade::collects(GatherShape shape, int rowOffset, int columnOffset)
{
    // The centre is the tile gathered by hand, so no shape hands it out again. Offsets are taken
    // to be -1, 0 or 1; larger ones are not filtered out.
    if (rowOffset == 0 && columnOffset == 0) return false;
    switch (shape) {
    case GatherShape::fullHouse: return true;
    case GatherShape::cross: return rowOffset == 0 || columnOffset == 0;
    case GatherShape::horizontalLine: return rowOffset == 0;
    case GatherShape::verticalLine: return columnOffset == 0;
    case GatherShape::xShape: return rowOffset != 0 && columnOffset != 0;
    case GatherShape::none: return false;
    }
    return false;
}

GatherShape GatherShapeFacade::shape(std::int64_t row, std::int64_t column) const
{
    int all = 0;
    int orthogonal = 0;
    int diagonal = 0;
    int horizontal = 0;
    int vertical = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            // An empty result never equals a kind, so cells off the grid do not count: a tile in
            // row 0 has at most five matches and cannot be a full house.
            if (tileKind(row + dr, column + dc) != lastManuallyGatheredTileType) continue;
            ++all;
            if (dr == 0 || dc == 0) ++orthogonal;
            else ++diagonal;
            if (dr == 0) ++horizontal;
            if (dc == 0) ++vertical;
        }
    }
    const auto& inventory = *Player::shared().inventory;
    if (all == 8) return GatherShape::fullHouse;
    // A full cross also has two horizontal and two vertical matches, so it is tested before the
    // lines; without gatherCross the same tiles can still give a line.
    if (orthogonal == 4 && inventory.ownsItem("gatherCross")) return GatherShape::cross;
    if (diagonal == 4 && inventory.ownsItem("gatherX")) return GatherShape::xShape;
    if (horizontal == 2 && inventory.ownsItem("gatherLine")) return GatherShape::horizontalLine;
    if (vertical == 2 && inventory.ownsItem("gatherPole")) return GatherShape::verticalLine;
    return GatherShape::none;
}

}
