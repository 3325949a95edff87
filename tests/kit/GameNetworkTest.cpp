/*
 * Plays several clients of one game network against each other and checks what each of them sees.
 * A client sends its calls to a store, in memory or in a file, and answers come back only when the
 * run loop is turned, so the helpers make a call, run the loop and then return what arrived. Time
 * is the run loop's own clock, which the tests move by hand to reach deadlines and leaderboard
 * periods. Clients built on the same store, or on stores over the same file, share players,
 * scores, friendships and matches. One test forks real processes, and one holds the store shut to
 * show that callers do not wait.
 */
#include "MatchPlayer.hpp"

#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkStore.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SerialQueue.hpp"
#include "support/GameTest.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>

using testsupport::GameTest;
using kit::LeaderboardPlayerScope;
using kit::LeaderboardTimeScope;
using kit::MatchRefusal;
using kit::TurnBasedMatchOutcome;
using kittest::describe;
using kittest::passTurn;
using kittest::reload;
using kittest::startMatch;

namespace {

const kit::NetworkPlayer ann{"T:ANN", "Ann", "Ann"};
const kit::NetworkPlayer bob{"T:BOB", "Bob", "Bob"};
const kit::NetworkPlayer cat{"T:CAT", "Cat", "Cat"};

// Clients of one network, each signed in as its own player.
class GameNetworkTest : public GameTest {
protected:
    // Without a store of its own the client gets the fixture's, so all clients made that way meet
    // on one network. Sign-in comes with it, because loading scores before that is answered with
    // an error.
    std::unique_ptr<kit::GameNetwork> client(const kit::NetworkPlayer& player,
                                             std::shared_ptr<kit::GameNetworkStore> on = nullptr)
    {
        auto network = std::make_unique<kit::GameNetwork>(on ? on : store, player);
        // Only the first board's entries come with a formatted value such as "12,345"; those of
        // the second have none, and a test below relies on the difference.
        network->setLeaderboards({{"LevelsLeaderboard", true, {}}, {"ClansLeaderboard", false, {}}});
        network->signIn();
        return network;
    }
    // When this returns the score is stored, so the order of calls to report is the order in which
    // equal scores are ranked.
    void report(kit::GameNetwork& network, const std::string& board, std::int64_t value)
    {
        network.reportScores({{board, value, 0}}, nullptr);
        // The report is written once the loop has nothing else to do.
        kit::RunLoop::main().runPending();
    }
    // The shared network's file in the data directory is made by its first write, not before.
    void expectTheFileMadeByTheFirstReport()
    {
        EXPECT_FALSE(std::filesystem::exists(dataDir / "game-network.sqlite"));
        kit::GameNetwork::shared().signIn();
        report(kit::GameNetwork::shared(), "LevelsLeaderboard", 1);
        EXPECT_TRUE(std::filesystem::exists(dataDir / "game-network.sqlite"));
    }
    // Loads and lets the run loop deliver; "alias:rank:value" for each entry.
    std::vector<std::string> ranks(kit::GameNetwork& network, kit::LeaderboardQuery query)
    {
        std::vector<std::string> seen;
        bool answered = false;
        network.loadScores(query, [&](auto entries, auto error) {
            answered = true;
            EXPECT_FALSE(error);
            for (const auto& entry : entries.value_or(std::vector<kit::LeaderboardEntry>{}))
                seen.push_back(entry.player.alias + ":" + std::to_string(entry.rank) + ":" + std::to_string(entry.value) +
                               (entry.isTwoWayFriend ? ":two-way" : ""));
        });
        // The answer must not arrive inside the call itself, even from a memory store that could
        // give it at once. Callers may count on loadScores returning first.
        EXPECT_FALSE(answered);
        // The callback writes to locals of this function by reference, so it has to run before the
        // function returns.
        kit::RunLoop::main().runPending();
        EXPECT_TRUE(answered);
        return seen;
    }

    // Other players' matches open to this player.
    std::vector<std::shared_ptr<kit::TurnBasedMatch>> openFor(kit::GameNetwork& network)
    {
        std::vector<std::shared_ptr<kit::TurnBasedMatch>> found;
        network.loadOpenMatches([&](auto matches, auto error) {
            EXPECT_FALSE(error);
            // If no list comes, found keeps its empty value, and the check above has already
            // recorded the error.
            found = matches.value_or(found);
        });
        kit::RunLoop::main().runPending();
        return found;
    }
    // Gives the joiner's own copy of the match, or null when the join was refused, in which case
    // the test has failed as well.
    std::shared_ptr<kit::TurnBasedMatch> join(kit::GameNetwork& network, const std::string& matchID)
    {
        std::shared_ptr<kit::TurnBasedMatch> joined;
        network.joinMatch(matchID, [&](auto match, auto error) {
            EXPECT_FALSE(error);
            joined = match;
        });
        kit::RunLoop::main().runPending();
        return joined;
    }
    // Ann's match, passed to the open seat and joined by Bob, whose turn it is.
    std::shared_ptr<kit::TurnBasedMatch> joinedMatch(kit::GameNetwork& creator, kit::GameNetwork& joiner)
    {
        auto match = startMatch(creator);
        EXPECT_FALSE(passTurn(creator, match, "creator"));
        return join(joiner, match->matchID);
    }

    // The test framework builds a new fixture for each test, so each starts with an empty network.
    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
};

// Turns an answer into the reason for its refusal, or nothing when the call succeeded. An error
// without a reason, such as a failed store, would also give nothing, so it is recorded as a
// failure here and cannot pass for success.
std::optional<MatchRefusal> refusal(const std::optional<kit::NetworkError>& error)
{
    if (!error) return std::nullopt;
    EXPECT_TRUE(error->refusal) << error->localizedDescription;
    return error->refusal;
}

}

TEST_F(GameNetworkTest, signInAnswersLaterAsTheSettingSays)
{
    struct Case {
        kit::SignInMode mode;
        bool authenticated, needsSignIn, error;
    };
    for (auto c : {Case{kit::SignInMode::signedIn, true, false, false}, Case{kit::SignInMode::needsSignIn, false, true, false},
                   Case{kit::SignInMode::failing, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Built by hand and not through client, which would sign in before the mode could be set.
        kit::GameNetwork network(store, ann);
        network.setSignInMode(c.mode);
        std::vector<kit::AuthenticationResult> results;
        network.setAuthenticateHandler([&](const kit::AuthenticationResult& result) { results.push_back(result); });
        // Setting the handler starts the sign-in but must not call the handler there and then. The
        // single result comes with the next turn of the loop.
        EXPECT_TRUE(results.empty());
        kit::RunLoop::main().runPending();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(network.isAuthenticated(), c.authenticated);
        EXPECT_EQ(results[0].signInPage != nullptr, c.needsSignIn);
        EXPECT_EQ(results[0].error.has_value(), c.error);
    }

}

TEST_F(GameNetworkTest, leaderboardKeepsEachPlayersBestAndRanksTiesByEarlierReport)
{
    auto a = client(ann), b = client(bob), c = client(cat);
    report(*a, "LevelsLeaderboard", 5);
    report(*b, "LevelsLeaderboard", 7);
    report(*c, "LevelsLeaderboard", 7);
    report(*a, "LevelsLeaderboard", 3);      // worse than Ann's best: ignored
    report(*b, "LevelsLeaderboard", 7);      // a later equal score keeps Bob's earlier date
    // Bob and Cat both have 7, yet they get ranks 1 and 2 and do not share one, because Bob's came
    // first. Had his repeated 7 replaced the earlier date, Cat would lead.
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard"}), (std::vector<std::string>{"Bob:1:7", "Cat:2:7", "Ann:3:5"}));
    // The last two numbers are the first rank wanted and how many entries. Starting at 2 and
    // taking 1 gives Cat alone, still with her rank on the whole board and not as number 1.
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 2, 1}),
              std::vector<std::string>{"Cat:2:7"});
    // With three players on the board, a start at rank 4 is answered with an empty list and not
    // with an error.
    EXPECT_TRUE(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 4, 10})
                    .empty());
    // A start of 3 plus the largest 64-bit count would overflow if the end were worked out by
    // adding them. The query must simply give what is left, which is Ann.
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 3,
                         std::numeric_limits<std::int64_t>::max()}),
              std::vector<std::string>{"Ann:3:5"});

    report(*a, "LevelsLeaderboard", 12345);
    // This answer is delivered while the next report turns the loop. The second load has no report
    // after it and needs the runPending at the end, without which its checks would never run.
    a->loadScores({"LevelsLeaderboard"}, [](auto entries, auto) {
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->at(0).formattedValue, "12,345");
    });
    report(*a, "ClansLeaderboard", 4);
    a->loadScores({"ClansLeaderboard"}, [](auto entries, auto) {
        ASSERT_TRUE(entries);
        EXPECT_FALSE(entries->at(0).formattedValue);
    });
    kit::RunLoop::main().runPending();
}

TEST_F(GameNetworkTest, timeScopesCountFromMidnightAndOverSevenDays)
{
    auto a = client(ann), b = client(bob), c = client(cat);
    // The tests' clock starts at 10:00 in the morning.
    report(*a, "LevelsLeaderboard", 30);
    kit::RunLoop::main().advance(2 * 86400);
    report(*b, "LevelsLeaderboard", 20);
    // The 36000 seconds are ten hours, which take the clock from 10:00 back to 00:00. Cat's score
    // thus falls exactly on midnight.
    kit::RunLoop::main().advance(6 * 86400 - 36000);   // midnight at the start of the eighth day
    report(*c, "LevelsLeaderboard", 10);
    const auto scope = [](LeaderboardTimeScope time) {
        return kit::LeaderboardQuery{"LevelsLeaderboard", LeaderboardPlayerScope::global, time};
    };
    // A score made at midnight itself belongs to the new day, so the start of the period is
    // included.
    EXPECT_EQ(ranks(*a, scope(LeaderboardTimeScope::today)), std::vector<std::string>{"Cat:1:10"});
    // Bob's score is 5 days and 14 hours old and counts. Ann's is 7 days and 14 hours old and does
    // not, although it is the highest.
    EXPECT_EQ(ranks(*a, scope(LeaderboardTimeScope::week)), (std::vector<std::string>{"Bob:1:20", "Cat:2:10"}));
    EXPECT_EQ(ranks(*a, scope(LeaderboardTimeScope::allTime)),
              (std::vector<std::string>{"Ann:1:30", "Bob:2:20", "Cat:3:10"}));
}

TEST_F(GameNetworkTest, friendsOnlyListsWhomTheLocalPlayerAddedWithTheTwoWayFlag)
{
    auto a = client(ann), b = client(bob), c = client(cat);
    a->addFriend(bob.teamPlayerId);
    a->addFriend(cat.teamPlayerId);
    b->addFriend(ann.teamPlayerId);            // Cat never adds Ann: one way only
    report(*a, "LevelsLeaderboard", 1);
    report(*b, "LevelsLeaderboard", 2);
    report(*c, "LevelsLeaderboard", 3);
    const kit::LeaderboardQuery friends{"LevelsLeaderboard", LeaderboardPlayerScope::friendsOnly};
    EXPECT_EQ(ranks(*a, friends), (std::vector<std::string>{"Cat:1:3", "Bob:2:2:two-way", "Ann:3:1"}));
    // Bob's friends are Ann alone, also two-way from his side; Cat has none but herself.
    EXPECT_EQ(ranks(*b, friends), (std::vector<std::string>{"Bob:1:2", "Ann:2:1:two-way"}));
    // Ann has added Cat, but that does not put Ann on Cat's list. Only the friendships going out
    // from the reader choose the players, and the ones coming back only set the two-way flag.
    EXPECT_EQ(ranks(*c, friends), std::vector<std::string>{"Cat:1:3"});
}

TEST_F(GameNetworkTest, refusalsAndInjectedFailures)
{
    // Not signed in yet, unlike the clients of the other tests, because the first calls are about
    // what works without it.
    kit::GameNetwork network(store, ann);
    network.setLeaderboards({{"LevelsLeaderboard", true, {}}});
    std::vector<std::optional<kit::NetworkError>> errors;
    auto record = [&](std::optional<kit::NetworkError> error) { errors.push_back(error); };
    network.reportScores({{"LevelsLeaderboard", 3, 0}}, record);    // fine before sign-in
    kit::RunLoop::main().runPending();                              // told once written
    network.reportScores({{"NoSuchBoard", 3, 0}}, record);
    // The failure is meant for the next reportScores only. The 4 reported under it must not be
    // stored, which is why the board still shows 3 at the end.
    network.failNext(kit::NetworkCall::reportScores, kit::NetworkError{"Injected"});
    network.reportScores({{"LevelsLeaderboard", 4, 0}}, record);
    int neither = 0, notSignedIn = 0;
    // The load is asked for before signIn but answered after it, when the loop runs. It still gets
    // the error: being signed in by the time of the answer does not help.
    network.loadScores({"LevelsLeaderboard"}, [&](auto entries, auto error) { notSignedIn += !entries && error; });
    network.signIn();
    // Failing with no error given means an answer with neither entries nor an error, a case
    // callers have to be ready for.
    network.failNext(kit::NetworkCall::loadScores, std::nullopt);
    network.loadScores({"LevelsLeaderboard"}, [&](auto entries, auto error) { neither += !entries && !error; });
    kit::RunLoop::main().runPending();

    ASSERT_EQ(errors.size(), 3u);
    EXPECT_FALSE(errors[0]);
    EXPECT_TRUE(errors[1]);
    EXPECT_EQ(errors[2], kit::NetworkError{"Injected"});
    EXPECT_EQ(notSignedIn, 1);
    EXPECT_EQ(neither, 1);
    EXPECT_EQ(ranks(network, {"LevelsLeaderboard"}), std::vector<std::string>{"Ann:1:3"});
}

TEST_F(GameNetworkTest, achievementsKeepTheirHighestPercent)
{
    auto a = client(ann);
    a->reportAchievements({{"hunter", 100}, {"fisher", 40}}, nullptr);
    // The ten seconds set the two rounds of reports apart, so that the date checked at the end
    // tells which of them it belongs to.
    kit::RunLoop::main().advance(10);
    // Lower values than before, 25 after 40 and 50 after 100, must change nothing, and 250 is cut
    // to 100.
    a->reportAchievements({{"fisher", 25}, {"hunter", 50}, {"crafter", 250}}, nullptr);
    std::vector<kit::NetworkAchievement> loaded;
    a->loadAchievements([&](auto list, auto error) {
        EXPECT_FALSE(error);
        loaded = list.value_or(loaded);
    });
    kit::RunLoop::main().runPending();
    ASSERT_EQ(loaded.size(), 3u);
    // The list comes back sorted by identifier, not in the order reported: crafter, fisher,
    // hunter.
    EXPECT_EQ(loaded[0].identifier, "crafter");
    EXPECT_DOUBLE_EQ(loaded[0].percentComplete, 100);
    EXPECT_EQ(loaded[1].identifier, "fisher");
    EXPECT_DOUBLE_EQ(loaded[1].percentComplete, 40);
    EXPECT_FALSE(loaded[1].isCompleted);
    EXPECT_TRUE(loaded[2].isCompleted);
    // Hunter was reported again at 50 percent ten seconds later, but a report that raises nothing
    // leaves the date at the first one.
    EXPECT_DOUBLE_EQ(loaded[2].lastReportedDate.secondsSince1970, testsupport::fixedStartSeconds);
}

TEST_F(GameNetworkTest, twoClientsOnOneFileSeeEachOthersRanks)
{
    const auto file = dataDir / "shared-network.sqlite";
    // Two stores opened on the same file stand for two games. Ann uses the first, Bob and Cat the
    // second, so whatever Ann sees of them has gone through the file.
    auto first = kit::openNetworkStoreFile(file), second = kit::openNetworkStoreFile(file);
    ASSERT_TRUE(first.store) << first.error;
    ASSERT_TRUE(second.store) << second.error;
    auto a = client(ann, first.store), b = client(bob, second.store), c = client(cat, second.store);
    a->addFriend(bob.teamPlayerId);
    a->addFriend(cat.teamPlayerId);
    b->addFriend(ann.teamPlayerId);
    report(*a, "LevelsLeaderboard", 12);
    report(*b, "LevelsLeaderboard", 40);
    report(*c, "LevelsLeaderboard", 25);
    kit::RunLoop::main().runPending();

    // The flag tells how the reader and each player stand, in every scope.
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard"}), (std::vector<std::string>{"Bob:1:40:two-way", "Cat:2:25", "Ann:3:12"}));
    EXPECT_EQ(ranks(*c, {"LevelsLeaderboard"}), (std::vector<std::string>{"Bob:1:40", "Cat:2:25", "Ann:3:12"}));
    const kit::LeaderboardQuery friends{"LevelsLeaderboard", LeaderboardPlayerScope::friendsOnly};
    EXPECT_EQ(ranks(*a, friends), (std::vector<std::string>{"Bob:1:40:two-way", "Cat:2:25", "Ann:3:12"}));
    // Cat is missing here because Bob never added her, although both use the same store. Ann comes
    // second of the two with 12.
    EXPECT_EQ(ranks(*b, friends), (std::vector<std::string>{"Bob:1:40", "Ann:2:12:two-way"}));

    // A hostile alias is only ever data.
    auto d = client({"T:EVE", "Eve'); DROP TABLE scores;--", "Eve"}, first.store);
    report(*d, "LevelsLeaderboard", 1);
    // The alias comes back letter for letter in fourth place, read through the other connection,
    // which also shows that the scores table is still there.
    EXPECT_EQ(ranks(*b, {"LevelsLeaderboard"}).back(), "Eve'); DROP TABLE scores;--:4:1");
}

TEST_F(GameNetworkTest, sharedNetworkKeepsItsPlayerInTheDataDirectory)
{
    kit::GameNetworkSettings settings;
    settings.alias = "Wanderer";
    kit::GameNetwork::configureShared(settings);
    const auto id = kit::GameNetwork::shared().localPlayer().teamPlayerId;
    // Empty settings do not clear the alias: the next line still finds "Wanderer".
    kit::GameNetwork::configureShared({});
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().alias, "Wanderer");
    // After the reset the next call to shared builds the network anew, so the same id and alias
    // can only have come from what was kept on disk.
    kit::GameNetwork::resetShared();
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().teamPlayerId, id);
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().alias, "Wanderer");
    // The game network's file does not exist even now, although the player has survived a reset.
    // The player is therefore kept apart from that file.
    expectTheFileMadeByTheFirstReport();
}

TEST_F(GameNetworkTest, aServerThatCannotBeUsedLeavesTheNetworkInTheLocalFileAndSaysWhy)
{
    // Capturing has to start before the network is configured, or the message could be missed.
    kit::Console::startCapture();
    kit::GameNetworkSettings settings;
    // The quote is never closed, so the connection text cannot be parsed whatever server there may
    // be, and the test depends on none.
    settings.url = "host='unclosed";
    kit::GameNetwork::configureShared(settings);
    // The reset makes the following call to shared set the network up again, this time with the
    // settings just given.
    kit::GameNetwork::resetShared();
    kit::GameNetwork::shared();
    const auto told = kit::Console::captured();
    kit::Console::stopCapture();
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.front().find("The game network server cannot be used"), std::string::npos) << told.front();
    EXPECT_NE(told.front().find("cannot be read"), std::string::npos) << told.front();
    expectTheFileMadeByTheFirstReport();

    // Without the client library there is no server store, and the reason names the file.
    const auto missing = kit::openNetworkServer("dbname=x", "libpq-not-here.so.5");
    EXPECT_FALSE(missing.store);
    EXPECT_NE(missing.error.find("libpq-not-here.so.5"), std::string::npos) << missing.error;
}

TEST_F(GameNetworkTest, aDamagedFileIsKeptAsideForANewOneAndAnUnusableOneIsToldOnce)
{
    const auto file = dataDir / "game-network.sqlite";
    std::vector<std::string> told;
    // The listener holds a reference to told, so it has to be taken away again at the end of the
    // test, before told is gone.
    kit::GameNetwork::setTurnBannerListener([&told](const std::string& line) { told.push_back(line); });
    // Stands for one whole run of the game: a new shared network, a sign-in and a written score.
    // The file is met only when something is read or written, so without the report nothing need
    // be told.
    const auto opened = [&] {
        kit::GameNetwork::resetShared();
        auto& network = kit::GameNetwork::shared();
        network.setLeaderboards({{"LevelsLeaderboard", true, {}}});
        network.signIn();
        report(network, "LevelsLeaderboard", 12);
        kit::RunLoop::main().runPending();
    };

    const std::string damaged(4096, 'x');
    // The stream is a temporary and closes at the end of the statement, so all 4096 bytes are in
    // the file before the network opens it.
    std::ofstream(file) << damaged;
    opened();
    EXPECT_EQ(told, std::vector<std::string>{"The game network's file could not be read. It was kept as "
                                             "game-network.sqlite.damaged, and a new one was started."});
    std::ifstream kept(dataDir / "game-network.sqlite.damaged");
    // The file set aside must hold the very bytes that were there, so that nothing is lost by
    // starting a new one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    // The new file keeps this run's scores.
    ASSERT_TRUE(kit::openNetworkStoreFile(file).store);
    told.clear();
    // The second run meets the file the first one made. Silence here shows that the notice belongs
    // to the damage and not to each start.
    opened();
    EXPECT_TRUE(told.empty());

    // A file that cannot be opened at all (here a folder has its name) stays as it is.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    opened();
    // Exactly one notice, although the run both signs in and reports. A folder is also not moved
    // aside as the damaged file was, and it is still there afterwards.
    EXPECT_EQ(told, std::vector<std::string>{"The game network's file cannot be used, so this run's scores, "
                                             "achievements and matches will not be kept."});
    EXPECT_TRUE(std::filesystem::is_directory(file));
    kit::GameNetwork::setTurnBannerListener(nullptr);
}

TEST_F(GameNetworkTest, aMatchGoesFromItsCreatorToTheOpenSeatToAJoinerAndEndsInTurn)
{
    const auto file = kit::openNetworkStoreFile(dataDir / "matches.sqlite");
    ASSERT_TRUE(file.store) << file.error;
    // The same play runs once on the memory store and once on a file, so the two kinds of store
    // are held to the same rules. The trace names the one that failed.
    for (const auto& [backEnd, on] : {std::pair{"memory", store}, std::pair{"file", file.store}}) {
        SCOPED_TRACE(backEnd);
        auto a = client(ann, on), b = client(bob, on);
        auto match = startMatch(*a);
        ASSERT_TRUE(match);
        // The text from describe lists each seat with its outcome, then the status, then the index
        // of the seat whose turn it is. Seat 0 is the creator's.
        EXPECT_EQ(describe(*match), "Ann:none open:none, matching, current 0");
        EXPECT_TRUE(match->matchData.empty());
        EXPECT_TRUE(openFor(*b).empty());       // nothing to join before Ann passes her turn

        EXPECT_FALSE(passTurn(*a, match, "Ann's side"));
        // The match Ann already holds is updated by the call, with no reload: the turn has moved
        // from seat 0 to seat 1, which is still empty.
        EXPECT_EQ(describe(*match), "Ann:none open:none, matching, current 1");   // brought up to date
        // With no time given, passTurn allows a day, counted from the clock's start because
        // nothing has advanced it.
        EXPECT_EQ(match->currentParticipant()->timeoutDate, kit::Date{testsupport::fixedStartSeconds + 86400});
        EXPECT_TRUE(openFor(*a).empty());       // never offered to its own creator
        const auto open = openFor(*b);
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->matchID, match->matchID);

        auto joined = join(*b, match->matchID);
        ASSERT_TRUE(joined);
        // Filling the last empty seat turns the status from matching to open. The turn stays at
        // seat 1, which is now Bob's.
        EXPECT_EQ(describe(*joined), "Ann:none Bob:none, open, current 1");
        EXPECT_EQ(joined->matchData, kittest::bytes("Ann's side"));
        EXPECT_FALSE(passTurn(*b, joined, "both sides"));

        // Ann's copy was last updated by her own move and knows nothing of Bob's, so she has to
        // load the match again before she can play on it.
        auto seen = reload(*a, match->matchID);
        ASSERT_TRUE(seen);
        EXPECT_EQ(describe(*seen), "Ann:none Bob:none, open, current 0");
        EXPECT_EQ(seen->matchData, kittest::bytes("both sides"));
        EXPECT_EQ(seen->participants[1].lastTurnDate, kit::Date{testsupport::fixedStartSeconds});
        // The first outcome is for the player who ends the match and the second for the other, as
        // the "Ann:won Bob:lost" below shows.
        EXPECT_FALSE(kittest::endMatch(*a, seen, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost, "Ann won"));
        const auto last = reload(*b, match->matchID);
        ASSERT_TRUE(last);
        EXPECT_EQ(describe(*last), "Ann:won Bob:lost, ended");
        EXPECT_EQ(last->matchData, kittest::bytes("Ann won"));
        EXPECT_EQ(last->currentParticipant(), nullptr);
    }
}

TEST_F(GameNetworkTest, onlyTheCurrentParticipantMovesAndTheDataIsCapped)
{
    auto a = client(ann), b = client(bob), c = client(cat);
    const auto match = joinedMatch(*a, *b);
    ASSERT_TRUE(match);
    // A copy taken before the refused calls, because a successful call would write to the match it
    // was given.
    const auto asSeenByAnn = reload(*a, match->matchID);
    // Cat gets a copy made by hand, since she has no seat and could not have loaded the match.
    // Having the object must not be enough to move in it.
    const auto outsiders = std::make_shared<kit::TurnBasedMatch>(*match);
    const std::string tooLarge(kit::maximumMatchDataSize + 1, 'x');
    const auto nobody = kit::TurnBasedParticipant{};      // made outside the match: no seat
    struct Case {
        const char* what;
        std::function<std::optional<kit::NetworkError>()> call;
        MatchRefusal refusal;
    };
    // Every call here is refused, so each case starts from the same match with the turn at Bob's
    // seat, and their order does not matter. For Cat the missing seat is the reason given,
    // although it is not her turn either.
    const std::vector<Case> cases{
        {"Ann ends a turn that is Bob's", [&] { return passTurn(*a, asSeenByAnn, "cheat"); }, MatchRefusal::notYourTurn},
        {"Ann ends the match in Bob's turn",
         [&] { return kittest::endMatch(*a, asSeenByAnn, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost); },
         MatchRefusal::notYourTurn},
        {"Cat moves in a match she has no seat in", [&] { return passTurn(*c, outsiders, "cheat"); }, MatchRefusal::notInMatch},
        {"Cat quits it", [&] { return kittest::answer([&](auto done) { c->participantQuitOutOfTurn(match, done); }); },
         MatchRefusal::notInMatch},
        {"Bob quits out of turn in his own turn",
         [&] { return kittest::answer([&](auto done) { b->participantQuitOutOfTurn(match, done); }); }, MatchRefusal::yourTurn},
        {"Bob sends too much data", [&] { return passTurn(*b, match, tooLarge); }, MatchRefusal::dataTooLarge},
        {"Bob names nobody to go next",
         [&] { return kittest::answer([&](auto done) { b->endTurn(match, {nobody}, 60, {}, done); }); },
         MatchRefusal::noNextParticipant},
        {"Bob ends it leaving Ann without an outcome",
         [&] { return kittest::endMatch(*b, match, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::none); },
         MatchRefusal::outcomeMissing},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(refusal(each.call()), each.refusal);
    }
    // Joining twice, or a match nobody waits in, is refused as well.
    std::vector<std::optional<kit::NetworkError>> joins;
    // Bob asks first and Cat second, and the answers are checked in that order. The match has no
    // empty seat left for Cat, while Bob is told that he is already in it.
    for (auto* network : {b.get(), c.get()})
        network->joinMatch(match->matchID, [&](auto joined, auto error) {
            EXPECT_FALSE(joined);
            joins.push_back(error);
        });
    kit::RunLoop::main().runPending();
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(refusal(joins[0]), MatchRefusal::alreadyInMatch);
    EXPECT_EQ(refusal(joins[1]), MatchRefusal::notOpen);

    // Nothing refused left a mark; data of exactly the cap is taken.
    const auto now = reload(*a, match->matchID);
    EXPECT_EQ(describe(*now), "Ann:none Bob:none, open, current 1");
    EXPECT_EQ(now->matchData, kittest::bytes("creator"));
    // The refused text was one byte longer than this one, so the two together pin the limit down
    // to the byte.
    EXPECT_FALSE(passTurn(*b, match, std::string(kit::maximumMatchDataSize, 'x')));
    EXPECT_EQ(reload(*a, match->matchID)->matchData.size(), kit::maximumMatchDataSize);

    // Bob's move has given the turn to Ann. She needs this new copy to end the match.
    const auto last = reload(*a, match->matchID);
    EXPECT_FALSE(kittest::endMatch(*a, last, TurnBasedMatchOutcome::tied, TurnBasedMatchOutcome::tied));
    // Once a match is over that is the reason given, ahead of whose turn it would have been.
    EXPECT_EQ(refusal(passTurn(*a, last, "after the end")), MatchRefusal::ended);
}

TEST_F(GameNetworkTest, aPlayerWhoTimesOutGetsTimeExpiredAndTheOtherTheTurn)
{
    auto a = client(ann), b = client(bob);
    const auto match = joinedMatch(*a, *b);
    // Both play once first, so the turn that runs out is one passed to Bob by Ann, with a full day
    // on it.
    EXPECT_FALSE(passTurn(*b, match, "Bob struck"));
    EXPECT_FALSE(passTurn(*a, reload(*a, match->matchID), "Ann struck"));

    advance(86400);                               // the deadline itself is still in time
    EXPECT_EQ(describe(*reload(*a, match->matchID)), "Ann:none Bob:none, open, current 1");
    // One second past the deadline is enough. The change shows when the match is next loaded, with
    // no call from Bob.
    advance(1);
    const auto seen = reload(*a, match->matchID);
    EXPECT_EQ(describe(*seen), "Ann:none Bob:timeExpired, open, current 0");
    EXPECT_FALSE(seen->currentParticipant()->timeoutDate);   // nobody left to wait for
    // Bob still holds a copy in which the turn is his. What counts is the match in the store, so
    // his late move is refused.
    EXPECT_EQ(refusal(passTurn(*b, match, "too late")), MatchRefusal::notYourTurn);
    // Ending it keeps the outcome the network gave Bob.
    EXPECT_FALSE(kittest::endMatch(*a, seen, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost));
    // Ann wrote "lost" for Bob, but an outcome already set for a seat is not overwritten: his
    // stays timeExpired while hers becomes won.
    EXPECT_EQ(describe(*reload(*b, match->matchID)), "Ann:won Bob:timeExpired, ended");
}

TEST_F(GameNetworkTest, anOpenSeatThatTimesOutHandsTheTurnBackWithNoOutcome)
{
    auto a = client(ann), b = client(bob);
    const auto match = startMatch(*a);
    EXPECT_FALSE(passTurn(*a, match, "Ann's side"));
    // A day and one second, which is just past the deadline that passTurn gave the empty seat.
    advance(86401);
    const auto seen = reload(*a, match->matchID);
    // The empty seat gets no timeExpired, unlike a player who runs out of time. The status stays
    // matching and Ann's data is kept.
    EXPECT_EQ(describe(*seen), "Ann:none open:none, matching, current 0");
    EXPECT_EQ(seen->matchData, kittest::bytes("Ann's side"));
    // With the turn back at Ann's seat the match is no longer on offer, though its second seat is
    // still empty.
    EXPECT_TRUE(openFor(*b).empty());
    advance(30 * 86400);                          // no deadline now: the turn stays with Ann
    EXPECT_EQ(describe(*reload(*a, match->matchID)), "Ann:none open:none, matching, current 0");
    // A match can be ended with a seat that nobody ever took, as long as that seat is given an
    // outcome too.
    EXPECT_FALSE(kittest::endMatch(*a, seen, TurnBasedMatchOutcome::timeExpired, TurnBasedMatchOutcome::timeExpired));
    EXPECT_EQ(describe(*reload(*a, match->matchID)), "Ann:timeExpired open:timeExpired, ended");
}

TEST_F(GameNetworkTest, quittingOutOfTurnWritesOnlyOnesOwnSeat)
{
    auto a = client(ann), b = client(bob);
    const auto match = joinedMatch(*a, *b);
    const auto asSeenByAnn = reload(*a, match->matchID);
    EXPECT_FALSE(kittest::answer([&](auto done) { a->participantQuitOutOfTurn(asSeenByAnn, done); }));
    // Quitting sets only Ann's outcome and leaves the turn where it was, at seat 1. Her own copy
    // is updated by the call.
    EXPECT_EQ(describe(*asSeenByAnn), "Ann:quit Bob:none, open, current 1");
    EXPECT_EQ(refusal(kittest::answer([&](auto done) { a->participantQuitOutOfTurn(asSeenByAnn, done); })),
              MatchRefusal::alreadyOut);
    // Bob wins; Ann's quit stands whatever Bob writes for her.
    EXPECT_FALSE(kittest::endMatch(*b, reload(*b, match->matchID), TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost));
    EXPECT_EQ(describe(*reload(*a, match->matchID)), "Ann:quit Bob:won, ended");

    // A creator who leaves while the open seat waits ends the match: nobody is left to play.
    const auto lonely = startMatch(*a);
    EXPECT_FALSE(passTurn(*a, lonely, "Ann's side"));
    EXPECT_FALSE(kittest::answer([&](auto done) { a->participantQuitOutOfTurn(lonely, done); }));
    EXPECT_EQ(describe(*lonely), "Ann:quit open:none, ended");
    EXPECT_TRUE(openFor(*b).empty());
}

TEST_F(GameNetworkTest, turnEventsComeLaterAndOnlyForOthersMoves)
{
    auto a = client(ann), b = client(bob);
    // The test keeps the only lasting hold on the recorder, which matters at the end when it lets
    // go of it.
    auto heard = std::make_shared<kittest::TurnRecorder>();
    a->registerListener(heard);
    a->registerListener(heard);                  // once is enough
    const auto match = startMatch(*a);
    a->chooseMatch(match);
    a->askToQuit(match);
    // Choosing and quitting are told on a later turn of the loop, and never from inside the call
    // that caused them.
    EXPECT_TRUE(heard->events.empty());
    kit::RunLoop::main().runPending();
    // Two events and not four: registering the same listener twice must not make it hear
    // everything twice.
    EXPECT_EQ(heard->events, (std::vector<std::string>{"chosen Ann", "quit Ann"}));

    EXPECT_FALSE(passTurn(*a, match, "Ann's side"));
    advance(kit::GameNetwork::matchWatchInterval);
    EXPECT_EQ(heard->events.size(), 2u);        // her own move is no news to her
    join(*b, match->matchID);
    EXPECT_FALSE(passTurn(*b, reload(*b, match->matchID), "Bob's side"));
    // Bob's move is already stored, but Ann's client learns of it only when it next looks, one
    // watch interval later.
    EXPECT_EQ(heard->events.size(), 2u);
    advance(kit::GameNetwork::matchWatchInterval);
    ASSERT_EQ(heard->events.size(), 3u);
    EXPECT_EQ(heard->events.back(), "moved Ann");
    EXPECT_EQ(describe(*heard->matches.back()), "Ann:none Bob:none, open, current 0");

    // A time-out is news too; a listener that has gone stops the looking.
    EXPECT_FALSE(passTurn(*a, heard->matches.back(), "Ann again", 10));
    // Bob has ten seconds, so eleven put him past the deadline, and the interval on top leaves
    // room for a look after that.
    advance(11 + kit::GameNetwork::matchWatchInterval);
    ASSERT_EQ(heard->events.size(), 4u);
    EXPECT_EQ(describe(*heard->matches.back()), "Ann:none Bob:timeExpired, open, current 0");
    // This lets go of the last hold on the recorder. The network must not keep it alive itself, or
    // its watch would go on for good.
    heard.reset();
    advance(kit::GameNetwork::matchWatchInterval);
    // At the next look the client finds no listener left and sets no further timer, so a game with
    // nobody listening does no regular work.
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

namespace {

// A forked copy of the test that plays one side on the shared file, one step each time
// the test writes a line to it, and writes back what it saw. It never returns into the test.
class GameProcess {
public:
    // The step runs in the child only, on the child's copy of whatever it has captured. Nothing it
    // changes can be seen in the test, except through the replies.
    explicit GameProcess(std::function<std::string(const std::string&)> step)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        // Text still waiting in the output buffers would be copied by the fork and could then be
        // printed twice.
        std::fflush(nullptr);
        pid = fork();
        if (pid == 0) {
            // Each side closes the ends it does not use. If the child kept its own writing end of
            // toChild, it could never see the end of its input.
            close(toChild[1]);
            close(fromChild[0]);
            for (std::string line; readLine(toChild[0], line);) writeLine(fromChild[1], step(line));
            // _exit skips the exit handlers and destructors that the child has copied from the
            // test program, so the test framework does not finish a second time.
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = toChild[1];
        output = fromChild[0];
    }
    ~GameProcess()
    {
        if (pid <= 0) return;
        close(input);
        close(output);
        // Closing the pipes is not enough to end the child: a GameProcess started later has
        // inherited copies of them and may hold them open. The kill does not depend on that, and
        // waitpid then clears the dead child away.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // One line goes out and one comes back, so a step must answer each line once and without a
    // newline in the text. A child that has died or stays silent gives "(no answer)", which then
    // fails the comparison in the test.
    std::string ask(const std::string& line)
    {
        writeLine(input, line);
        std::string reply;
        return readLine(output, reply) ? reply : "(no answer)";
    }

private:
    static void writeLine(int fd, const std::string& text)
    {
        const std::string line = text + "\n";
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
    }
    static bool readLine(int fd, std::string& line)
    {
        line.clear();
        for (char c;;) {
            pollfd ready{fd, POLLIN, 0};
            // Reading one byte at a time never takes anything beyond the newline, so no buffer has
            // to be kept between lines. The 20 seconds apply to each byte, and a timeout ends the
            // child's loop just as the end of input does.
            if (poll(&ready, 1, 20000) != 1 || read(fd, &c, 1) != 1) return false;
            if (c == '\n') return true;
            line += c;
        }
    }
    // Stays at -1 when no pipe or fork could be made, and the destructor then has nothing to close
    // or to end.
    pid_t pid = -1;
    int input = -1, output = -1;
};

}

TEST_F(GameNetworkTest, twoGameProcessesOnOneFilePlayAMatch)
{
    const auto file = dataDir / "shared-network.sqlite";
    // Each process opens the file for itself after the fork, as a game does.
    auto side = [file](const kit::NetworkPlayer& who) {
        // The network, the recorder and the current match live in the lambda, which is mutable so
        // that they last from one command to the next.
        return [file, who, network = std::shared_ptr<kit::GameNetwork>(), heard = std::make_shared<kittest::TurnRecorder>(),
                match = std::shared_ptr<kit::TurnBasedMatch>()](const std::string& command) mutable -> std::string {
            // The first command opens the file, which happens in the child. An SQLite connection
            // must not be carried across a fork.
            if (!network) {
                auto opened = kit::openNetworkStoreFile(file);
                if (!opened.store) return "no file: " + opened.error;
                network = std::make_shared<kit::GameNetwork>(opened.store, who);
                network->signIn();
                network->registerListener(heard);
            }
            kit::RunLoop::main().advance(kit::GameNetwork::matchWatchInterval);   // a look for news
            std::string news;
            for (const auto& event : heard->events) news += event + "; ";
            heard->events.clear();
            // A match that came with news replaces the one held from before, so the commands below
            // work on the latest state.
            if (!heard->matches.empty()) match = heard->matches.back();
            if (command == "start") {
                match = startMatch(*network);
                return passTurn(*network, match, who.alias) ? "refused" : match->matchID;
            }
            if (command == "join") {
                network->loadOpenMatches([&](auto matches, auto) {
                    if (matches && !matches->empty()) network->joinMatch(matches->front()->matchID, [&](auto joined, auto) { match = joined; });
                });
                kit::RunLoop::main().runPending();
                // The join is asked for from inside the answer to the first load, so its own
                // answer needs another turn of the loop.
                kit::RunLoop::main().runPending();
                if (!match) return "nothing to join";
                const std::string found(match->matchData.begin(), match->matchData.end());
                return found + " | " + (passTurn(*network, match, who.alias + " struck") ? "refused" : "passed");
            }
            if (command == "win") {
                if (!match) return news + "no match";
                const std::string found(match->matchData.begin(), match->matchData.end());
                const auto refused = kittest::endMatch(*network, match, TurnBasedMatchOutcome::won, TurnBasedMatchOutcome::lost);
                return news + found + " | " + (refused ? "refused" : "won");
            }
            return news + (match ? describe(*match) : "no match");
        };
    };
    // Both children are forked before either is sent a command, so neither copies any open file or
    // client from the other's side.
    GameProcess annsGame(side(ann)), bobsGame(side(bob));
    const auto matchID = annsGame.ask("start");
    // Finding "M:" at position 0 means that the reply is a match id and not "refused" or a message
    // about the file.
    EXPECT_EQ(matchID.rfind("M:", 0), 0u) << matchID;
    EXPECT_EQ(bobsGame.ask("join"), "Ann | passed");
    // Ann's look for news comes before her command is carried out. The reply therefore opens with
    // the event, then gives the data Bob left, then says how ending the match went.
    EXPECT_EQ(annsGame.ask("win"), "moved Ann; Bob struck | won");
    // "look" is none of the known commands and falls through to the last return, which gives the
    // news and the match as it now stands.
    EXPECT_EQ(bobsGame.ask("look"), "moved Bob; Ann:won Bob:lost, ended");
}

namespace {

// Calls that wait for the network's answer on the run loop.
std::optional<kit::FriendList> friendsOf(kit::GameNetwork& network)
{
    std::optional<kit::FriendList> found;
    network.loadFriends([&](auto list, auto error) {
        EXPECT_FALSE(error);
        found = list;
    });
    kit::RunLoop::main().runPending();
    return found;
}

std::string aliases(const std::vector<kit::NetworkPlayer>& players)
{
    std::string text;
    for (const auto& player : players) text += (text.empty() ? "" : ", ") + player.alias;
    return text;
}

// "friends | asked them | they asked", each a list of aliases.
std::string standing(kit::GameNetwork& network)
{
    const auto list = friendsOf(network);
    if (!list) return "nothing";
    return aliases(list->friends) + " | " + aliases(list->requestsSent) + " | " + aliases(list->requestsReceived);
}

std::optional<kit::NetworkPlayer> find(kit::GameNetwork& network, const std::string& alias)
{
    std::optional<kit::NetworkPlayer> found;
    network.findPlayer(alias, [&](auto player, auto error) {
        EXPECT_FALSE(error);
        found = player;
    });
    kit::RunLoop::main().runPending();
    return found;
}

}

TEST_F(GameNetworkTest, twoGamesOnOneFileBecomeFriendsByRequestAndAnswer)
{
    const auto file = dataDir / "shared-network.sqlite";
    auto first = kit::openNetworkStoreFile(file), second = kit::openNetworkStoreFile(file);
    ASSERT_TRUE(first.store && second.store);
    auto a = client(ann, first.store), b = client(bob, second.store), c = client(cat, second.store);
    // Signing in stores each player's alias, and that has to be done before anyone can be found by
    // it.
    kit::RunLoop::main().runPending();   // each has reported itself

    // Ann finds Bob by his alias, in any case, and asks; it counts once he accepts.
    const auto found = find(*a, "BOB");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->teamPlayerId, bob.teamPlayerId);
    // Finding nobody is an answer without an error. The helper would record an error as a failure.
    EXPECT_FALSE(find(*a, "Nobody"));
    EXPECT_FALSE(kittest::answer([&](auto done) { a->sendFriendRequest(found->teamPlayerId, done); }));
    EXPECT_EQ(standing(*a), " | Bob | ");
    EXPECT_EQ(standing(*b), " |  | Ann");
    report(*a, "LevelsLeaderboard", 3);
    report(*b, "LevelsLeaderboard", 5);
    const kit::LeaderboardQuery friends{"LevelsLeaderboard", LeaderboardPlayerScope::friendsOnly};
    // A request already puts Bob on Ann's friends board, but without the two-way flag.
    EXPECT_EQ(ranks(*a, friends), (std::vector<std::string>{"Bob:1:5", "Ann:2:3"}));
    // There is no separate call for accepting: asking back someone who has asked is the
    // acceptance. Both lists then show a friend, and the requests are gone on both sides.
    EXPECT_FALSE(kittest::answer([&](auto done) { b->sendFriendRequest(ann.teamPlayerId, done); }));
    EXPECT_EQ(standing(*a), "Bob |  | ");
    EXPECT_EQ(standing(*b), "Ann |  | ");
    EXPECT_EQ(ranks(*a, friends), (std::vector<std::string>{"Bob:1:5:two-way", "Ann:2:3"}));

    // Cat asks Ann, who declines; then Ann ends her friendship with Bob.
    EXPECT_FALSE(kittest::answer([&](auto done) { c->sendFriendRequest(ann.teamPlayerId, done); }));
    EXPECT_EQ(standing(*a), "Bob |  | Cat");
    // Declining is the same call as ending a friendship. Cat's side is cleared as well, so she no
    // longer sees a request waiting.
    EXPECT_FALSE(kittest::answer([&](auto done) { a->removeFriend(cat.teamPlayerId, done); }));
    EXPECT_EQ(standing(*c), " |  | ");
    EXPECT_FALSE(kittest::answer([&](auto done) { a->removeFriend(bob.teamPlayerId, done); }));
    EXPECT_EQ(standing(*b), " |  | ");

    // Nobody is their own friend, nor the friend of a player the network does not know.
    EXPECT_TRUE(kittest::answer([&](auto done) { a->sendFriendRequest(ann.teamPlayerId, done); }));
    EXPECT_TRUE(kittest::answer([&](auto done) { a->sendFriendRequest("T:NOBODY", done); }));
    // The two refused requests must leave no trace, not even in the list of those sent.
    EXPECT_EQ(standing(*a), " |  | ");
}

TEST_F(GameNetworkTest, anAliasIsOneAPlayerWithoutRegardToCase)
{
    auto a = client(ann), b = client(bob);
    kit::RunLoop::main().runPending();
    const auto aliasError = [&](kit::GameNetwork& network, const std::string& alias) {
        // An answer without an error becomes "kept", so that success and refusal can be compared
        // as plain text.
        const auto error = kittest::answer([&](auto done) { network.setAlias(alias, done); });
        return error ? error->localizedDescription : "kept";
    };
    // The spaces at both ends are cut off before the alias is stored, as the next line shows.
    EXPECT_EQ(aliasError(*a, "  Ann the Brave "), "kept");
    EXPECT_EQ(a->localPlayer().alias, "Ann the Brave");
    EXPECT_EQ(aliasError(*b, "ANN THE BRAVE"), "Another player has that alias.");
    // After a refusal the client must go on using its old alias and not the one it asked for.
    EXPECT_EQ(b->localPlayer().alias, "Bob");
    // Three spaces have nothing left once trimmed, 41 letters are one too many, and the last two
    // hold control characters, an escape and U+0085. All of them get the same message, whatever
    // the reason.
    for (const std::string& unfit : {std::string("   "), std::string(41, 'x'), std::string("Bob\x1b[2J"), std::string("Bo\u0085b")})
        EXPECT_EQ(aliasError(*b, unfit), "An alias is 1 to 40 characters long.") << unfit;
    EXPECT_EQ(aliasError(*b, std::string(40, 'x')), "kept");
    // Found by capitals although it was stored in small letters, so case is ignored at the full
    // length of 40 too.
    EXPECT_EQ(find(*a, std::string(40, 'X'))->teamPlayerId, bob.teamPlayerId);
}

namespace {

// A store that answers only once the test opens its gate, as a server holding a lock would.
class GatedStore final : public kit::GameNetworkStore {
public:
    void open()
    {
        {
            std::lock_guard guard(lock);
            isOpen = true;
        }
        opened.notify_all();
    }

    // The comma runs wait to its end first and then returns the inner store's answer. The other
    // calls passed on to the inner store do the same.
    bool savePlayer(const kit::NetworkPlayer& player) override { return wait(), inner->savePlayer(player); }
    std::optional<std::vector<kit::NetworkPlayer>> players() override { return wait(), inner->players(); }
    std::optional<std::vector<kit::NetworkPlayer>> findPlayers(const std::string& alias) override
    {
        return wait(), inner->findPlayers(alias);
    }
    bool addFriendship(const std::string& from, const std::string& to) override { return wait(), inner->addFriendship(from, to); }
    bool removeFriendship(const std::string& a, const std::string& b) override { return wait(), inner->removeFriendship(a, b); }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        return wait(), inner->friendships();
    }
    bool addScore(const kit::NetworkScoreRecord& score) override { return wait(), inner->addScore(score); }
    std::optional<std::vector<kit::NetworkScoreRecord>> scores(const std::string& board, double since) override
    {
        return wait(), inner->scores(board, since);
    }
    bool saveAchievement(const kit::NetworkAchievementRecord& achievement) override
    {
        return wait(), inner->saveAchievement(achievement);
    }
    std::optional<std::vector<kit::NetworkAchievementRecord>> achievements(const std::string& player) override
    {
        return wait(), inner->achievements(player);
    }
    std::optional<std::int64_t> matchChangeMark() override { return wait(), inner->matchChangeMark(); }
    kit::MatchChange createMatch(const std::string& id, const std::string& creator, std::size_t seats, double now) override
    {
        return wait(), inner->createMatch(id, creator, seats, now);
    }
    std::optional<std::vector<kit::NetworkMatchRecord>> matchesOf(const std::string& player, double now) override
    {
        return wait(), inner->matchesOf(player, now);
    }

protected:
    // Never reached: the match calls above go to the inner store whole.
    kit::MatchChange changeMatch(const std::string&, const std::function<MatchEdit(kit::NetworkMatchRecord&)>&) override
    {
        return {std::nullopt, MatchRefusal::unavailable};
    }
    kit::MatchChange insertMatch(kit::NetworkMatchRecord) override { return {std::nullopt, MatchRefusal::unavailable}; }
    std::optional<std::vector<kit::NetworkMatchRecord>> readMatchesOf(const std::string&) override { return std::nullopt; }
    std::optional<std::vector<kit::NetworkMatchRecord>> readOpenMatches(const std::string&, std::size_t) override
    {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> matchesPastDeadline(double) override { return std::nullopt; }

private:
    void wait()
    {
        std::unique_lock guard(lock);
        // The condition is tested before sleeping and after each waking, so a call made after the
        // gate has opened passes at once and a chance wakeup does not let one through. The gate is
        // never shut again.
        opened.wait(guard, [this] { return isOpen; });
    }

    std::shared_ptr<kit::GameNetworkStore> inner = kit::makeMemoryNetworkStore();
    std::mutex lock;
    std::condition_variable opened;
    bool isOpen = false;
};

}

TEST_F(GameNetworkTest, aStoreThatDoesNotAnswerKeepsNoCallWaiting)
{
    auto gated = std::make_shared<GatedStore>();
    // The queue runs on a thread of its own, so it is that thread that gets stuck in the store.
    // Were the work done on the test's thread, the first call would wait for a gate that only the
    // test can open.
    kit::GameNetwork network(gated, ann, std::make_shared<kit::SerialQueue>(kit::SerialQueue::Mode::ownThread));
    network.setLeaderboards({{"LevelsLeaderboard", true, {}}});
    network.signIn();
    std::vector<std::string> answers;
    network.reportScores({{"LevelsLeaderboard", 7, 0}}, [&](auto error) { answers.push_back(error ? "report failed" : "reported"); });
    kit::RunLoop::main().runPending();   // the report goes to the store, which holds it
    // Success needs both a match and no error, and the load below wants exactly one entry. The 7
    // reported first must thus be in the store before the ranks are read.
    network.startMatch({}, [&](auto match, auto error) { answers.push_back(match && !error ? "started" : "not started"); });
    network.loadScores({"LevelsLeaderboard"}, [&](auto entries, auto) {
        answers.push_back(entries && entries->size() == 1 ? "ranked" : "not ranked");
    });
    network.loadFriends([&](auto list, auto) { answers.push_back(list ? "friends" : "no friends"); });

    // Every call came back at once; the work waits in the queue, and nothing is answered.
    kit::RunLoop::main().advance(60);
    EXPECT_EQ(network.storeQueue().pending(), 4u);
    EXPECT_TRUE(answers.empty());

    // The store answers: each answer on a later turn of the loop, in the order asked.
    gated->open();
    ASSERT_TRUE(network.storeQueue().waitUntilIdle(10));
    // The work is finished, yet nothing has been told: the queue's thread never calls back by
    // itself. The callbacks run on the loop's thread, so answers needs no lock.
    EXPECT_TRUE(answers.empty());
    kit::RunLoop::main().runPending();
    EXPECT_EQ(answers, (std::vector<std::string>{"reported", "started", "ranked", "friends"}));
}

TEST_F(GameNetworkTest, aNewFriendOrAliasIsToldToTheSignInHandlerAgain)
{
    auto a = client(ann), b = client(bob);
    int heard = 0;
    a->setAuthenticateHandler([&](const kit::AuthenticationResult&) { ++heard; });
    // The client had already signed in before the handler was set, and the handler still hears the
    // result once.
    kit::RunLoop::main().runPending();
    ASSERT_EQ(heard, 1);
    EXPECT_FALSE(kittest::answer([&](auto done) { a->sendFriendRequest(bob.teamPlayerId, done); }));
    EXPECT_FALSE(kittest::answer([&](auto done) { a->setAlias("Annie", done); }));
    // Bob's alias differs only in its capital, so this is refused. The count of 3 is made up of
    // the sign-in, the request and the new alias.
    EXPECT_TRUE(kittest::answer([&](auto done) { a->setAlias("bob", done); }));   // refused: nothing new
    EXPECT_EQ(heard, 3);
}
