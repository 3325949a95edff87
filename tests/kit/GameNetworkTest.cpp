#include "kit/GameNetwork.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <limits>

using testsupport::GameTest;
using kit::LeaderboardPlayerScope;
using kit::LeaderboardTimeScope;

namespace {

const kit::NetworkPlayer ann{"T:ANN", "Ann", "Ann"};
const kit::NetworkPlayer bob{"T:BOB", "Bob", "Bob"};
const kit::NetworkPlayer cat{"T:CAT", "Cat", "Cat"};

// Clients of one network, each signed in as its own player.
class GameNetworkTest : public GameTest {
protected:
    std::unique_ptr<kit::GameNetwork> client(const kit::NetworkPlayer& player,
                                             std::shared_ptr<kit::GameNetworkStore> on = nullptr)
    {
        auto network = std::make_unique<kit::GameNetwork>(on ? on : store, player);
        network->setLeaderboards({{"LevelsLeaderboard", true}, {"ClansLeaderboard", false}});
        network->signIn();
        return network;
    }
    void report(kit::GameNetwork& network, const std::string& board, std::int64_t value)
    {
        network.reportScores({{board, value, 0}}, nullptr);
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
        EXPECT_FALSE(answered);
        kit::RunLoop::main().runPending();
        EXPECT_TRUE(answered);
        return seen;
    }

    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
};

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
        kit::GameNetwork network(store, ann);
        network.setSignInMode(c.mode);
        std::vector<kit::AuthenticationResult> results;
        network.setAuthenticateHandler([&](const kit::AuthenticationResult& result) { results.push_back(result); });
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
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard"}), (std::vector<std::string>{"Bob:1:7", "Cat:2:7", "Ann:3:5"}));
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 2, 1}),
              std::vector<std::string>{"Cat:2:7"});
    EXPECT_TRUE(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 4, 10})
                    .empty());
    EXPECT_EQ(ranks(*a, {"LevelsLeaderboard", LeaderboardPlayerScope::global, LeaderboardTimeScope::allTime, 3,
                         std::numeric_limits<std::int64_t>::max()}),
              std::vector<std::string>{"Ann:3:5"});

    report(*a, "LevelsLeaderboard", 12345);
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
    kit::RunLoop::main().advance(6 * 86400 - 36000);   // midnight at the start of the eighth day
    report(*c, "LevelsLeaderboard", 10);
    const auto scope = [](LeaderboardTimeScope time) {
        return kit::LeaderboardQuery{"LevelsLeaderboard", LeaderboardPlayerScope::global, time};
    };
    EXPECT_EQ(ranks(*a, scope(LeaderboardTimeScope::today)), std::vector<std::string>{"Cat:1:10"});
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
    EXPECT_EQ(ranks(*c, friends), std::vector<std::string>{"Cat:1:3"});
}

TEST_F(GameNetworkTest, refusalsAndInjectedFailures)
{
    kit::GameNetwork network(store, ann);
    network.setLeaderboards({{"LevelsLeaderboard", true}});
    std::vector<std::optional<kit::NetworkError>> errors;
    auto record = [&](std::optional<kit::NetworkError> error) { errors.push_back(error); };
    network.reportScores({{"LevelsLeaderboard", 3, 0}}, record);    // fine before sign-in
    network.reportScores({{"NoSuchBoard", 3, 0}}, record);
    network.failNext(kit::NetworkCall::reportScores, kit::NetworkError{"Injected"});
    network.reportScores({{"LevelsLeaderboard", 4, 0}}, record);
    int neither = 0, notSignedIn = 0;
    network.loadScores({"LevelsLeaderboard"}, [&](auto entries, auto error) { notSignedIn += !entries && error; });
    network.signIn();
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
    kit::RunLoop::main().advance(10);
    a->reportAchievements({{"fisher", 25}, {"hunter", 50}, {"crafter", 250}}, nullptr);
    std::vector<kit::NetworkAchievement> loaded;
    a->loadAchievements([&](auto list, auto error) {
        EXPECT_FALSE(error);
        loaded = list.value_or(loaded);
    });
    kit::RunLoop::main().runPending();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].identifier, "crafter");
    EXPECT_DOUBLE_EQ(loaded[0].percentComplete, 100);
    EXPECT_EQ(loaded[1].identifier, "fisher");
    EXPECT_DOUBLE_EQ(loaded[1].percentComplete, 40);
    EXPECT_FALSE(loaded[1].isCompleted);
    EXPECT_TRUE(loaded[2].isCompleted);
    EXPECT_DOUBLE_EQ(loaded[2].lastReportedDate.secondsSince1970, testsupport::fixedStartSeconds);
}

TEST_F(GameNetworkTest, twoClientsOnOneFileSeeEachOthersRanks)
{
    const auto file = dataDir / "shared-network.sqlite";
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
    EXPECT_EQ(ranks(*b, friends), (std::vector<std::string>{"Bob:1:40", "Ann:2:12:two-way"}));

    // A hostile alias is only ever data.
    auto d = client({"T:EVE", "Eve'); DROP TABLE scores;--", "Eve"}, first.store);
    report(*d, "LevelsLeaderboard", 1);
    EXPECT_EQ(ranks(*b, {"LevelsLeaderboard"}).back(), "Eve'); DROP TABLE scores;--:4:1");
}

TEST_F(GameNetworkTest, sharedNetworkKeepsItsPlayerInTheDataDirectory)
{
    kit::GameNetworkSettings settings;
    settings.alias = "Wanderer";
    kit::GameNetwork::configureShared(settings);
    const auto id = kit::GameNetwork::shared().localPlayer().teamPlayerId;
    kit::GameNetwork::configureShared({});
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().alias, "Wanderer");
    kit::GameNetwork::resetShared();
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().teamPlayerId, id);
    EXPECT_EQ(kit::GameNetwork::shared().localPlayer().alias, "Wanderer");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game-network.sqlite"));
}
