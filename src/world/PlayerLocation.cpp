/*
 * Keeps the player's square as plain integers and answers questions about it by turning the realm
 * index into a MapType and passing the square on to MapQueries or ThroneQueries. Heat is judged by
 * kingdom in the hand-made realms and by the squares themselves in the generated one. Decoding
 * checks the size of the generated map before it reads the numbers, so a caller gets null, a
 * location moved to the start, or the saved one.
 */
#include "world/PlayerLocation.hpp"

#include "core/DecodeIntFacade.hpp"
#include "core/Logger.hpp"
#include "world/MapQueries.hpp"
#include "world/ThroneQueries.hpp"
#include "world/WorldPlayer.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tarnix {

namespace {

// The biome of a generated map: the first square that only one biome has decides.
BiomeType biomeOfLayout(const std::optional<MapLayout>& layout)
{
    if (!layout) return BiomeType::videvazuz;
    // Squares are read row by row, so a desert square met before a snowField one makes the whole
    // map a desert. Kinds not listed below, such as ocean, are passed over.
    for (const auto& row : *layout) {
        for (const auto& square : row) {
            switch (square->mapEnvironType) {
            case MapEnvironType::desert: return BiomeType::desert;
            case MapEnvironType::grassland: return BiomeType::grasslands;
            case MapEnvironType::lavaFlats: return BiomeType::lava;
            case MapEnvironType::videvazuzOcean: return BiomeType::videvazuz;
            case MapEnvironType::snowField: return BiomeType::snow;
            default: break;
            }
        }
    }
    // A map with no telling square, an empty one included, counts the same as no map, and
    // isInHotBiome takes that as not hot.
    return BiomeType::videvazuz;
}

}

PlayerLocation::PlayerLocation()
    : infiniteLocation(std::make_shared<PlayerInfiniteLocation>())
{
}

MapType PlayerLocation::mapType() const
{
    // Decoding keeps the index a realm; anything else that writes it must do the same.
    return mapTypeFromIndex(mapIndex).value_or(MapType::map1);
}

bool PlayerLocation::isAtStartLocation() const
{
    const auto realm = mapTypeFromIndex(mapIndex);
    // An index that is no realm gives false here, although mapType() reads it as map1.
    return realm && locationsEqual(Location{rowIndex, columnIndex, *realm}, startLocation);
}

std::shared_ptr<MapEnviron> PlayerLocation::currentMapEnviron() const
{
    return MapQueries::shared().mapEnviron(mapType(), rowIndex, columnIndex);
}

ThroneType PlayerLocation::currentThrone() const
{
    // The column goes first here, the reverse of the mapEnviron call above.
    return ThroneQueries::throneType(mapType(), columnIndex, rowIndex);
}

bool PlayerLocation::isInHotBiome() const
{
    switch (currentThrone()) {
    case ThroneType::e:
    case ThroneType::h:
    case ThroneType::i:
        return true;
    case ThroneType::a:
    case ThroneType::b:
    case ThroneType::c:
    case ThroneType::d:
    case ThroneType::f:
    case ThroneType::g:
        return false;
    case ThroneType::z: {
        // One kingdom covers the whole generated realm, so the land has to decide. The map is
        // reached through the current player, not through this object's own infiniteLocation.
        const auto biome = biomeOfLayout(WorldPlayer::current().location().infiniteLocation->mapLayout);
        return biome == BiomeType::desert || biome == BiomeType::lava;
    }
    }
    return false;
}

bool PlayerLocation::fitsInfiniteMap(const MapLayout& layout)
{
    // Exactly 1000 rows, or squares in a row, still fit and 1001 do not. Rows may differ in
    // length, and an empty layout fits.
    if (layout.size() > maximumSavedMapSide) return false;
    return std::all_of(layout.begin(), layout.end(), [](const auto& row) { return row.size() <= maximumSavedMapSide; });
}

std::string PlayerLocation::className() const
{
    return "tarnix.PlayerLocation";
}

void PlayerLocation::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(rowIndex, playerLocationRowKey);
    coder.encodeInteger(columnIndex, playerLocationColumnKey);
    coder.encodeInteger(mapIndex, playerLocationMapIndexKey);
    coder.encodeObject(infiniteLocation, playerInfiniteLocationKey);
}

std::shared_ptr<PlayerLocation> PlayerLocation::decode(kit::KeyedUnarchiver& coder)
{
    auto location = std::make_shared<PlayerLocation>();
    if (auto infinite = coder.decodeObject<PlayerInfiniteLocation>(playerInfiniteLocationKey)) {
        // Replaced only when one was read; otherwise the constructor's empty holder stays, so the
        // pointer is not null in a decoded location.
        location->infiniteLocation = std::move(infinite);
    }
    // A map far larger than any game made is refused rather than cut, so the save is kept
    // aside and the player told.
    if (const auto& layout = location->infiniteLocation->mapLayout; layout && !fitsInfiniteMap(*layout)) {
        Logger::log("The saved map of The Infinite is larger than any game makes", false);
        return nullptr;
    }
    location->rowIndex = DecodeIntFacade::decodeInt(coder, playerLocationRowKey, startLocation.rowIndex);
    location->columnIndex = DecodeIntFacade::decodeInt(coder, playerLocationColumnKey, startLocation.columnIndex);
    location->mapIndex = DecodeIntFacade::decodeInt(coder, playerLocationMapIndexKey, 0);
    if (!mapTypeFromIndex(location->mapIndex)) {
        // A damaged save: the square means nothing without its realm, so wake at the start.
        Logger::log(fmt::format("Saved realm index {} is no realm; the player wakes on the start square",
                                location->mapIndex),
                    false);
        coder.noteDamage();
        // All three numbers change together: a saved row 12, column 40 in realm 7 becomes the
        // start row and column in realm 0, not square 12, 40 there.
        location->rowIndex = startLocation.rowIndex;
        location->columnIndex = startLocation.columnIndex;
        location->mapIndex = 0;
    }
    return location;
}

}
