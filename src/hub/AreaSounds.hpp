#pragma once
// What the action page plays for the place the player stands in: the area's music and the
// short sounds of its surroundings (water, fire, wind or birds, and night sounds at night).
#include "world/BiomeType.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapEnvironType.hpp"
#include "world/ThroneType.hpp"

#include <string>
#include <vector>

namespace tarnix {

class AreaSounds {
public:
    // The three sounds of the square's surroundings, then the three night sounds at night.
    static std::vector<std::string> ambientSounds(MapEnvironType square, bool isNight);
    // The climate of a kingdom. The generated realm's comes from its map: the first square,
    // row by row, that is desert, grassland, lava, snow field or its ocean; with none, or no
    // map, it is the videvazuz climate.
    static BiomeType biome(ThroneType kingdom, const MapLayout* generatedMap);
    static std::string musicTrack(BiomeType biome);
    // The sea's song until the player has held a resource, and on the oceans; else the
    // climate's track.
    static std::string areaMusic(bool hasUnlockedCrafting, MapEnvironType square, BiomeType biome);
};

}
