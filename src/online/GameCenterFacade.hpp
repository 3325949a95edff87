#pragma once
// The game's one gateway to the game network: the local player's sign-in, the network's
// own leaderboard page, the top scores and the friends' scores of a leaderboard, score
// reports, the player's achievements, turn-based match events and ending a match. What
// comes back goes to one listener at a time, the weak delegate, which the page on screen
// takes. Failures are logged and otherwise ignored; nothing is retried.
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/TurnBasedMatch.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

// The leaderboards of the game network; each report gives one of them a whole number.
inline constexpr const char* levelsLeaderboard = "LevelsLeaderboard";                     // the level
inline constexpr const char* xpLeaderboard = "XpLeaderboard";                             // experience points
inline constexpr const char* hourGlassLeaderboard = "HourGlassLeaderboard";               // half-hours played
inline constexpr const char* coinsLeaderboard = "CoinsLeaderboard";                       // Silver Coins owned
inline constexpr const char* achievementsLeaderboard = "AchievementsLeaderboard";         // achievements won
inline constexpr const char* clansLeaderboard = "ClansLeaderboard";                       // clan size
inline constexpr const char* supportersLeaderboard = "SupportersLeaderboard";             // the supporter score
inline constexpr const char* pvpLeaderboard = "PvPLeaderboard";                           // tame match wins
inline constexpr const char* enemiesDefeatedLeaderboard = "EnemiesDefeatedLeaderboard";   // enemies defeated

// A leaderboard of the game network and the name players read for it there.
struct LeaderboardName {
    const char* identifier;
    const char* title;
};

// What the page on screen hears from the gateway. Only the first is required; a page that
// leaves another out is simply not told.
class GameCenterFacadeDelegate {
public:
    virtual ~GameCenterFacadeDelegate() = default;
    // Sign-in succeeded.
    virtual void gameCenterLoggedInAndReady() = 0;
    // The top scores of a leaderboard arrived (perhaps none).
    virtual void receivedTopLeaderboardScores(const std::string& /*leaderboardId*/,
                                              const std::vector<kit::LeaderboardEntry>& /*scores*/) {}
    // The scores of the player's two-way friends arrived (perhaps none), with the player.
    virtual void knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>& /*friendsScores*/,
                                      const kit::NetworkPlayer& /*thisPlayersDetails*/) {}
    // The player's achievements are now kept in the gateway.
    virtual void gameCenterAchievementsReceived() {}
    // A match the player picked, started or joined, to be played now.
    virtual void playersTurnForMatch(std::shared_ptr<kit::TurnBasedMatch> /*match*/) {}
    // The player asked, on the network's pages, to quit a match during their own turn.
    virtual void thisPlayerQuitMatch(const kit::NetworkPlayer& /*player*/, std::shared_ptr<kit::TurnBasedMatch> /*match*/) {}
    // The player's matches that have not ended (perhaps none).
    virtual void liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& /*matches*/) {}
};

class GameCenterFacade final : public std::enable_shared_from_this<GameCenterFacade>,
                               public kit::GameNetworkViewControllerDelegate,
                               public kit::TurnBasedEventListener {
public:
    static constexpr std::array<LeaderboardName, 9> leaderboards{{
        {levelsLeaderboard, "Levels"},
        {xpLeaderboard, "Experience"},
        {hourGlassLeaderboard, "Time Played"},
        {coinsLeaderboard, "Silver Coins"},
        {achievementsLeaderboard, "Achievements"},
        {clansLeaderboard, "Clan Size"},
        {supportersLeaderboard, "Supporters"},
        {pvpLeaderboard, "Tame Match Wins"},
        {enemiesDefeatedLeaderboard, "Enemies Defeated"},
    }};
    static constexpr const char* notAvailableTitle = "Game network not available";
    static constexpr const char* notAvailableMessage =
        "Please sign in to the game network when the game starts to access this functionality";

    // Made on first use, not signed in.
    static GameCenterFacade& shared();
    // Installs the sign-in handler on the network's local player, which starts signing in;
    // every answer of the network goes to handleAuthentication.
    static void authenticateLocalPlayer();

    // The sign-in handler's body: a sign-in page to show first, a failure, or signed in.
    void handleAuthentication(std::shared_ptr<kit::ViewController> signInPage, std::optional<kit::NetworkError> error,
                              kit::GameNetwork& localPlayer);
    // The network's own page for one leaderboard, or the not-available alert.
    void showLeaderboard(const std::string& leaderboardId, kit::ViewController& presentingViewController,
                         kit::LeaderboardPlayerScope playerScope, kit::LeaderboardTimeScope timeScope);
    // Ranks 1 to count among all players, for receivedTopLeaderboardScores; only when signed in.
    void loadTopScores(const std::string& leaderboardId, std::int64_t count, kit::LeaderboardTimeScope timeScope);
    // The friends' all-time scores, for knownPlayersGameInfo; only when signed in.
    void loadFriendsScores(const std::string& leaderboardId);
    // Signed in or not, the network takes the score.
    void reportScore(const std::string& leaderboardId, std::int64_t value);
    // Asks for the player's achievements, which go through receiveAchievements.
    void loadAchievements();
    void receiveAchievements(std::optional<std::vector<kit::NetworkAchievement>> achievements,
                             std::optional<kit::NetworkError> error);
    static void logAchievementReportError(const std::optional<kit::NetworkError>& error);
    // Asks for the player's matches, which go through receiveLoadedMatches.
    void loadMatches();
    void receiveLoadedMatches(std::optional<std::vector<std::shared_ptr<kit::TurnBasedMatch>>> matches,
                              std::optional<kit::NetworkError> error);

    // The first seat that is open or not the local player's; a participant of no seat when none is.
    kit::TurnBasedParticipant opponentParticipant(const kit::TurnBasedMatch& match) const;
    // The local player's seat; a participant of no seat when they have none.
    kit::TurnBasedParticipant localParticipant(const kit::TurnBasedMatch& match) const;
    // Sets the outcomes of the participant in turn and the opponent and ends the match; a
    // turn that ran out of time gives both "time expired", whatever `won` says.
    void endMatch(std::shared_ptr<kit::TurnBasedMatch> match, std::vector<std::uint8_t> matchData, bool won,
                  std::optional<bool> timeExpired = std::nullopt);

    static void showNotAvailableAlert(kit::ViewController& presentingViewController);
    static kit::ViewController* keyWindowRootViewController();

    // The network's page was closed; match events of the local player.
    void gameNetworkViewControllerDidFinish(kit::GameNetworkViewController& page) override;
    void receivedTurnEvent(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match,
                           bool didBecomeActive) override;
    void wantsToQuitMatch(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match) override;

    bool isUsingGameCenter = false;                       // signed in; every network feature checks it
    std::string playerDisplayName;                        // the local player's, taken at sign-in
    std::optional<std::int64_t> gameCenterAchievementCount;   // none until the network sends the list
    std::optional<std::vector<kit::NetworkAchievement>> gameCenterAchievements;
    std::weak_ptr<GameCenterFacadeDelegate> delegate;     // the page on screen that listens

private:
    // The shared network, which knows the game's leaderboards.
    static kit::GameNetwork& network();
    std::shared_ptr<GameCenterFacadeDelegate> listener() const { return delegate.lock(); }
    std::optional<std::size_t> opponentSeat(const kit::TurnBasedMatch& match) const;
};

}
