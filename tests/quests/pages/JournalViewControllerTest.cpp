/*
 * Checks the journal page against the shared player's journal: the order of its lines, an empty
 * journal, and what happens when the player goes to another tab. Set-up registers the state
 * classes and the quest pages, after which each test makes its page from the storyboard and reads
 * it through a screen driver. Entries have to be added before the page is shown, because it keeps
 * the list it had on opening.
 */
#include "quests/pages/JournalViewController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBarController.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace tarnix {
namespace {

class JournalViewControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerStateClasses();
        registerQuestPages(kit::Storyboards::shared());
    }

    static std::shared_ptr<JournalViewController> makePage()
    {
        return kit::Storyboard("More").instantiate<JournalViewController>("JournalViewController");
    }

    // The lines the screen reader reads that contain the text.
    static std::vector<std::string> linesWith(const kit::testing::ScreenDriver& screen, const std::string& text)
    {
        std::vector<std::string> found;
        for (const auto& line : screen.screen()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

TEST_F(JournalViewControllerTest, showsTheNewestLineFirstAsItWasWhenOpened)
{
    auto& journal = *Player::shared().journal;
    journal.addEntry("Entry one", ActionType::gather);
    journal.addEntryWithGains("Entry two", ActionType::fishing, std::nullopt, std::nullopt);
    journal.addEntry("Entry three", ActionType::sleep);
    auto page = makePage();
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(page));
    EXPECT_TRUE(screen.has("Player Journal"));
    EXPECT_TRUE(screen.has("Recent entries appear first"));
    // The search is case-sensitive, so the line "Recent entries appear first" is not among the
    // matches.
    EXPECT_EQ(linesWith(screen, "Entry"),
              (std::vector<std::string>{"Entry three", "Entry two", "Entry one"}));
    ASSERT_EQ(page->journalEntries.size(), 3u);
    EXPECT_EQ(page->tableView->numberOfRows(0), 3);

    // The journal now has four entries, but the page keeps its own three. Even reloading the table
    // draws from those, so the new line stays unheard.
    journal.addEntry("Entry four", ActionType::hunt);
    page->tableView->reloadData();
    EXPECT_FALSE(screen.has("Entry four"));
    EXPECT_TRUE(screen.tap("Entry two"));
    // The tap is accepted but leaves no row selected.
    EXPECT_FALSE(page->tableView->indexPathForSelectedRow());
}

TEST_F(JournalViewControllerTest, anEmptyJournalShowsNoRows)
{
    auto page = makePage();
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(page));
    EXPECT_TRUE(screen.has("Recent entries appear first"));
    EXPECT_EQ(page->tableView->numberOfRows(0), 0);
}

TEST_F(JournalViewControllerTest, leavingForAnotherTabClosesThePage)
{
    auto camp = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    auto tabs = std::make_shared<kit::TabBarController>();
    // The second tab is there only to give the player somewhere to go.
    tabs->setViewControllers({camp, std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>())});
    kit::testing::ScreenDriver screen(tabs);
    camp->pushViewController(makePage(), false);
    screen.runPending();
    EXPECT_TRUE(screen.has("Player Journal"));
    EXPECT_TRUE(screen.tapTab(1));
    screen.runPending();
    // Only the root page is left on the first tab's stack: the journal page was taken off it while
    // the other tab was in front.
    EXPECT_EQ(camp->viewControllers().size(), 1u);
}

}
}
