#pragma once
#include "kit/KeyedArchiver.hpp"
#include "world/BiomeType.hpp"
#include "world/MapEnviron.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tarnix {

// The current map of The Infinite, kept with the player's location until the next portal
// trip there makes a new one.
class PlayerInfiniteLocation final : public kit::Coding {
public:
    // Makes a new map (a random biome when none is given), replacing the old one, and asks
    // the map page to redraw.
    void generateMap(std::optional<BiomeType> biome);

    std::string className() const override;
    void encode(kit::KeyedArchiver& coder) const override;
    // A missing or damaged layout reads as an empty one: present, with no rows.
    static std::shared_ptr<PlayerInfiniteLocation> decode(kit::KeyedUnarchiver& coder);

    std::optional<MapLayout> mapLayout;   // absent until the first map is made
    static inline const std::string infiniteMapLayoutKey = "infiniteMapLayoutKey";
};

}
