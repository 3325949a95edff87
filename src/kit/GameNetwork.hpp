#pragma once
// The game network, kept on this machine: the local player and their sign-in, friends,
// leaderboards and achievements. Every answer comes on a later turn of the main run
// loop, never inside the call, as on a real network. The shared instance keeps its data
// in a SQLite file that every game process of this machine can share (by default a file
// in the data directory).
#include "kit/Date.hpp"
#include "kit/GameNetworkStore.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct NetworkError {
    std::string localizedDescription;
    bool operator==(const NetworkError&) const = default;
};

enum class LeaderboardPlayerScope { global, friendsOnly };
// Today counts from local midnight; a week is the last seven days.
enum class LeaderboardTimeScope { today, week, allTime };

struct LeaderboardDescription {
    std::string identifier;
    bool hasFormattedValue = true;    // the value written out with grouping, "12,345"
};

struct ScoreReport {
    std::string leaderboardId;
    std::int64_t value = 0;
    std::int64_t context = 0;
};

struct LeaderboardQuery {
    std::string leaderboardId;
    LeaderboardPlayerScope playerScope = LeaderboardPlayerScope::global;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::allTime;
    std::int64_t rangeStart = 1;      // ranks from 1
    std::int64_t rangeLength = 100;
};

// One player's best score in a query's window.
struct LeaderboardEntry {
    NetworkPlayer player;
    std::int64_t rank = 0;
    std::int64_t value = 0;
    std::optional<std::string> formattedValue;
    std::int64_t context = 0;
    Date date;
    bool isTwoWayFriend = false;      // both count each other as friends; never the local player
};

struct AchievementReport {
    std::string identifier;
    double percentComplete = 0;
};

struct NetworkAchievement {
    std::string identifier;
    double percentComplete = 0;
    bool isCompleted = false;
    Date lastReportedDate;
};

class ViewController;

// What the sign-in handler is told: signed in (neither set), a sign-in page to present
// first, or an error.
struct AuthenticationResult {
    std::shared_ptr<ViewController> signInPage;
    std::optional<NetworkError> error;
};

enum class SignInMode { signedIn, needsSignIn, failing };

// How the program sets up the shared network, once at start (the game reads these from
// its environment). Empty texts keep the defaults.
struct GameNetworkSettings {
    std::string file;       // the store every game process shares; else one in the data directory
    std::string signIn;     // "signed-in", "needs-sign-in" or "error"
    std::string alias;      // the local player's alias, kept from then on
    std::string friends;    // team player ids the local player counts as friends, comma separated
};
enum class NetworkCall { authenticate, reportScores, loadScores, reportAchievements, loadAchievements };

// Main thread only.
class GameNetwork {
public:
    using ErrorCompletion = std::function<void(std::optional<NetworkError>)>;
    using ScoresCompletion = std::function<void(std::optional<std::vector<LeaderboardEntry>>, std::optional<NetworkError>)>;
    using AchievementsCompletion =
        std::function<void(std::optional<std::vector<NetworkAchievement>>, std::optional<NetworkError>)>;

    GameNetwork(std::shared_ptr<GameNetworkStore> store, NetworkPlayer localPlayer);

    // The game's network, made on first use from the settings. The local player's id is
    // made once and kept in the data directory.
    static GameNetwork& shared();
    static void resetShared();
    // Takes effect when the shared network is next made; the test reset clears them.
    static void configureShared(GameNetworkSettings settings);

    // The leaderboards the game has; reports and loads of any other are refused.
    void setLeaderboards(std::vector<LeaderboardDescription> leaderboards);
    const std::vector<LeaderboardDescription>& leaderboards() const { return boards; }
    void setSignInMode(SignInMode mode) { signInMode = mode; }

    const NetworkPlayer& localPlayer() const { return player; }
    bool isAuthenticated() const { return authenticated; }
    // Installs the handler and starts signing in; the handler is called on a later turn,
    // and again once the player signs in on the sign-in page.
    void setAuthenticateHandler(std::function<void(const AuthenticationResult&)> handler);
    // The sign-in page's button: the player is signed in and the handler told again.
    void signIn();
    // The local player counts another as a friend (one direction).
    void addFriend(const std::string& teamPlayerId);

    // Works whether or not the player is signed in.
    void reportScores(const std::vector<ScoreReport>& scores, ErrorCompletion completion);
    // Needs a signed-in player.
    void loadScores(const LeaderboardQuery& query, ScoresCompletion completion);
    void reportAchievements(const std::vector<AchievementReport>& achievements, ErrorCompletion completion);
    void loadAchievements(AchievementsCompletion completion);

    // Tests: the next call of that kind fails with the error, or with neither a result
    // nor an error when it is empty.
    void failNext(NetworkCall call, std::optional<NetworkError> error);

private:
    std::optional<std::optional<NetworkError>> takeFailure(NetworkCall call);
    std::optional<std::vector<LeaderboardEntry>> rankedScores(const LeaderboardQuery& query);
    const LeaderboardDescription* leaderboard(const std::string& identifier) const;

    std::shared_ptr<GameNetworkStore> store;
    NetworkPlayer player;
    bool authenticated = false;
    SignInMode signInMode = SignInMode::signedIn;
    std::function<void(const AuthenticationResult&)> authenticateHandler;
    std::vector<LeaderboardDescription> boards;
    std::map<NetworkCall, std::deque<std::optional<NetworkError>>> failures;
};

}
