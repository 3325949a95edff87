#pragma once
// Puts the player on a square of the chosen environment and kingdom, for the search-area
// puzzle's set-up and page.
#include "state/Player.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tarnix::searcharea {

// Stands on the first square of the realm in that kingdom, made of that environment.
inline void standOn(MapEnvironType environ, MapType realm, ThroneType kingdom)
{
    auto& queries = MapQueries::shared();
    auto& location = *Player::shared().location;
    if (realm == MapType::mapInfinite) {
        location.infiniteLocation->mapLayout = makeLayout(std::vector<std::vector<MapEnvironType>>(5, std::vector<MapEnvironType>(5, environ)));
        location.mapIndex = mapIndex(realm);
        location.rowIndex = 2;
        location.columnIndex = 2;
        return;
    }
    auto& layout = realm == MapType::map1 ? queries.originalMapLayout() : queries.secondMapLayout();
    for (std::size_t row = 0; row < layout.size(); ++row) {
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            const auto r = static_cast<std::int64_t>(row);
            const auto c = static_cast<std::int64_t>(column);
            if (ThroneQueries::throneType(realm, c, r) != kingdom) continue;
            layout[row][column] = std::make_shared<MapEnviron>(environ);
            location.mapIndex = mapIndex(realm);
            location.rowIndex = r;
            location.columnIndex = c;
            return;
        }
    }
    FAIL() << "No square of that kingdom";
}

}
