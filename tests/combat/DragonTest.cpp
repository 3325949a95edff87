#include "combat/Dragon.hpp"

#include "kit/Random.hpp"
#include "kit/UserDefaults.hpp"
#include "world/WorldTest.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

class DragonTest : public WorldTest {
protected:
    // A generated realm of 6 rows and 8 columns, so that rows and columns are told apart.
    void standInSmallRealm(std::int64_t row, std::int64_t column)
    {
        giveGeneratedMap(std::vector<std::vector<MapEnvironType>>(6, std::vector<MapEnvironType>(8, MapEnvironType::grassland)));
        standAt(MapType::mapInfinite, row, column);
    }

    static Dragon& dragon() { return Dragon::shared(); }

    static std::pair<std::int64_t, std::int64_t> stored()
    {
        auto& defaults = kit::UserDefaults::standard();
        return {defaults.integerForKey(Dragon::dragonLocationRowKey), defaults.integerForKey(Dragon::dragonLocationColumnKey)};
    }
};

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


TEST_F(DragonTest, aRandomStepStaysOnTheGrid)
{
    // The dragon's square and the two steps drawn (0 to 4 stand for -2 to +2) → where it lands.
    struct StepCase {
        std::string name;
        std::int64_t row;
        std::int64_t column;
        std::int64_t rowDraw;
        std::int64_t columnDraw;
        std::int64_t landedRow;
        std::int64_t landedColumn;
    };
    const std::vector<StepCase> cases{
        {"no step at all", 1, 7, 2, 2, 1, 7},
        {"past the top by one", 0, 0, 1, 1, 2, 2},
        {"past the top by two", 0, 0, 0, 0, 2, 2},
        {"the last row, two on", 5, 7, 4, 4, 5, 7},
        {"the last row, one on", 5, 7, 3, 3, 4, 6},
        {"onto the last row and column", 4, 6, 3, 3, 5, 7},
    };
    standInSmallRealm(5, 0);   // never within a square of where the dragon lands
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dragon().saveLocation({c.row, c.column, MapType::mapInfinite});
        kit::Random::script({1, c.rowDraw, c.columnDraw});
        dragon().move();
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
        EXPECT_EQ(stored(), std::make_pair(c.landedRow, c.landedColumn));
        EXPECT_FALSE(dragon().isAttacking);
    }
}

TEST_F(DragonTest, oneMoveInTenHeadsTwoSquaresTowardThePlayer)
{
    struct TowardCase {
        std::string name;
        std::int64_t playerRow;
        std::int64_t playerColumn;
        std::int64_t landedRow;
        std::int64_t landedColumn;
    };
    const std::vector<TowardCase> cases{
        {"down and left", 40, 5, 12, 8},
        {"up and right", 2, 30, 8, 12},
        {"on the dragon's row: down", 10, 30, 12, 12},
        {"on the dragon's column: right", 30, 10, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(MapType::map2, c.playerRow, c.playerColumn);
        dragon().saveLocation({10, 10, MapType::map2});
        kit::Random::script({0});
        dragon().move();
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
        EXPECT_EQ(stored(), std::make_pair(c.landedRow, c.landedColumn));
    }
}

TEST_F(DragonTest, withinOneSquareTheDragonAttacksAndFollows)
{
    // Two squares away after its step: no attack.
    standAt(MapType::map2, 14, 12);
    dragon().saveLocation({10, 10, MapType::map2});
    kit::Random::script({0});
    dragon().move();
    EXPECT_FALSE(dragon().isAttacking);
    EXPECT_EQ(stored(), std::make_pair(std::int64_t{12}, std::int64_t{12}));

    // One square away diagonally after its step: it attacks from the player's own square.
    standAt(MapType::map2, 13, 13);
    dragon().saveLocation({10, 10, MapType::map2});
    kit::Random::script({0});
    dragon().move();
    EXPECT_TRUE(dragon().isAttacking);
    EXPECT_EQ(stored(), std::make_pair(std::int64_t{13}, std::int64_t{13}));

    // While it attacks, a journey anywhere brings it along without a draw.
    standAt(MapType::map2, 40, 2);
    kit::Random::script({7, 7, 7});
    dragon().move();
    EXPECT_EQ(kit::Random::scriptedLeft(), 3u);
    EXPECT_TRUE(dragon().isAttacking);
    EXPECT_EQ(stored(), std::make_pair(std::int64_t{40}, std::int64_t{2}));

    // A fight against a dragon ends the attack and sends it far away.
    dragon().placeAwayFromPlayer();
    EXPECT_FALSE(dragon().isAttacking);
    EXPECT_EQ(stored(), std::make_pair(std::int64_t{3}, std::int64_t{47}));

    // A neighbour before the move is attacked at once, with no draw.
    standAt(MapType::map2, 4, 46);
    kit::Random::script({7});
    dragon().move();
    EXPECT_EQ(kit::Random::scriptedLeft(), 1u);
    EXPECT_TRUE(dragon().isAttacking);
    EXPECT_EQ(stored(), std::make_pair(std::int64_t{4}, std::int64_t{46}));
}

TEST_F(DragonTest, aRealmWithoutSquaresSkipsTheMove)
{
    standAt(MapType::mapInfinite, 6, 6);
    giveGeneratedMap({});
    kit::Random::script({1, 1, 1});
    dragon().move();
    EXPECT_EQ(kit::Random::scriptedLeft(), 3u);
    EXPECT_FALSE(kit::UserDefaults::standard().hasValue(Dragon::dragonLocationRowKey));
    EXPECT_FALSE(dragon().isAttacking);
}

}
