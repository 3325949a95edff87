// The library as a player with a screen reader meets it on a university square: the
// heading and the grid of chapters, a chapter read in the story pop-up with its title and
// author, and the pop-up kept and hidden as the player comes and goes.
#include "quests/pages/LibraryViewController.hpp"

#include "hub/CustomTabBarViewController.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "quests/FanFictionGenerator.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/StateFixture.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/StoryTextView.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// The pages stand in the game's own tab bar, because leaving and returning by tab is part of what
// is tested. Tests find chapters by identifier rather than by spoken text, so a tap does not
// depend on how a chapter is read out.
class LibraryViewControllerTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        registerQuestPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
    }
    void TearDown() override
    {
        // The driver is released before the base class takes down the state under the pages it
        // shows.
        screen.reset();
        StateFixture::TearDown();
    }

    // Pushed on the action tab's stack, under the game's tab bar with a second tab.
    void open()
    {
        auto action = std::make_shared<kit::ViewController>();
        action->storyboardIdentifier = "ActionsViewController";
        action->setTitle("Actions Homepage");
        auto other = std::make_shared<kit::ViewController>();
        other->setTitle("Craft");
        stack = std::make_shared<kit::NavigationController>(action);
        tabs = std::make_shared<CustomTabBarViewController>();
        tabs->setViewControllers({stack, std::make_shared<kit::NavigationController>(other)});
        screen = std::make_unique<kit::testing::ScreenDriver>(tabs);
        page = kit::Storyboard("Actions").instantiate<LibraryViewController>("LibraryViewController");
        stack->pushViewController(page, false);
        screen->runPending();
        screen->screen();   // heard, and so laid out
    }
    // Leaves out the tab bar's lines, recognised by ", tab " in them, so the expected lists hold
    // only what the page and its navigation bar say.
    std::vector<std::string> pageLines() const
    {
        auto lines = screen->screen();
        std::erase_if(lines, [](const std::string& line) { return line.find(", tab ") != std::string::npos; });
        return lines;
    }

    std::shared_ptr<LibraryViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<CustomTabBarViewController> tabs;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

// This is what the screen reader says for the heading. The text on the screen is a different,
// shorter one, checked separately below.
const char* const headingLabel =
    "When selecting a Fan Fiction story in the list, there will be a screen reader delay before the story is read out.";

}

TEST_F(LibraryViewControllerTest, readsItsHeadingThenEveryChapterSectionBySection)
{
    open();
    EXPECT_EQ(pageLines(), (std::vector<std::string>{
                               "Library, heading",
                               "Actions Homepage, button",
                               headingLabel,
                               "Emeralds and Obsidian 1",
                               "Emeralds and Obsidian 2",
                               "Emeralds and Obsidian 3",
                               "1. Faerie's Story",
                               "2. The Fighting Lizards",
                               "Call to the Sunken",
                               "Call to the Sunken 2",
                           }));
    EXPECT_EQ(page->headingLabel->text(), "Select a Fan Fiction below to read it.");
    EXPECT_EQ(page->collectionView->numberOfSections(), 3);
    for (int section : {0, 1, 2}) {
        // The sections hold 3, 2 and 2 chapters, the seven titles in the list above.
        EXPECT_EQ(page->collectionView->numberOfItems(section), section == 0 ? 3 : 2);
    }
    EXPECT_TRUE(page->isVoiceOverRunning);
}

TEST_F(LibraryViewControllerTest, aChapterIsReadWithItsTitleAndAuthorThenClosedBackToTheGrid)
{
    open();
    // Both indexes count from zero: the first chapter of the third section, "Call to the Sunken".
    const auto chapter = FanFictionGenerator::allFiction()[2][0];
    ASSERT_TRUE(screen->tapIdentifier("Call to the Sunken"));
    EXPECT_EQ(page->title(), "Call to the Sunken");
    // The grid stops taking touches while a chapter is open, so no second one can be chosen
    // beneath the pop-up. Closing must switch it on again, or the library would stay dead to the
    // player.
    EXPECT_FALSE(page->collectionView->userInteractionEnabled);
    ASSERT_NE(page->storyView, nullptr);
    // The view holds title, author and story as one text with blank lines between them. The next
    // check shows the same text read as separate lines, one for each paragraph.
    EXPECT_EQ(page->storyView->descriptionTextView->text(),
              "Call to the Sunken.\n\nA story by " + chapter.authorName + ".\n\n" + chapter.fictionContent);

    std::vector<std::string> expected = {"Call to the Sunken.", "A story by " + chapter.authorName + "."};
    // The story is split with the view's own paragraph function, so the expected lines follow its
    // rules for where a stanza ends.
    for (const auto& stanza : StoryTextView::paragraphs(chapter.fictionContent)) expected.push_back(stanza);
    expected.push_back("Close Story Scroll pop-up, button");
    // The whole list is compared, so this also proves that the page's heading, the back button and
    // the grid are not read while the pop-up is open.
    EXPECT_EQ(pageLines(), expected);
    // The last move of focus is to the chapter's title, so reading starts at the top and not at
    // the close button.
    EXPECT_EQ(screen->focusMoves().back(), "Call to the Sunken.");

    ASSERT_TRUE(screen->tap("Close Story Scroll pop-up"));
    EXPECT_EQ(page->title(), "Library");
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);
    EXPECT_TRUE(screen->has(headingLabel));
    EXPECT_TRUE(screen->has("Call to the Sunken"));   // read as before, not as chosen
}

TEST_F(LibraryViewControllerTest, aSecondChapterUsesTheSamePopUpFromItsStart)
{
    open();
    ASSERT_TRUE(screen->tapIdentifier("Emeralds and Obsidian 1"));
    // Kept to compare with the view used for the second chapter. The page holds on to the pop-up
    // after closing it, so one object serves every chapter and carries over whatever is not reset.
    auto* popup = page->storyView;
    // Scrolls the first chapter down by 400. Without a reset the second chapter would open in its
    // middle, since the view is the same.
    popup->descriptionTextView->setContentOffset(kit::Point{0, 400});
    ASSERT_TRUE(screen->tap("Close Story Scroll pop-up"));

    ASSERT_TRUE(screen->tapIdentifier("2. The Fighting Lizards"));
    EXPECT_EQ(page->storyView, popup);
    EXPECT_EQ(popup->descriptionTextView->contentOffset(), (kit::Point{0, 0}));
    EXPECT_EQ(pageLines().front(), "2. The Fighting Lizards.");
}

TEST_F(LibraryViewControllerTest, leavingWhileAChapterIsShownHidesItAndTheGridTakesTouchesOnReturn)
{
    open();
    ASSERT_TRUE(screen->tapIdentifier("1. Faerie's Story"));
    // The game itself changes tabs: the pop-up keeps a player's touches from the tab bar.
    tabs->setSelectedIndex(1);
    screen->runPending();
    // The pop-up is hidden but still there, and the grid is switched on already on leaving, not
    // only on return.
    EXPECT_TRUE(page->storyView->hidden);
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);

    ASSERT_TRUE(screen->tapTab(0));
    EXPECT_TRUE(screen->has(headingLabel));
    EXPECT_TRUE(screen->has("Call to the Sunken 2"));
    // Opening another chapter after the return shows that the hidden pop-up can be used again.
    ASSERT_TRUE(screen->tapIdentifier("Call to the Sunken 2"));
    EXPECT_EQ(page->title(), "Call to the Sunken 2");
}

TEST_F(LibraryViewControllerTest, goingToTheActionsPageSelectsTheActionTab)
{
    open();
    // Moves away first; otherwise the action tab would be selected already and the last check
    // would prove nothing.
    ASSERT_TRUE(screen->tapTab(1));
    page->gotoActionsPage();
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

}
