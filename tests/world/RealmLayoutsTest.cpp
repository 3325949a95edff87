/*
 * Guards the letter tables of the two hand-made realms and the environment grids built from them.
 * Letter counts catch changed squares but not two squares that have traded places, so a few
 * landmarks are also checked by position. The last test covers the table that turns letters into
 * environments, on which both grids depend.
 */
#include "world/RealmLayouts.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tarnix {

namespace {

// A letter that never occurs gets no entry, so comparing whole maps also catches a letter nobody
// expected.
std::map<char, int> letterCounts(const std::array<std::string_view, 50>& rows)
{
    std::map<char, int> counts;
    for (auto row : rows) {
        for (char letter : row) ++counts[letter];
    }
    return counts;
}

void expectSquareGridOfKnownLetters(const EnvironGrid& grid, const std::array<std::string_view, 50>& rows)
{
    // The grid's height is asserted first because it bounds the loop. A failed ASSERT leaves only
    // this helper; the calling test goes on to its counts.
    ASSERT_EQ(grid.size(), 50u);
    for (std::size_t row = 0; row < grid.size(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(grid[row].size(), 50u);
        ASSERT_EQ(rows[row].size(), 50u);
        // An unknown letter converts to an empty optional, which counts as false here.
        for (char letter : rows[row]) EXPECT_TRUE(environmentForLetter(letter)) << letter;
    }
}

}

// The counts guard the copied layouts against a lost, doubled or mistyped square.
TEST(RealmLayouts, zozarudadKeepsItsShapeAndLetters)
{
    expectSquareGridOfKnownLetters(Map1Layout::grid(), zozarudadRows);
    // The numbers add up to 2500, the 50 by 50 squares of the realm. An intended change of one
    // square lowers one count and raises another, and the total stays the same.
    const std::map<char, int> expected{
        {'A', 3}, {'B', 6}, {'C', 3}, {'D', 188}, {'E', 18}, {'F', 89}, {'G', 101}, {'H', 3},
        {'I', 23}, {'J', 14}, {'K', 10}, {'L', 15}, {'M', 43}, {'N', 63}, {'O', 1796}, {'P', 1},
        {'R', 5}, {'S', 22}, {'T', 3}, {'U', 1}, {'V', 5}, {'W', 70}, {'X', 13}, {'Z', 5},
    };
    EXPECT_EQ(letterCounts(zozarudadRows), expected);
}

TEST(RealmLayouts, theBeyondKeepsItsShapeAndLetters)
{
    expectSquareGridOfKnownLetters(Map2Layout::grid(), beyondRows);
    // Capitals and small letters are counted apart, since they stand for different environments:
    // 33 of M are mountains and 47 of m are lava. These too add up to 2500.
    const std::map<char, int> expected{
        {'A', 1}, {'B', 1}, {'C', 4}, {'D', 46}, {'E', 6}, {'F', 22}, {'G', 117}, {'H', 4},
        {'I', 9}, {'J', 17}, {'K', 13}, {'L', 7}, {'M', 33}, {'N', 15}, {'O', 1698}, {'P', 1},
        {'R', 3}, {'S', 17}, {'T', 1}, {'U', 1}, {'V', 4}, {'W', 251}, {'X', 65}, {'Z', 4},
        {'f', 15}, {'m', 47}, {'s', 16}, {'t', 65}, {'v', 17},
    };
    EXPECT_EQ(letterCounts(beyondRows), expected);
}

TEST(RealmLayouts, landmarksStandWhereThePagesExpectThem)
{
    const auto zozarudad = Map1Layout::grid();
    const auto beyond = Map2Layout::grid();
    // The grid is indexed by row and then column, so the portal below stands in row 38, column 10.
    EXPECT_EQ(zozarudad[6][6], MapEnvironType::grassland);
    EXPECT_EQ(zozarudad[38][10], MapEnvironType::portal);
    EXPECT_EQ(zozarudad[25][25], MapEnvironType::forest);
    EXPECT_EQ(zozarudad[0][0], MapEnvironType::ocean);
    EXPECT_EQ(beyond[42][43], MapEnvironType::portal);
    EXPECT_EQ(beyond[39][18], MapEnvironType::lavaFlats);
    // The two squares the kill patches rewrite start as ocean and snow field.
    EXPECT_EQ(beyond[33][38], MapEnvironType::ocean);
    EXPECT_EQ(beyond[12][27], MapEnvironType::snowField);
}

TEST(MapEnvironType, lettersAreCaseSensitiveAndNamesFollowTheTable)
{
    EXPECT_EQ(environmentForLetter('M'), MapEnvironType::mountain);
    EXPECT_EQ(environmentForLetter('m'), MapEnvironType::lava);
    EXPECT_EQ(environmentForLetter('v'), MapEnvironType::volcano);
    EXPECT_EQ(environmentForLetter('V'), MapEnvironType::village);
    // A capital X occurs in both layouts, but the small one stands for nothing and must not be
    // taken for it.
    EXPECT_EQ(environmentForLetter('x'), std::nullopt);
    EXPECT_EQ(displayName(MapEnvironType::none), "");
    EXPECT_EQ(displayName(MapEnvironType::lavaFlats), "Lava Flat");
    EXPECT_EQ(displayName(MapEnvironType::membersArea), "Members' Citadel");
    EXPECT_EQ(kit::fromRawValue<MapEnvironType>("videvazuzOcean"), MapEnvironType::videvazuzOcean);
    // Raw names are matched with their exact capitals, which the saved squares rely on.
    EXPECT_EQ(kit::fromRawValue<MapEnvironType>("Ocean"), std::nullopt);
    // The total includes the kind none.
    EXPECT_EQ(kit::allCases<MapEnvironType>().size(), 37u);
}

}
