// What the action page plays for a place: the surroundings' sounds by day and night, and the
// area's music by kingdom, square and the generated realm's map.
#include "hub/AreaSounds.hpp"

#include "support/GameTest.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using E = MapEnvironType;
using testing::ElementsAre;

class AreaSoundsTest : public testsupport::GameTest {};

// A group is named once and the three numbered files are built from it, so lake expects water1,
// water2 and water3. ElementsAre also fixes order and length: the night names must follow the day
// ones, and they are the same three for all the groups in the table. E::none is listed so that a
// place without surroundings still gets the bird sounds.
TEST_F(AreaSoundsTest, eachSurroundingGivesItsThreeSoundsAndTheNightAddsThree)
{
    struct Case {
        E square;
        std::string group;
    };
    for (const auto& [square, group] : std::vector<Case>{
             {E::lake, "water"}, {E::seaport, "water"}, {E::atlantis, "water"}, {E::castle, "fire"},
             {E::volcano, "fire"}, {E::lavaFlats, "fire"}, {E::snowField, "wind"}, {E::snowShrubbery, "wind"},
             {E::village, "bird"}, {E::grassland, "bird"}, {E::none, "bird"}}) {
        SCOPED_TRACE(kit::rawValue(square));
        const std::string stem = "sonavel_ambient_" + group;
        EXPECT_THAT(AreaSounds::ambientSounds(square, false), ElementsAre(stem + "1", stem + "2", stem + "3"));
        EXPECT_THAT(AreaSounds::ambientSounds(square, true),
                    ElementsAre(stem + "1", stem + "2", stem + "3", "sonavel_ambient_night1", "sonavel_ambient_night2",
                                "sonavel_ambient_night3"));
    }
}

// Three things decide the track, and the table separates them. Without crafting unlocked the sea
// wins even on lava; with it, E::ocean still overrides kingdom i, whose lava square otherwise
// gives the tense track. In the village rows the kingdom alone makes the difference.
TEST_F(AreaSoundsTest, theMusicFollowsTheKingdomUnlessTheSquareOrANewPlayerCallsForTheSea)
{
    struct Case {
        bool hasUnlockedCrafting;
        ThroneType kingdom;
        E square;
        std::string track;
    };
    for (const auto& [unlocked, kingdom, square, track] : std::vector<Case>{
             {false, ThroneType::a, E::village, "sonavel_sea"},   // a new player hears the sea anywhere
             {false, ThroneType::i, E::lava, "sonavel_sea"},
             {true, ThroneType::a, E::village, "sonavel_ambient1"},
             {true, ThroneType::f, E::village, "sonavel_ambient1"},
             {true, ThroneType::d, E::village, "sonavel_ambient2"},
             {true, ThroneType::g, E::village, "sonavel_ambient2"},
             {true, ThroneType::e, E::village, "sonavel_ambient3"},
             {true, ThroneType::h, E::village, "sonavel_ambient3"},
             {true, ThroneType::i, E::lava, "sonavel_tense"},
             {true, ThroneType::i, E::ocean, "sonavel_sea"},
             {true, ThroneType::a, E::videvazuzOcean, "sonavel_ambient6"},
             {true, ThroneType::z, E::desert, "sonavel_ambient5"},   // the generated realm without a map
         }) {
        SCOPED_TRACE(std::string(kit::rawValue(kingdom)) + " " + std::string(kit::rawValue(square)));
        // The map is null here, so biome has the kingdom alone to go by. ThroneType::z must cope
        // with that and still lead to a track.
        EXPECT_EQ(AreaSounds::areaMusic(unlocked, square, AreaSounds::biome(kingdom, nullptr)), track);
    }
}

TEST_F(AreaSoundsTest, theGeneratedRealmTakesTheClimateOfItsFirstTellingSquareRowByRow)
{
    // Cells are shared pointers, and a null one stands for an empty place in the row that the
    // search has to step over.
    const auto square = [](E environ) { return std::make_shared<MapEnviron>(environ); };
    // Row by row: the snow field ends the first row, before the second row's desert.
    MapLayout map = {{square(E::village), nullptr, square(E::snowField)}, {square(E::desert), square(E::lava)}};
    EXPECT_EQ(AreaSounds::biome(ThroneType::z, &map), BiomeType::snow);
    // The player stands on desert, yet the track is the one for snow: for z the music follows the
    // climate found in the map and not the square underfoot.
    EXPECT_EQ(AreaSounds::areaMusic(true, E::desert, AreaSounds::biome(ThroneType::z, &map)), "sonavel_ambient2");

    const MapLayout nothingTelling = {{square(E::village), square(E::forest)}};
    // Village and forest decide no climate, so the search runs off the end of the map and the
    // fallback answers.
    EXPECT_EQ(AreaSounds::biome(ThroneType::z, &nothingTelling), BiomeType::videvazuz);
    const MapLayout ocean = {{square(E::videvazuzOcean), square(E::lava)}};
    // The same answer as the fallback, but reached by a match: the ocean comes first, so the lava
    // behind it must not be considered.
    EXPECT_EQ(AreaSounds::biome(ThroneType::z, &ocean), BiomeType::videvazuz);
    const MapLayout grass = {{square(E::grassland)}};
    EXPECT_EQ(AreaSounds::biome(ThroneType::z, &grass), BiomeType::grasslands);
    // A kingdom of the first realms ignores any map.
    EXPECT_EQ(AreaSounds::biome(ThroneType::a, &map), BiomeType::grasslands);
}

}
}
