/*
 * Checks which hunting places a land offers when nine are asked for. The random draws are scripted
 * in the order the generator takes them, and the number taken is compared as well, so an added or
 * dropped draw fails the test. Since the places come back shuffled, the tests compare how many
 * there are of each kind and not their order.
 */
#include "activities/HuntEnvironGenerator.hpp"

#include "activities/ActivitiesTest.hpp"
#include "kit/EnumTable.hpp"
#include "world/MapEnviron.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace tarnix {

using G = GatherHuntEnvironType;
using M = MapEnvironType;

class HuntEnvironGeneratorTest : public ActivitiesTest {};

TEST_F(HuntEnvironGeneratorTest, nineHuntingPlacesComeFourTwoAndThreeFromTheLandsShares)
{
    // Each row names a land and the kinds that fill its shares of four, two and three places.
    const std::vector<std::tuple<M, G, G, G>> lands{
        {M::bridge, G::bridges, G::bridges, G::shallows},
        {M::desert, G::cacti, G::cacti, G::desertShrub},
        {M::desertForest, G::cacti, G::desertShrub, G::desertShrub},
        {M::desertMountain, G::rocks, G::rocks, G::desertShrub},
        {M::desertShrubbery, G::desertShrub, G::desertShrub, G::desertShrub},
        {M::forest, G::trees, G::trees, G::shrub},
        {M::lake, G::shallows, G::shallows, G::shrub},
        {M::lavaFlats, G::burntShrub, G::burntTrees, G::obsidianRocks},
        {M::lavaShrubbery, G::burntShrub, G::burntShrub, G::obsidianRocks},
        {M::lavaForest, G::burntTrees, G::burntTrees, G::obsidianRocks},
        {M::mountain, G::rocks, G::rocks, G::shrub},
        {M::videvazuzForest, G::glowingTrees, G::glowingTrees, G::upperRocks},
        {M::neverdoraland, G::neverShrub, G::glowingTrees, G::upperRocks},
        {M::videvazuzMountain, G::upperRocks, G::upperRocks, G::rocks},
        {M::videvazuzShrubbery, G::neverShrub, G::neverShrub, G::upperRocks},
        {M::shrubbery, G::shrub, G::shrub, G::shrub},
        {M::snowField, G::snowyShrub, G::snowyTrees, G::rocks},
        {M::snowForest, G::snowyTrees, G::snowyTrees, G::snowyShrub},
        {M::snowMountain, G::rocks, G::rocks, G::snowyShrub},
        {M::snowShrubbery, G::snowyShrub, G::snowyShrub, G::snowyShrub},
        {M::volcano, G::obsidianRocks, G::obsidianRocks, G::rocks},
    };
    for (const auto& [land, first, second, third] : lands) {
        SCOPED_TRACE(kit::rawValue(land));
        std::map<G, int> expected;
        // The shares are added up because one kind may fill several: desert expects 4 + 2 = 6
        // cacti and 3 desert shrubs, and shrubbery expects 9 shrubs.
        expected[first] += 4;
        expected[second] += 2;
        expected[third] += 3;
        std::map<G, int> found;
        // Two offsets, then the shuffle's eight draws; no ground.
        script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        for (const auto place : HuntEnvironGenerator(9).environsForEnviron(MapEnviron(land))) ++found[place];
        EXPECT_EQ(drawsTaken(10), 10u);
        EXPECT_EQ(found, expected);
    }
    // These lands have no hunting places, and the result is an empty list rather than nine
    // fillers.
    for (const auto land : {M::village, M::ocean, M::home, M::none}) {
        SCOPED_TRACE(kit::rawValue(land));
        EXPECT_TRUE(HuntEnvironGenerator(9).environsForEnviron(MapEnviron(land)).empty());
    }
}

TEST_F(HuntEnvironGeneratorTest, grasslandShowsAStreamOneTimeInFive)
{
    for (const auto& [roll, streams] : std::vector<std::pair<std::int64_t, int>>{{0, 1}, {1, 0}, {4, 0}}) {
        SCOPED_TRACE(roll);
        // Grassland takes a third draw before the shuffle, and only a roll of 0 brings the stream.
        std::vector<std::int64_t> draws{0, 0, roll};
        if (streams) draws.push_back(8);   // the last rock gives way
        // The shuffle of nine places takes eight draws, which makes 12 in all with a stream and 11
        // without.
        draws.insert(draws.end(), 8, 0);
        script(draws);
        const auto places = HuntEnvironGenerator(9).environsForEnviron(MapEnviron(M::grassland));
        EXPECT_EQ(drawsTaken(draws.size()), draws.size());
        EXPECT_EQ(std::count(places.begin(), places.end(), G::streams), streams);
        // The stream replaces a rock instead of adding a tenth place, so rocks fall from 3 to 2
        // while the four shrubs stay.
        EXPECT_EQ(std::count(places.begin(), places.end(), G::rocks), 3 - streams);
        EXPECT_EQ(std::count(places.begin(), places.end(), G::shrub), 4);
    }
}

}
