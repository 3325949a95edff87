/*
 * Drives the matchmaker page as a player would and reads it back as text. Three networks share one
 * memory store; matches are set up through them directly, then the page is opened for one player,
 * tapped and read again. The outcome of a tap shows in the turn recorders registered for Ann and
 * Bob, in the delegate's list, or in the page's own text and announcements. Most taps leave work
 * on the run loop, which has to run before the test looks.
 */
#include "MatchPlayer.hpp"

#include "kit/GameNetworkMatchmakerViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using kit::TurnBasedMatchOutcome;
using kittest::describe;
using kittest::passTurn;

namespace {

// Turns the page's two reports into strings in order of arrival, so a test can compare the whole
// history or just its last entry.
class Delegate : public kit::GameNetworkMatchmakerViewControllerDelegate {
public:
    void turnBasedMatchmakerViewControllerWasCancelled(kit::GameNetworkMatchmakerViewController&) override
    {
        heard.push_back("cancelled");
    }
    void turnBasedMatchmakerViewControllerDidFailWithError(kit::GameNetworkMatchmakerViewController&,
                                                           const kit::NetworkError& error) override
    {
        heard.push_back("failed: " + error.localizedDescription);
    }
    std::vector<std::string> heard;
};

// Ann, Bob and Cat on one network; the game's part is played by a recording listener each.
class GameNetworkMatchmakerViewControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Cat signs in too but gets no listener, so her side can be checked through her screen or
        // a reloaded match, not through recorded events.
        for (auto* network : {&ann, &bob, &cat}) network->signIn();
        ann.registerListener(annHeard);
        bob.registerListener(bobHeard);
    }
    // A matchmaker on screen for that player.
    std::unique_ptr<kit::testing::ScreenDriver> matchmaker(kit::GameNetwork& network)
    {
        page = std::make_shared<kit::GameNetworkMatchmakerViewController>(network, kit::TurnBasedMatchRequest{});
        page->turnBasedMatchmakerDelegate = delegate;
        auto screen = std::make_unique<kit::testing::ScreenDriver>(page);
        // Lets the first load finish; without it the caller would read the page before its lists
        // arrived.
        screen->runPending();
        return screen;
    }
    // A match the creator passed to the open seat, joined by the joiner unless none.
    std::shared_ptr<kit::TurnBasedMatch> match(kit::GameNetwork& creator, kit::GameNetwork* joiner)
    {
        auto made = kittest::startMatch(creator);
        // The creator has to end the first turn before the open seat can be joined, so the match
        // waits for a player from here on.
        EXPECT_FALSE(passTurn(creator, made, creator.localPlayer().alias));
        if (!joiner) return made;
        // The callback swaps in the joiner's copy, so match(bob, &ann) returns the match as Ann
        // received it. It writes to a local by reference, hence the loop runs before the return.
        joiner->joinMatch(made->matchID, [&](auto joined, auto) { made = joined; });
        kit::RunLoop::main().runPending();
        return made;
    }

    // Declared ahead of the networks because members are initialised in this order and each
    // network is built with the store.
    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
    kit::GameNetwork ann{store, {"T:ANN", "Ann", "Ann"}};
    kit::GameNetwork bob{store, {"T:BOB", "Bob", "Bob"}};
    kit::GameNetwork cat{store, {"T:CAT", "Cat", "Cat"}};
    std::shared_ptr<kittest::TurnRecorder> annHeard = std::make_shared<kittest::TurnRecorder>();
    std::shared_ptr<kittest::TurnRecorder> bobHeard = std::make_shared<kittest::TurnRecorder>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<kit::GameNetworkMatchmakerViewController> page;
};

}

TEST_F(GameNetworkMatchmakerViewControllerTest, readsStartThenThePlayersMatchesByTurnThenThoseWaitingForAPlayer)
{
    const auto waiting = match(ann, nullptr);
    const auto over = match(ann, &bob);
    // The helper leaves the turn with the joiner, so it is Bob who can end this match.
    EXPECT_FALSE(kittest::endMatch(bob, over, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost));
    match(bob, &ann);
    match(cat, nullptr);
    const auto screen = matchmaker(ann);
    // Ann's matches were made in the order waiting, ended, her turn. The page must reverse that
    // here: her turn first, then the other's turn, then the ended one.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Matches, heading", "Start Game, button, Another player can join once you end your first turn",
                            "Your matches, heading", "Match with Bob, Your Turn, button", "Quit match with Bob, button",
                            "Match waiting for a player, Their Turn, button", "Quit match waiting for a player, button",
                            "Match with Bob, Ended, button", "Waiting for a player, heading", "Join Cat's match, button",
                            "Refresh, button", "Cancel, button"));

    // The same store from the other side: Cat's open match moves to her own list, and Ann's
    // becomes the one to join.
    const auto catsScreen = matchmaker(cat);
    ASSERT_TRUE(catsScreen->has("Match waiting for a player"));
    EXPECT_EQ(catsScreen->element("Match waiting for a player")->accessibilityValue(), "Their Turn");
    EXPECT_TRUE(catsScreen->has("Join Ann's match"));
}

TEST_F(GameNetworkMatchmakerViewControllerTest, startingJoiningOrPickingAMatchHandsItToTheGame)
{
    auto annsScreen = matchmaker(ann);
    EXPECT_TRUE(annsScreen->has("You have no matches yet."));
    EXPECT_TRUE(annsScreen->has("Nobody is waiting for a player."));
    ASSERT_TRUE(annsScreen->tap("Start Game"));
    annsScreen->runPending();
    ASSERT_EQ(annHeard->events, std::vector<std::string>{"chosen Ann"});
    const auto started = annHeard->matches.back();
    // The text gives each seat as player and outcome, then the status and the seat to move. Seat 0
    // is the creator's, and "open" marks the seat nobody has taken.
    EXPECT_EQ(describe(*started), "Ann:none open:none, matching, current 0");
    EXPECT_FALSE(passTurn(ann, started, "Ann's side"));     // as the game does with it

    auto bobsScreen = matchmaker(bob);
    ASSERT_TRUE(bobsScreen->tap("Join Ann's match"));
    bobsScreen->runPending();
    ASSERT_EQ(bobHeard->events, std::vector<std::string>{"chosen Bob"});
    EXPECT_EQ(describe(*bobHeard->matches.back()), "Ann:none Bob:none, open, current 1");

    annsScreen = matchmaker(ann);
    ASSERT_TRUE(annsScreen->has("Match with Bob"));
    EXPECT_EQ(annsScreen->element("Match with Bob")->accessibilityValue(), "Their Turn");
    ASSERT_TRUE(annsScreen->tap("Match with Bob"));
    annsScreen->runPending();
    EXPECT_EQ(annHeard->events.back(), "chosen Ann");
    // The same id shows that picking a match already under way hands over that match, even out of
    // turn, and starts no new one.
    EXPECT_EQ(annHeard->matches.back()->matchID, started->matchID);
    EXPECT_TRUE(delegate->heard.empty());
}

TEST_F(GameNetworkMatchmakerViewControllerTest, quitAsksTheGameInThePlayersTurnAndLeavesAtOnceOutOfIt)
{
    // Ann joined Bob's match, so the move there is hers; in the next one she passed the turn and
    // Cat has it.
    const auto annsTurn = match(bob, &ann);
    const auto catsTurn = match(ann, &cat);
    const auto screen = matchmaker(ann);
    EXPECT_EQ(screen->element("Match with Bob")->accessibilityValue(), "Your Turn");
    ASSERT_TRUE(screen->tap("Quit match with Bob"));        // Ann's turn
    screen->runPending();
    EXPECT_EQ(annHeard->events, std::vector<std::string>{"quit Ann"});
    EXPECT_EQ(annHeard->matches.back()->matchID, annsTurn->matchID);
    EXPECT_EQ(describe(*kittest::reload(ann, annsTurn->matchID)), "Bob:none Ann:none, open, current 1");   // the game's to end

    ASSERT_TRUE(screen->tap("Quit match with Cat"));        // Cat's turn
    screen->runPending();
    EXPECT_THAT(screen->announcements(), ElementsAre("You left the match with Cat."));
    // Reloaded through Cat's network to see what was stored. Ann's seat has quit while the match
    // stays open with Cat to move, yet Ann's own list calls it ended.
    EXPECT_EQ(describe(*kittest::reload(cat, catsTurn->matchID)), "Ann:quit Cat:none, open, current 1");
    EXPECT_THAT(screen->screen(), testing::Contains("Match with Cat, Ended, button"));
}

TEST_F(GameNetworkMatchmakerViewControllerTest, failuresGoToTheDelegateButASeatTakenMeanwhileIsOnlyNews)
{
    const auto first = match(cat, nullptr);
    const auto screen = matchmaker(ann);
    ann.failNext(kit::NetworkCall::findMatch, kit::NetworkError{"The matchmaker broke."});
    ASSERT_TRUE(screen->tap("Start Game"));
    screen->runPending();
    EXPECT_EQ(delegate->heard, std::vector<std::string>{"failed: The matchmaker broke."});

    bob.joinMatch(first->matchID, nullptr);                 // Bob is quicker
    // This second match gets the same button label as the first. The page has not reloaded, so the
    // tap below still goes to the first one, whose seat Bob now has.
    match(cat, nullptr);
    ASSERT_TRUE(screen->tap("Join Cat's match"));
    screen->runPending();
    EXPECT_THAT(screen->announcements(), ElementsAre("The match is no longer waiting for a player."));
    EXPECT_TRUE(screen->has("Join Cat's match"));           // the newer one, after a fresh look
    EXPECT_TRUE(annHeard->events.empty());

    ASSERT_TRUE(screen->tap("Cancel"));
    EXPECT_EQ(delegate->heard.back(), "cancelled");
}
