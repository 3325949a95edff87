/*
 * Checks how a grid's tile list is filled, changed and shuffled, with the random draws scripted so
 * that exact counts and orders can be compared. A generator keeps its tiles in environItemTypes,
 * and each step works on that list in place. The number of draws is checked as well, because a
 * step that drew once more or less would shift the scripted values of the steps after it.
 */
#include "activities/EnvironTileGenerator.hpp"

#include "activities/ActivitiesTest.hpp"

#include <algorithm>
#include <tuple>

namespace tarnix {

using G = GatherHuntEnvironType;

class EnvironTileGeneratorTest : public ActivitiesTest {
protected:
    static std::int64_t countOf(const std::vector<G>& tiles, G kind)
    {
        return std::count(tiles.begin(), tiles.end(), kind);
    }
};

TEST_F(EnvironTileGeneratorTest, splitsIntoHalfThreeTenthsAndTheRestWithTwoOffsetDraws)
{
    // total, the two scripted draws, then the three shares.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>>
        cases{
            {9, 0, 0, 4, 2, 3},      // a twentieth of 9 is 0: both offsets are drawn from one value
            {19, 0, 0, 9, 5, 5},
            {20, 0, 0, 9, 5, 6},     // one either way: draw 0 is -1
            {20, 2, 2, 11, 7, 2},
            {25, 1, 1, 12, 7, 6},
            {25, 0, 2, 11, 8, 6},
            {25, 2, 0, 13, 6, 6},
            {100, 0, 10, 45, 35, 20},
            {0, 0, 0, 0, 0, 0},
        };
    // Each offset is its draw less a twentieth of the total, rounded down. For 25 tiles with draws
    // 0 and 2 the offsets are -1 and +1, so 12 - 1 = 11, 7 + 1 = 8, and the third kind takes the
    // remaining 6.
    for (const auto& [total, firstDraw, secondDraw, first, second, third] : cases) {
        SCOPED_TRACE(total);
        EnvironTileGenerator generator(total);
        script({firstDraw, secondDraw});
        generator.splitThreeWays(G::trees, G::shrub, G::rocks);
        // Both draws are taken even when the total is 0 or too small for an offset.
        EXPECT_EQ(drawsTaken(2), 2u);
        const auto& tiles = *generator.environItemTypes;
        EXPECT_EQ(countOf(tiles, G::trees), first);
        EXPECT_EQ(countOf(tiles, G::shrub), second);
        EXPECT_EQ(countOf(tiles, G::rocks), third);
        EXPECT_EQ(static_cast<std::int64_t>(tiles.size()), total);
        // In share order before any shuffle.
        EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end(), [](G a, G b) {
            const auto rank = [](G kind) { return kind == G::trees ? 0 : kind == G::shrub ? 1 : 2; };
            return rank(a) < rank(b);
        }));
    }
}

TEST_F(EnvironTileGeneratorTest, replacingTakesOneRandomTileAndAppendsTheNewKind)
{
    EnvironTileGenerator generator(3);
    generator.appendKind(G::rocks, 1);
    generator.appendKind(G::trees, 1);
    generator.appendKind(G::shrub, 1);
    script({1});
    generator.replaceRandomTile(G::streams);
    EXPECT_EQ(*generator.environItemTypes, (std::vector<G>{G::rocks, G::shrub, G::streams}));

    // With no tile to take, replacing neither draws nor appends, and a negative count appends
    // nothing.
    EnvironTileGenerator empty(3);
    script({});
    empty.replaceRandomTile(G::streams);
    empty.appendKind(G::rocks, -2);
    EXPECT_TRUE(empty.environItemTypes->empty());
    EXPECT_EQ(drawsTaken(0), 0u);
}

TEST_F(EnvironTileGeneratorTest, shuffleDrawsOncePerPositionAfterTheFirst)
{
    EnvironTileGenerator generator(4);
    for (const auto kind : {G::rocks, G::trees, G::shrub, G::cacti}) generator.appendKind(kind, 1);
    // Position 3 swaps with 0, position 2 with 2, position 1 with 0.
    script({0, 2, 0});
    // Rocks and cacti change places first, the second draw leaves shrub where it is, and the last
    // one swaps cacti with trees.
    generator.shuffle();
    EXPECT_EQ(drawsTaken(3), 3u);
    EXPECT_EQ(*generator.environItemTypes, (std::vector<G>{G::trees, G::cacti, G::shrub, G::rocks}));
}

}
