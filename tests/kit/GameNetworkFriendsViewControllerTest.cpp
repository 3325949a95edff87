// The friends page as two players hear it on one network: one finds the other by alias and
// asks, the other accepts, and an alias another player has is refused.
#include "kit/GameNetworkFriendsViewController.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;

namespace {

// Two signed-in players share one in-memory store, so what one does on their page is there for the
// other to find. Tests switch sides by opening the page for the other player.
class GameNetworkFriendsViewControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (auto* network : {&ann, &bob}) network->signIn();
        kit::RunLoop::main().runPending();   // both players are on the network
    }
    // Opens the page and runs the pending work once, so that the lines a test reads already
    // include what the page loads when it appears.
    std::unique_ptr<kit::testing::ScreenDriver> open(kit::GameNetwork& network)
    {
        auto screen = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::GameNetworkFriendsViewController>(network));
        screen->runPending();
        return screen;
    }

    // Declared before the two players on purpose: members are initialised in this order, and both
    // are built from the store.
    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
    kit::GameNetwork ann{store, {"T:ANN", "Ann", "Ann"}};
    kit::GameNetwork bob{store, {"T:BOB", "Bob", "Bob"}};
};

}

TEST_F(GameNetworkFriendsViewControllerTest, oneAsksTheOtherAcceptsAndBothHaveAFriend)
{
    auto screen = open(ann);
    EXPECT_THAT(screen->screen(),
                ElementsAre("Friends, heading", "You are Ann, player id T:ANN.", "A friendship counts once you have both accepted.",
                            "Your alias, Ann, text field", "Find a player by alias, text field", "Your friends, heading",
                            "No friends yet.", "Refresh, button", "Done, button"));
    // An alias nobody has yields only an announcement, and the search field can be used again
    // straight away.
    ASSERT_TRUE(screen->type("Find a player by alias", "nobody"));
    screen->runPending();
    // Capitals do not matter: "BOB" finds the player whose alias is Bob.
    ASSERT_TRUE(screen->type("Find a player by alias", "BOB"));
    screen->runPending();
    ASSERT_TRUE(screen->tap("Ask Bob to be friends"));
    screen->runPending();
    // Announcements pile up in order over the whole visit, so the failed search comes first.
    EXPECT_THAT(screen->announcements(), ElementsAre("Nobody on the game network has the alias nobody.", "Found Bob.",
                                                     "You asked Bob to be friends."));
    EXPECT_THAT(screen->screen(), Contains("You have asked Bob; they have not answered yet."));
    EXPECT_THAT(screen->screen(), Contains("Withdraw your request to Bob, button"));
    // Ann's page is closed before Bob's is opened, so Bob's can show the request only if it was
    // kept in the store.
    screen.reset();

    screen = open(bob);
    EXPECT_THAT(screen->screen(), Contains("Asking you to be friends, heading"));
    EXPECT_TRUE(screen->has("Decline Ann"));
    ASSERT_TRUE(screen->tap("Accept Ann"));
    screen->runPending();
    EXPECT_THAT(screen->announcements(), ElementsAre("Ann is now your friend."));
    // Accepting updates the open page: the request goes and the friend's entry takes its place.
    EXPECT_FALSE(screen->has("Accept Ann"));
    EXPECT_TRUE(screen->has("Remove Ann"));
    screen.reset();

    // A fresh page for Ann must pick up Bob's answer, which she has not seen yet.
    screen = open(ann);
    EXPECT_TRUE(screen->has("Remove Bob"));
    EXPECT_FALSE(screen->has("No friends yet."));
}

TEST_F(GameNetworkFriendsViewControllerTest, anAliasAnotherPlayerHasIsRefusedAndTheOldOneKept)
{
    auto screen = open(ann);
    // Differs from Bob's alias only in its capital, which is enough alike to be refused.
    ASSERT_TRUE(screen->type("Your alias", "bob"));
    screen->runPending();
    // The refusal does not block the field: a free alias typed next is accepted.
    ASSERT_TRUE(screen->type("Your alias", "Ann the Brave"));
    screen->runPending();
    EXPECT_THAT(screen->announcements(), ElementsAre("Another player has that alias.", "Your alias is now Ann the Brave."));
    EXPECT_THAT(screen->screen(), Contains("You are Ann the Brave, player id T:ANN."));
    // The new alias must reach the player object as well, not just the text on the page.
    EXPECT_EQ(ann.localPlayer().alias, "Ann the Brave");
}
