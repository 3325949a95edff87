/*
 * Checks a strip of pills that scrolls a table to a section and then moves screen reader focus to
 * its header. The page builds both views and serves the table's data from the same titles it gives
 * the strip, so pill n stands for section n. Tests link the two through mainTableView or leave it
 * unset, and reload the strip. A tap does not scroll at once: the scroll comes on the next run
 * loop turn and the focus half a second later.
 */
#include "ui/SectionNavigationView.hpp"

#include "kit/Accessibility.hpp"
#include "kit/TableView.hpp"
#include "kit/TextMetrics.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace tarnix {
namespace {

// A market with a strip over a long table of goods; the "Empty" section has no goods.
class SectionedMarketPage : public kit::ViewController, public kit::TableViewDataSource {
public:
    void viewDidLoad() override
    {
        strip = view().addNew<SectionNavigationView>(kit::Rect::make(0, 0, 390, SectionNavigationSizes::height));
        table = view().addNew<kit::TableView>(kit::Rect::make(0, 44, 390, 300));
        table->registerCell<kit::TableViewCell>("Cell");
        table->dataSource = this;
        // mainTableView is left unset here, so a test decides whether the strip has a table to
        // drive.
        strip->sectionNames = titles;
    }

    int numberOfSections(kit::TableView&) override { return static_cast<int>(titles.size()); }
    // Section 1 has no row 0 to scroll to, which forces the strip to aim at the header instead.
    int numberOfRowsInSection(kit::TableView&, int section) override { return section == 1 ? 0 : 20; }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& view, kit::IndexPath indexPath) override
    {
        auto cell = view.dequeueReusableCell("Cell", indexPath);
        cell->textLabel()->setText("Good " + std::to_string(indexPath.row + 1));
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(kit::TableView&, int section) override
    {
        return titles[static_cast<std::size_t>(section)];
    }

    const std::vector<std::string> titles{"Weapons", "Empty", "Combat"};
    SectionNavigationView* strip = nullptr;
    kit::TableView* table = nullptr;
};

class SectionNavigationTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Focus is moved only while a screen reader runs, so it is on by default and the test that
        // needs it off says so.
        kit::Accessibility::setVoiceOverRunning(true);
        page = std::make_shared<SectionedMarketPage>();
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
    }

    void TearDown() override
    {
        // Fixture members outlive TearDown unless released here; the driver goes first, then the
        // page, both before the base fixture cleans up.
        screen.reset();
        page.reset();
        GameTest::TearDown();
    }

    // The headers focused so far, by their text.
    std::vector<std::string> focused() const { return screen->focusMoves(); }

    std::shared_ptr<SectionedMarketPage> page;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(SectionNavigationTest, aPillScrollsToItsSectionThenFocusesTheHeader)
{
    page->strip->mainTableView = page->table;
    page->strip->navigationCollectionView->reloadData();
    ASSERT_TRUE(screen->has("Combat section."));

    ASSERT_TRUE(screen->tap("Combat section."));
    EXPECT_EQ(page->table->contentOffset().y, 0);          // the scroll waits for the next turn
    screen->runPending();
    // Section 2 is "Combat". The scroll aims at its first row, while the focus goes to its header.
    const auto row = page->table->rectForRow(kit::IndexPath::forRow(0, 2));
    EXPECT_EQ(page->table->contentOffset().y, row.origin.y);
    // 0.49 is just short of the half second; the next hundredth completes it.
    screen->advance(0.49);
    EXPECT_TRUE(focused().empty());
    screen->advance(0.01);
    EXPECT_THAT(focused(), ElementsAre("Combat, heading"));
}

TEST_F(SectionNavigationTest, aSectionWithoutRowsShowsItsHeader)
{
    page->strip->mainTableView = page->table;
    page->strip->navigationCollectionView->reloadData();
    ASSERT_TRUE(screen->tap("Empty section."));
    // This one step covers both the waiting scroll and the delay before the focus.
    screen->advance(0.5);
    EXPECT_EQ(page->table->contentOffset().y, page->table->rectForHeader(1).origin.y);
    EXPECT_THAT(focused(), ElementsAre("Empty, heading"));
}

TEST_F(SectionNavigationTest, withoutATableOrAScreenReaderNoFocusMoves)
{
    page->strip->navigationCollectionView->reloadData();
    ASSERT_TRUE(screen->tap("Combat section."));
    // One second is twice the focus delay, so a late move would show up.
    screen->advance(1);
    EXPECT_TRUE(focused().empty());

    // With the reader off but the table linked, the tap must still scroll; only the focus move is
    // dropped.
    kit::Accessibility::setVoiceOverRunning(false);
    page->strip->mainTableView = page->table;
    ASSERT_TRUE(screen->tap("Combat section."));
    screen->advance(1);
    EXPECT_EQ(page->table->contentOffset().y, page->table->rectForRow(kit::IndexPath::forRow(0, 2)).origin.y);
    EXPECT_TRUE(focused().empty());
}

TEST_F(SectionNavigationTest, aPillIsAsWideAsItsTitleInTheBoldFontPlusItsHeight)
{
    page->strip->navigationCollectionView->reloadData();
    // The pills share one collection section, so the table's section number becomes the item
    // number.
    const auto item = page->strip->navigationCollectionView->layoutAttributesForItem(kit::IndexPath::forItem(2, 0));
    ASSERT_TRUE(item);
    // The extra 44 leaves 22 points on either side of the text, which matches the corner radius of
    // 22 that rounds the ends into half circles.
    EXPECT_EQ(item->frame.size, (kit::Size{kit::textWidth("Combat", FontConfig::boldFont()) + 44, 44}));
    auto* cell = dynamic_cast<SectionNavigationCollectionViewCell*>(
        page->strip->navigationCollectionView->cellForItem(kit::IndexPath::forItem(2, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleBackground->layer.cornerRadius, 22);
    EXPECT_EQ(cell->titleBackground->center(), cell->titleLabel->center());
}

}
