// The gateway against a game network kept in memory: Ann plays here, Bob and Cat on
// other clients of the same network.
#include "online/GameCenterFacade.hpp"

#include "kit/AlertController.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"
#include "support/NetworkPlayers.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using kit::LeaderboardTimeScope;
using kit::TurnBasedMatchOutcome;
using testing::ElementsAre;
using testing::IsEmpty;

using testsupport::ann;
using testsupport::bob;
using testsupport::cat;

// Turns text into match data, one byte a character and no terminator.
std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Gives the scores in the order received, as in "Bob=50 Ann=30". An empty list gives an empty
// string, so the line recorded for it ends right after the colon and space.
std::string names(const std::vector<kit::LeaderboardEntry>& scores)
{
    std::string text;
    for (const auto& score : scores) text += (text.empty() ? "" : " ") + score.player.alias + "=" + std::to_string(score.value);
    return text;
}

// Writes down what it hears, one line an event.
class HeardDelegate final : public GameCenterFacadeDelegate {
public:
    void gameCenterLoggedInAndReady() override { heard.push_back("ready"); }
    void receivedTopLeaderboardScores(const std::string& leaderboardId, const std::vector<kit::LeaderboardEntry>& scores) override
    {
        heard.push_back("top " + leaderboardId + ": " + names(scores));
    }
    void knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>& friendsScores,
                              const kit::NetworkPlayer& thisPlayersDetails) override
    {
        heard.push_back("friends of " + thisPlayersDetails.alias + ": " + names(friendsScores));
    }
    void gameCenterAchievementsReceived() override { heard.push_back("achievements"); }
    void playersTurnForMatch(std::shared_ptr<kit::TurnBasedMatch> match) override
    {
        heard.push_back("turn");
        // Turns and quits add to the list, whereas liveMatchesFound replaces it, so after a load
        // index 0 is the first live match whatever came before.
        matches.push_back(std::move(match));
    }
    void thisPlayerQuitMatch(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match) override
    {
        heard.push_back("quit " + player.alias);
        matches.push_back(std::move(match));
    }
    void liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& live) override
    {
        heard.push_back("live " + std::to_string(live.size()));
        matches = live;
    }

    std::vector<std::string> heard;
    std::vector<std::shared_ptr<kit::TurnBasedMatch>> matches;
};

// Hears only what it must.
class QuietDelegate final : public GameCenterFacadeDelegate {
public:
    void gameCenterLoggedInAndReady() override { ++readyCount; }
    int readyCount = 0;
};

// All clients work on one memory store, which is how a move or score made by one player becomes
// visible to another. Ann's client is installed as the shared network that the facade talks to;
// other players get theirs from client().
class GameCenterFacadeTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        store = kit::makeMemoryNetworkStore();
        auto local = std::make_unique<kit::GameNetwork>(store, ann);
        // The raw pointer has to be taken before the move, which leaves local empty. The installed
        // network owns the object, so this pointer is for use only and must not be deleted.
        network = local.get();
        kit::GameNetwork::installShared(std::move(local));
        kit::Console::startCapture();
        // The facade refers to its listener weakly, so the fixture's own shared pointer is what
        // keeps the listener alive during a test.
        facade().delegate = delegate;
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }

    static GameCenterFacade& facade() { return GameCenterFacade::shared(); }
    // Network answers arrive through the run loop. A test has to call this after a request and
    // before it looks at the result, or it would see the state from before the answer.
    static void settle() { kit::RunLoop::main().runPending(); }

    void signIn()
    {
        GameCenterFacade::authenticateLocalPlayer();
        settle();
        // Drops the "ready" line, so that tests which start signed in can compare the whole list
        // with what they caused themselves.
        delegate->heard.clear();
    }
    // Another player's client of the same network, signed in.
    std::unique_ptr<kit::GameNetwork> client(const kit::NetworkPlayer& player)
    {
        auto other = std::make_unique<kit::GameNetwork>(store, player);
        // The new client takes over Ann's leaderboards, so both sides report and load under the
        // same identifiers. The caller owns the returned client and has to hold on to it for as
        // long as that player acts.
        other->setLeaderboards(network->leaderboards());
        other->signIn();
        settle();
        return other;
    }
    static void report(kit::GameNetwork& on, const std::string& leaderboardId, std::int64_t value)
    {
        // No completion is passed, so a refused report would go unnoticed here and show up later
        // as a missing score.
        on.reportScores({{leaderboardId, value, 0}}, nullptr);
        settle();
    }
    // The log lines written since the test began, without the logger's framing.
    static std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        for (auto text : kit::Console::captured()) {
            // Removes line breaks wherever they stand, since the logger puts them around its text,
            // so that lines can be compared in full.
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            lines.push_back(text);
        }
        return lines;
    }
    static bool logged(const std::string& line)
    {
        // Looks for an exact match among all lines since SetUp, not just the latest. A text that
        // an earlier step has already logged would pass, so each check needs wording of its own.
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::shared_ptr<kit::TurnBasedMatch> startMatch(kit::GameNetwork& on)
    {
        std::shared_ptr<kit::TurnBasedMatch> made;
        // The callback writes into a local variable by reference, so settle has to run before the
        // return; otherwise the result would be null and the late answer would write to a variable
        // that is gone.
        on.startMatch({}, [&](auto match, auto) { made = match; });
        settle();
        return made;
    }
    // Loads the match afresh as the given client sees it. The result is null if the load fails,
    // since that counts as an empty list, or if no match has this identifier.
    std::shared_ptr<kit::TurnBasedMatch> reload(kit::GameNetwork& on, const std::string& matchID)
    {
        std::shared_ptr<kit::TurnBasedMatch> found;
        on.loadMatches([&](auto matches, auto) {
            for (const auto& match : matches.value_or(std::vector<std::shared_ptr<kit::TurnBasedMatch>>{}))
                if (match->matchID == matchID) found = match;
        });
        settle();
        return found;
    }
    // Ann's match with Bob seated second, at Ann's turn again.
    std::shared_ptr<kit::TurnBasedMatch> matchWithBob(kit::GameNetwork& bobsClient)
    {
        auto match = startMatch(*network);
        // Ann has to give up her first turn to the open seat before Bob can join and move. The
        // steps are settled one by one because each needs the result of the one before.
        network->endTurn(match, {facade().opponentParticipant(*match)}, 0, {}, nullptr);
        settle();
        std::shared_ptr<kit::TurnBasedMatch> joined;
        bobsClient.joinMatch(match->matchID, [&](auto found, auto) { joined = found; });
        settle();
        // Seat 0 is Ann's, as she started the match, so this hands the turn back to her.
        bobsClient.endTurn(joined, {joined->participants[0]}, 0, {}, nullptr);
        settle();
        // The match from startMatch dates from before Bob joined, so the caller gets a newly
        // loaded one with Bob in it.
        return reload(*network, match->matchID);
    }

    std::shared_ptr<kit::GameNetworkStore> store;
    kit::GameNetwork* network = nullptr;   // Ann's, the shared one
    std::shared_ptr<HeardDelegate> delegate = std::make_shared<HeardDelegate>();
};

}

TEST_F(GameCenterFacadeTest, eachSignInStateIsLoggedAndOnlySuccessSignsIn)
{
    // One sign-in answer with the flag, the log line and the delegate calls it must lead to.
    struct Case {
        kit::SignInMode mode;
        bool signedIn;
        std::string line;
        std::vector<std::string> heard;
    };
    for (const auto& each : std::vector<Case>{
             {kit::SignInMode::signedIn, true, "KJD:Game network user authenticated", {"ready"}},
             {kit::SignInMode::needsSignIn, false, "KJD:Game network user not authenticated", {}},
             {kit::SignInMode::failing, false,
              "KJD:Local player could not be authenticated: The game network is not available on this machine.", {}},
         }) {
        SCOPED_TRACE(each.line);
        // The flag starts out opposite to the expected value, so the check below passes only if
        // the facade really wrote it.
        facade().isUsingGameCenter = !each.signedIn;
        delegate->heard.clear();
        network->setSignInMode(each.mode);
        GameCenterFacade::authenticateLocalPlayer();
        settle();
        EXPECT_EQ(facade().isUsingGameCenter, each.signedIn);
        EXPECT_TRUE(logged(each.line));
        EXPECT_EQ(delegate->heard, each.heard);
    }
    // The first case set the name, and the two failed sign-ins after it did not clear it.
    EXPECT_EQ(facade().playerDisplayName, "Ann");
}

TEST_F(GameCenterFacadeTest, theSignInPageIsShownOverTheRootPageAndSigningInThereSignsTheGameIn)
{
    // The driver supplies the root page that the sign-in page is shown over.
    kit::testing::ScreenDriver screen(std::make_shared<kit::ViewController>());
    facade().isUsingGameCenter = true;   // a sign-in page always means signed out
    network->setSignInMode(kit::SignInMode::needsSignIn);
    GameCenterFacade::authenticateLocalPlayer();
    settle();
    EXPECT_FALSE(facade().isUsingGameCenter);
    EXPECT_THAT(screen.screen(), testing::Contains(testing::HasSubstr("You will play as Ann.")));
    // Showing the sign-in page does not yet give the game a name; that comes with the sign-in
    // further down.
    EXPECT_TRUE(facade().playerDisplayName.empty());

    ASSERT_TRUE(screen.tap("Sign In"));
    // Signing in from the page takes a moment, so time has to move on before the state is checked.
    screen.advance(1);
    EXPECT_TRUE(facade().isUsingGameCenter);
    EXPECT_EQ(facade().playerDisplayName, "Ann");
    EXPECT_THAT(delegate->heard, ElementsAre("ready"));
    EXPECT_FALSE(screen.has("Sign In"));
}

TEST_F(GameCenterFacadeTest, beforeSignInLeaderboardsShowTheAlertAndLoadsSendNothingButScoresAreReported)
{
    kit::testing::ScreenDriver screen(std::make_shared<kit::ViewController>());
    network->setSignInMode(kit::SignInMode::failing);
    GameCenterFacade::authenticateLocalPlayer();
    settle();

    facade().showLeaderboard(levelsLeaderboard, *screen.topPage(), kit::LeaderboardPlayerScope::global,
                             LeaderboardTimeScope::week);
    screen.runPending();
    // The cast tells what kind of page is on top, and gives null for any other kind. That is why
    // the check after it is an ASSERT: the lines below follow the pointer.
    auto* alert = dynamic_cast<kit::AlertController*>(screen.topPage());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Game network not available");
    EXPECT_EQ(alert->message(), "Please sign in to the game network when the game starts to access this functionality");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0].style, kit::AlertActionStyle::defaultStyle);
    ASSERT_TRUE(screen.chooseAlertAction("OK"));
    screen.runPending();
    EXPECT_EQ(dynamic_cast<kit::AlertController*>(screen.topPage()), nullptr);

    facade().loadTopScores(coinsLeaderboard, 10, LeaderboardTimeScope::week);
    facade().loadFriendsScores(xpLeaderboard);
    // Unlike the two loads before it, a score goes out even though sign-in failed, which the log
    // line and Bob's client confirm.
    facade().reportScore(coinsLeaderboard, 12);
    settle();
    EXPECT_THAT(delegate->heard, IsEmpty());
    EXPECT_TRUE(logged("KJD:Best Score submitted to your Leaderboard: 12"));
    auto bobsClient = client(bob);
    std::vector<kit::LeaderboardEntry> ranks;
    // On a failed load the fallback is the still empty list, so the comparison below fails cleanly
    // instead of reading a missing value.
    bobsClient->loadScores({coinsLeaderboard}, [&](auto scores, auto) { ranks = scores.value_or(ranks); });
    settle();
    EXPECT_EQ(names(ranks), "Ann=12");

    // Prepares a failure for the next call of this kind, so the score of 13 is refused and its
    // error logged.
    network->failNext(kit::NetworkCall::reportScores, kit::NetworkError{"no line"});
    facade().reportScore(coinsLeaderboard, 13);
    settle();
    EXPECT_TRUE(logged("!!! KJD: Error: no line"));
}

TEST_F(GameCenterFacadeTest, aLeaderboardOpensOnTheNetworksOwnPageWithItsScopesAndDoneClosesIt)
{
    kit::testing::ScreenDriver screen(std::make_shared<kit::ViewController>());
    signIn();
    // The three choices passed in have to come out again as properties of the page, checked one by
    // one below.
    facade().showLeaderboard(clansLeaderboard, *screen.topPage(), kit::LeaderboardPlayerScope::friendsOnly,
                             LeaderboardTimeScope::today);
    screen.runPending();
    auto* page = dynamic_cast<kit::GameNetworkViewController*>(screen.topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->leaderboardIdentifier, clansLeaderboard);
    EXPECT_EQ(page->playerScope, kit::LeaderboardPlayerScope::friendsOnly);
    EXPECT_EQ(page->leaderboardTimeScope, LeaderboardTimeScope::today);
    EXPECT_EQ(page->viewState, kit::GameNetworkViewState::leaderboards);
    ASSERT_TRUE(screen.tap("Done"));
    screen.runPending();
    EXPECT_EQ(dynamic_cast<kit::GameNetworkViewController*>(screen.topPage()), nullptr);
}

TEST_F(GameCenterFacadeTest, topScoresReachTheDelegateAndFailedOrEmptyLoadsSendNothing)
{
    signIn();
    auto bobsClient = client(bob);
    report(*bobsClient, coinsLeaderboard, 50);
    report(*network, coinsLeaderboard, 30);
    // Two players have scores, but the limit of 1 lets just the best through: Bob's 50, without
    // Ann's 30.
    facade().loadTopScores(coinsLeaderboard, 1, LeaderboardTimeScope::week);
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("top CoinsLeaderboard: Bob=50"));

    delegate->heard.clear();
    // The prepared answers are used up in order: the first load fails with an error, the second
    // brings neither list nor error, and the third goes through normally. A successful load of an
    // empty board still reaches the delegate, so that is the one line expected.
    network->failNext(kit::NetworkCall::loadScores, kit::NetworkError{"lost"});
    network->failNext(kit::NetworkCall::loadScores, std::nullopt);   // neither scores nor an error
    facade().loadTopScores(coinsLeaderboard, 10, LeaderboardTimeScope::week);
    facade().loadTopScores(coinsLeaderboard, 10, LeaderboardTimeScope::week);
    facade().loadTopScores(levelsLeaderboard, 10, LeaderboardTimeScope::week);   // nobody has a level yet
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("top LevelsLeaderboard: "));
    EXPECT_TRUE(logged("!!! KJD: Error: KJD GN Error: lost"));
}

TEST_F(GameCenterFacadeTest, onlyTwoWayFriendsComeWithTheLocalPlayer)
{
    signIn();
    auto bobsClient = client(bob);
    auto catsClient = client(cat);
    // Ann names both as friends but only Bob names her back, which leaves Cat out of the result.
    network->addFriend(bob.teamPlayerId);
    network->addFriend(cat.teamPlayerId);
    bobsClient->addFriend(ann.teamPlayerId);   // Cat does not count Ann back
    // All three report the same score, so Cat is missing below for want of friendship and not of a
    // score. Ann's own score stays out of the list too, as she is passed to the delegate
    // separately.
    for (auto* each : {network, bobsClient.get(), catsClient.get()}) report(*each, xpLeaderboard, 100);

    facade().loadFriendsScores(xpLeaderboard);
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("friends of Ann: Bob=100"));

    delegate->heard.clear();
    facade().loadFriendsScores(levelsLeaderboard);   // no friend has a score there
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("friends of Ann: "));
}

TEST_F(GameCenterFacadeTest, achievementsAreKeptWithTheirCountAndAFailureOnlyLogs)
{
    signIn();
    network->failNext(kit::NetworkCall::loadAchievements, kit::NetworkError{"busy"});
    facade().loadAchievements();
    settle();
    // Both fields are optionals and stay unset after a failure, which keeps "not loaded" apart
    // from "loaded, none earned".
    EXPECT_FALSE(facade().gameCenterAchievementCount);
    EXPECT_FALSE(facade().gameCenterAchievements);
    EXPECT_THAT(delegate->heard, IsEmpty());
    EXPECT_TRUE(logged("!!! KJD: Error: Game network: could not load achievements, error: busy"));

    network->reportAchievements({{"installer", 100}, {"gorger", 100}}, GameCenterFacade::logAchievementReportError);
    facade().loadAchievements();
    settle();
    EXPECT_EQ(facade().gameCenterAchievementCount, 2);
    ASSERT_TRUE(facade().gameCenterAchievements);
    // The order in which achievements come back is not part of the check, so the identifiers are
    // compared as a set.
    std::vector<std::string> identifiers;
    for (const auto& achievement : *facade().gameCenterAchievements) identifiers.push_back(achievement.identifier);
    EXPECT_THAT(identifiers, testing::UnorderedElementsAre("installer", "gorger"));
    EXPECT_THAT(delegate->heard, ElementsAre("achievements"));

    // The handler is called directly here, as the report above succeeded and gave it no error to
    // log.
    GameCenterFacade::logAchievementReportError(kit::NetworkError{"refused"});
    EXPECT_TRUE(logged("!!! KJD: Error: Error in reporting game network achievements: refused"));
}

TEST_F(GameCenterFacadeTest, loadedMatchesLeaveOutTheEndedOnes)
{
    signIn();
    facade().loadMatches();
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("live 0"));

    // One match is ended and a second left open, so a count of 1 together with the identifier
    // shows which of the two was dropped.
    auto ended = startMatch(*network);
    facade().endMatch(ended, {}, true);
    settle();
    auto open = startMatch(*network);
    delegate->heard.clear();
    facade().loadMatches();
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("live 1"));
    EXPECT_EQ(delegate->matches.at(0)->matchID, open->matchID);

    // Ended matches only: the delegate still hears, of none.
    facade().endMatch(open, {}, false);
    settle();
    delegate->heard.clear();
    facade().loadMatches();
    // Of the two loads around this line one fails, so a single "live 0" is expected where two
    // successes would give two.
    network->failNext(kit::NetworkCall::loadMatches, kit::NetworkError{"gone"});   // no list: nothing heard
    facade().loadMatches();
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("live 0"));
}

TEST_F(GameCenterFacadeTest, theOpponentIsTheOpenSeatUntilSomeoneTakesIt)
{
    signIn();
    auto match = startMatch(*network);
    ASSERT_TRUE(match);
    const auto open = facade().opponentParticipant(*match);
    // The open seat is a real participant with seat number 1 and no player, and it can be given
    // the turn like any other.
    EXPECT_EQ(open.seat, 1u);
    EXPECT_FALSE(open.player);
    EXPECT_EQ(facade().localParticipant(*match).seat, 0u);

    auto bobsClient = client(bob);
    const auto joined = matchWithBob(*bobsClient);
    ASSERT_TRUE(joined);
    EXPECT_EQ(facade().opponentParticipant(*joined).player, bob);
    EXPECT_EQ(facade().localParticipant(*joined).player, ann);

    // Nobody else in the match, or nobody at all: a participant of no seat.
    kit::TurnBasedMatch alone;
    // Without a matching participant both lookups return an empty one, so callers can tell by the
    // missing seat and need not expect a null or an exception.
    EXPECT_FALSE(facade().opponentParticipant(alone).seat);
    EXPECT_FALSE(facade().localParticipant(alone).seat);
    kit::TurnBasedParticipant mine;
    mine.player = ann;
    alone.participants.push_back(mine);
    // With Ann as the sole participant she must not be returned as her own opponent.
    EXPECT_FALSE(facade().opponentParticipant(alone).player);
    EXPECT_EQ(facade().localParticipant(alone).player, ann);
}

TEST_F(GameCenterFacadeTest, endingAMatchGivesBothSidesTheirOutcomes)
{
    using O = TurnBasedMatchOutcome;
    struct Case {
        bool won;
        // Unset and false both leave the result to won. True overrides it and gives both sides
        // timeExpired, whoever won.
        std::optional<bool> timeExpired;
        O mine, theirs;
    };
    signIn();
    auto bobsClient = client(bob);
    for (const auto& each : std::vector<Case>{
             {true, std::nullopt, O::won, O::lost},
             {false, std::nullopt, O::lost, O::won},
             {true, false, O::won, O::lost},
             {true, true, O::timeExpired, O::timeExpired},
             {false, true, O::timeExpired, O::timeExpired},
         }) {
        SCOPED_TRACE(std::to_string(each.won) + " " + (each.timeExpired ? std::to_string(*each.timeExpired) : "none"));
        // Ending closes a match for good, so each case needs a new one, brought round to Ann's
        // turn.
        auto match = matchWithBob(*bobsClient);
        ASSERT_TRUE(match);
        facade().endMatch(match, bytes("last"), each.won, each.timeExpired);
        settle();
        // Read back through Bob's client, so the outcomes come from the shared store and not from
        // the copy Ann's side changed.
        const auto stored = reload(*bobsClient, match->matchID);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->status, kit::TurnBasedMatchStatus::ended);
        EXPECT_EQ(stored->participants[0].matchOutcome, each.mine);
        EXPECT_EQ(stored->participants[1].matchOutcome, each.theirs);
        EXPECT_EQ(stored->matchData, bytes("last"));
    }

    // Against the open seat nobody took, as when nobody joined in time.
    auto unjoined = startMatch(*network);
    facade().endMatch(unjoined, {}, false, true);
    settle();
    const auto stored = reload(*network, unjoined->matchID);
    EXPECT_EQ(stored->status, kit::TurnBasedMatchStatus::ended);
    // The seat gets its outcome even though it has no player.
    EXPECT_EQ(stored->participants[1].matchOutcome, O::timeExpired);
    EXPECT_FALSE(stored->participants[1].player);

    // Out of turn the network refuses, and the refusal is logged.
    auto bobsTurn = startMatch(*network);
    // Passes the turn to the open seat, so that Ann is no longer entitled to end the match.
    network->endTurn(bobsTurn, {facade().opponentParticipant(*bobsTurn)}, 0, {}, nullptr);
    settle();
    facade().endMatch(bobsTurn, {}, true);
    settle();
    EXPECT_TRUE(logged("!!! KJD: Error: It is not your turn in this match."));
}

TEST_F(GameCenterFacadeTest, chosenMatchesAndQuitsReachTheDelegateButOthersMovesDoNot)
{
    signIn();
    auto match = startMatch(*network);
    // These two calls go to the network and not to the facade, so the delegate hears of them only
    // because the facade listens to the network's events.
    network->chooseMatch(match);
    network->askToQuit(match);
    settle();
    EXPECT_THAT(delegate->heard, ElementsAre("turn", "quit Ann"));

    delegate->heard.clear();
    auto bobsClient = client(bob);
    network->endTurn(match, {facade().opponentParticipant(*match)}, 0, {}, nullptr);
    settle();
    std::shared_ptr<kit::TurnBasedMatch> joined;
    bobsClient->joinMatch(match->matchID, [&](auto found, auto) { joined = found; });
    settle();
    bobsClient->endTurn(joined, {joined->participants[0]}, 0, {}, nullptr);
    // Two watch intervals leave room for at least one full look at the store. This also runs what
    // Bob's move left pending, which is why no settle comes before it.
    advance(kit::GameNetwork::matchWatchInterval * 2);   // the network notices Bob's move
    EXPECT_THAT(delegate->heard, IsEmpty());
}

TEST_F(GameCenterFacadeTest, aListenerWithoutTheOptionalCallsOrNoListenerAtAllIsPassedOver)
{
    // Held here for the whole test, because the facade's weak reference would not keep it alive.
    auto quiet = std::make_shared<QuietDelegate>();
    // The first pass has a listener that overrides the required call alone, the second an empty
    // reference. Both make the same requests, so each kind of event is sent with nobody to take
    // it.
    for (const bool withListener : {true, false}) {
        facade().delegate = withListener ? std::weak_ptr<GameCenterFacadeDelegate>(quiet) : std::weak_ptr<GameCenterFacadeDelegate>();
        GameCenterFacade::authenticateLocalPlayer();
        settle();
        auto match = startMatch(*network);
        facade().loadTopScores(coinsLeaderboard, 10, LeaderboardTimeScope::week);
        facade().loadFriendsScores(xpLeaderboard);
        facade().loadAchievements();
        facade().loadMatches();
        network->chooseMatch(match);
        network->askToQuit(match);
        settle();
    }
    // The second pass signed in as well, but by then the listener was detached.
    EXPECT_EQ(quiet->readyCount, 1);
    // The facade keeps the loaded result whether or not anyone listens; 0 here means loaded and
    // none found, not unset.
    EXPECT_EQ(facade().gameCenterAchievementCount, 0);
}

TEST_F(GameCenterFacadeTest, theKeyWindowGivesItsRootPage)
{
    // No window has been set up at this point, so there is no root page and the answer is null.
    EXPECT_EQ(GameCenterFacade::keyWindowRootViewController(), nullptr);
    auto root = std::make_shared<kit::ViewController>();
    kit::testing::ScreenDriver screen(root);
    EXPECT_EQ(GameCenterFacade::keyWindowRootViewController(), root.get());
}

}
