/*
 * Checks how the tile grid for a gathering trip is built from the player's place and the land of
 * the square. The land picks three kinds, which are split into shares; some tiles are then turned
 * into the ground of the kingdom or infinite map, and the list is shuffled. Ground and shrub kinds
 * are read from the shared player's location, so a test must place the player before it builds
 * tiles. Scripted draws have to follow the same order: share offsets, land extras, ground
 * sprinkling, shuffle.
 */
#include "activities/GatherEnvironGenerator.hpp"

#include "activities/ActivitiesTest.hpp"
#include "kit/EnumTable.hpp"
#include "world/MapEnviron.hpp"
#include "world/ThroneQueries.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace tarnix {

using G = GatherHuntEnvironType;
using M = MapEnvironType;

class GatherEnvironGeneratorTest : public ActivitiesTest {
protected:
    // The first square of the kingdom in either hand-made realm, the player put there.
    static void standInKingdom(ThroneType throne)
    {
        // Searches the first hand-made realm completely before the second, row by row. A fixed
        // square per kingdom would have to be changed whenever a map does.
        for (const auto realm : {MapType::map1, MapType::map2}) {
            for (std::int64_t row = 0; row < 100; ++row) {
                for (std::int64_t column = 0; column < 100; ++column) {
                    // The query takes the column before the row, while standIn takes the row
                    // first; swapping them would place the player on another square.
                    if (ThroneQueries::throneType(realm, column, row) != throne) continue;
                    standIn(realm, row, column);
                    return;
                }
            }
        }
        // A fatal failure returns from this helper alone, so the calling test carries on with the
        // player where it was.
        FAIL() << "no square of kingdom " << kit::rawValue(throne);
    }

    static void giveInfiniteMap(const std::vector<std::vector<M>>& rows)
    {
        // The realm must be switched as well as the layout, because the ground is taken from the
        // kingdom in the hand-made realms and from the layout in the infinite one.
        standIn(MapType::mapInfinite, 0, 0);
        location().infiniteLocation->mapLayout = makeLayout(rows);
    }

    static std::map<G, std::int64_t> counted(const std::vector<G>& tiles)
    {
        // A kind that does not occur gets no key, so comparing two of these maps also proves that
        // no unexpected kind is present.
        std::map<G, std::int64_t> counts;
        for (const auto kind : tiles) ++counts[kind];
        return counts;
    }
};

TEST_F(GatherEnvironGeneratorTest, groundFollowsTheKingdomAndTheInfinitesFirstPlainLand)
{
    const std::vector<std::pair<ThroneType, G>> kingdoms{
        {ThroneType::a, G::grass}, {ThroneType::b, G::grass}, {ThroneType::c, G::grass},
        {ThroneType::d, G::snow},  {ThroneType::e, G::sand},  {ThroneType::f, G::grass},
        {ThroneType::g, G::snow},  {ThroneType::h, G::sand},  {ThroneType::i, G::gravel},
    };
    for (const auto& [throne, ground] : kingdoms) {
        SCOPED_TRACE(kit::rawValue(throne));
        standInKingdom(throne);
        EXPECT_EQ(GatherEnvironGenerator(25).groundKind(), ground);
    }

    // Row by row, each from its first column: the lava flats come before the snow field.
    const std::vector<std::tuple<std::vector<std::vector<M>>, G, M>> infinite{
        {{{M::forest, M::village}, {M::lavaFlats, M::snowField}}, G::gravel, M::lavaFlats},
        {{{M::forest, M::snowField}, {M::lavaFlats}}, G::snow, M::snowField},
        {{{M::desert}}, G::sand, M::desert},
        {{{M::grassland}}, G::grass, M::grassland},
        {{{M::videvazuzOcean, M::grassland}}, G::neverField, M::neverdoraland},
        {{{M::forest, M::mountain}}, G::neverField, M::neverdoraland},
        {{}, G::neverField, M::neverdoraland},
    };
    // Forest, village, mountain and ocean squares are passed over in the search. A map without any
    // plain land, or with no squares, falls back to neverField and the neverdoraland picture.
    for (const auto& [rows, ground, picture] : infinite) {
        SCOPED_TRACE(kit::rawValue(ground));
        giveInfiniteMap(rows);
        const auto found = GatherEnvironGenerator::groundOf(location());
        EXPECT_EQ(found.kind, ground);
        EXPECT_EQ(found.environment, picture);
    }
    // A layout that is not set at all takes the same fallback as an empty one.
    location().infiniteLocation->mapLayout.reset();
    EXPECT_EQ(GatherEnvironGenerator::groundOf(location()).kind, G::neverField);
}

TEST_F(GatherEnvironGeneratorTest, sprinklingMakesATenthOfTheTilesGroundGiveOrTakeThreeHundredths)
{
    standInKingdom(ThroneType::i);   // gravel, which no share holds
    // Tiles, the count draw, the passes it gives.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases{
        {9, 0, 0}, {10, 0, 1}, {25, 0, 2}, {35, 0, 2}, {35, 1, 3}, {35, 2, 4}, {100, 0, 7}, {100, 6, 13},
    };
    // The passes are a tenth of the tiles, shifted by the count draw less three hundredths, both
    // rounded down. For 35 tiles that is 3 + draw - 1, so draws 0, 1 and 2 give 2, 3 and 4 passes;
    // for 100 tiles the range is 7 to 13.
    for (const auto& [total, countDraw, passes] : cases) {
        SCOPED_TRACE(total);
        SCOPED_TRACE(countDraw);
        GatherEnvironGenerator generator(total);
        generator.appendKind(G::shrub, total);
        // Each pass takes the first tile, which is never ground: one ground tile a pass.
        std::vector<std::int64_t> draws{countDraw};
        draws.insert(draws.end(), static_cast<std::size_t>(passes), 0);
        script(draws);
        generator.sprinkleGround();
        // The count is drawn even for nine tiles, where it leads to no pass; after it comes one
        // draw for each pass.
        EXPECT_EQ(drawsTaken(draws.size()), draws.size());
        const auto& tiles = *generator.environItemTypes;
        // Each pass removes one tile and appends one, so the grid keeps its size.
        EXPECT_EQ(static_cast<std::int64_t>(tiles.size()), total);
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), G::gravel), passes);
    }
}

TEST_F(GatherEnvironGeneratorTest, aLaterPassCanTakeTheGroundAnEarlierOneMade)
{
    standInKingdom(ThroneType::d);
    GatherEnvironGenerator generator(25);
    generator.appendKind(G::trees, 25);
    // The second pass takes the last tile, the snow the first pass appended.
    script({0, 3, 24});
    // The first pass removes tile 3 and puts snow at the end, index 24. The second removes that
    // snow and appends another, so two passes leave a single ground tile.
    generator.sprinkleGround();
    EXPECT_EQ(drawsTaken(3), 3u);
    EXPECT_EQ(std::count(generator.environItemTypes->begin(), generator.environItemTypes->end(), G::snow), 1);

    GatherEnvironGenerator empty(25);
    script({});
    // With no tiles even the count is not drawn.
    empty.sprinkleGround();
    EXPECT_EQ(drawsTaken(0), 0u);
}

TEST_F(GatherEnvironGeneratorTest, eachLandGivesItsThreeShares)
{
    standInKingdom(ThroneType::a);
    // With nine tiles the shares are exactly 4, 2 and 3 and no ground is sprinkled.
    const std::vector<std::tuple<M, G, G, G>> lands{
        {M::bridge, G::shallows, G::shallows, G::shrub},
        {M::lake, G::shallows, G::shallows, G::shrub},
        {M::desert, G::cacti, G::cacti, G::desertShrub},
        {M::desertForest, G::cacti, G::desertShrub, G::desertShrub},
        {M::desertMountain, G::rocks, G::rocks, G::desertShrub},
        {M::desertShrubbery, G::desertShrub, G::desertShrub, G::cacti},
        {M::forest, G::trees, G::trees, G::shrub},
        {M::lavaFlats, G::obsidianRocks, G::burntTrees, G::rocks},
        {M::lavaShrubbery, G::burntShrub, G::burntShrub, G::obsidianRocks},
        {M::lavaForest, G::burntTrees, G::burntTrees, G::obsidianRocks},
        {M::mountain, G::rocks, G::rocks, G::shrub},
        {M::videvazuzForest, G::glowingTrees, G::glowingTrees, G::upperRocks},
        {M::neverdoraland, G::upperRocks, G::glowingTrees, G::neverShrub},
        {M::videvazuzMountain, G::upperRocks, G::upperRocks, G::rocks},
        {M::videvazuzShrubbery, G::neverShrub, G::neverShrub, G::upperRocks},
        {M::shrubbery, G::shrub, G::shrub, G::trees},
        {M::snowField, G::snowyShrub, G::snowyTrees, G::rocks},
        {M::snowForest, G::snowyTrees, G::snowyTrees, G::snowyShrub},
        {M::snowMountain, G::rocks, G::rocks, G::snowyShrub},
        {M::snowShrubbery, G::snowyShrub, G::snowyShrub, G::snowyTrees},
        {M::volcano, G::obsidianRocks, G::obsidianRocks, G::rocks},
    };
    // Nothing is scripted: at this size the offsets and the sprinkling are zero whatever is drawn,
    // and counting ignores the shuffled order.
    for (const auto& [land, first, second, third] : lands) {
        SCOPED_TRACE(kit::rawValue(land));
        std::map<G, std::int64_t> expected;
        // Adding, not assigning, merges shares of the same kind: a forest has trees twice, which
        // gives 4 + 2 = 6 trees and 3 shrubs.
        expected[first] += 4;
        expected[second] += 2;
        expected[third] += 3;
        EXPECT_EQ(counted(GatherEnvironGenerator(9).tilesForEnviron(MapEnviron(land))), expected);
    }
    // These lands have no shares, so they return before the first draw, and callers get an empty
    // grid whatever size they asked for.
    for (const auto land : {M::village, M::ocean, M::castle, M::none}) {
        SCOPED_TRACE(kit::rawValue(land));
        script({});
        EXPECT_TRUE(GatherEnvironGenerator(25).tilesForEnviron(MapEnviron(land)).empty());
        EXPECT_EQ(drawsTaken(0), 0u);
    }
}

TEST_F(GatherEnvironGeneratorTest, grasslandGetsOneShallowsTileOneTimeInFive)
{
    standInKingdom(ThroneType::a);
    // Offsets, the shallows roll, the tile it replaces, then the shuffle's eight draws.
    for (const auto& [roll, shallows] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 0}, {4, 0}}) {
        SCOPED_TRACE(roll);
        std::vector<std::int64_t> draws{0, 0, roll};
        // The replacing draw exists just when the roll is 0, so the script is 13 values long in
        // that case and 12 otherwise. Index 0 lies in the first share, which is shrub, so the
        // shallows tile costs one of the 4 shrubs.
        if (shallows) draws.push_back(0);
        draws.push_back(0);   // no ground on nine tiles
        draws.insert(draws.end(), 8, 0);
        script(draws);
        const auto tiles = GatherEnvironGenerator(9).tilesForEnviron(MapEnviron(M::grassland));
        EXPECT_EQ(drawsTaken(draws.size()), draws.size());
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), G::shallows), shallows);
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), G::shrub), 4 - shallows);
    }
}

TEST_F(GatherEnvironGeneratorTest, aForestGridOfTwentyFiveHasItsSharesAndOneOrTwoGroundTiles)
{
    standInKingdom(ThroneType::a);
    // The draws are left unscripted, so the limits below have to hold for any outcome, not for one
    // chosen sequence.
    for (int run = 0; run < 40; ++run) {
        auto counts = counted(GatherEnvironGenerator(25).tilesForEnviron(MapEnviron(M::forest)));
        EXPECT_EQ(counts[G::trees] + counts[G::shrub] + counts[G::grass], 25);
        // Two passes are made on 25 tiles, and the second may take the ground tile of the first,
        // hence one or two.
        EXPECT_GE(counts[G::grass], 1);
        EXPECT_LE(counts[G::grass], 2);
        // Trees fill the first two shares, 12 and 7, each shifted by up to 1, which gives 17 to
        // 21. The ground can then take up to 2 of them.
        EXPECT_GE(counts[G::trees], 17 - 2);
        EXPECT_LE(counts[G::trees], 21);
        // Reading the three counts above has already created their keys, so a size of at most 3
        // means that no other kind was in the grid.
        EXPECT_LE(counts.size(), 3u);
    }
}

TEST_F(GatherEnvironGeneratorTest, theShrubOnlyGridTakesTheShrubsOfThePlayersRegion)
{
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t, G>> places{
        {MapType::map1, 30, 21, G::shrub},       {MapType::map1, 31, 21, G::desertShrub},
        {MapType::map1, 40, 10, G::desertShrub}, {MapType::map1, 17, 22, G::shrub},
        {MapType::map1, 30, 31, G::shrub},       {MapType::map1, 16, 31, G::snowyShrub},
        {MapType::map1, 5, 35, G::snowyShrub},   {MapType::map1, 16, 30, G::shrub},
        {MapType::map1, 31, 32, G::desertShrub}, {MapType::map1, 30, 32, G::desertShrub},
        {MapType::map1, 20, 40, G::shrub},       {MapType::map2, 20, 5, G::snowyShrub},
        {MapType::map2, 21, 5, G::shrub},        {MapType::map2, 33, 40, G::shrub},
        {MapType::map2, 34, 22, G::desertShrub}, {MapType::map2, 34, 21, G::burntShrub},
    };
    // Several places are neighbours on either side of a border. In the first realm, going from row
    // 30 to 31 at column 21 turns shrub into desert shrub, and so does going from column 31 to 32
    // at row 30. In the second, row 34 changes from burnt to desert shrub between columns 21 and
    // 22.
    for (const auto& [realm, row, column, shrub] : places) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        standIn(realm, row, column);
        EXPECT_EQ(GatherEnvironGenerator::limitedShrubKind(location()), shrub);
    }
    const std::vector<std::pair<std::vector<std::vector<M>>, G>> infinite{
        {{{M::desert}}, G::desertShrub}, {{{M::grassland}}, G::shrub},  {{{M::lavaFlats}}, G::burntShrub},
        {{{M::snowField}}, G::snowyShrub}, {{{M::videvazuzOcean}}, G::neverShrub}, {{{M::forest}}, G::neverShrub},
    };
    // The shrub follows the same first plain land as the ground, so a map of ocean or forest alone
    // gives the neverShrub fallback.
    for (const auto& [rows, shrub] : infinite) {
        SCOPED_TRACE(kit::rawValue(shrub));
        giveInfiniteMap(rows);
        EXPECT_EQ(GatherEnvironGenerator::limitedShrubKind(location()), shrub);
    }

    standIn(MapType::map1, 40, 10);
    const auto ground = GatherEnvironGenerator::groundOf(location()).kind;
    const auto tiles = GatherEnvironGenerator(25).limitedTiles();
    EXPECT_EQ(tiles.size(), 25u);
    const auto shrubs = std::count(tiles.begin(), tiles.end(), G::desertShrub);
    // The grid starts as 25 shrubs and gets two ground passes, so 23 or 24 remain. The next check
    // makes sure that the other tiles are this square's ground and nothing else.
    EXPECT_GE(shrubs, 23);
    EXPECT_EQ(shrubs + std::count(tiles.begin(), tiles.end(), ground), 25);
}

}
