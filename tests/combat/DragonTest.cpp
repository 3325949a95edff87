#include "combat/Dragon.hpp"

#include "kit/UserDefaults.hpp"
#include "world/WorldTest.hpp"

#include <tuple>
#include <vector>

namespace tarnix {

class DragonTest : public WorldTest {};

TEST_F(DragonTest, theFirstReadPlacesTheDragonOnTheFarSideOfTheRealm)
{
    // (player's row, column) → dragon's (row, column) in a 50 by 50 realm; half-way counts as near.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> cases{
        {6, 6, 47, 47}, {25, 25, 47, 47}, {26, 26, 3, 3}, {40, 10, 3, 47},
    };
    for (const auto& [row, column, dragonRow, dragonColumn] : cases) {
        SCOPED_TRACE(testing::Message() << row << ", " << column);
        kit::UserDefaults::standard().removeObject(Dragon::dragonLocationRowKey);
        standAt(MapType::map2, row, column);
        Dragon::shared().isAttacking = true;
        const auto dragon = Dragon::shared().currentLocation();
        EXPECT_EQ(dragon.rowIndex, dragonRow);
        EXPECT_EQ(dragon.columnIndex, dragonColumn);
        EXPECT_EQ(dragon.mapType, MapType::map2);
        EXPECT_FALSE(Dragon::shared().isAttacking);
    }
}

TEST_F(DragonTest, aStoredSquareIsReadInThePlayersRealm)
{
    Dragon::shared().saveLocation({12, 30, MapType::map1});
    standAt(MapType::mapInfinite, 1, 1);
    giveGeneratedMap({{MapEnvironType::ocean}});
    auto dragon = Dragon::shared().currentLocation();
    EXPECT_EQ(dragon.rowIndex, 12);
    EXPECT_EQ(dragon.columnIndex, 30);
    EXPECT_EQ(dragon.mapType, MapType::mapInfinite);

    // Only the row says the dragon was placed; a missing column reads as 0.
    kit::UserDefaults::standard().removeObject(Dragon::dragonLocationColumnKey);
    EXPECT_EQ(Dragon::shared().currentLocation().columnIndex, 0);
}

}
