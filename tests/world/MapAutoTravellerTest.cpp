#include "world/MapAutoTraveller.hpp"

#include "world/WorldTest.hpp"

#include <vector>

namespace tarnix {

namespace {

using E = MapEnvironType;

}

// A generated realm of grassland with a wall of ocean where a test wants one; the player
// rides a horse (three squares a move) and has no raft, so ocean blocks every step.
class MapAutoTravellerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        player->itemIds = {"landMount1"};
        traveller.mapType = MapType::mapInfinite;
    }

    void realmWithOceanAt(const std::vector<std::pair<int, int>>& oceans)
    {
        std::vector<std::vector<E>> rows(7, std::vector<E>(7, E::grassland));
        for (const auto& [row, column] : oceans) rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = E::ocean;
        giveGeneratedMap(rows);
        standAt(MapType::mapInfinite, 0, 0);
    }

    Location hopTo(std::int64_t row, std::int64_t column)
    {
        return traveller.nextSquare({row, column, MapType::mapInfinite});
    }

    MapAutoTraveller traveller;
};

TEST_F(MapAutoTravellerTest, aHopMovesDiagonallyThenStraightForAsManyPassesAsTheRange)
{
    realmWithOceanAt({});
    const auto next = hopTo(5, 1);
    EXPECT_EQ(next.rowIndex, 3);
    EXPECT_EQ(next.columnIndex, 1);
    EXPECT_EQ(next.mapType, MapType::mapInfinite);
    EXPECT_EQ(traveller.lastNotedTravelStatus, TravelStatus::allowed);
}

TEST_F(MapAutoTravellerTest, theTargetItselfOnceReachedWithPassesLeft)
{
    realmWithOceanAt({});
    // The target's realm comes back as given, not the traveller's.
    const auto next = traveller.nextSquare({1, 1, MapType::map2});
    EXPECT_EQ(next.rowIndex, 1);
    EXPECT_EQ(next.columnIndex, 1);
    EXPECT_EQ(next.mapType, MapType::map2);
}

TEST_F(MapAutoTravellerTest, aBlockedSquareInTheWayStopsOnlyItsAxis)
{
    // Straight south behind the sea: every pass tests the same square, and the hop goes nowhere.
    realmWithOceanAt({{1, 0}});
    const auto stuck = hopTo(4, 0);
    EXPECT_EQ(stuck.rowIndex, 0);
    EXPECT_EQ(stuck.columnIndex, 0);
    EXPECT_EQ(traveller.lastNotedTravelStatus, TravelStatus::seaBlocked);

    // South-east behind a row of sea: the columns still advance.
    realmWithOceanAt({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    const auto along = hopTo(3, 3);
    EXPECT_EQ(along.rowIndex, 0);
    EXPECT_EQ(along.columnIndex, 3);
    EXPECT_EQ(traveller.lastNotedTravelStatus, TravelStatus::allowed);
}

}
