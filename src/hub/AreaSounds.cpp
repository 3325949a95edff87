/*
 * Turns the player's surroundings into sound names through fixed tables, without playing anything
 * or keeping state. The short sounds depend on the square and the time of day. The music takes two
 * steps: biome reduces a kingdom or a generated map to a climate, and areaMusic picks that
 * climate's track unless the sea or an ocean takes over.
 */
#include "hub/AreaSounds.hpp"

#include <algorithm>
#include <initializer_list>

namespace tarnix {
namespace {

using M = MapEnvironType;

bool isAnyOf(M square, std::initializer_list<M> kinds)
{
    return std::find(kinds.begin(), kinds.end(), square) != kinds.end();
}

// The stem "sonavel_ambient_water" gives "sonavel_ambient_water1", "sonavel_ambient_water2" and
// "sonavel_ambient_water3".
std::vector<std::string> numbered(const std::string& stem)
{
    return {stem + "1", stem + "2", stem + "3"};
}

}

std::vector<std::string> AreaSounds::ambientSounds(MapEnvironType square, bool isNight)
{
    std::vector<std::string> sounds;
    if (isAnyOf(square, {M::atlantis, M::lake, M::videvazuzOcean, M::ocean, M::seaport})) {
        sounds = numbered("sonavel_ambient_water");
    } else if (isAnyOf(square, {M::castle, M::dragonHive, M::lava, M::lavaFlats, M::lavaShrubbery, M::lavaForest,
                                M::volcano})) {
        sounds = numbered("sonavel_ambient_fire");
    } else if (isAnyOf(square, {M::snowField, M::snowForest, M::snowMountain, M::snowShrubbery})) {
        sounds = numbered("sonavel_ambient_wind");
    } else {
        // Birds are the fallback, so an environment missing from the lists above sounds like open
        // country.
        sounds = numbered("sonavel_ambient_bird");
    }
    // Night adds to the day's sounds and does not replace them: three names by day, six by night.
    if (isNight) {
        const auto night = numbered("sonavel_ambient_night");
        sounds.insert(sounds.end(), night.begin(), night.end());
    }
    return sounds;
}

BiomeType AreaSounds::biome(ThroneType kingdom, const MapLayout* generatedMap)
{
    switch (kingdom) {
    case ThroneType::a:
    case ThroneType::b:
    case ThroneType::c:
    case ThroneType::f: return BiomeType::grasslands;
    case ThroneType::d:
    case ThroneType::g: return BiomeType::snow;
    case ThroneType::e:
    case ThroneType::h: return BiomeType::desert;
    case ThroneType::i: return BiomeType::lava;
    // The one kingdom whose climate is read from the map; for the others the map is ignored and
    // may be null.
    case ThroneType::z: break;
    }
    if (!generatedMap) return BiomeType::videvazuz;
    for (const auto& row : *generatedMap) {
        for (const auto& square : row) {
            // Empty squares of the map are passed over.
            if (!square) continue;
            // The first telling square ends the search. Related kinds do not count: a row of
            // snowForest, lavaFlats, snowField gives snow, decided by the third square.
            switch (square->mapEnvironType) {
            case M::desert: return BiomeType::desert;
            case M::grassland: return BiomeType::grasslands;
            case M::lava: return BiomeType::lava;
            case M::snowField: return BiomeType::snow;
            case M::videvazuzOcean: return BiomeType::videvazuz;
            default: break;
            }
        }
    }
    return BiomeType::videvazuz;
}

std::string AreaSounds::musicTrack(BiomeType biome)
{
    switch (biome) {
    case BiomeType::grasslands: return "sonavel_ambient1";
    case BiomeType::snow: return "sonavel_ambient2";
    case BiomeType::desert: return "sonavel_ambient3";
    case BiomeType::lava: return "sonavel_tense";
    case BiomeType::videvazuz: return "sonavel_ambient5";
    }
    // Reached only by a value outside the enumerators.
    return "sonavel_ambient5";
}

std::string AreaSounds::areaMusic(bool hasUnlockedCrafting, MapEnvironType square, BiomeType biome)
{
    // The crafting test comes first, so before crafting is unlocked even the videvazuz ocean plays
    // the sea's song; afterwards that ocean has a track of its own.
    if (!hasUnlockedCrafting || square == M::ocean) return "sonavel_sea";
    if (square == M::videvazuzOcean) return "sonavel_ambient6";
    return musicTrack(biome);
}

}
