/*
 * Builds lists of key places and closest squares for a realm, sorts them and compares the result
 * with hand-worked answers. The player is placed before a list is made, because each entry stores
 * its distance from the player's square at that moment. The large realms are checked by count and
 * by rules that hold for neighbouring entries, the small generated realm by its whole list, turned
 * into text by a helper. The last tests turn to single entries and to the plain distance function,
 * including numbers too large to add.
 */
#include "world/MapKeyLocation.hpp"

#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/ThroneQueries.hpp"
#include "world/WorldTest.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

namespace {

using E = MapEnvironType;

// "castle (0, 3)": what an entry stands on and where, for comparing whole lists.
std::vector<std::string> described(const std::vector<std::shared_ptr<MapKeyLocation>>& places)
{
    std::vector<std::string> lines;
    for (const auto& place : places) {
        // An entry may carry no square, as the dragon entries made below do, so the pointer is
        // tested before its kind is read.
        const std::string kind = place->mapEnviron ? std::string(kit::rawValue(place->mapEnviron->mapEnvironType)) : "none";
        lines.push_back(kind + " (" + std::to_string(place->location.rowIndex) + ", "
                        + std::to_string(place->location.columnIndex) + ")");
    }
    return lines;
}

}

class MapKeyLocationTest : public WorldTest {
protected:
    // A small generated realm with ties: the player stands on the grassland at (1, 1).
    void standInSmallRealm()
    {
        // From (1, 1) the village, the castle at (1, 0) and both forests are one step away, the
        // three oceans two, and the castle at (0, 3) and the farm three. These ties are what the
        // order tests rely on, so moving a square here changes their expected lists.
        giveGeneratedMap({
            {E::ocean, E::village, E::grassland, E::castle},
            {E::castle, E::grassland, E::forest, E::ocean},
            {E::grassland, E::forest, E::ocean, E::farm},
        });
        standAt(MapType::mapInfinite, 1, 1);
    }
};

TEST_F(MapKeyLocationTest, keyPlacesOfEachRealm)
{
    standAt(MapType::map1, 6, 6);
    const auto first = importantLocations(MapType::map1);
    EXPECT_EQ(first.size(), 29u);
    EXPECT_EQ(importantLocations(MapType::map2).size(), 23u);
    for (const auto& place : first) {
        EXPECT_EQ(place->locationType, MapSignificantLocationType::Important);
        EXPECT_EQ(place->location.mapType, MapType::map1);
        // The throne lookup takes the column before the row, the reverse of the order in a
        // Location.
        EXPECT_EQ(place->throne, ThroneQueries::throneType(MapType::map1, place->location.columnIndex,
                                                           place->location.rowIndex));
    }
    // The farm of (7, 9) is the first key place walking from the north-west.
    EXPECT_EQ(described(first).front(), "farm (7, 9)");
    // One row and three columns from the player at (6, 6): 1 + 3 = 4.
    EXPECT_EQ(first.front()->distanceFromPlayer, 4);

    // Enough sharks and dragons killed open Atlantis and the dragon hive of The Beyond.
    MapQueries::shared().killedCount = [](const std::string&, MapType) -> std::int64_t { return 1000; };
    // Setting the counter on the instance is followed by an explicit apply, which rewrites the two
    // hidden squares. The ocean and snow field they replace are not key places, so the list grows
    // from 23 to 25.
    MapQueries::shared().applyKillUnlocks();
    EXPECT_EQ(importantLocations(MapType::map2).size(), 25u);

    // A generated realm is made when there is none, with its seven key places.
    location().infiniteLocation->mapLayout.reset();
    const auto generated = importantLocations(MapType::mapInfinite);
    EXPECT_TRUE(location().infiniteLocation->mapLayout);
    ASSERT_EQ(generated.size(), 7u);
    for (const auto& place : generated) EXPECT_EQ(place->throne, ThroneType::z);
}

TEST_F(MapKeyLocationTest, keyPlacesAndClosestSquaresInWalkingOrderAndByDistance)
{
    standInSmallRealm();
    auto places = importantLocations(MapType::mapInfinite);
    // Rows are walked from the top and each row from the left. Grassland, forest and ocean are no
    // key places and are left out.
    EXPECT_EQ(described(places), (std::vector<std::string>{"village (0, 1)", "castle (0, 3)", "castle (1, 0)", "farm (2, 3)"}));

    // One square a kind, in the kinds' order; the first met wins a tie (forest at (1, 2)
    // before (2, 1), ocean at (0, 0) before the others two squares away); kinds found nowhere
    // have none.
    const auto closest = closestLocations(MapType::mapInfinite);
    // The player's own square counts, so grassland is found at distance 0 rather than at (0, 2).
    EXPECT_EQ(described(closest), (std::vector<std::string>{"forest (1, 2)", "grassland (1, 1)", "ocean (0, 0)"}));
    for (const auto& place : closest) {
        EXPECT_EQ(place->locationType, MapSignificantLocationType::Nearest);
        EXPECT_FALSE(place->throne);
    }

    // The closest squares go behind the key places, and that order settles ties after sorting.
    // Village, castle (1, 0) and forest are all at distance 1 and keep the order of the joined
    // list; castle (0, 3) and the farm do the same at distance 3. An unstable sort could break
    // this expectation.
    places.insert(places.end(), closest.begin(), closest.end());
    orderByDistance(places);
    EXPECT_EQ(described(places),
              (std::vector<std::string>{"grassland (1, 1)", "village (0, 1)", "castle (1, 0)", "forest (1, 2)",
                                        "ocean (0, 0)", "castle (0, 3)", "farm (2, 3)"}));
}

TEST_F(MapKeyLocationTest, alphabeticalOrderIsByKingdomThenKind)
{
    standAt(MapType::map1, 6, 6);
    auto places = importantLocations(MapType::map1);
    // This entry has neither square nor throne, so the ordering has to cope with both being
    // absent; it is expected to come first.
    places.push_back(std::make_shared<MapKeyLocation>(Location{40, 40, MapType::map1}, nullptr, std::nullopt,
                                                      MapSignificantLocationType::Dragon));
    orderAlphabetically(places);
    EXPECT_EQ(places.front()->locationType, MapSignificantLocationType::Dragon);
    // Index 0 holds the dragon entry, whose empty throne and null square must not be dereferenced
    // below. The first pair compared is therefore 1 and 2.
    for (std::size_t index = 2; index < places.size(); ++index) {
        const auto& before = *places[index - 1];
        const auto& after = *places[index];
        SCOPED_TRACE(index);
        // Pairs compare their first part first, so the kind matters only between places with the
        // same throne letter.
        const auto beforeKey = std::pair(kit::rawValue(*before.throne), kit::rawValue(before.mapEnviron->mapEnvironType));
        const auto afterKey = std::pair(kit::rawValue(*after.throne), kit::rawValue(after.mapEnviron->mapEnvironType));
        ASSERT_LE(beforeKey, afterKey);
        // Equal kinds in one kingdom keep walking order.
        if (beforeKey == afterKey) {
            EXPECT_LE(std::pair(before.location.rowIndex, before.location.columnIndex),
                      std::pair(after.location.rowIndex, after.location.columnIndex));
        }
    }

    standInSmallRealm();
    places = importantLocations(MapType::mapInfinite);
    orderAlphabetically(places);
    // Each place here has throne z, so the kind alone decides. Castle (0, 3) stays ahead of castle
    // (1, 0) though it is farther from the player, because distance plays no part.
    EXPECT_EQ(described(places), (std::vector<std::string>{"castle (0, 3)", "castle (1, 0)", "farm (2, 3)", "village (0, 1)"}));
}

TEST_F(MapKeyLocationTest, distanceIsKeptWhileTheCurrentDistanceFollowsThePlayer)
{
    standAt(MapType::map1, 6, 6);
    const MapKeyLocation place({9, 2, MapType::map2}, nullptr, std::nullopt, MapSignificantLocationType::Dragon);
    // Three rows and four columns from (6, 6) make 7.
    EXPECT_EQ(place.distanceFromPlayer, 7);   // realms are not compared
    standAt(MapType::map1, 9, 3);
    EXPECT_EQ(place.distanceFromPlayer, 7);
    // From (9, 3) only one column is left, while the stored number above stays as it was when the
    // entry was made.
    EXPECT_EQ(place.currentDistanceFromPlayer(), 1);
}

TEST_F(MapKeyLocationTest, distancesOfDamagedSquaresStopAtTheLargestNumber)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    // Each case is from, to and the expected distance. The second overflows within one axis, the
    // third has a column difference one above the largest number, and the fourth adds up to
    // exactly the largest number without passing it.
    const std::vector<std::tuple<Location, Location, std::int64_t>> cases{
        {{0, 0}, {3, -4}, 7},
        {{largest, 0}, {smallest, 0}, largest},
        {{largest, 0}, {0, smallest}, largest},
        {{largest - 1, 0}, {0, 1}, largest},
    };
    for (const auto& [from, to, squares] : cases) {
        SCOPED_TRACE(squares);
        EXPECT_EQ(squaresBetween(from, to), squares);
    }
}

}
