#pragma once
#include "world/BiomeType.hpp"
#include "world/InfiniteLocation.hpp"
#include "world/MapEnviron.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnix {

// Builds one map of The Infinite: an island of five rings around a central block that holds
// one each of seven key places. Lives only while one map is made; every draw comes from
// randomInt, in the order widths, key places, biome, then the squares row by row.
class MapInfiniteLayout {
public:
    // Ring widths from the outermost inwards; they add up to halfSize.
    void makeBorders(std::int64_t halfSize);
    // Picks seven different squares of the central block for the key places.
    void placeKeyPlaces();
    // An absent biome is drawn at random; the first map ever made on the device is
    // always a neverdora map.
    void chooseBiome(std::optional<BiomeType> biome);
    MapLayout buildLayout();

    // The environment of one square; takes the key place standing there off the list.
    MapEnvironType environAt(BiomeType biome, std::int64_t row, std::int64_t column);
    // A square of that ring, drawn where the ring mixes two environments.
    MapEnvironType ringEnviron(std::int64_t ring, BiomeType biome) const;

    static constexpr std::int64_t rowCount = 50;
    static constexpr std::int64_t borderCount = 5;
    std::vector<std::int64_t> borders;
    static constexpr std::int64_t columnCount = 50;
    std::optional<std::vector<std::vector<MapEnvironType>>> mapLayout;
    std::vector<InfiniteLocation> keyMapLocations;   // not yet written into the layout
    BiomeType biomeType = BiomeType::videvazuz;

    // Set once the first generated map is made on this device.
    static inline const std::string infiniteFirstTimerKey = "infiniteFirstTimerKey";
};

}
