/*
 * Tests the table view through a page that is both its data source and its delegate. The page
 * answers from a plain list of sections and records which cells were made, displayed and selected,
 * while a ScreenDriver reads the screen as text and taps on it. Much of the arithmetic rests on
 * headers 28 points high, rows 44 points high and a visible height of 220. Tests change the model
 * or the scroll offset and then compare the text, the records or the geometry.
 */
#include "kit/FatalStop.hpp"
#include "kit/Label.hpp"
#include "kit/Log.hpp"
#include "kit/Switch.hpp"
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// An absent title or footer gives no line on the screen, whereas a titled section without rows
// still shows its heading.
struct Section {
    std::optional<std::string> title;
    std::vector<std::string> rows;
    std::optional<std::string> footer;
};

// A page that lists its sections and writes down what the table asked and told.
class ListPage : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit ListPage(std::vector<Section> sections, kit::Rect frame = {}) : sections(std::move(sections)), frame(frame) {}

    // The table exists only once the view has loaded, so the tests make their ScreenDriver before
    // they touch the table pointer. The cell factory has to be registered before the first
    // dequeue, and it counts its calls so that a test can tell new cells from reused ones.
    void viewDidLoad() override
    {
        table = view().addNew<kit::TableView>(frame);
        table->registerCell("Cell", [this] {
            ++cellsMade;
            return std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::subtitle);
        });
        table->dataSource = this;
        table->delegate = this;
    }

    int numberOfSections(kit::TableView&) override { return static_cast<int>(sections.size()); }
    int numberOfRowsInSection(kit::TableView&, int section) override { return static_cast<int>(at(section).rows.size()); }
    std::optional<std::string> titleForHeaderInSection(kit::TableView&, int section) override { return at(section).title; }
    std::optional<std::string> titleForFooterInSection(kit::TableView&, int section) override { return at(section).footer; }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& tableView, kit::IndexPath indexPath) override
    {
        // The cell may have served another row before, so text and accessory are both set every
        // time, including the explicit none; otherwise an old checkmark could turn up on the wrong
        // row. An empty optional equals no index path, so without a checked row no cell is marked.
        auto cell = tableView.dequeueReusableCell("Cell", indexPath);
        cell->textLabel()->setText(at(indexPath.section).rows[static_cast<std::size_t>(indexPath.row)]);
        cell->accessoryType = checked == indexPath ? kit::TableViewCellAccessoryType::checkmark
                                                   : kit::TableViewCellAccessoryType::none;
        return cell;
    }
    void willDisplay(kit::TableView&, kit::TableViewCell& cell, kit::IndexPath) override
    {
        displayed.push_back(cell.textLabel()->text());
    }
    // Deselecting at once leaves only the record in selected; the table itself reports no selected
    // row afterwards.
    void didSelectRowAt(kit::TableView& tableView, kit::IndexPath indexPath) override
    {
        selected.push_back(indexPath);
        tableView.deselectRow(indexPath, true);
    }

    // There is no range check here: the table must ask only about sections below
    // numberOfSections().
    const Section& at(int section) const { return sections[static_cast<std::size_t>(section)]; }

    std::vector<Section> sections;
    kit::Rect frame;
    kit::TableView* table = nullptr;
    std::optional<kit::IndexPath> checked;
    int cellsMade = 0;
    std::vector<std::string> displayed;
    std::vector<kit::IndexPath> selected;
};

// Counts from zero: "a" and 10 give a0 to a9, so the number in a text equals its row index.
std::vector<std::string> numbered(const std::string& prefix, int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(prefix + std::to_string(i));
    return rows;
}

}

class TableViewTest : public GameTest {};

TEST_F(TableViewTest, aTableReadsSectionsInOrderAndAsksAgainOnReload)
{
    auto page = std::make_shared<ListPage>(std::vector<Section>{
        {"Weapons", {"Sword", "Bow"}, "Sharp things"},
        {std::nullopt, {"Berry"}, std::nullopt},
        {"Empty", {}, std::nullopt},
    });
    // forRow() takes the row first and the section second, so this is "Bow", which the screen then
    // reads as selected.
    page->checked = kit::IndexPath::forRow(1, 0);
    kit::testing::ScreenDriver screen(page);

    EXPECT_THAT(screen.screen(),
                ElementsAre("Weapons, heading", "Sword", "Bow, selected", "Sharp things", "Berry", "Empty, heading"));
    EXPECT_EQ(page->table->numberOfRows(0), 2);
    // Section 7 does not exist, and the table has to answer 0 without passing the question on to
    // the page.
    EXPECT_EQ(page->table->numberOfRows(7), 0);

    // The model changes: nothing moves until the page reloads.
    page->sections[1].rows = {"Pear", "Plum"};
    EXPECT_TRUE(screen.has("Berry"));
    page->table->reloadData();
    EXPECT_THAT(screen.screen(), ElementsAre("Weapons, heading", "Sword", "Bow, selected", "Sharp things", "Pear",
                                             "Plum", "Empty, heading"));

    ASSERT_TRUE(screen.tap("Plum"));
    EXPECT_THAT(page->selected, ElementsAre(kit::IndexPath::forRow(1, 1)));
    EXPECT_EQ(page->table->indexPathForSelectedRow(), std::nullopt) << "the page deselected it";
}

TEST_F(TableViewTest, aTableShowingOnlyItsVisibleRectReusesCellsAsItScrolls)
{
    // 5 rows of 44 points fit in 220.
    auto page = std::make_shared<ListPage>(std::vector<Section>{{std::nullopt, numbered("Row ", 100), std::nullopt}},
                                           kit::Rect::make(0, 0, 390, 220));
    kit::testing::ScreenDriver screen(page);
    // Has to be off before the screen is first read: building all 100 rows would break both the
    // count of cells made and the list of displayed rows.
    page->table->exposesAllCells = false;
    page->table->reloadData();

    EXPECT_THAT(screen.screen(), ElementsAre("Row 0", "Row 1", "Row 2", "Row 3", "Row 4"));
    // 100 rows of 44 points; with no title there is no header to add.
    EXPECT_EQ(page->table->contentSize.height, 4400);

    // Row 50 starts at 50 * 44 = 2200, and the visible rect ends at 2420, exactly where row 55
    // would begin, so five rows show.
    ASSERT_TRUE(page->table->scrollToRow(kit::IndexPath::forRow(50, 0), kit::ScrollPosition::top, true));
    EXPECT_THAT(screen.screen(), ElementsAre("Row 50", "Row 51", "Row 52", "Row 53", "Row 54"));
    page->table->setContentOffset({0, 22});   // half rows at both ends are visible
    EXPECT_THAT(screen.screen(), ElementsAre("Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5"));
    // Six is the most that show at once, at the half-row offset. Sixteen rows were displayed in
    // all, so without reuse the count would be 16.
    EXPECT_LE(page->cellsMade, 6) << "cells that scrolled away are handed out again";
    // A row is reported each time it comes into view, so rows 0 to 4 appear twice, but reading the
    // screen again adds nothing.
    EXPECT_THAT(page->displayed, ElementsAre("Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 50", "Row 51",
                                             "Row 52", "Row 53", "Row 54", "Row 0", "Row 1", "Row 2", "Row 3",
                                             "Row 4", "Row 5"));
    // A row out of view has no cell while the table exposes only what is visible.
    EXPECT_EQ(page->table->cellForRow(kit::IndexPath::forRow(50, 0)), nullptr);
}

TEST_F(TableViewTest, scrollingToARowPlacesItAndRefusesARowThatIsNotThere)
{
    auto page = std::make_shared<ListPage>(
        std::vector<Section>{{"A", numbered("a", 10), std::nullopt}, {"B", numbered("b", 10), std::nullopt}},
        kit::Rect::make(0, 0, 390, 220));
    kit::testing::ScreenDriver screen(page);
    auto& table = *page->table;
    // Section A: header 0-28, rows 28-468; section B: header 468-496, rows 496-936.
    struct Case {
        kit::IndexPath row;
        kit::ScrollPosition position;
        double start, offset;
    };
    // Row b0 spans 496 to 540: top gives 496, middle puts its centre 518 at half the height (518 -
    // 110 = 408), and bottom gives 540 - 220 = 320. Offsets stay between 0 and 936 - 220 = 716, so
    // a0 at the bottom, which works out at 72 - 220 = -148, becomes 0. With none the table moves
    // only as far as needed: a6 ends at 336 and comes in from below at 116, while a1 starts at 72
    // and comes in from above.
    for (auto [row, position, start, offset] : std::vector<Case>{
             {kit::IndexPath::forRow(0, 1), kit::ScrollPosition::top, 0, 496},
             {kit::IndexPath::forRow(0, 1), kit::ScrollPosition::middle, 0, 496 + 22 - 110},
             {kit::IndexPath::forRow(0, 1), kit::ScrollPosition::bottom, 0, 540 - 220},
             {kit::IndexPath::forRow(9, 1), kit::ScrollPosition::top, 0, 936 - 220},   // kept inside the content
             {kit::IndexPath::forRow(0, 0), kit::ScrollPosition::bottom, 300, 0},
             {kit::IndexPath::forRow(2, 0), kit::ScrollPosition::none, 0, 0},           // already shown
             {kit::IndexPath::forRow(6, 0), kit::ScrollPosition::none, 0, 336 - 220},
             {kit::IndexPath::forRow(1, 0), kit::ScrollPosition::none, 300, 72},
         }) {
        // Shows 109 for row 9 of section 1. The position is not part of it, so the first three
        // cases all show 100.
        SCOPED_TRACE(row.section * 100 + row.row);
        table.setContentOffset({0, start});
        EXPECT_TRUE(table.scrollToRow(row, position, false));
        EXPECT_EQ(table.contentOffset().y, offset);
    }

    kit::Console::startCapture();
    table.setContentOffset({0, 100});
    // Each index lies just outside its range: rows run from 0 to 9 and sections from 0 to 1. A
    // refused scroll logs a line and leaves the offset at 100.
    EXPECT_FALSE(table.scrollToRow(kit::IndexPath::forRow(10, 1), kit::ScrollPosition::top, false));
    EXPECT_FALSE(table.scrollToRow(kit::IndexPath::forRow(0, 2), kit::ScrollPosition::top, false));
    EXPECT_FALSE(table.scrollToRow(kit::IndexPath::forRow(-1, 0), kit::ScrollPosition::top, false));
    EXPECT_THAT(kit::Console::captured(),
                ElementsAre("TableView: there is no row 10 in section 1 to scroll to",
                            "TableView: there is no row 0 in section 2 to scroll to",
                            "TableView: there is no row -1 in section 0 to scroll to"));
    kit::Console::stopCapture();
    EXPECT_EQ(table.contentOffset().y, 100);
}

TEST_F(TableViewTest, theRowUnderAPointAndTheHeadersInView)
{
    auto page = std::make_shared<ListPage>(
        std::vector<Section>{{"A", numbered("a", 10), std::nullopt}, {"B", numbered("b", 10), std::nullopt}},
        kit::Rect::make(0, 0, 390, 220));
    kit::testing::ScreenDriver screen(page);
    auto& table = *page->table;
    EXPECT_EQ(table.indexPathForRow({10, 10}), std::nullopt) << "a header is no row";
    // Rows include their top edge and exclude their bottom edge, so 71.9 is still the first row
    // and 72 is the second. Points count from the top of the content, not of the visible rect: 500
    // is found although only 0 to 220 is in view, and 936 is the end of the content.
    EXPECT_EQ(table.indexPathForRow({10, 28}), kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(table.indexPathForRow({10, 71.9}), kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(table.indexPathForRow({10, 72}), kit::IndexPath::forRow(1, 0));
    EXPECT_EQ(table.indexPathForRow({10, 500}), kit::IndexPath::forRow(0, 1));
    EXPECT_EQ(table.indexPathForRow({10, 936}), std::nullopt);

    EXPECT_NE(table.headerView(0), nullptr);
    EXPECT_EQ(table.headerView(1), nullptr) << "below the visible rect";
    // Section A's header stays on top while its rows pass under it.
    table.setContentOffset({0, 200});
    ASSERT_NE(table.headerView(0), nullptr);
    EXPECT_EQ(table.headerView(0)->frame().minY(), 200);
    EXPECT_EQ(table.headerView(1), nullptr);
    // ... until the end of the section pushes it up.
    table.setContentOffset({0, 450});
    // Section A ends at 468 and its header is 28 high, so the header can go no lower than 440,
    // even though the visible rect starts at 450.
    EXPECT_EQ(table.headerView(0)->frame().minY(), 440);
    ASSERT_TRUE(table.scrollToRow(kit::IndexPath::forRow(0, 1), kit::ScrollPosition::top, false));
    // The offset is now 496, past the end of section A at 468, so that header is gone and B's has
    // taken its place.
    EXPECT_EQ(table.headerView(0), nullptr);
    ASSERT_NE(table.headerView(1), nullptr);
    EXPECT_EQ(table.headerView(1)->accessibilityLabel(), "B");
    EXPECT_EQ(table.indexPathsForVisibleRows().front(), kit::IndexPath::forRow(0, 1));

    // Every row is read; tapping one out of view scrolls it in first.
    EXPECT_EQ(screen.screen().size(), 22u);
    ASSERT_TRUE(screen.tap("a3"));
    EXPECT_THAT(page->selected, ElementsAre(kit::IndexPath::forRow(3, 0)));
    // Row a3 starts at 28 + 3 * 44 = 160. It lay above the visible rect, so the table scrolled up
    // just far enough to bring its top edge in.
    EXPECT_EQ(table.contentOffset().y, 160);
    // The lookup is given the label inside the cell, not the cell itself, and still finds the row.
    EXPECT_EQ(table.indexPathForCell(*table.cellForRow(kit::IndexPath::forRow(3, 0))->textLabel()),
              kit::IndexPath::forRow(3, 0));
}

TEST_F(TableViewTest, aCellWithAControlIsReadPartByPart)
{
    struct SettingsPage : ListPage {
        using ListPage::ListPage;
        std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override
        {
            auto cell = ListPage::cellForRowAt(table, indexPath);
            // The outlet marks a cell that already has its switch, so configuring the same cell
            // again does not add a second one.
            if (indexPath.row == 0 && !cell->outlet("mainSwitch")) {
                auto* toggle = cell->contentView().addNew<kit::Switch>();
                toggle->setAccessibilityLabel("Music");
                cell->setOutlet("mainSwitch", toggle);
            }
            return cell;
        }
    };
    auto page = std::make_shared<SettingsPage>(std::vector<Section>{{std::nullopt, {"Sound", "Name"}, std::nullopt}});
    kit::testing::ScreenDriver screen(page);
    EXPECT_THAT(screen.screen(), ElementsAre("Sound", "Music, off, button", "Name"));
    ASSERT_TRUE(screen.tap("Music"));
    auto* cell = page->table->cellForRow(kit::IndexPath::forRow(0, 0));
    EXPECT_TRUE(cell->outlet<kit::Switch>("mainSwitch")->isOn());
    // The tap went to the switch alone; the row around it was not selected.
    EXPECT_TRUE(page->selected.empty());
}

TEST_F(TableViewTest, aCellWithAnUnregisteredIdentifierStops)
{
    struct BrokenPage : ListPage {
        using ListPage::ListPage;
        std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override
        {
            return table.dequeueReusableCell("Missing", indexPath);
        }
    };
    auto page = std::make_shared<BrokenPage>(std::vector<Section>{{std::nullopt, {"x"}, std::nullopt}});
    kit::testing::ScreenDriver screen(page);
    // Making the driver does not ask for cells yet. The unregistered identifier is met only when
    // the screen is read, so the stop is expected here.
    EXPECT_THROW(screen.screen(), kit::FatalStopped);
}
