#pragma once
// The game network: the local player and their sign-in, friends, leaderboards,
// achievements and turn-based matches. Every answer comes on a later turn of the main run
// loop, never inside the call, as on a real network. The shared instance keeps its data
// in a SQLite file that game processes can share (by default a file in the data
// directory) or on a PostgreSQL server, and reaches either on a thread of its own, so
// that a locked file or a slow server never holds the game up.
#include "kit/Date.hpp"
#include "kit/GameNetworkStore.hpp"
#include "kit/TurnBasedMatch.hpp"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

class SerialQueue;

struct NetworkError {
    std::string localizedDescription;
    std::optional<MatchRefusal> refusal = std::nullopt;    // why a change to a match was refused
    bool operator==(const NetworkError&) const = default;
};

enum class LeaderboardPlayerScope { global, friendsOnly };
// Today counts from local midnight; a week is the last seven days.
enum class LeaderboardTimeScope { today, week, allTime };

struct LeaderboardDescription {
    std::string identifier;
    bool hasFormattedValue = true;    // the value written out with grouping, "12,345"
    std::string title;                // what players read; the identifier when empty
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

// An achievement the game has, with what players read for it.
struct AchievementDescription {
    std::string identifier;
    std::string title;                // the identifier when empty
};

struct NetworkAchievement {
    std::string identifier;
    double percentComplete = 0;
    bool isCompleted = false;
    Date lastReportedDate;
};

// The local player's friends as the network has them: a friendship counts once both
// have accepted it.
struct FriendList {
    std::vector<NetworkPlayer> friends;
    std::vector<NetworkPlayer> requestsReceived;   // they asked; the local player has not answered
    std::vector<NetworkPlayer> requestsSent;       // the local player asked; they have not answered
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
    std::string url;        // a PostgreSQL server shared by players on several machines, in place of the file
    std::string signIn;     // "signed-in", "needs-sign-in" or "error"
    std::string alias;      // the local player's alias, kept from then on
    std::string friends;    // team player ids the local player counts as friends, comma separated
};
enum class NetworkCall {
    authenticate, reportScores, loadScores, reportAchievements, loadAchievements,
    loadMatches, findMatch, endTurn, endMatch, quitMatch,     // findMatch: starting or joining
    loadFriends, changeFriends, findPlayer, setAlias,          // changeFriends: ask, accept, decline, remove
};

class Timer;

// Main thread only.
class GameNetwork {
public:
    using ErrorCompletion = std::function<void(std::optional<NetworkError>)>;
    using ScoresCompletion = std::function<void(std::optional<std::vector<LeaderboardEntry>>, std::optional<NetworkError>)>;
    using AchievementsCompletion =
        std::function<void(std::optional<std::vector<NetworkAchievement>>, std::optional<NetworkError>)>;
    using MatchCompletion = std::function<void(std::shared_ptr<TurnBasedMatch>, std::optional<NetworkError>)>;
    using MatchesCompletion =
        std::function<void(std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>, std::optional<NetworkError>)>;
    using FriendsCompletion = std::function<void(std::optional<FriendList>, std::optional<NetworkError>)>;
    using PlayerCompletion = std::function<void(std::optional<NetworkPlayer>, std::optional<NetworkError>)>;

    // While a match listener is registered, the network looks this often for other
    // players' moves and for turns that have run out of time.
    static constexpr double matchWatchInterval = 1;
    // The matchmaker lists at most this many matches waiting for a player.
    static constexpr std::size_t openMatchListLength = 20;
    // An alias is this many characters at most, none of them control characters.
    static constexpr std::size_t longestAlias = 40;

    // Without a queue the store is used at once, in the caller (a store in memory); the
    // shared network gives the file and the server a thread of their own.
    GameNetwork(std::shared_ptr<GameNetworkStore> store, NetworkPlayer localPlayer,
                std::shared_ptr<SerialQueue> queue = nullptr);
    ~GameNetwork();
    GameNetwork(const GameNetwork&) = delete;
    GameNetwork& operator=(const GameNetwork&) = delete;

    // The game's network, made on first use from the settings. The local player's id is
    // made once and kept in the data directory.
    static GameNetwork& shared();
    static void resetShared();
    // Takes effect when the shared network is next made; the test reset clears them.
    static void configureShared(GameNetworkSettings settings);
    // Tests: this network (on an in-memory store, say) is the shared one until the reset.
    static void installShared(std::unique_ptr<GameNetwork> network);

    // The leaderboards the game has; reports and loads of any other are refused.
    void setLeaderboards(std::vector<LeaderboardDescription> leaderboards);
    const std::vector<LeaderboardDescription>& leaderboards() const { return boards; }
    // What players read for a leaderboard: its title, else its identifier.
    std::string leaderboardTitle(const std::string& identifier) const;
    // The game's achievements, for their titles; reports of any other are still taken.
    void setAchievements(std::vector<AchievementDescription> achievements) { achievementList = std::move(achievements); }
    const std::vector<AchievementDescription>& achievements() const { return achievementList; }
    // What players read for an achievement: its title, else its identifier.
    std::string achievementTitle(const std::string& identifier) const;
    void setSignInMode(SignInMode mode) { signInMode = mode; }

    const NetworkPlayer& localPlayer() const { return player; }
    bool isAuthenticated() const { return authenticated; }
    // Installs the handler and starts signing in; the handler is called on a later turn,
    // and again once the player signs in on the sign-in page.
    void setAuthenticateHandler(std::function<void(const AuthenticationResult&)> handler);
    // The sign-in page's button: the player is signed in and the handler told again.
    void signIn();
    // The local player counts another as a friend (one direction), unasked: the start's setting.
    void addFriend(const std::string& teamPlayerId);

    // Friends; each needs a signed-in player.
    void loadFriends(FriendsCompletion completion);
    // The player of that alias, without regard to case; none when nobody has it.
    void findPlayer(const std::string& alias, PlayerCompletion completion);
    // Asks another player to be friends, or accepts their request.
    void sendFriendRequest(const std::string& teamPlayerId, ErrorCompletion completion);
    // Turns down another's request, withdraws one's own, or ends a friendship: neither
    // counts the other any more.
    void removeFriend(const std::string& teamPlayerId, ErrorCompletion completion);
    // The local player's new alias, refused when another player has it.
    void setAlias(const std::string& alias, ErrorCompletion completion);
    // Where the local player's identity is kept, so that a new alias stays (the shared network's).
    void setIdentityFile(std::filesystem::path file) { identityFile = std::move(file); }

    // Works whether or not the player is signed in.
    void reportScores(const std::vector<ScoreReport>& scores, ErrorCompletion completion);
    // Needs a signed-in player.
    void loadScores(const LeaderboardQuery& query, ScoresCompletion completion);
    void reportAchievements(const std::vector<AchievementReport>& achievements, ErrorCompletion completion);
    void loadAchievements(AchievementsCompletion completion);

    // Turn-based matches; each needs a signed-in player, and the network refuses a move
    // that is not the local player's to make.
    // A new match with a seat for each of the request's most players: the local player in
    // the first, whose turn it is, and the others open.
    void startMatch(const TurnBasedMatchRequest& request, MatchCompletion completion);
    // Takes the open seat of another player's match whose turn waits there.
    void joinMatch(const std::string& matchID, MatchCompletion completion);
    // Every match the local player has a seat in, ended ones too, oldest first.
    void loadMatches(MatchesCompletion completion);
    // Other players' matches whose turn waits at an open seat, oldest first.
    void loadOpenMatches(MatchesCompletion completion);
    // Stores the data and gives the turn to the first of the next participants still in
    // play, who then has `timeout` seconds. The match is brought up to date when the
    // completion runs, as it is for the two below.
    void endTurn(std::shared_ptr<TurnBasedMatch> match, const std::vector<TurnBasedParticipant>& nextParticipants,
                 double timeout, std::vector<std::uint8_t> data, ErrorCompletion completion);
    // Ends the match with the outcomes set on its participants.
    void endMatchInTurn(std::shared_ptr<TurnBasedMatch> match, std::vector<std::uint8_t> data, ErrorCompletion completion);
    // Leaves a match while it is another's turn: the local player's outcome becomes quit.
    void participantQuitOutOfTurn(std::shared_ptr<TurnBasedMatch> match, ErrorCompletion completion);

    // Listeners are kept weakly and told on later turns; registering one twice changes nothing.
    void registerListener(const std::shared_ptr<TurnBasedEventListener>& listener);
    void unregisterListener(const TurnBasedEventListener* listener);
    // What the matchmaker passes on: a match the player picked, and a quit asked for
    // during the player's own turn (the game ends that match itself).
    void chooseMatch(std::shared_ptr<TurnBasedMatch> match);
    void askToQuit(std::shared_ptr<TurnBasedMatch> match);
    // Lines for the player when another's move or a time-out gives them the turn or ends
    // one of their matches on the shared network ("Your turn in the match with Bob."), and
    // the shared network's one notice when its file could not be used, kept until a
    // listener is set.
    static void setTurnBannerListener(std::function<void(const std::string&)> listener);

    // Tests: the next call of that kind fails with the error, or with neither a result
    // nor an error when it is empty.
    void failNext(NetworkCall call, std::optional<NetworkError> error);
    // Tests: the queue the store's work waits in.
    const SerialQueue& storeQueue() const { return *queue; }

private:
    // Runs the work on the store, away from the main thread when the store has a thread,
    // then `then` with its result on a later turn of the main run loop, if we still exist.
    template <typename Result>
    void onStore(std::function<Result(GameNetworkStore&)> work, std::function<void(GameNetwork&, Result)> then);
    // Changes a match on the store, then brings `match` up to date and tells the completion.
    void changeMatch(std::function<MatchChange(GameNetworkStore&)> change, std::shared_ptr<TurnBasedMatch> match,
                     ErrorCompletion completion);
    void loadMatchList(std::function<std::optional<std::vector<NetworkMatchRecord>>(GameNetworkStore&)> read,
                       MatchesCompletion completion);
    void watchMatches();
    // What a look at the player's matches found: events for those changed by someone else.
    void takeNews(std::int64_t mark, const std::vector<NetworkMatchRecord>& records,
                  const std::map<std::string, NetworkPlayer>& players);
    void tellListeners(std::function<void(TurnBasedEventListener&)> event);

    // Reports wait until no other work is due and go to the store in one transaction (the
    // network's end writes what is left); reads count them meanwhile. Each completion is
    // told after the commit, so a report told as done is stored.
    void queueReports(NetworkReportBatch batch, ErrorCompletion completion);
    void writeReportsWhenIdle(int turnsLeft);
    void writeReports(bool tellCompletions = true);
    static constexpr int maximumReportDelayTurns = 64;
    // Ranks beyond this are not read: a leaderboard page shows the first hundred.
    static constexpr std::int64_t mostRanksRead = 1000;

    std::optional<std::optional<NetworkError>> takeFailure(NetworkCall call);
    const LeaderboardDescription* leaderboard(const std::string& identifier) const;
    void tellPlayerChanged();
    // Why a call of that kind that needs a signed-in player cannot go to the store, if it cannot.
    std::optional<std::optional<NetworkError>> refusal(NetworkCall call);

    std::shared_ptr<GameNetworkStore> store;     // used only through the queue
    std::shared_ptr<SerialQueue> queue;
    NetworkPlayer player;
    std::filesystem::path identityFile;
    bool authenticated = false;
    SignInMode signInMode = SignInMode::signedIn;
    std::function<void(const AuthenticationResult&)> authenticateHandler;
    std::vector<LeaderboardDescription> boards;
    std::vector<AchievementDescription> achievementList;
    std::map<NetworkCall, std::deque<std::optional<NetworkError>>> failures;

    std::vector<std::weak_ptr<TurnBasedEventListener>> listeners;
    std::shared_ptr<Timer> watchTimer;
    std::map<std::string, std::int64_t> knownVersions;   // of the player's matches, as last seen
    bool watchedOnce = false;                             // the first look only takes stock
    std::optional<std::int64_t> lastChangeMark;
    std::optional<double> nextDeadline;
    bool isWatching = false;                              // a look is on its way: the next tick waits
    NetworkReportBatch pendingReports;
    std::vector<ErrorCompletion> pendingCompletions;
    bool reportsQueued = false;
    std::shared_ptr<GameNetwork*> self = std::make_shared<GameNetwork*>(this);   // the timer's weak link to us
};

}
