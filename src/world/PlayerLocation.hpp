#pragma once
#include "kit/KeyedArchiver.hpp"
#include "world/Location.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerInfiniteLocation.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

enum class GatherHuntEnvironType;   // the gathering page's squares

// Where the player stands: the realm and square, the current map of The Infinite, and the
// gathering grid of the current square. Travel writes the fields directly.
class PlayerLocation final : public kit::Coding {
public:
    PlayerLocation();   // on the start square, with no generated map yet

    // The realm of mapIndex.
    MapType mapType() const;
    bool isAtStartLocation() const;
    std::shared_ptr<MapEnviron> currentMapEnviron() const;
    ThroneType currentThrone() const;
    // Whether the square lies in a desert or lava land (the thirst rules ask).
    bool isInHotBiome() const;

    std::string className() const override;
    void encode(kit::KeyedArchiver& coder) const override;
    // Missing or unreadable numbers fall back to the start square; so does a realm index
    // that is no realm, with an error line on the console. A map of The Infinite of any
    // shape is kept; only one larger than fitsInfiniteMap allows refuses the location.
    static std::shared_ptr<PlayerLocation> decode(kit::KeyedUnarchiver& coder);
    // Whether the layout has at most maximumSavedMapSide rows, and squares in each row.
    static bool fitsInfiniteMap(const MapLayout& layout);

    // Only a bound on what a hostile save can make the game hold: play makes 50 by 50.
    static constexpr std::size_t maximumSavedMapSide = 1000;

    std::int64_t rowIndex = startLocation.rowIndex;
    std::int64_t columnIndex = startLocation.columnIndex;
    std::int64_t mapIndex = 0;   // 0, 1 or 2: the realm's position among the MapType cases
    std::shared_ptr<PlayerInfiniteLocation> infiniteLocation;
    std::optional<std::vector<std::vector<GatherHuntEnvironType>>> gatherMapGrid;   // not saved
    bool isGatherMapLimited = false;                                                // not saved

    static inline const std::string playerLocationRowKey = "playerLocationRowKey";
    static inline const std::string playerLocationColumnKey = "playerLocationColumnKey";
    static inline const std::string playerLocationMapIndexKey = "playerLocationMapIndexKey";
    static inline const std::string playerInfiniteLocationKey = "playerInfiniteLocationKey";
};

}
