// The map's fixed grid: a frame for every square, worked out once until the page says the
// squares changed, and only the squares under a rect handed out for it.
#include "world/pages/MapCustomLayout.hpp"

#include "kit/CollectionView.hpp"
#include "support/GameTest.hpp"

#include <limits>
#include <memory>

namespace tarnix {
namespace {

// A grid of rows by columns of empty cells.
class Squares final : public kit::CollectionViewDataSource {
public:
    // Sections are the rows and items the columns, so IndexPath::forItem(3, 2) below means column
    // 3 of row 2.
    int numberOfSections(kit::CollectionView&) override { return rows; }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return columns; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& grid, kit::IndexPath indexPath) override
    {
        return grid.dequeueReusableCell("Cell", indexPath);
    }
    // The tests change these two numbers in place. The grid was given this object's address, so
    // its next count of the squares reads the new values.
    int rows = 50;
    int columns = 50;
};

class MapCustomLayoutTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        layout = std::make_shared<MapCustomLayout>();
        grid = std::make_shared<kit::CollectionView>(kit::Rect::make(0, 0, 200, 200), layout);
        grid->registerCell<kit::CollectionViewCell>("Cell");
        grid->dataSource = &squares;
        grid->visibleRect();   // prepares the layout
    }

    // Declared before the grid and so destroyed after it, because the grid's dataSource points
    // here.
    Squares squares;
    std::shared_ptr<MapCustomLayout> layout;
    std::shared_ptr<kit::CollectionView> grid;
};

TEST_F(MapCustomLayoutTest, framesEverySquareAndHandsOutThoseUnderARect)
{
    // 50 squares of 40 points make 2000 points each way.
    EXPECT_EQ(layout->collectionViewContentSize(), (kit::Size{2000, 2000}));
    // Column 3 starts at x = 3 * 40 = 120 and row 2 at y = 2 * 40 = 80.
    EXPECT_EQ(layout->layoutAttributesForItem(kit::IndexPath::forItem(3, 2))->frame, kit::Rect::make(120, 80, 40, 40));
    // Indexes run from 0 to 49. One past either end, or below 0, gives no attributes.
    EXPECT_FALSE(layout->layoutAttributesForItem(kit::IndexPath::forItem(50, 0)));
    EXPECT_FALSE(layout->layoutAttributesForItem(kit::IndexPath::forItem(0, 50)));
    EXPECT_FALSE(layout->layoutAttributesForItem(kit::IndexPath::forItem(0, -1)));

    // 200 / 40 = 5 squares across and 5 down.
    EXPECT_EQ(layout->layoutAttributesForElements(kit::Rect::make(0, 0, 200, 200)).size(), 25u);
    // Edges that only touch a square do not take it.
    EXPECT_EQ(layout->layoutAttributesForElements(kit::Rect::make(40, 40, 40, 40)).size(), 1u);
    // This rect spans 39 to 41, crossing the line at 40 both ways, so it takes two columns of two
    // rows.
    EXPECT_EQ(layout->layoutAttributesForElements(kit::Rect::make(39, 39, 2, 2)).size(), 4u);
    // x ends at 30, inside column 0, and y starts at 1990, inside row 49 (1960 to 2000), so the
    // parts beyond the grid add nothing.
    const auto corner = layout->layoutAttributesForElements(kit::Rect::make(-100, 1990, 130, 500));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner.front().indexPath, kit::IndexPath::forItem(0, 49));
    // Starts exactly on the grid's right edge, which is touching and not overlapping.
    EXPECT_TRUE(layout->layoutAttributesForElements(kit::Rect::make(2000, 0, 100, 100)).empty());
    EXPECT_TRUE(layout->layoutAttributesForElements(kit::Rect::make(-300, -300, 100, 100)).empty());
    // A rect of any size is answered with what lies under it, and no room kept for more.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = std::numeric_limits<double>::max();
    EXPECT_EQ(layout->layoutAttributesForElements(kit::Rect::make(0, 0, huge, huge)).size(), 2500u);
    EXPECT_TRUE(layout->layoutAttributesForElements(kit::Rect::make(0, 0, nan, 200)).empty());
    EXPECT_TRUE(layout->layoutAttributesForElements(kit::Rect::make(0, 0, 200, -1e300)).empty());
    // Scrolling still asks for a new layout pass although the frames themselves are kept.
    EXPECT_TRUE(grid->collectionViewLayout().shouldInvalidateLayoutForBoundsChange(kit::Rect::make(40, 0, 200, 200)));
}

TEST_F(MapCustomLayoutTest, keepsItsFramesUntilTheSquaresChange)
{
    // New counts and a reload are not enough: until dataSourceDidUpdate is set, the old 50 by 50
    // frames still answer.
    squares.rows = 5;
    squares.columns = 3;
    grid->reloadData();
    grid->visibleRect();
    EXPECT_EQ(layout->collectionViewContentSize(), (kit::Size{2000, 2000}));
    EXPECT_TRUE(layout->layoutAttributesForItem(kit::IndexPath::forItem(40, 40)));

    // Set before the reload. Preparing the layout again clears it, so one setting pays for one
    // recount.
    layout->dataSourceDidUpdate = true;
    grid->reloadData();
    grid->visibleRect();
    EXPECT_FALSE(layout->dataSourceDidUpdate);
    // 3 columns * 40 = 120 wide, 5 rows * 40 = 200 high, 15 squares in all.
    EXPECT_EQ(layout->collectionViewContentSize(), (kit::Size{120, 200}));
    EXPECT_FALSE(layout->layoutAttributesForItem(kit::IndexPath::forItem(3, 0)));
    EXPECT_EQ(layout->layoutAttributesForElements(kit::Rect::make(0, 0, 2000, 2000)).size(), 15u);

    // With no rows the width is 0 too, although there are still 3 columns.
    squares.rows = 0;
    layout->dataSourceDidUpdate = true;
    grid->reloadData();
    grid->visibleRect();
    EXPECT_EQ(layout->collectionViewContentSize(), (kit::Size{0, 0}));
    EXPECT_TRUE(layout->layoutAttributesForElements(kit::Rect::make(0, 0, 2000, 2000)).empty());
}

}
}
