// The game network page: its six buttons as heard, the alert for a player not signed in,
// and the network's own pages for one who is.
#include "online/pages/GameCenterViewController.hpp"

#include "kit/GameNetworkFriendsViewController.hpp"

#include "online/pages/OnlinePagesFixture.hpp"
#include "ui/CustomButton.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Opens the game network page and taps its buttons by their spoken labels, first for a player who
// is not signed in and then for one who is. This list drives both loops, while the reading test
// spells its lines out separately, so a changed label has to be changed in both places. Signing in
// comes before the page is opened.
const std::vector<std::string> buttons{"All Leaderboards", "Overall Leaderboard", "Vandries Leaderboard",
                                       "Achievements Leaderboard", "Achievements unlocked", "Friends"};

class GameCenterViewControllerTest : public OnlinePagesFixture {};

}

TEST_F(GameCenterViewControllerTest, readsItsTitleThenTheSixButtons)
{
    // Set before the page opens, because the button's bullet is named after the helmet: index 3
    // gives "helmet3".
    Player::shared().customisation->helmetIndex = 3;
    auto page = open<GameCenterViewController>();
    EXPECT_THAT(lines(), testing::ElementsAre("Game Network, heading", "Opener, button", "All Leaderboards, button",
                                              "Overall Leaderboard, button", "Vandries Leaderboard, button",
                                              "Achievements Leaderboard, button", "Achievements unlocked, button",
                                              "Friends, button"));
    EXPECT_EQ(page->leaderboard1Button->bulletImageName, "helmet3");
}

TEST_F(GameCenterViewControllerTest, everyButtonSaysTheNetworkIsNotAvailableWhenNotSignedIn)
{
    open<GameCenterViewController>();
    for (const auto& button : buttons) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(screen->tap(button));
        screen->runPending();
        EXPECT_TRUE(shows("Game network not available, heading"));
        // Each alert is dismissed before the next tap; one left open would satisfy the check for
        // the following button.
        ASSERT_TRUE(screen->chooseAlertAction("OK"));
        screen->runPending();
    }
}

TEST_F(GameCenterViewControllerTest, signedInTheButtonsOpenTheNetworksOwnPages)
{
    signIn();
    auto page = open<GameCenterViewController>();
    for (const auto& button : buttons) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(screen->tap(button));
        screen->runPending();
        // Friends opens a different kind of page, so it is checked apart. This branch leaves that
        // page open, which works only while "Friends" is the last label in the list.
        if (button == "Friends") {
            EXPECT_TRUE(dynamic_cast<kit::GameNetworkFriendsViewController*>(page->presentedViewController()));
            continue;
        }
        auto* shown = dynamic_cast<kit::GameNetworkViewController*>(page->presentedViewController());
        ASSERT_NE(shown, nullptr);
        // "Achievements Leaderboard" is a leaderboard like the others; only "Achievements
        // unlocked" leads to the achievements view.
        EXPECT_EQ(shown->viewState, button == "Achievements unlocked" ? kit::GameNetworkViewState::achievements
                                                                      : kit::GameNetworkViewState::leaderboards);
        // Closed so that the next tap reaches the page again and the presented page found is the
        // new one.
        shown->dismiss(false);
        screen->runPending();
    }
}

}
