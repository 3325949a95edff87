/*
 * Checks how the eight cells around a tile are matched against gathering patterns, and which of
 * those neighbours each pattern then collects. The facade under test reads shared state: the grid
 * comes from the current location and the pattern items from the shared player's inventory, so a
 * test stores both before it asks for a shape. Small grids drawn in letters keep the patterns
 * readable, and the tests go on to borders, a missing grid and one that is too small.
 */
#include "activities/GatherShapeFacade.hpp"

#include "activities/ActivitiesTest.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"

#include <string>
#include <tuple>

namespace tarnix {

using G = GatherHuntEnvironType;

class GatherShapeFacadeTest : public ActivitiesTest {
protected:
    // A grid drawn in letters: T trees, s shrub, g grass.
    static void storeGrid(const std::vector<std::string>& rows)
    {
        std::vector<std::vector<G>> grid;
        for (const auto& row : rows) {
            auto& cells = grid.emplace_back();
            // A letter other than T or s turns into grass, so a mistyped letter is not reported
            // but simply fails to match trees.
            for (const char letter : row) cells.push_back(letter == 'T' ? G::trees : letter == 's' ? G::shrub : G::grass);
        }
        location().gatherMapGrid = grid;
    }

    static void own(const std::vector<MagicItemType>& items)
    {
        // A fresh inventory each time keeps the items of one table case from leaking into the
        // next.
        Player::shared().inventory = std::make_shared<PlayerInventory>();
        for (const auto type : items) Player::shared().inventory->addItem(std::make_shared<MagicItem>(type, 1), 1);
    }

    static GatherShape shapeAt(std::int64_t row, std::int64_t column)
    {
        // The size is fixed at 3 by 3, so the grid stored beforehand must have three rows of three
        // cells for each cell to be found.
        return GatherShapeFacade(3, 3, G::trees).shape(row, column);
    }
};

// Several patterns can be complete at once, and then rank and ownership decide. A plus of trees
// gives the cross to an owner of cross and line, the horizontal line to an owner of line and pole,
// and nothing to an owner of no items. Only the full house needs no item.
TEST_F(GatherShapeFacadeTest, theFirstCompletePatternWithItsItemDecides)
{
    using S = GatherShape;
    using I = MagicItemType;
    const std::vector<I> everything{I::gatherCross, I::gatherX, I::gatherLine, I::gatherPole};
    // The 3 × 3 grid around the centre (1, 1), the items owned, the shape.
    const std::vector<std::tuple<std::vector<std::string>, std::vector<I>, S>> cases{
        {{"TTT", "TsT", "TTT"}, {}, S::fullHouse},              // the centre is not looked at
        {{"TTT", "TTT", "TTT"}, everything, S::fullHouse},
        {{"sTs", "TTT", "sTs"}, {}, S::none},
        {{"sTs", "TTT", "sTs"}, {I::gatherCross}, S::cross},
        {{"sTs", "TTT", "sTs"}, {I::gatherCross, I::gatherLine}, S::cross},
        {{"sTs", "TTT", "sTs"}, {I::gatherLine, I::gatherPole}, S::horizontalLine},
        {{"sTs", "TTT", "sTs"}, {I::gatherPole}, S::verticalLine},
        {{"TsT", "sTs", "TsT"}, {I::gatherX}, S::xShape},
        {{"TsT", "sTs", "TsT"}, {I::gatherCross, I::gatherLine, I::gatherPole}, S::none},
        {{"TTT", "TTT", "TTs"}, {I::gatherX}, S::none},
        {{"TTT", "TTT", "TTs"}, {I::gatherCross, I::gatherX}, S::cross},
        {{"ssT", "TTT", "ssT"}, {I::gatherLine}, S::horizontalLine},
        {{"sTs", "sTs", "sTs"}, {I::gatherLine}, S::none},
        {{"sTs", "sTs", "sTs"}, {I::gatherPole}, S::verticalLine},
        {{"sss", "TTs", "sTs"}, everything, S::none},           // three of a cross are no cross
    };
    for (const auto& [rows, items, shape] : cases) {
        SCOPED_TRACE(rows[0] + "/" + rows[1] + "/" + rows[2] + " owning " + std::to_string(items.size()));
        storeGrid(rows);
        own(items);
        EXPECT_EQ(shapeAt(1, 1), shape);
    }
}

TEST_F(GatherShapeFacadeTest, cellsOutsideTheGridNeverMatch)
{
    own({MagicItemType::gatherCross, MagicItemType::gatherX, MagicItemType::gatherLine, MagicItemType::gatherPole});
    storeGrid({"TTT", "TTT", "TTT"});
    EXPECT_EQ(shapeAt(0, 0), GatherShape::none);              // a corner has three neighbours
    // Above (0, 1) lies row -1, which rules out the cross and the vertical line, while (0, 0) and
    // (0, 2) are both trees.
    EXPECT_EQ(shapeAt(0, 1), GatherShape::horizontalLine);    // an edge keeps its row
    EXPECT_EQ(shapeAt(1, 0), GatherShape::verticalLine);
    EXPECT_EQ(shapeAt(1, 1), GatherShape::fullHouse);

    const GatherShapeFacade facade(3, 3, G::trees);
    // Each pair steps just one cell over a different border, as valid rows and columns run from 0
    // to 2.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 3}}) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(facade.tileKind(row, column), std::nullopt);
    }
    EXPECT_EQ(facade.tileKind(2, 2), G::trees);
}

TEST_F(GatherShapeFacadeTest, withoutAStoredGridEveryCellIsGrassAndNothingIsCollected)
{
    location().gatherMapGrid.reset();
    const GatherShapeFacade facade(5, 5, G::trees);
    EXPECT_EQ(facade.tileKind(4, 4), G::grass);
    EXPECT_EQ(facade.shape(2, 2), GatherShape::none);
    // A stored grid smaller than the page's reads nothing where it has no cells.
    storeGrid({"TT"});
    // The facade was built before this grid was stored and still sees it, so the grid is read at
    // each call and not kept from construction.
    EXPECT_EQ(facade.tileKind(0, 1), G::trees);
    // Row 1 is inside the 5 by 5 size but the stored grid has one row, which gives no kind at all
    // rather than grass.
    EXPECT_EQ(facade.tileKind(1, 1), std::nullopt);
}

TEST_F(GatherShapeFacadeTest, eachShapeCollectsItsCells)
{
    using S = GatherShape;
    const std::vector<std::pair<S, int>> counts{
        {S::fullHouse, 8}, {S::cross, 4}, {S::horizontalLine, 2}, {S::verticalLine, 2}, {S::xShape, 4}, {S::none, 0},
    };
    for (const auto& [shape, count] : counts) {
        SCOPED_TRACE(static_cast<int>(shape));
        int collected = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) collected += GatherShapeFacade::collects(shape, dr, dc) ? 1 : 0;
        EXPECT_EQ(collected, count);
    }
    // The totals cannot tell a row from a column, as both lines collect two cells. These checks
    // fix the argument order: row offset first, then column offset.
    EXPECT_TRUE(GatherShapeFacade::collects(S::horizontalLine, 0, -1));
    EXPECT_FALSE(GatherShapeFacade::collects(S::horizontalLine, -1, 0));
    EXPECT_TRUE(GatherShapeFacade::collects(S::xShape, 1, -1));
}

}
