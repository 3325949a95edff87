#include "online/GameCenterFacade.hpp"

#include "core/Logger.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/SharedInstance.hpp"
#include "kit/ViewController.hpp"
#include "ui/AlertFacade.hpp"

namespace tarnix {

void GameCenterFacadeDelegate::receivedTopLeaderboardScores(const std::string&, const std::vector<kit::LeaderboardEntry>&) {}
void GameCenterFacadeDelegate::knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>&, const kit::NetworkPlayer&) {}
void GameCenterFacadeDelegate::gameCenterAchievementsReceived() {}
void GameCenterFacadeDelegate::liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>&) {}

const std::vector<std::string>& GameCenterFacade::leaderboardIdentifiers()
{
    static const std::vector<std::string> identifiers{
        "LevelsLeaderboard", "XpLeaderboard", "HourGlassLeaderboard", "CoinsLeaderboard", "AchievementsLeaderboard",
        "ClansLeaderboard", "SupportersLeaderboard", "PvPLeaderboard", "EnemiesDefeatedLeaderboard",
    };
    return identifiers;
}

GameCenterFacade& GameCenterFacade::shared()
{
    return kit::sharedInstance<GameCenterFacade>("tarnix.GameCenterFacade", [] {
        std::vector<kit::LeaderboardDescription> leaderboards;
        for (const auto& identifier : leaderboardIdentifiers()) leaderboards.push_back({identifier, true});
        kit::GameNetwork::shared().setLeaderboards(std::move(leaderboards));
        return std::make_unique<GameCenterFacade>();
    });
}

void GameCenterFacade::showLeaderboard(const std::string& leaderboardId, kit::ViewController& presenter,
                                       kit::LeaderboardPlayerScope playerScope,
                                       kit::LeaderboardTimeScope timeScope) const
{
    if (!isUsingGameCenter) {
        showNotAvailableAlert(presenter);
        return;
    }
    // Without a delegate the network's page takes itself away when the player is done.
    presenter.present(std::make_shared<kit::GameNetworkViewController>(kit::GameNetwork::shared(), leaderboardId,
                                                                       playerScope, timeScope),
                      true);
}

void GameCenterFacade::loadTopScores(const std::string& leaderboardId, std::int64_t count,
                                     kit::LeaderboardTimeScope timeScope) const
{
    if (!isUsingGameCenter) return;
    const kit::LeaderboardQuery query{leaderboardId, kit::LeaderboardPlayerScope::global, timeScope, 1, count};
    kit::GameNetwork::shared().loadScores(query, [leaderboardId](auto scores, auto error) {
        if (error) {
            Logger::log("Error: KJD GC Error: " + error->localizedDescription, false);
            return;
        }
        if (!scores) return;
        if (auto listener = shared().delegate.lock()) listener->receivedTopLeaderboardScores(leaderboardId, *scores);
    });
}

void GameCenterFacade::loadFriendsScores(const std::string& leaderboardId) const
{
    if (!isUsingGameCenter) return;
    const kit::LeaderboardQuery query{leaderboardId, kit::LeaderboardPlayerScope::friendsOnly,
                                      kit::LeaderboardTimeScope::allTime, 1, 100};
    kit::GameNetwork::shared().loadScores(query, [](auto scores, auto error) {
        if (error) {
            Logger::log("Error: KJD GC Error: " + error->localizedDescription, false);
            return;
        }
        if (!scores) return;
        // Only friends who count the player as a friend too are clan members.
        std::vector<kit::LeaderboardEntry> friends;
        for (const auto& score : *scores) {
            if (score.isTwoWayFriend) friends.push_back(score);
        }
        if (auto listener = shared().delegate.lock())
            listener->knownPlayersGameInfo(friends, kit::GameNetwork::shared().localPlayer());
    });
}

void GameCenterFacade::reportScore(const std::string& leaderboardId, std::int64_t value)
{
    kit::GameNetwork::shared().reportScores({{leaderboardId, value, 0}}, [value](auto error) {
        if (error)
            Logger::log("Error: " + error->localizedDescription, false);
        else
            Logger::log("Best Score submitted to your Leaderboard: " + std::to_string(value));
    });
}

void GameCenterFacade::receiveAchievements(const std::optional<std::vector<kit::NetworkAchievement>>& achievements,
                                           const std::optional<kit::NetworkError>& error)
{
    if (error) {
        Logger::log("Error: Game network: could not load achievements, error: " + error->localizedDescription, false);
        return;
    }
    if (!achievements) return;
    gameCenterAchievements = achievements;
    gameCenterAchievementCount = static_cast<std::int64_t>(achievements->size());
    if (auto listener = delegate.lock()) listener->gameCenterAchievementsReceived();
}

void GameCenterFacade::logAchievementReportError(const std::optional<kit::NetworkError>& error)
{
    if (error) Logger::log("Error: Error in reporting game network achievements: " + error->localizedDescription, false);
}

void GameCenterFacade::receiveLoadedMatches(const std::optional<std::vector<std::shared_ptr<kit::TurnBasedMatch>>>& matches,
                                            const std::optional<kit::NetworkError>&) const
{
    if (!matches) return;
    std::vector<std::shared_ptr<kit::TurnBasedMatch>> live;
    for (const auto& match : *matches) {
        if (match && match->status != kit::TurnBasedMatchStatus::ended) live.push_back(match);
    }
    if (auto listener = delegate.lock()) listener->liveMatchesFound(live);
}

void GameCenterFacade::showNotAvailableAlert(kit::ViewController& presenter)
{
    AlertFacade::showAlert(presenter, "Game network not available",
                           "Please sign in to the game network to use this.", "OK");
}

}
