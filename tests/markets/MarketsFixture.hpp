#pragma once
// Fresh game state for the coin market: the player stands in a chosen kingdom and holds
// what a test gives.
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "markets/CoinMarket.hpp"
#include "state/Player.hpp"
#include "state/StateFixture.hpp"
#include "world/MapType.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

namespace tarnix {

// Puts the player on the first square of the kingdom, row by row: the first realm holds a
// to e, the second f to i, the generated realm is all z.
inline void standIn(ThroneType kingdom)
{
    for (const auto realm : {MapType::map1, MapType::map2, MapType::mapInfinite}) {
        for (std::int64_t row = 0; row < 50; ++row) {
            for (std::int64_t column = 0; column < 50; ++column) {
                if (ThroneQueries::throneType(realm, column, row) != kingdom) continue;
                auto& location = *Player::shared().location;
                location.mapIndex = mapIndex(realm);
                location.rowIndex = row;
                location.columnIndex = column;
                return;
            }
        }
    }
    FAIL() << "No square of kingdom " << kit::rawValue(kingdom);
}

inline void giveCoins(std::int64_t count)
{
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::coin, count), count);
}

inline std::int64_t coins()
{
    return CoinMarket::ownedCoins(*Player::shared().inventory);
}

class MarketsFixture : public StateFixture {};

}
