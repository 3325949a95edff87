// The supporters page: the week's list from the network, the player's own score reported,
// and the three support buttons with their points until each is done.
#include "online/pages/SupportersViewController.hpp"

#include "kit/ShareSheet.hpp"
#include "kit/UrlOpener.hpp"
#include "online/SupportController.hpp"
#include "online/pages/OnlinePagesFixture.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomTextView.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

class SupportersViewControllerTest : public OnlinePagesFixture {
protected:
    // Runs the pending work after opening, so scores that the page asked for have been delivered
    // before a test reads its text or buttons.
    std::shared_ptr<SupportersViewController> openPage()
    {
        auto page = open<SupportersViewController>();
        screen->runPending();
        return page;
    }
    // The player's own best score on the supporters' board; none when never reported.
    std::optional<std::int64_t> reportedScore() const
    {
        std::optional<std::int64_t> found;
        // A second network over the same store, signed in as somebody else, sees what was really
        // stored and not what the page's own network remembers.
        kit::GameNetwork other(store, {"T:ZED", "Zed", "Zed"});
        other.setLeaderboards(network->leaderboards());
        other.signIn();
        // Signing in must be finished before the scores are asked for, hence one run of the loop
        // here and another after the request.
        kit::RunLoop::main().runPending();
        // The callback writes to a local variable by reference, so the loop has to run before this
        // method returns. A failed load counts as an empty list and gives the same result as a
        // score never reported.
        other.loadScores({supportersLeaderboard}, [&found, this](auto scores, auto) {
                             for (const auto& score : scores.value_or(std::vector<kit::LeaderboardEntry>{})) {
                                 if (score.player.teamPlayerId == ann.teamPlayerId) found = score.value;
                             }
                         });
        kit::RunLoop::main().runPending();
        return found;
    }
};

}

TEST_F(SupportersViewControllerTest, withNothingDoneEveryButtonOffersItsPointsAndNothingIsReported)
{
    signIn();
    auto page = openPage();
    EXPECT_THAT(lines(), testing::ElementsAre("This Week's Top Supporters, heading", "Opener, button",
                                              "All Our Supporters, button", "Top supporters",
                                              "Join Community (+20), button", "Share App (+50), button",
                                              "Review App (+60), button"));
    EXPECT_EQ(reportedScore(), std::nullopt);
    EXPECT_EQ(page->joinCommunityButton->title, "Join Community  (+20)");   // two blanks, though heard as one
}

TEST_F(SupportersViewControllerTest, theWeeksTopScoresAreListedOneALineAfterABlankFirstLine)
{
    signIn();
    // The three scores are reported from highest to lowest, which makes Bob rank 1, Cat 2 and Dan
    // 3.
    reportAs({"T:BOB", "Bob", "Bob"}, supportersLeaderboard, 130);
    reportAs({"T:CAT", "Ca\x1b[31mt", "Cat"}, supportersLeaderboard, 80);
    reportAs({"T:DAN", std::string(50, 'D'), "Dan"}, supportersLeaderboard, 20);
    auto page = openPage();
    // Aliases come from other players, so the page tidies them: the escape character in Cat's is
    // dropped while the printable "[31m" stays, and Dan's 50 letters are cut to 40 and an
    // ellipsis.
    EXPECT_EQ(page->mainTextView->text(), "\n1: Bob (130)\n2: Ca[31mt (80)\n3: " + std::string(40, 'D') + "\u2026 (20)");

    // Another board's scores are not this page's.
    page->receivedTopLeaderboardScores(levelsLeaderboard, {});
    // The call above brought an empty list for another board; had the page taken it, Bob's line
    // would be gone.
    EXPECT_THAT(page->mainTextView->text(), testing::StartsWith("\n1: Bob (130)"));
}

TEST_F(SupportersViewControllerTest, reviewingCountsWhenPressedAndShowsDoneOnTheNextShowing)
{
    signIn();
    openPage();
    ASSERT_TRUE(screen->tap("Review App (+60)"));
    EXPECT_TRUE(SupportController::isSupportProvided(SupportAction::reviewApp));
    ASSERT_FALSE(kit::UrlOpener::openedAddresses().empty());
    EXPECT_TRUE(shows("Review App (+60), button"));   // restyled only when shown again

    // Going back to the root and opening the page again is what brings the new button text and the
    // report of the points.
    stack->popToRootViewController(false);
    openPage();
    EXPECT_TRUE(shows("Review App, button"));
    // Only the review is done, so the score is its 60 points, without the 20 for joining or the 50
    // for sharing.
    EXPECT_EQ(reportedScore(), 60);
}

TEST_F(SupportersViewControllerTest, joiningTheCommunityIsRemembered)
{
    // The test does not sign in first: the action is remembered on the player's side, whatever the
    // network knows.
    openPage();
    ASSERT_TRUE(screen->tap("Join Community (+20)"));
    EXPECT_TRUE(SupportController::isSupportProvided(SupportAction::joinCommunity));
}

TEST_F(SupportersViewControllerTest, aCancelledShareLeavesTheButtonOfferingItsPoints)
{
    openPage();
    ASSERT_TRUE(screen->tap("Share App (+50)"));
    ASSERT_TRUE(kit::ShareSheet::shared().presented());
    EXPECT_EQ(kit::ShareSheet::shared().presented()->text, "Vandry Quest (for Linux)");
    // False means that the player closed the sheet without sharing, so neither the button nor the
    // stored support may change.
    kit::ShareSheet::shared().finish(false);
    screen->runPending();
    stack->popToRootViewController(false);
    openPage();
    EXPECT_TRUE(shows("Share App (+50), button"));
    EXPECT_FALSE(SupportController::isSupportProvided(SupportAction::shareApp));
}

}
