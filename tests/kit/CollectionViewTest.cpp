/*
 * Tests the collection view through two small pages, one with a flow layout and section headers,
 * the other with a custom grid of 2500 squares. Each page registers factories, becomes the data
 * source and hands out dequeued cells, which the screen driver then reads as lines of text. The
 * first two tests compare frames and scroll offsets with values worked out by hand. The last
 * scrolls the grid to show that only visible cells are read, that cells are reused and that the
 * layout is prepared again on each scroll.
 */
#include "kit/Button.hpp"
#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/Label.hpp"
#include "kit/Log.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// A section header with a button that jumps to the next section, as the inventory has.
class HeaderView : public kit::CollectionReusableView {
public:
    HeaderView() { jump = addNew<kit::Button>(); }
    kit::Button* jump = nullptr;
};

// Serves as data source and delegate for its own collection. Texts come straight from `shelves`,
// by section and then item, so a test can change that field and reload to see the result.
class ShelfPage : public kit::ViewController, public kit::CollectionViewDataSource, public kit::CollectionViewDelegate {
public:
    ShelfPage(std::vector<std::vector<std::string>> shelves, kit::Rect frame) : shelves(std::move(shelves)), frame(frame) {}

    void viewDidLoad() override
    {
        auto flow = std::make_shared<kit::CollectionViewFlowLayout>();
        // The fallback size, used for the items where sizeForItemAt gives no answer.
        flow->itemSize = {100, 50};
        collection = view().addNew<kit::CollectionView>(frame, flow);
        collection->registerCell("Cell", [this] {
            ++cellsMade;
            auto cell = std::make_shared<kit::CollectionViewCell>();
            // The label is stored under a name so that cellForItemAt can find it again on a cell
            // it did not build.
            cell->setOutlet("label", cell->contentView().addNew<kit::Label>());
            return cell;
        });
        collection->registerSupplementaryView(kit::CollectionView::elementKindSectionHeader, "Header",
                                              [] { return std::make_shared<HeaderView>(); });
        // Cells and headers are registered by now, so the methods below can dequeue both by name
        // as soon as the collection asks.
        collection->dataSource = this;
        collection->delegate = this;
    }

    int numberOfSections(kit::CollectionView&) override { return static_cast<int>(shelves.size()); }
    int numberOfItemsInSection(kit::CollectionView&, int section) override
    {
        return static_cast<int>(shelves[static_cast<std::size_t>(section)].size());
    }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& view, kit::IndexPath indexPath) override
    {
        auto cell = view.dequeueReusableCell("Cell", indexPath);
        // A dequeued cell may have shown another item before, so its text is set on every request
        // and not just when the cell is made.
        cell->outlet<kit::Label>("label")->setText(
            shelves[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.item())]);
        return cell;
    }
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(kit::CollectionView& view,
                                                                                  const std::string& kind,
                                                                                  kit::IndexPath indexPath) override
    {
        // The cast holds because the factory registered as "Header" makes nothing but HeaderView
        // objects.
        auto header = std::dynamic_pointer_cast<HeaderView>(view.dequeueReusableSupplementaryView(kind, "Header", indexPath));
        // The tag counts from 0 and the title from 1: section 0 gets tag 0 and "Next after shelf
        // 1". Reused headers need both set again.
        header->tag = indexPath.section;
        header->jump->setTitle("Next after shelf " + std::to_string(indexPath.section + 1));
        return header;
    }
    void didSelectItemAt(kit::CollectionView&, kit::IndexPath indexPath) override { selected.push_back(indexPath); }
    std::optional<kit::Size> sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&, kit::IndexPath indexPath) override
    {
        // The second item of each section is larger than the rest, so that a line holds items of
        // unequal height.
        if (indexPath.item() == 1) return kit::Size{150, 80};
        return std::nullopt;
    }
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&, int) override
    {
        return kit::EdgeInsets{5, 20, 5, 20};
    }
    std::optional<double> minimumInteritemSpacingForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&, int) override
    {
        return 8;
    }
    std::optional<kit::Size> referenceSizeForHeaderInSection(kit::CollectionView&, kit::CollectionViewLayout&, int) override
    {
        // Only the height matters here: the header is laid out across the full width of the
        // collection, despite the 0.
        return kit::Size{0, 40};
    }

    std::vector<std::vector<std::string>> shelves;
    kit::Rect frame;
    kit::CollectionView* collection = nullptr;
    int cellsMade = 0;
    std::vector<kit::IndexPath> selected;
};

// A fixed grid of 40-point squares, one section a row, its frames worked out once.
class GridLayout : public kit::CollectionViewLayout {
public:
    // Runs again after each invalidation, scrolling included, so the call is counted first and the
    // frames are rebuilt only when the flag asks for it.
    void prepare() override
    {
        ++prepared;
        if (!dataSourceDidUpdate) return;
        dataSourceDidUpdate = false;
        auto& grid = *collectionView();
        for (int row = 0; row < grid.numberOfSections(); ++row) {
            for (int column = 0; column < grid.numberOfItems(row); ++column) {
                frames[kit::IndexPath::forItem(column, row)] = kit::Rect::make(40.0 * column, 40.0 * row, 40, 40);
            }
        }
        // The width is taken from row 0, which assumes that all rows have the same number of
        // squares.
        size = kit::Size{40.0 * grid.numberOfItems(0), 40.0 * grid.numberOfSections()};
    }
    kit::Size collectionViewContentSize() const override { return size; }
    // Tests every stored frame against the rectangle, 2500 of them for a grid of 50 by 50, and
    // returns those that overlap it, even in part.
    std::vector<kit::CollectionViewLayoutAttributes> layoutAttributesForElements(kit::Rect rect) const override
    {
        std::vector<kit::CollectionViewLayoutAttributes> found;
        for (const auto& [indexPath, frame] : frames) {
            if (frame.intersects(rect)) found.push_back({indexPath, frame, {}});
        }
        return found;
    }
    std::optional<kit::CollectionViewLayoutAttributes> layoutAttributesForItem(kit::IndexPath indexPath) const override
    {
        auto found = frames.find(indexPath);
        if (found == frames.end()) return std::nullopt;
        return kit::CollectionViewLayoutAttributes{indexPath, found->second, {}};
    }
    // Any change of the visible rectangle makes the layout stale, which is what drives the
    // repeated prepare calls counted above.
    bool shouldInvalidateLayoutForBoundsChange(kit::Rect) const override { return true; }

    // Starts as true so that the first prepare builds the frames; set it to true again after the
    // data changes.
    bool dataSourceDidUpdate = true;
    int prepared = 0;

private:
    std::map<kit::IndexPath, kit::Rect> frames;
    kit::Size size;
};

class MapPage : public kit::ViewController, public kit::CollectionViewDataSource {
public:
    void viewDidLoad() override
    {
        layout = std::make_shared<GridLayout>();
        grid = view().addNew<kit::CollectionView>(kit::Rect::make(0, 100, 400, 400), layout);
        // Limits what is shown to the cells within the visible rectangle; the counts in the large
        // grid test depend on it.
        grid->exposesAllCells = false;
        grid->registerCell("Cell", [this] {
            ++cellsMade;
            return std::make_shared<kit::CollectionViewCell>();
        });
        grid->dataSource = this;
    }
    int numberOfSections(kit::CollectionView&) override { return 50; }
    int numberOfItemsInSection(kit::CollectionView&, int) override { return 50; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& view, kit::IndexPath indexPath) override
    {
        auto cell = view.dequeueReusableCell("Cell", indexPath);
        // These cells hold no label, so the cell itself has to be the element that the screen
        // driver reads.
        cell->setIsAccessibilityElement(true);
        // Section before item, which is row before column: "45:25" is the square in row 45, column
        // 25.
        cell->setAccessibilityLabel(std::to_string(indexPath.section) + ":" + std::to_string(indexPath.item()));
        return cell;
    }

    std::shared_ptr<GridLayout> layout;
    kit::CollectionView* grid = nullptr;
    // Counts cells built by the factory, not cells handed out, so a total below the number shown
    // proves reuse.
    int cellsMade = 0;
};

}

class CollectionViewTest : public GameTest {};

TEST_F(CollectionViewTest, aCollectionLaysOutItsSectionsFromTheDelegatesFlowValues)
{
    auto page = std::make_shared<ShelfPage>(std::vector<std::vector<std::string>>{{"Axe", "Rope", "Lamp"}, {"Map"}},
                                            kit::Rect::make(0, 0, 390, 600));
    kit::testing::ScreenDriver screen(page);
    EXPECT_THAT(screen.screen(), ElementsAre("Next after shelf 1, button", "Axe", "Rope", "Lamp",
                                             "Next after shelf 2, button", "Map"));
    auto& collection = *page->collection;
    // Reads the frame without checking that one exists, so it may be called only for items the
    // data source has.
    auto frameOf = [&collection](int item, int section) {
        return collection.layoutAttributesForItem(kit::IndexPath::forItem(item, section))->frame;
    };
    // Header 0-40; inset 5 and 20; Axe and Rope share a line 80 high; Lamp does not fit
    // beside them (20 + 100 + 8 + 150 + 8 + 100 > 390 - 20) and starts the next line.
    EXPECT_EQ(frameOf(0, 0), kit::Rect::make(20, 45, 100, 50));
    // Rope begins at 20 + 100 + 8 = 128.
    EXPECT_EQ(frameOf(1, 0), kit::Rect::make(128, 45, 150, 80));
    // The line above ends at 45 + 80 = 125, and the flow layout's line spacing of 10, which the
    // page leaves unset, puts Lamp at 135.
    EXPECT_EQ(frameOf(2, 0), kit::Rect::make(20, 135, 100, 50));
    // Lamp ends at 185 and the bottom inset adds 5, so the second header begins at 190.
    EXPECT_EQ(collection.layoutAttributesForSupplementaryElement(kit::CollectionView::elementKindSectionHeader,
                                                                 kit::IndexPath::forItem(0, 1))->frame,
              kit::Rect::make(0, 190, 390, 40));
    EXPECT_EQ(frameOf(0, 1), kit::Rect::make(20, 235, 100, 50));
    // The last item ends at 285, and the bottom inset of 5 makes the height 290.
    EXPECT_EQ(collection.contentSize, (kit::Size{390, 290}));
    EXPECT_FALSE(collection.layoutAttributesForItem(kit::IndexPath::forItem(1, 1)));

    // The header of a section, found by its tag, while it shows.
    collection.setContentOffset({0, 200});
    auto headers = collection.visibleSupplementaryViews(kit::CollectionView::elementKindSectionHeader);
    // At offset 200 the first header, 0 to 40, has scrolled away, while the second, 190 to 230, is
    // still partly in view.
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0]->tag, 1);

    page->shelves[1] = {"Map", "Compass"};
    // The collection is not told about the changed shelves, so the new item appears only after
    // this call.
    collection.reloadData();
    EXPECT_TRUE(screen.has("Compass"));
    ASSERT_TRUE(screen.tap("Rope"));
    EXPECT_THAT(page->selected, ElementsAre(kit::IndexPath::forItem(1, 0)));
    collection.userInteractionEnabled = false;
    // With interaction switched off the tap is refused, although the item exists.
    EXPECT_FALSE(collection.tapItem(kit::IndexPath::forItem(0, 0)));
}

TEST_F(CollectionViewTest, aSectionHeaderScrollsToTheTopUnderTheInset)
{
    auto page = std::make_shared<ShelfPage>(std::vector<std::vector<std::string>>{{"Axe", "Rope"}, {"Map"}, {"Key"}},
                                            kit::Rect::make(0, 0, 390, 100));
    kit::testing::ScreenDriver screen(page);
    auto& collection = *page->collection;
    collection.contentInset.top = 10;
    ASSERT_TRUE(collection.scrollSectionHeaderToTop(2, false));
    const auto header = collection.layoutAttributesForSupplementaryElement(kit::CollectionView::elementKindSectionHeader,
                                                                           kit::IndexPath::forItem(0, 2));
    // The two sections above take 130 and 100 points, so this header begins at 230. Less the inset
    // of 10, the offset is 220, which leaves the header just below the inset.
    EXPECT_EQ(collection.contentOffset(), (kit::Point{0, header->frame.minY() - 10}));
    auto shown = collection.visibleSupplementaryViews(kit::CollectionView::elementKindSectionHeader);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->tag, 2);
    // Sections 0 to 2 exist, so 3 is refused.
    EXPECT_FALSE(collection.scrollSectionHeaderToTop(3, false));

    kit::Console::startCapture();
    // Section 1 holds a single item, so index 1 is just past its end; the call must fail with a
    // message and not scroll.
    EXPECT_FALSE(collection.scrollToItem(kit::IndexPath::forItem(1, 1), kit::ScrollPosition::top, false));
    EXPECT_THAT(kit::Console::captured(), ElementsAre("CollectionView: there is no item 1 in section 1 to scroll to"));
    kit::Console::stopCapture();
    ASSERT_TRUE(collection.scrollToItem(kit::IndexPath::forItem(0, 0), kit::ScrollPosition::top, false));
    // The item's own top, 45, becomes the offset; unlike the header scroll above, the inset of 10
    // is not taken off.
    EXPECT_EQ(collection.contentOffset().y, 45);
}

TEST_F(CollectionViewTest, aLargeGridShowsOnlyTheCellsInItsVisibleRect)
{
    auto page = std::make_shared<MapPage>();
    kit::testing::ScreenDriver screen(page);
    auto lines = screen.screen();
    ASSERT_EQ(lines.size(), 100u);   // 10 by 10 squares of 40 points in 400
    EXPECT_EQ(lines.front(), "0:0");
    EXPECT_EQ(lines.back(), "9:9");

    auto& grid = *page->grid;
    grid.setContentOffset({1000, 1800});   // squares 45..54 across, and past the last row
    lines = screen.screen();
    // The content is 2000 points high, so from 1800 down only rows 45 to 49 are left. Across, 1000
    // / 40 = 25 gives columns 25 to 34. The offset is used as given, although it passes the last
    // full screen at 1600.
    EXPECT_EQ(lines.size(), 5u * 10u);
    EXPECT_EQ(lines.front(), "45:25");
    EXPECT_EQ(lines.back(), "49:34");
    grid.setContentOffset({20, 20});       // half squares at every edge
    // The range from 20 to 420 touches squares 0 to 10 in each direction, and 11 times 11 is 121.
    EXPECT_EQ(screen.screen().size(), 121u);
    // The three positions showed 100, 50 and 121 cells, 271 in all, so staying within 121 needs
    // reuse.
    EXPECT_LE(page->cellsMade, 121) << "squares that scrolled away are handed out again";
    // One call for the first layout and one for each of the two scrolls.
    EXPECT_EQ(page->layout->prepared, 3) << "the layout is asked again on every scroll";

    // Points are in content coordinates, so a square far outside the visible part is still found:
    // 1005 / 40 gives column 25 and 1805 / 40 row 45.
    EXPECT_EQ(grid.indexPathForItem({1000 + 5, 1800 + 5}), kit::IndexPath::forItem(25, 45));
    EXPECT_EQ(grid.indexPathForItem({2005, 5}), std::nullopt);
    // The item exists but is scrolled out of view, and only visible items have a cell.
    EXPECT_EQ(grid.cellForItem(kit::IndexPath::forItem(25, 45)), nullptr);
    EXPECT_EQ(grid.indexPathsForVisibleItems().size(), 121u);
}
