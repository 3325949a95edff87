// The hints page as a player with a screen reader meets it: the instructions, the strip of
// group names, the tips under their headings, and a jump through the strip to a group.
#include "quests/pages/HintsViewController.hpp"

#include "kit/Accessibility.hpp"
#include "kit/ImageView.hpp"
#include "kit/NavigationBar.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Resources.hpp"
#include "kit/Storyboards.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/StateFixture.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/SectionNavigationView.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace tarnix {
namespace {

// Each test calls open() itself, so it can prepare things the page looks up, such as pictures,
// beforehand. The screen reader is switched on in set-up, before there is a page.
class HintsViewControllerTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        registerQuestPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
    }
    void TearDown() override
    {
        // The driver goes before the base class takes the state down, so it does not outlive the
        // state its pages were shown on.
        screen.reset();
        StateFixture::TearDown();
    }
    // Builds a stack with a plain page at its root, puts the driver on it and only then pushes the
    // hints page, so the push happens on a live screen. The pending work is run and the screen
    // read once, which leaves the page laid out for the tests.
    void open()
    {
        auto action = std::make_shared<kit::ViewController>();
        action->setTitle("Actions Homepage");
        stack = std::make_shared<kit::NavigationController>(action);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
        page = kit::Storyboard("Actions").instantiate<HintsViewController>("HintsViewController");
        stack->pushViewController(page, false);
        screen->runPending();
        screen->screen();
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    std::shared_ptr<HintsViewController> page;
};

}

TEST_F(HintsViewControllerTest, readsTheInstructionsTheStripAndEveryGroupInOrder)
{
    open();
    EXPECT_EQ(page->title(), "Hints & Tips");
    EXPECT_EQ(page->headerLabel->accessibilityLabel(),
              "Instructions: Use the section names at the start of the page to quickly access each section in the "
              "hints list.");
    // An ASSERT, since the checks below index into the groups; with 56 of them the last section is
    // 55.
    ASSERT_EQ(page->allHintsGrouped.size(), 56u);
    auto& table = *page->tableView;
    EXPECT_EQ(table.numberOfSections(), 56);
    EXPECT_EQ(page->titleForHeaderInSection(table, 0), "Academia");
    EXPECT_EQ(page->titleForHeaderInSection(table, 12), "Map: Atlantis");
    EXPECT_EQ(page->titleForHeaderInSection(table, 55), "General");
    // forRow takes the row first and the section second: this is row 3 of section 47.
    EXPECT_EQ(page->heightForRowAt(table, kit::IndexPath::forRow(3, 47)), 75);
    ASSERT_EQ(page->sectionNavigationView->sectionNames.size(), 56u);
    // The strip lists its names in the order of the table's sections, so a name's index is also
    // its section number. Dragon is 4 in both, which the jump test below relies on.
    EXPECT_EQ(page->sectionNavigationView->sectionNames[4], "Dragon");
    EXPECT_EQ(page->sectionNavigationView->mainTableView, &table);

    const auto lines = screen->screen();
    // Gives the index of the first line containing the text, or lines.size() when no line does.
    // Smaller means read earlier, and the last check below compares with lines.size() to prove
    // that the tip is there.
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != std::string::npos; }) -
               lines.begin();
    };
    // The strip stands before the table, so even the button for the fifth group is heard before
    // the first group's heading.
    EXPECT_LT(at("Dragon section."), at("Academia, heading"));
    EXPECT_LT(at("Academia, heading"), at("Play the Academia Game at any University"));
    EXPECT_LT(at("Play the Academia Game at any University"), at("Alchemy, heading"));
    EXPECT_NE(at("Dragons move up to 2 spaces each time you do."), static_cast<std::ptrdiff_t>(lines.size()));
}

TEST_F(HintsViewControllerTest, focusMovesToTheBarAfterLoadingAndToAGroupFromTheStrip)
{
    open();
    // Focus does not move at once on opening; the clock has to run a little before it lands on the
    // bar.
    screen->advance(0.3);
    EXPECT_EQ(kit::Accessibility::focusedElement(), &stack->navigationBar());
    ASSERT_TRUE(screen->tap("Dragon section."));
    screen->advance(1);
    // Focus goes to the header of section 4, not to its first tip, so the player hears the group's
    // name on arrival.
    EXPECT_EQ(kit::Accessibility::focusedElement(), page->tableView->headerView(4));
}

TEST_F(HintsViewControllerTest, aRowShowsTheTipsWordsAndItsIcon)
{
    // Makes a picture of this name available before any cell is built. No picture is added for the
    // alchemy tip, which is why its image stays empty further down.
    kit::Resources::shared().add("academia");
    open();
    auto& table = *page->tableView;
    auto cell = std::dynamic_pointer_cast<HintsTableViewCell>(page->cellForRowAt(table, kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->mainLabel->text(), "Play the Academia Game at any University");
    EXPECT_EQ(cell->mainImageView->imageName(), "academia");
    EXPECT_EQ(cell->mainImageView->layer.cornerRadius, 10);
    // An icon without a picture leaves the image empty; the words stay.
    auto alchemy = std::dynamic_pointer_cast<HintsTableViewCell>(page->cellForRowAt(table, kit::IndexPath::forRow(0, 1)));
    EXPECT_EQ(alchemy->mainImageView->imageName(), std::nullopt);
    EXPECT_EQ(alchemy->mainLabel->text(), "Each potion effect lasts for 60 minutes.");

    // The image, the leading space and the two bytes of the accented letter are all dropped. The
    // letter is not replaced by a plain one: "Café open" becomes "Caf open".
    EXPECT_EQ(HintsViewController::rowText(kit::AttributedString::image("x") + kit::AttributedString(" Caf\xC3\xA9 open")),
              "Caf open");
    table.selectRow(kit::IndexPath::forRow(1, 0), false, kit::ScrollPosition::none);
    // Choosing a tip leads nowhere: the selection set just above is cleared, and the hints page is
    // still on top of the stack.
    page->didSelectRowAt(table, kit::IndexPath::forRow(1, 0));
    EXPECT_EQ(table.indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(stack->topViewController(), page.get());
}

}
