/*
 * Makes, saves and restores the generated map. A new map is built wholly in a local builder, in
 * the order borders, key places, biome, squares, and replaces the old one only once it is
 * complete; then the redraw mark is set.
 */
#include "world/PlayerInfiniteLocation.hpp"

#include "world/MapInfiniteLayout.hpp"
#include "world/WorldPlayer.hpp"

namespace tarnix {

void PlayerInfiniteLocation::generateMap(std::optional<BiomeType> biome)
{
    MapInfiniteLayout builder;
    builder.makeBorders(MapInfiniteLayout::rowCount / 2);
    builder.placeKeyPlaces();
    builder.chooseBiome(biome);
    mapLayout = builder.buildLayout();
    WorldPlayer::current().setInfiniteMapRefreshNeeded();
}

std::string PlayerInfiniteLocation::className() const
{
    return "tarnix.PlayerInfiniteLocation";
}

void PlayerInfiniteLocation::encode(kit::KeyedArchiver& coder) const
{
    if (!mapLayout) return;
    std::vector<std::vector<std::shared_ptr<const kit::Coding>>> rows;
    rows.reserve(mapLayout->size());
    // Only the shared pointers are copied, seen as their Coding base, so the archiver gets the
    // same squares that the map holds.
    for (const auto& row : *mapLayout) rows.emplace_back(row.begin(), row.end());
    coder.encodeObjectGrid(rows, infiniteMapLayoutKey);
}

std::shared_ptr<PlayerInfiniteLocation> PlayerInfiniteLocation::decode(kit::KeyedUnarchiver& coder)
{
    auto location = std::make_shared<PlayerInfiniteLocation>();
    location->mapLayout = coder.decodeObjectGrid<MapEnviron>(infiniteMapLayoutKey).value_or(MapLayout{});
    return location;
}

}
