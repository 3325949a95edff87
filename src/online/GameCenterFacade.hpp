#pragma once
// The game's gateway to the game network: sign-in, scores, achievements and matches. Its
// answers reach one delegate, which the action page takes each time it shows.
//
// FIXME: the least the action page needs until the gateway is built: sign-in, turn events
// and the ending of matches come with it.
#include "kit/GameNetwork.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

// Whoever listens to the gateway. Only the first call is required; the others do nothing
// unless the listener answers them.
class GameCenterFacadeDelegate {
public:
    virtual ~GameCenterFacadeDelegate() = default;
    // Sign-in finished and the player is signed in.
    virtual void gameCenterLoggedInAndReady() = 0;
    // The top scores of one leaderboard.
    virtual void receivedTopLeaderboardScores(const std::string& leaderboardId,
                                              const std::vector<kit::LeaderboardEntry>& scores);
    // The scores of the player's two-way friends, and the player.
    virtual void knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>& friendsScores,
                                      const kit::NetworkPlayer& thisPlayersDetails);
    // The player's achievements are now in the gateway.
    virtual void gameCenterAchievementsReceived();
    // The player's matches that have not ended.
    virtual void liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& matches);
};

class GameCenterFacade {
public:
    // The nine leaderboards the game reports to; the network refuses any other.
    static const std::vector<std::string>& leaderboardIdentifiers();

    // Made on first use; it tells the shared network which leaderboards the game has.
    static GameCenterFacade& shared();

    // The network's own page for one leaderboard over the page, or the not-available alert.
    void showLeaderboard(const std::string& leaderboardId, kit::ViewController& presenter,
                         kit::LeaderboardPlayerScope playerScope, kit::LeaderboardTimeScope timeScope) const;
    // Ranks 1 to count among all players, for the delegate; nothing unless signed in.
    void loadTopScores(const std::string& leaderboardId, std::int64_t count, kit::LeaderboardTimeScope timeScope) const;
    // The all-time scores of the player's two-way friends, for the delegate; nothing unless signed in.
    void loadFriendsScores(const std::string& leaderboardId) const;
    // One score, context 0, signed in or not; the answer is only logged.
    static void reportScore(const std::string& leaderboardId, std::int64_t value);
    // What the network answers when asked for the player's achievements.
    void receiveAchievements(const std::optional<std::vector<kit::NetworkAchievement>>& achievements,
                             const std::optional<kit::NetworkError>& error);
    // What the network answers when an achievement is reported.
    static void logAchievementReportError(const std::optional<kit::NetworkError>& error);
    // What the network answers when asked for the player's matches: those still in play go
    // to the delegate.
    void receiveLoadedMatches(const std::optional<std::vector<std::shared_ptr<kit::TurnBasedMatch>>>& matches,
                              const std::optional<kit::NetworkError>& error) const;
    static void showNotAvailableAlert(kit::ViewController& presenter);

    bool isUsingGameCenter = false;                              // signed in
    std::optional<std::int64_t> gameCenterAchievementCount;      // known once achievements arrived
    std::optional<std::vector<kit::NetworkAchievement>> gameCenterAchievements;
    std::weak_ptr<GameCenterFacadeDelegate> delegate;            // whoever took it last
};

}
