/*
 * Generates a random island map by dividing the distance from edge to centre into rings and
 * drawing each square from the mix of its ring. Widths, key places and biome are settled first and
 * kept as members; buildLayout then reads them square by square and uses up the key places on the
 * way, so a second build would have none left. The widths must come before the key places, because
 * the inner two decide how far from the centre those may lie.
 */
#include "world/MapInfiniteLayout.hpp"

#include "core/RandomInt.hpp"
#include "kit/UserDefaults.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tarnix {

namespace {

// A whole number drawn evenly from first to last, both included.
std::int64_t uniformIntBetween(std::int64_t first, std::int64_t last)
{
    return first + randomInt(last - first + 1);
}

constexpr std::array keyPlaceEnvirons{
    MapEnvironType::castle, MapEnvironType::farm, MapEnvironType::home, MapEnvironType::shrine,
    MapEnvironType::university, MapEnvironType::village, MapEnvironType::membersArea,
};

}

void MapInfiniteLayout::makeBorders(std::int64_t halfSize)
{
    std::int64_t remaining = halfSize;
    borders.clear();
    const std::int64_t outer = uniformIntBetween(1, 10);
    borders.push_back(outer);
    remaining -= outer;
    // Each middle ring takes at most an even share of what is left, so the later ones still get
    // some. With halfSize 25 and an outer width of 5, 20 is left for four rings, so ring 1 draws
    // from 1 to 5; a 3 leaves 17, and ring 2 draws from 1 to 17 / 3 = 5.
    for (std::int64_t ring = 1; ring < borderCount - 1; ++ring) {
        const std::int64_t widest = remaining / (borderCount - ring);
        const std::int64_t width = widest >= 1 ? uniformIntBetween(1, widest) : 1;
        borders.push_back(width);
        remaining -= width;
    }
    borders.push_back(remaining);
}

void MapInfiniteLayout::placeKeyPlaces()
{
    const std::int64_t centre = rowCount / 2;
    const std::int64_t reach = borders.size() == static_cast<std::size_t>(borderCount)
        ? borders[3] + borders[4]
        : 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> candidates;
    for (std::int64_t row = centre - reach; row <= centre + reach; ++row) {
        for (std::int64_t column = centre - reach; column <= centre + reach; ++column) {
            candidates.emplace_back(row, column);
        }
    }
    for (auto environ : keyPlaceEnvirons) {
        // Without borders the reach is 0 and the centre is the sole candidate, so castle takes it
        // and the other kinds are dropped.
        if (candidates.empty()) break;
        const auto index = static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(candidates.size())));
        keyMapLocations.push_back({environ, candidates[index].first, candidates[index].second});
        // Removing the square keeps two key places from landing on it.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void MapInfiniteLayout::chooseBiome(std::optional<BiomeType> biome)
{
    biomeType = biome ? *biome : kit::allCases<BiomeType>()[static_cast<std::size_t>(randomInt(5))];
    // The first map overrides even a biome the caller asked for. The flag is set here, so later
    // maps keep their choice.
    if (!UserDefaultsFacade::hasValue(infiniteFirstTimerKey)) {
        UserDefaultsFacade::setBool(infiniteFirstTimerKey, true);
        kit::UserDefaults::standard().synchronize();
        biomeType = BiomeType::videvazuz;
    }
}

MapLayout MapInfiniteLayout::buildLayout()
{
    auto& rows = mapLayout.emplace();
    for (std::int64_t row = 0; row < rowCount; ++row) {
        auto& environs = rows.emplace_back();
        for (std::int64_t column = 0; column < columnCount; ++column) {
            environs.push_back(environAt(biomeType, row, column));
        }
    }
    return makeLayout(rows);
}

MapEnvironType MapInfiniteLayout::environAt(BiomeType biome, std::int64_t row, std::int64_t column)
{
    auto keyPlace = std::find_if(keyMapLocations.begin(), keyMapLocations.end(), [&](const InfiniteLocation& place) {
        return place.rowIndex == row && place.columnIndex == column;
    });
    if (keyPlace != keyMapLocations.end()) {
        const auto environ = keyPlace->mapType;
        keyMapLocations.erase(keyPlace);
        return environ;
    }
    // The depth counts from the north and west edges, so the outer ring is one square
    // thicker there than on the south and east edges.
    const std::int64_t depth = std::min(rowCount / 2 - std::abs(row - rowCount / 2),
                                        columnCount / 2 - std::abs(column - columnCount / 2));
    std::int64_t ring = 0;
    std::int64_t reach = borders.empty() ? 0 : borders[0];
    // With widths 5 and 3, depths 0 to 5 are ring 0 and 6 to 8 ring 1. The size test keeps deeper
    // squares in the last ring, and empty borders make every square ring 0.
    while (depth > reach && ring + 1 < static_cast<std::int64_t>(borders.size())) {
        ++ring;
        reach += borders[static_cast<std::size_t>(ring)];
    }
    return ringEnviron(ring, biome);
}

MapEnvironType MapInfiniteLayout::ringEnviron(std::int64_t ring, BiomeType biome) const
{
    const auto environs = biomeEnvirons(biome);
    switch (ring) {
    case 0: return environs.water;
    // Ring 1 is about two thirds water and ring 2 about two thirds land, so the coast comes out
    // ragged.
    case 1: return randomInt(3) != 0 ? environs.water : environs.baseLand;
    case 2: return randomInt(3) != 0 ? environs.baseLand : environs.water;
    case 3: return randomInt(5) != 0 ? environs.baseLand : environs.shrubbery;
    default:
        switch (randomInt(5)) {
        case 0: return environs.mountain;
        case 1: return environs.forest;
        default: return environs.baseLand;
        }
    }
}

}
