// The adventure page as a player meets it after a boss: the words chosen by where they
// stand, read title first and a paragraph at a time, and the one button home.
#include "quests/pages/VazuzaravInfoViewController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "quests/StoryConfig.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateFixture.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/StoryTextView.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// A test first places the player with standInKingdom and then makes the page, because the page
// takes its kingdom when it is made. Tests that need the screen and the stack go through open; the
// others use the page or its static pageStory directly.
class VazuzaravInfoViewControllerTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        registerQuestPages(kit::Storyboards::shared());
        // The name runs into titles and stories, so the expected words below are built from the
        // same one.
        Player::shared().customisation->playerName = "Eve";
    }

    // Puts the player on the first square of the realm, row by row, in the kingdom.
    static void standInKingdom(MapType realm, ThroneType throne)
    {
        auto& queries = MapQueries::shared();
        for (std::int64_t row = 0; row < 50; ++row) {
            for (std::int64_t column = 0; column < queries.columnCount(realm); ++column) {
                const auto environ = queries.mapEnviron(realm, row, column)->mapEnvironType;
                // Squares of atlantis and dragonHive are passed over, since pageStory decides
                // those by their land and the kingdom asked for would not show in the words.
                if (environ == MapEnvironType::atlantis || environ == MapEnvironType::dragonHive) continue;
                // throneType takes the column before the row, the other way round from mapEnviron
                // above.
                if (ThroneQueries::throneType(realm, column, row) != throne) continue;
                auto& location = *Player::shared().location;
                location.mapIndex = static_cast<std::int64_t>(kit::casePosition(realm));
                location.rowIndex = row;
                location.columnIndex = column;
                return;
            }
        }
        // FAIL leaves just this helper: the calling test is marked as failed but runs on with the
        // player where they were.
        FAIL() << "no square in the kingdom";
    }

    // Opened from the action page, two pages down.
    void open()
    {
        page = kit::Storyboard("Actions").instantiate<VazuzaravInfoViewController>("VazuzaravInfoViewController");
        root = std::make_shared<kit::ViewController>();
        root->setTitle("Actions Homepage");
        stack = std::make_shared<kit::NavigationController>(root);
        // A plain page between the root and the adventure page makes the stack three deep, so
        // going back one page and going back to the root give different stacks.
        stack->pushViewController(std::make_shared<kit::ViewController>(), false);
        stack->pushViewController(page, false);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }

    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<VazuzaravInfoViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(VazuzaravInfoViewControllerTest, theHiddenSquaresDecideByTheirLandAndOtherSquaresByTheirKingdom)
{
    using E = MapEnvironType;
    using T = ThroneType;
    struct Case {
        E environ;
        T throne;
        std::string title;
        std::string text;
        std::string button;
    };
    const std::string eve = "Eve";
    // The rows fix which rule goes first: atlantis gives the same words under c and g, and
    // dragonHive and lava differ under the same i. Castle land then reads differently under c and
    // a, so there the kingdom decides; a and z both end at the castle-revisited words.
    const std::vector<Case> cases = {
        {E::atlantis, T::c, "Utterly amazing Eve!", StoryConfig::demonSharkKilledText(eve), "OK"},
        {E::atlantis, T::g, "Utterly amazing Eve!", StoryConfig::demonSharkKilledText(eve), "OK"},
        {E::dragonHive, T::i, "Truly outstanding Eve!", StoryConfig::dragonEliteKilledText(eve), "OK"},
        {E::castle, T::c, "Good work Eve!", StoryConfig::demonKilledText(eve), "Ready for more!"},
        {E::snowField, T::d, "You did it Eve!", StoryConfig::snowQueenKilledText(eve), "OK"},
        {E::desert, T::e, "Incredible Eve!", StoryConfig::sandLordKilledText(eve), "OK"},
        {E::lava, T::i, "Great work Eve!", StoryConfig::argusKilledText(eve), "OK"},
        {E::castle, T::a, "Amazing work Eve!", StoryConfig::castleRevisitedText(eve), "OK"},
        {E::grassland, T::z, "Amazing work Eve!", StoryConfig::castleRevisitedText(eve), "OK"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.title + " " + std::string(kit::rawValue(each.environ)));
        const auto story = VazuzaravInfoViewController::pageStory(each.environ, each.throne, eve);
        EXPECT_EQ(story.title, each.title);
        EXPECT_EQ(story.text, each.text);
        EXPECT_EQ(story.buttonTitle, each.button);
    }
    // An empty name leaves the blank before the exclamation mark standing.
    EXPECT_EQ(VazuzaravInfoViewController::pageStory(E::castle, T::b, "").title, "Amazing work !");
}

TEST_F(VazuzaravInfoViewControllerTest, readsTheTitleThenTheStoryByParagraphThenTheButton)
{
    standInKingdom(MapType::map1, ThroneType::c);
    open();
    const auto text = StoryConfig::demonKilledText("Eve");
    std::vector<std::string> expected = {"Good work Eve!, heading", "Back, button"};
    for (const auto& paragraph : StoryTextView::paragraphs(text)) expected.push_back(paragraph);
    expected.push_back("Ready for more!, button");
    EXPECT_EQ(screen->screen(), expected);
    // One heading, one back button, four paragraphs and the closing button make 1 + 1 + 4 + 1 = 7.
    // The list above is built with the paragraphs function itself, so this fixed count catches a
    // change in the splitting that both sides could share.
    EXPECT_EQ(expected.size(), 7u);   // four paragraphs, the first without its eight blanks
    // The text view keeps the story whole, blanks included; the splitting shows in what is read
    // out.
    EXPECT_EQ(page->mainTextView->text(), text);
    EXPECT_EQ(page->mainTextView->textColor, kit::Color::black());
    EXPECT_TRUE(page->isPageSetup);
    EXPECT_EQ(page->mainTextView->indicatorFlashCount(), 1);
}

TEST_F(VazuzaravInfoViewControllerTest, theKingdomIsTheOneThePlayerStoodInWhenThePageWasMade)
{
    standInKingdom(MapType::map1, ThroneType::d);
    page = std::make_shared<VazuzaravInfoViewController>();
    standInKingdom(MapType::map2, ThroneType::i);
    EXPECT_EQ(page->currentThrone, ThroneType::d);
    // The view is asked for after the move to map2, so a kingdom read at this point would give the
    // lava story of i instead of the snow story of d.
    page->view();
    EXPECT_EQ(page->title(), "You did it Eve!");
    EXPECT_EQ(page->mainTextView->text(), StoryConfig::snowQueenKilledText("Eve"));
}

TEST_F(VazuzaravInfoViewControllerTest, theButtonGoesBackToTheActionPageAtTheRoot)
{
    standInKingdom(MapType::map2, ThroneType::i);
    open();
    EXPECT_TRUE(screen->has("Great work Eve!"));
    ASSERT_TRUE(screen->tap("OK"));
    screen->advance(1);
    // Of three pages one is left, so the button went past the plain page as well.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->topViewController(), root.get());
}

}
