/*
 * Checks how far a player may travel, whether a given square may be entered, and whether the
 * journey is mounted. The answers depend on the player's square, the items held, and a user
 * default that marks a feat. A target is judged by range first, then by being on the map, and only
 * then by what its environment or kingdom demands. Most tests use tiny generated maps so that one
 * square at a time decides; the hand-made realms serve for the kingdom rules.
 */
#include "kit/UserDefaults.hpp"
#include "world/MapQueries.hpp"
#include "world/WorldTest.hpp"

#include <tuple>

namespace tarnix {

namespace {

// The status value is used as an index, so the names must keep the order in which TravelStatus
// declares its cases. A new case needs its name at the same position, or the lookup reads a wrong
// or nonexistent entry.
std::string statusName(TravelStatus status)
{
    const char* names[] = {"allowed", "desertBlocked", "outOfRange", "offMap", "portalBlocked", "seaBlocked",
                           "snowBlocked", "lavaBlocked"};
    return names[static_cast<int>(status)];
}

}

class TravelRulesTest : public WorldTest {
protected:
    TravelStatus statusTo(MapType mapType, std::int64_t row, std::int64_t column)
    {
        return MapQueries::shared().travelStatus(Location{row, column, mapType});
    }
    std::int64_t range() { return MapQueries::shared().travelRange(); }
};

// The order of the table decides, not the order of the items held: raftB with dragonMount gives 50
// although the raft is listed first. Each kind of square has its own table and ignores the other's
// items, so landMount4 on plain ocean leaves the range at 1, the same as holding nothing.
TEST_F(TravelRulesTest, rangeComesFromTheFirstHeldItemOfTheSquaresTable)
{
    using E = MapEnvironType;
    // (the player's square, items held, range)
    const std::vector<std::tuple<E, std::vector<std::string>, std::int64_t>> cases{
        {E::ocean, {}, 1},
        {E::ocean, {"raft"}, 3},
        {E::ocean, {"raftB", "raft"}, 5},
        {E::ocean, {"raftC"}, 7},
        {E::ocean, {"raftB", "dragonMount"}, 50},
        {E::ocean, {"raft", "landMount2"}, 3},
        {E::ocean, {"landMount4"}, 1},
        {E::grassland, {}, 1},
        {E::grassland, {"raft", "landMount2"}, 5},
        {E::grassland, {"landMount1"}, 3},
        {E::grassland, {"landMount3", "landMount1"}, 7},
        {E::grassland, {"landMount4"}, 9},
        {E::grassland, {"raftC"}, 1},
        {E::grassland, {"dragonMount", "landMount4"}, 50},
        // Only plain ocean counts as sea.
        {E::videvazuzOcean, {"landMount4"}, 9},
        {E::atlantis, {"raftC"}, 1},
    };
    for (const auto& [square, items, expected] : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(square) << " " << testing::PrintToString(items));
        // The map is a single square, so the player's position at (0, 0) is bound to be the
        // environment under test.
        giveGeneratedMap({{square}});
        standAt(MapType::mapInfinite, 0, 0);
        player->itemIds = items;
        EXPECT_EQ(range(), expected);
    }
    // Every square but plain ocean is land for the range.
    player->itemIds = {"raftB", "landMount3"};
    for (auto square : kit::allCases<E>()) {
        if (square == E::none) continue;
        SCOPED_TRACE(kit::rawValue(square));
        giveGeneratedMap({{square}});
        // The player still stands at (0, 0) while the map changes beneath. raftB gives 5 on plain
        // ocean and landMount3 gives 7 elsewhere.
        EXPECT_EQ(range(), square == E::ocean ? 5 : 7);
    }
}

// Row 0 of a generated map holds every environment; the player stands on neverdora land just
// south of it, so each target is one step away.
TEST_F(TravelRulesTest, everyEnvironmentWithAndWithoutWhatItDemands)
{
    using E = MapEnvironType;
    // The kinds keep their case order, and the position in this list becomes the column on the
    // map. None is left out because it means no square.
    std::vector<E> environs;
    for (auto type : kit::allCases<E>()) {
        if (type != E::none) environs.push_back(type);
    }
    giveGeneratedMap({environs, std::vector<E>(environs.size(), E::neverdoraland)});

    // The verdicts expected with no items and no feat; kinds not named here ask for nothing.
    const auto blockedWithNothing = [](E type) {
        switch (type) {
        case E::ocean: case E::videvazuzOcean: case E::atlantis: return TravelStatus::seaBlocked;
        case E::desert: case E::desertForest: case E::desertMountain: case E::desertShrubbery:
            return TravelStatus::desertBlocked;
        case E::snowField: case E::snowForest: case E::snowMountain: case E::snowShrubbery:
            return TravelStatus::snowBlocked;
        case E::lava: return TravelStatus::lavaBlocked;
        case E::portal: return TravelStatus::portalBlocked;
        default: return TravelStatus::allowed;
        }
    };
    for (std::size_t column = 0; column < environs.size(); ++column) {
        SCOPED_TRACE(kit::rawValue(environs[column]));
        // The player moves along with the target, directly below it, so the range of 1 is enough
        // for each column.
        standAt(MapType::mapInfinite, 1, static_cast<std::int64_t>(column));
        player->itemIds = {};
        EXPECT_EQ(statusName(statusTo(MapType::mapInfinite, 0, column)), statusName(blockedWithNothing(environs[column])));
    }

    kit::UserDefaults::standard().setBool(false, "triBossKiller");   // its presence is what counts
    // The two sets differ only in the raft, so the lowest and the highest raft are both shown to
    // open the sea. All the other demands are met by the same items in both.
    for (const auto& kit : std::vector<std::vector<std::string>>{{"raft", "coolSource", "heatSource", "dragonMount"},
                                                                 {"raftC", "coolSource", "heatSource", "dragonMount"}}) {
        player->itemIds = kit;
        for (std::size_t column = 0; column < environs.size(); ++column) {
            // The loop variable does not get in the way of the namespace: a name before :: is
            // looked up among namespaces and types only.
            SCOPED_TRACE(kit::rawValue(environs[column]));
            standAt(MapType::mapInfinite, 1, static_cast<std::int64_t>(column));
            EXPECT_EQ(statusName(statusTo(MapType::mapInfinite, 0, column)), "allowed");
        }
    }
    // Each demand is met by its own item alone.
    standAt(MapType::mapInfinite, 1, 0);
    const std::vector<std::tuple<E, std::string>> demands{
        {E::ocean, "raftB"}, {E::videvazuzOcean, "dragonMount"}, {E::desert, "coolSource"},
        {E::snowMountain, "heatSource"}, {E::lava, "dragonMount"},
    };
    for (const auto& [type, item] : demands) {
        SCOPED_TRACE(item);
        // The case position serves as the column here. This holds only while none is not declared
        // before the kinds tested, because it was left out of the row and would shift those after
        // it by one.
        const auto column = static_cast<std::int64_t>(kit::casePosition(type));
        standAt(MapType::mapInfinite, 1, column);
        player->itemIds = {item};
        EXPECT_EQ(statusName(statusTo(MapType::mapInfinite, 0, column)), "allowed");
    }
    // A square past the end of the row, within range, is off the map.
    standAt(MapType::mapInfinite, 1, static_cast<std::int64_t>(environs.size()) - 1);
    player->itemIds = {};
    // The last column is the list's size less one, so this target is one step to the east and
    // passes the range check before the map's edge is noticed.
    EXPECT_EQ(statusName(statusTo(MapType::mapInfinite, 1, static_cast<std::int64_t>(environs.size()))), "offMap");
}

TEST_F(TravelRulesTest, rangeIsJudgedBeforeAnythingElse)
{
    standAt(MapType::map1, 6, 6);
    // Without a mount or raft the range is 1, and the target is two rows away.
    EXPECT_EQ(statusName(statusTo(MapType::map1, 8, 6)), "outOfRange");
    EXPECT_EQ(statusName(statusTo(MapType::map1, 6, 4)), "outOfRange");
    standAt(MapType::map1, 1, 1);
    // The target is both off the map and two rows away; the range answers first.
    EXPECT_EQ(statusName(statusTo(MapType::map1, -1, 1)), "outOfRange");
    // A diagonal step counts as one, because rows and columns are measured separately here and not
    // added up. The target is thus in range, and its ocean is what stops the player.
    EXPECT_EQ(statusName(statusTo(MapType::map1, 0, 0)), "seaBlocked");
    standAt(MapType::map1, 0, 0);
    player->itemIds = {"raft"};
    // With a raft on ocean the range is 3, so columns down to -3 are in range and reported as off
    // the map, while -4 is already too far.
    EXPECT_EQ(statusName(statusTo(MapType::map1, -1, 0)), "offMap");
    EXPECT_EQ(statusName(statusTo(MapType::map1, 0, -3)), "offMap");
    EXPECT_EQ(statusName(statusTo(MapType::map1, 0, -4)), "outOfRange");
}

TEST_F(TravelRulesTest, theOwnSquareIsJudgedLikeAnyOther)
{
    giveGeneratedMap({{MapEnvironType::desert}});
    standAt(MapType::mapInfinite, 0, 0);
    // A distance of zero passes the range check, and standing on the desert already does not waive
    // its demand.
    EXPECT_EQ(statusName(statusTo(MapType::mapInfinite, 0, 0)), "desertBlocked");
}

TEST_F(TravelRulesTest, onlyZozarudadsSnowAndDesertKingdomsAskForTheirItems)
{
    // A village of the desert kingdom of Zozarudad.
    standAt(MapType::map1, 40, 23);
    // A village demands nothing by itself, as the test of all environments shows, so the block
    // below can only come from the kingdom.
    EXPECT_EQ(MapQueries::shared().mapEnviron(MapType::map1, 40, 24)->mapEnvironType, MapEnvironType::village);
    EXPECT_EQ(statusName(statusTo(MapType::map1, 40, 24)), "desertBlocked");
    player->itemIds = {"coolSource"};
    EXPECT_EQ(statusName(statusTo(MapType::map1, 40, 24)), "allowed");
    // A castle in the snowy north of The Beyond asks nothing.
    player->itemIds = {};
    standAt(MapType::map2, 14, 14);
    EXPECT_EQ(MapQueries::shared().mapEnviron(MapType::map2, 14, 15)->mapEnvironType, MapEnvironType::castle);
    EXPECT_EQ(statusName(statusTo(MapType::map2, 14, 15)), "allowed");
    // The square is read in the player's realm, the kingdom from the target's own realm field:
    // grassland of The Beyond at (31, 23) lies where Zozarudad's desert kingdom would be.
    standAt(MapType::map2, 31, 22);
    EXPECT_EQ(statusName(statusTo(MapType::map2, 31, 23)), "allowed");
    // The player has not moved, so the square read is still grassland of The Beyond. Only the
    // realm named in the target has changed.
    EXPECT_EQ(statusName(statusTo(MapType::map1, 31, 23)), "desertBlocked");
    // Zozarudad's portal waits for the three-boss feat.
    standAt(MapType::map1, 37, 10);
    EXPECT_EQ(statusName(statusTo(MapType::map1, 38, 10)), "portalBlocked");
    kit::UserDefaults::standard().setInteger(0, "triBossKiller");
    // Even a stored 0 counts, since only the presence of the key matters. The items are still
    // empty, so the portal does not ask for coolSource although it lies in the desert kingdom.
    EXPECT_EQ(statusName(statusTo(MapType::map1, 38, 10)), "allowed");
}

// A dragonMount counts as mounted on sea and land, a land mount only away from plain ocean, and a
// raft not at all. The videvazuz ocean counts as land here, as it does for the range.
TEST_F(TravelRulesTest, travellingMounted)
{
    const std::vector<std::tuple<MapEnvironType, std::vector<std::string>, bool>> cases{
        {MapEnvironType::ocean, {"landMount4", "raftC"}, false},
        {MapEnvironType::ocean, {"dragonMount"}, true},
        {MapEnvironType::grassland, {"dragonMount"}, true},
        {MapEnvironType::grassland, {"landMount1"}, true},
        {MapEnvironType::videvazuzOcean, {"landMount1"}, true},
        {MapEnvironType::grassland, {"raftC"}, false},
    };
    for (const auto& [square, items, mounted] : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(square) << " " << testing::PrintToString(items));
        giveGeneratedMap({{square}});
        standAt(MapType::mapInfinite, 0, 0);
        player->itemIds = items;
        EXPECT_EQ(MapQueries::shared().isTravellingMounted(), mounted);
    }
}

}
