/*
 * Drives the game network pages through a simulated screen and checks the text a player would
 * read. The fixture gives two signed-in players one in-memory store, so a score reported by one
 * can appear on the other's page. Reports, page loads and presentations are followed by a run of
 * the main loop or the screen's pending work before their results are checked.
 */
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

using testsupport::GameTest;

namespace {

// Counts finish calls and dismisses the page itself, so a test can check both that the delegate
// was told and that the page went away.
class Finisher : public kit::GameNetworkViewControllerDelegate {
public:
    void gameNetworkViewControllerDidFinish(kit::GameNetworkViewController& page) override
    {
        ++finished;
        page.dismiss(true);
    }
    int finished = 0;
};

class GameNetworkPageTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (auto* network : {&ann, &bob}) {
            network->setLeaderboards({{"LevelsLeaderboard", true, "Levels"}, {"XpLeaderboard", true, "Experience"}});
            network->signIn();
        }
        // Bob's 1500 against Ann's 12 fixes the ranks and exercises the thousands separator.
        // XpLeaderboard gets no score, which the empty-board check relies on.
        bob.reportScores({{"LevelsLeaderboard", 1500, 0}}, nullptr);
        ann.reportScores({{"LevelsLeaderboard", 12, 0}}, nullptr);
        kit::RunLoop::main().runPending();   // both reports written
    }

    // Must stay declared before the two networks: members are initialised in declaration order,
    // and both constructors take this pointer.
    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
    kit::GameNetwork ann{store, {"T:ANN", "Ann", "Ann"}};
    kit::GameNetwork bob{store, {"T:BOB", "Bob", "Bob"}};
};

}

TEST_F(GameNetworkPageTest, leaderboardPageListsRanksAndDoneTellsTheDelegate)
{
    auto root = std::make_shared<kit::ViewController>();
    kit::testing::ScreenDriver screen(root);
    auto page = std::make_shared<kit::GameNetworkViewController>(ann, "LevelsLeaderboard", kit::LeaderboardPlayerScope::global,
                                                                 kit::LeaderboardTimeScope::week);
    auto finisher = std::make_shared<Finisher>();
    page->gameCenterDelegate = finisher;
    root->present(page, true);
    screen.runPending();
    EXPECT_TRUE(screen.has("Levels, All Players, This Week"));
    EXPECT_TRUE(screen.has("1: Bob (1,500)"));
    EXPECT_TRUE(screen.has("2: Ann (12)"));

    ASSERT_TRUE(screen.tap("Done"));
    screen.runPending();
    EXPECT_EQ(finisher->finished, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(GameNetworkPageTest, leaderboardListOpensABoardAndAchievementsShowTheirTitleAndPercent)
{
    auto list = std::make_shared<kit::GameNetworkViewController>(ann, kit::GameNetworkViewState::leaderboards);
    kit::testing::ScreenDriver screen(list);
    ASSERT_TRUE(screen.has("Experience"));
    ASSERT_TRUE(screen.tap("Experience"));
    screen.runPending();
    EXPECT_TRUE(screen.has("No scores yet"));

    ann.setAchievements({{"hunter", "Hunter"}, {"fisher", "Fisher"}, {"rider", ""}});
    ann.reportAchievements({{"hunter", 100}, {"fisher", 40.5}, {"rider", 100}, {"sailor", 100}}, nullptr);
    auto achievements = std::make_shared<kit::GameNetworkViewController>(ann, kit::GameNetworkViewState::achievements);
    kit::testing::ScreenDriver second(achievements);
    // Has to be checked before the pending work runs, since the loaded rows are expected right
    // after it.
    EXPECT_TRUE(second.has("Loading..."));
    second.runPending();
    EXPECT_TRUE(second.has("Hunter: completed"));
    // The reported 40.5 is expected as 40, not 41.
    EXPECT_TRUE(second.has("Fisher: 40%"));
    // Without a title, or unknown to the game, an achievement is read by its identifier.
    EXPECT_TRUE(second.has("rider: completed"));
    EXPECT_TRUE(second.has("sailor: completed"));
}

TEST_F(GameNetworkPageTest, signInPageSignsThePlayerInAndTheHandlerHearsAgain)
{
    // A local player, because SetUp has already signed in the fixture's two.
    kit::GameNetwork cat(store, {"T:CAT", "Cat", "Cat"});
    cat.setSignInMode(kit::SignInMode::needsSignIn);
    auto root = std::make_shared<kit::ViewController>();
    kit::testing::ScreenDriver screen(root);
    std::vector<bool> pages;
    // Expected to run twice: first with a page to present, recording true, then after the tap
    // without one, recording false. It never dismisses the page, yet the root must end up
    // presenting nothing.
    cat.setAuthenticateHandler([&](const kit::AuthenticationResult& result) {
        pages.push_back(result.signInPage != nullptr);
        if (result.signInPage) root->present(result.signInPage, true);
    });
    screen.runPending();
    ASSERT_EQ(pages, std::vector<bool>{true});
    EXPECT_TRUE(screen.has("You will play as Cat."));
    ASSERT_TRUE(screen.tap("Sign In"));
    screen.runPending();
    EXPECT_EQ(pages, (std::vector<bool>{true, false}));
    EXPECT_TRUE(cat.isAuthenticated());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
