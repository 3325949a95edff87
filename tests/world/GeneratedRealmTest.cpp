/*
 * Checks how a 50 by 50 island is generated: makeBorders() sets five ring widths from the outside
 * in, placeKeyPlaces() picks squares for seven places in the inner rings, chooseBiome() settles
 * the kinds of ground and buildLayout() makes the squares. The steps run in this order, as each
 * builds on state the earlier ones left in the builder. Seeds test the rules over many maps, while
 * scripted draws, used up in the order written, pin down single results. The first-map test goes
 * through generateMap() and a stored flag instead.
 */
#include "kit/Random.hpp"
#include "kit/UserDefaults.hpp"
#include "world/MapInfiniteLayout.hpp"
#include "world/WorldTest.hpp"

#include <algorithm>
#include <numeric>
#include <set>

namespace tarnix {

namespace {

// The order counts: the scripted test expects keyMapLocations to list the places in just this
// order.
const std::vector<MapEnvironType> keyPlaces{
    MapEnvironType::castle, MapEnvironType::farm, MapEnvironType::home, MapEnvironType::shrine,
    MapEnvironType::university, MapEnvironType::village, MapEnvironType::membersArea,
};

}

class GeneratedRealmTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Past the first map of the device, so that the asked biome is the one made.
        kit::UserDefaults::standard().setBool(true, MapInfiniteLayout::infiniteFirstTimerKey);
    }
};

TEST_F(GeneratedRealmTest, everyBiomeKeepsTheIslandsShapeOverManySeeds)
{
    for (auto biome : kit::allCases<BiomeType>()) {
        const auto environs = biomeEnvirons(biome);
        const std::set<MapEnvironType> ownKinds{environs.water, environs.baseLand, environs.shrubbery,
                                                environs.forest, environs.mountain};
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << kit::rawValue(biome) << " seed " << seed);
            // Seeding inside the loop makes each pass depend on its own seed, so a failure can be
            // repeated from the trace.
            kit::Random::useSeed(seed);
            MapInfiniteLayout builder;
            // 25 is half the side of 50, shared out among the five widths.
            builder.makeBorders(25);
            ASSERT_EQ(builder.borders.size(), 5u);
            EXPECT_EQ(std::accumulate(builder.borders.begin(), builder.borders.end(), std::int64_t{0}), 25);
            EXPECT_GE(builder.borders[0], 1);
            EXPECT_LE(builder.borders[0], 10);
            EXPECT_GE(*std::min_element(builder.borders.begin(), builder.borders.end()), 1);
            EXPECT_GE(builder.borders[4], 4);
            // Key places may lie only within the two innermost rings. Widths 10, 3, 4, 4, 4 give a
            // reach of 8, so rows and columns 17 to 33.
            const std::int64_t reach = builder.borders[3] + builder.borders[4];
            builder.placeKeyPlaces();
            builder.chooseBiome(biome);
            const auto layout = builder.buildLayout();
            EXPECT_TRUE(builder.keyMapLocations.empty());

            ASSERT_EQ(layout.size(), 50u);
            std::vector<int> keyPlaceCounts(keyPlaces.size(), 0);
            for (std::int64_t row = 0; row < 50; ++row) {
                ASSERT_EQ(layout[static_cast<std::size_t>(row)].size(), 50u);
                for (std::int64_t column = 0; column < 50; ++column) {
                    const auto type = layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]->mapEnvironType;
                    // The edge must be water on each seed, even when the outer ring is drawn only
                    // one square wide.
                    if (row == 0 || row == 49 || column == 0 || column == 49) {
                        EXPECT_EQ(type, environs.water);
                    }
                    auto place = std::find(keyPlaces.begin(), keyPlaces.end(), type);
                    if (place == keyPlaces.end()) {
                        EXPECT_TRUE(ownKinds.count(type)) << kit::rawValue(type);
                        continue;
                    }
                    ++keyPlaceCounts[static_cast<std::size_t>(place - keyPlaces.begin())];
                    EXPECT_LE(std::abs(row - 25), reach);
                    EXPECT_LE(std::abs(column - 25), reach);
                }
            }
            // Each key place turns up exactly once, so none is lost or laid over another.
            EXPECT_EQ(keyPlaceCounts, std::vector<int>(keyPlaces.size(), 1));
        }
    }
}

TEST_F(GeneratedRealmTest, drawsGoToWidthsThenKeyPlacesThenBiome)
{
    // Widths 10, 3, 4, 4, 4; every key place takes the first square left; the biome draw 2.
    kit::Random::script({9, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 2});
    MapInfiniteLayout builder;
    // In this script a draw of n gives a width of n + 1: 9 makes 10 and 2 makes 3. The fifth width
    // is not drawn but is the remainder, 25 - 21 = 4.
    builder.makeBorders(25);
    EXPECT_EQ(builder.borders, (std::vector<std::int64_t>{10, 3, 4, 4, 4}));
    builder.placeKeyPlaces();
    ASSERT_EQ(builder.keyMapLocations.size(), 7u);
    for (std::size_t index = 0; index < keyPlaces.size(); ++index) {
        EXPECT_EQ(builder.keyMapLocations[index].mapType, keyPlaces[index]);
        // 17 is 25 less the reach of 4 + 4. A square once taken leaves the choice, so the same
        // draw of 0 moves one column east each time, up to 23 for the last place.
        EXPECT_EQ(builder.keyMapLocations[index].rowIndex, 17);
        EXPECT_EQ(builder.keyMapLocations[index].columnIndex, 17 + static_cast<std::int64_t>(index));
    }
    builder.chooseBiome(std::nullopt);
    EXPECT_EQ(builder.biomeType, BiomeType::desert);
    // Four widths, seven places and one biome spend all twelve draws.
    EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
}

TEST_F(GeneratedRealmTest, theCentreTakesWhatTheOuterRingsLeave)
{
    // The widest draws leave the centre its least, 4; the narrowest leave it 21.
    kit::Random::script({9, 2, 3, 3});
    MapInfiniteLayout widest;
    widest.makeBorders(25);
    EXPECT_EQ(widest.borders.back(), 4);
    kit::Random::script({0, 0, 0, 0});
    MapInfiniteLayout narrowest;
    narrowest.makeBorders(25);
    EXPECT_EQ(narrowest.borders, (std::vector<std::int64_t>{1, 1, 1, 1, 21}));
}

TEST_F(GeneratedRealmTest, theOuterRingIsOneSquareThickerOnTheNorthAndWestEdges)
{
    MapInfiniteLayout builder;
    // Set by hand, without makeBorders(), so the scripted draws are there for environAt() alone.
    builder.borders = {10, 3, 4, 4, 4};
    const auto water = MapEnvironType::ocean;
    const auto land = MapEnvironType::grassland;
    // Depth 10 is still the outer ring; depth 11 is ring 1, made land by a draw of 0.
    const std::vector<std::tuple<std::int64_t, std::int64_t, MapEnvironType>> cases{
        {10, 25, water}, {11, 25, land}, {40, 25, water}, {39, 25, land},
        {25, 10, water}, {25, 11, land}, {25, 40, water}, {25, 39, land},
    };
    // Rows 10 and 40 both lie 15 from the centre row 25, but 25 rows come before the centre and
    // only 24 after it. The outer ring thus covers rows 0 to 10, eleven of them, and rows 40 to
    // 49, ten. Columns work the same way.
    for (const auto& [row, column, expected] : cases) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        kit::Random::script({0});
        EXPECT_EQ(builder.environAt(BiomeType::grasslands, row, column), expected);
    }
    // The centre is ring 4: a draw of 0 is the mountain kind, 1 the forest kind.
    kit::Random::script({0, 1, 4});
    // The same square gives three different answers, since each call takes a new draw; the 4 gives
    // lavaFlats.
    EXPECT_EQ(builder.environAt(BiomeType::lava, 25, 25), MapEnvironType::volcano);
    EXPECT_EQ(builder.environAt(BiomeType::lava, 25, 25), MapEnvironType::lavaForest);
    EXPECT_EQ(builder.environAt(BiomeType::lava, 25, 25), MapEnvironType::lavaFlats);
}

TEST_F(GeneratedRealmTest, theFirstMapOfADeviceIsANeverdoraMap)
{
    // Undoes the flag set in SetUp(), so the next map counts as the device's first.
    kit::UserDefaults::standard().removeObject(MapInfiniteLayout::infiniteFirstTimerKey);
    auto& infinite = *location().infiniteLocation;
    infinite.generateMap(BiomeType::desert);
    EXPECT_TRUE(player->isInfiniteMapRefreshNeeded);
    // generateMap() sets the flag itself, which is why the same call further down yields the
    // desert asked for.
    EXPECT_TRUE(kit::UserDefaults::standard().hasValue(MapInfiniteLayout::infiniteFirstTimerKey));
    const auto& first = *infinite.mapLayout;
    for (const auto& row : first) {
        // The desert's water is ocean, so finding none shows that the asked biome was passed over.
        for (const auto& square : row) EXPECT_NE(square->mapEnvironType, MapEnvironType::ocean);
    }
    EXPECT_EQ(first[0][0]->mapEnvironType, MapEnvironType::videvazuzOcean);

    infinite.generateMap(BiomeType::desert);
    EXPECT_EQ((*infinite.mapLayout)[0][0]->mapEnvironType, MapEnvironType::ocean);
}

}
