/*
 * Asks the shared map service about squares, directions, coordinate wording and the generated
 * realm, changing the state it depends on between questions. That state is the installed player,
 * the user defaults, the kill counter and the layouts held by the shared instance. Kill counts
 * reach the map only when the unlocks are applied, either by an explicit call or by installing a
 * counter. A reset drops the shared instance, so the next question is answered by a new one.
 */
#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "world/MapQueries.hpp"
#include "world/WorldTest.hpp"

#include <tuple>

namespace tarnix {

namespace {

// The result is dereferenced without a check, which relies on lookups off the grid giving a square
// of kind none instead of a null pointer.
MapEnvironType typeAt(MapType mapType, std::int64_t row, std::int64_t column)
{
    return MapQueries::shared().mapEnviron(mapType, row, column)->mapEnvironType;
}

}

using MapQueriesTest = WorldTest;

TEST_F(MapQueriesTest, squaresOnTheGridAreSharedAndOffTheGridAreFreshNone)
{
    // Counted before the layouts are built, and the same once they are.
    EXPECT_EQ(MapQueries::shared().rowCount(MapType::map1), 50);
    EXPECT_EQ(MapQueries::shared().rowCount(MapType::map2), 50);
    EXPECT_EQ(typeAt(MapType::map1, 6, 6), MapEnvironType::grassland);
    EXPECT_EQ(typeAt(MapType::map1, 38, 10), MapEnvironType::portal);
    EXPECT_EQ(typeAt(MapType::map2, 42, 43), MapEnvironType::portal);
    EXPECT_EQ(typeAt(MapType::map1, 0, 0), MapEnvironType::ocean);
    auto& queries = MapQueries::shared();
    // This compares pointers, not kinds: two lookups of one square must give the same object, so a
    // change to it is seen by everyone who holds it.
    EXPECT_EQ(queries.mapEnviron(MapType::map1, 6, 6), queries.mapEnviron(MapType::map1, 6, 6));

    // Valid rows and columns run from 0 to 49, so -1 and 50 are the nearest values outside on
    // either side.
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t>> outside{
        {MapType::map1, -1, 3}, {MapType::map1, 50, 3}, {MapType::map2, 3, 50}, {MapType::map2, 3, -1},
    };
    for (const auto& [mapType, row, column] : outside) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        auto first = queries.mapEnviron(mapType, row, column);
        EXPECT_EQ(first->mapEnvironType, MapEnvironType::none);
        EXPECT_EQ(first->displayName(), "");
        // The first square is still held here, so its address cannot be reused and the inequality
        // proves that a second object was made.
        EXPECT_NE(first, queries.mapEnviron(mapType, row, column));
    }
    EXPECT_EQ(queries.columnCount(MapType::map1), 50);
    EXPECT_EQ(queries.columnCount(MapType::map2), 50);
    EXPECT_EQ(queries.rowCount(MapType::map2), 50);
}

TEST_F(MapQueriesTest, killsOpenTheHiddenSquaresOfTheBeyond)
{
    // The digit 1 or 2 in a count's name is the realm it belongs to, map1 or map2.
    struct Case {
        std::int64_t sharks1, sharks2, dragons1, dragons2;
        MapEnvironType sharkSquare, dragonSquare;
        bool redraw;
    };
    using E = MapEnvironType;
    // A square opens when the count of either realm reaches 1000 by itself; 999 and 999 open
    // nothing although they total 1998. The redraw flag follows another rule: it is raised when
    // one of the counts is exactly 1000. So 1001 opens the square without a redraw, while 5000
    // with 1000 asks for one.
    const std::vector<Case> cases{
        {999, 999, 999, 999, E::ocean, E::snowField, false},
        {1000, 0, 0, 0, E::atlantis, E::snowField, true},
        {0, 1001, 0, 0, E::atlantis, E::snowField, false},
        {5000, 1000, 0, 0, E::atlantis, E::snowField, true},
        {0, 0, 1000, 0, E::ocean, E::dragonHive, true},
        {0, 0, 3, 1200, E::ocean, E::dragonHive, false},
    };
    auto& queries = MapQueries::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sharks1 << " " << c.sharks2 << " " << c.dragons1 << " " << c.dragons2);
        // Kinds other than shark are answered with the dragon counts.
        queries.killedCount = [&](const std::string& kind, MapType mapType) {
            if (kind == "shark") return mapType == MapType::map1 ? c.sharks1 : c.sharks2;
            return mapType == MapType::map1 ? c.dragons1 : c.dragons2;
        };
        // Cleared for each case, so that a flag raised by an earlier one cannot be mistaken for
        // this one's.
        player->isAtlantisOrHiveMapSectionRefreshNeeded = false;
        queries.applyKillUnlocks();
        // All cases share one instance, so these also show squares closing again: the third case
        // opens Atlantis and the fifth, with no sharks, expects ocean.
        EXPECT_EQ(typeAt(MapType::map2, 33, 38), c.sharkSquare);
        EXPECT_EQ(typeAt(MapType::map2, 12, 27), c.dragonSquare);
        EXPECT_EQ(player->isAtlantisOrHiveMapSectionRefreshNeeded, c.redraw);
    }
}

TEST_F(MapQueriesTest, anInstalledKillCounterOpensTheSquaresAtOnceAndOnEveryNewInstance)
{
    std::int64_t sharks = 1000;
    // This lookup also brings the shared instance into being, so the install below has to change a
    // map that is already built.
    EXPECT_EQ(typeAt(MapType::map2, 33, 38), MapEnvironType::ocean);   // made with nothing installed
    // The variable is captured by reference, so the counter reports whatever it holds when the
    // unlocks are next applied.
    MapQueries::installKillCounter([&sharks](const std::string& kind, MapType mapType) -> std::int64_t {
        return kind == "shark" && mapType == MapType::map2 ? sharks : 0;
    });
    EXPECT_EQ(typeAt(MapType::map2, 33, 38), MapEnvironType::atlantis);
    EXPECT_EQ(typeAt(MapType::map2, 12, 27), MapEnvironType::snowField);
    EXPECT_TRUE(player->isAtlantisOrHiveMapSectionRefreshNeeded);

    // A reset takes the counter away with the shared instance.
    kit::ResetHooks::runAll();
    WorldPlayer::install(player);
    EXPECT_EQ(typeAt(MapType::map2, 33, 38), MapEnvironType::ocean);

    MapQueries::installKillCounter([&sharks](const std::string& kind, MapType) -> std::int64_t {
        return kind == "shark" ? sharks : 0;
    });
    EXPECT_EQ(typeAt(MapType::map2, 33, 38), MapEnvironType::atlantis);   // a new instance starts with it
    // The counter sees the new number at once, but the square changes only with the apply below.
    // As 999 is under the threshold, Atlantis turns back into ocean.
    sharks = 999;
    MapQueries::shared().applyKillUnlocks();
    EXPECT_EQ(typeAt(MapType::map2, 33, 38), MapEnvironType::ocean);
}

TEST_F(MapQueriesTest, directionFromOneSquareToAnother)
{
    // Rows grow southwards and columns eastwards: row 5 lies north of row 10, and column 12 east
    // of column 10.
    const Location from{10, 10, MapType::map1};
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> cases{
        {5, 12, "North East"}, {15, 12, "South East"}, {10, 12, "East"},
        {5, 8, "North West"},  {15, 8, "South West"},  {10, 8, "West"},
        {5, 10, "North"},      {15, 10, "South"},      {10, 10, "Same location"},
    };
    for (const auto& [row, column, text] : cases) {
        EXPECT_EQ(MapQueries::shared().directionText(from, Location{row, column, MapType::map1}), text);
    }
    // Only row and column are compared, so the same numbers in another realm still count as the
    // same location.
    EXPECT_EQ(MapQueries::shared().directionText(from, Location{10, 10, MapType::map2}), "Same location");
}

TEST_F(MapQueriesTest, coordinatesAreSpokenInThePlayersWords)
{
    auto& queries = MapQueries::shared();
    auto& defaults = kit::UserDefaults::standard();
    // The first argument is the horizontal position and the second the vertical. With no settings
    // both are said one higher than stored, so 9 and 5 become 10 and 6.
    EXPECT_EQ(queries.coordinatesText(9, 5), "Vertical 6, Horizontal 10");
    defaults.setBool(false, "mapStartsAtZeroOrOneKey");
    // With the setting off, the stored numbers are spoken unchanged, starting at zero.
    EXPECT_EQ(queries.coordinatesText(9, 5), "Vertical 5, Horizontal 9");
    defaults.setBool(true, "mapStartsAtZeroOrOneKey");
    defaults.setBool(false, "mapSaysVerticalFirstKey");
    // This setting swaps the two halves of the sentence; each word stays with its own number.
    EXPECT_EQ(queries.coordinatesText(9, 5), "Horizontal 10, Vertical 6");
    defaults.setString("Row", "verticalMapDescriptorKey");
    defaults.setString("Column", "horizontalMapDescriptorKey");
    EXPECT_EQ(queries.coordinatesText(0, 49), "Column 1, Row 50");
    // A settings file written before the field was capped is said with a few words only.
    defaults.setString(std::string(1 << 20, 'R'), "verticalMapDescriptorKey");
    // The word of 1,048,576 letters is cut to 32 with an ellipsis after it, and the number still
    // follows.
    EXPECT_EQ(queries.coordinatesText(0, 49), "Column 1, " + std::string(32, 'R') + "\u2026 50");
    // A setting removed is said with its default again, as is everything after a reset.
    defaults.removeObject("verticalMapDescriptorKey");
    // Only the removed word returns to its default; the other word and the swapped order remain
    // until the whole domain is cleared.
    EXPECT_EQ(queries.coordinatesText(0, 49), "Column 1, Vertical 50");
    defaults.removePersistentDomain();
    EXPECT_EQ(queries.coordinatesText(0, 49), "Vertical 50, Horizontal 1");
}

TEST_F(MapQueriesTest, anEmptyGeneratedMapIsOffTheMapEverywhereAndStaysEmpty)
{
    giveGeneratedMap({});
    auto& queries = MapQueries::shared();
    // A layout that is present but has no rows must be handled without reading a first row, and
    // gives a width of 0.
    EXPECT_EQ(queries.columnCount(MapType::mapInfinite), 0);
    EXPECT_EQ(typeAt(MapType::mapInfinite, 0, 0), MapEnvironType::none);
    // Asking for the layout must not generate a new one: empty is different from missing, and the
    // untouched refresh flag below confirms that nothing was made.
    EXPECT_TRUE(queries.infiniteMapLayout().empty());
    EXPECT_FALSE(player->isInfiniteMapRefreshNeeded);
}

TEST_F(MapQueriesTest, aMissingGeneratedMapIsMadeOnFirstNeed)
{
    ASSERT_FALSE(location().infiniteLocation->mapLayout);
    // Asking for the width is enough to generate the realm, which also raises the refresh flag
    // checked below.
    EXPECT_EQ(MapQueries::shared().columnCount(MapType::mapInfinite), 50);
    EXPECT_TRUE(location().infiniteLocation->mapLayout);
    EXPECT_TRUE(player->isInfiniteMapRefreshNeeded);
    // The first map made on a device is a neverdora map, whose edge is its own ocean.
    EXPECT_EQ(typeAt(MapType::mapInfinite, 0, 0), MapEnvironType::videvazuzOcean);
}

}
