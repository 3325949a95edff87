/*
 * Passes requests to the shared game network and hands the answers to the current delegate.
 * authenticateLocalPlayer comes first: its handler leads to handleAuthentication, which sets
 * isUsingGameCenter, and until that flag is true the score loads return at once and
 * showLeaderboard gives an alert. Score, achievement and match replies come back through callbacks
 * that hold the gateway weakly, so a reply that arrives after the gateway is gone reaches no
 * listener. Achievements are also stored here before the delegate hears of them, while scores and
 * matches are passed on and not kept.
 */
#include "online/GameCenterFacade.hpp"

#include "core/Logger.hpp"
#include "kit/AlertController.hpp"
#include "kit/Application.hpp"
#include "kit/Reset.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "online/Achievement.hpp"

#include <utility>

namespace tarnix {
namespace {

void logLoadError(const kit::NetworkError& error)
{
    Logger::log("Error: KJD GN Error: " + error.localizedDescription, false);
}

}

GameCenterFacade& GameCenterFacade::shared()
{
    // Held through shared_ptr: the network and its pages keep the gateway weakly.
    static std::shared_ptr<GameCenterFacade> instance;
    // The reset hook drops the instance, so the next call builds a new gateway that is signed out,
    // has no delegate and holds no achievements.
    if (!instance) {
        instance = std::make_shared<GameCenterFacade>();
        kit::ResetHooks::add("tarnix.GameCenterFacade", [] { instance.reset(); });
    }
    return *instance;
}

kit::GameNetwork& GameCenterFacade::network()
{
    auto& shared = kit::GameNetwork::shared();
    // An empty leaderboard list marks a network that has not been set up yet. Both the
    // leaderboards and the achievements are filled in under this one test, so later calls go
    // straight to the return.
    if (shared.leaderboards().empty()) {
        std::vector<kit::LeaderboardDescription> boards;
        for (const auto& [identifier, title] : leaderboards) boards.push_back({identifier, true, title});
        shared.setLeaderboards(std::move(boards));
        std::vector<kit::AchievementDescription> achievements;
        for (const auto& [achievement, identifier] : kit::EnumTraits<Achievement>::table)
            achievements.push_back({std::string(identifier), achievementTitle(achievement)});
        shared.setAchievements(std::move(achievements));
    }
    return shared;
}

void GameCenterFacade::authenticateLocalPlayer()
{
    shared();
    auto& localPlayer = network();
    // The handler lives in the network, so the network outlives it.
    localPlayer.setAuthenticateHandler([&localPlayer](const kit::AuthenticationResult& result) {
        // The handler asks for the gateway when it runs instead of capturing one, so an answer
        // that comes after a reset reaches the gateway then in use.
        shared().handleAuthentication(result.signInPage, result.error, localPlayer);
    });
}

void GameCenterFacade::handleAuthentication(std::shared_ptr<kit::ViewController> signInPage,
                                            std::optional<kit::NetworkError> error, kit::GameNetwork& localPlayer)
{
    // A sign-in page is dealt with before anything else, and the player counts as signed out while
    // it is shown. The flag can turn true only when the handler runs again with no page. Without a
    // key window or root controller the page is not shown.
    if (signInPage) {
        Logger::log("Game network user not authenticated");
        if (auto* root = keyWindowRootViewController()) root->present(std::move(signInPage), true);
        isUsingGameCenter = false;
    } else if (localPlayer.isAuthenticated()) {
        Logger::log("Game network user authenticated");
        // The flag is set before the listener is told, so a page that loads scores straight from
        // gameCenterLoggedInAndReady gets past the sign-in checks.
        isUsingGameCenter = true;
        if (auto heard = listener()) heard->gameCenterLoggedInAndReady();
        localPlayer.registerListener(shared_from_this());
        playerDisplayName = localPlayer.localPlayer().displayName;
    } else {
        Logger::log("Local player could not be authenticated: " + (error ? error->localizedDescription : "no reason given"));
        isUsingGameCenter = false;
    }
}

void GameCenterFacade::showLeaderboard(const std::string& leaderboardId, kit::ViewController& presentingViewController,
                                       kit::LeaderboardPlayerScope playerScope, kit::LeaderboardTimeScope timeScope)
{
    if (!isUsingGameCenter) {
        showNotAvailableAlert(presentingViewController);
        return;
    }
    auto page = std::make_shared<kit::GameNetworkViewController>(network(), leaderboardId, playerScope,
                                                                  kit::LeaderboardTimeScope::allTime);
    // The page is built with the all-time scope and then given the caller's, so timeScope is what
    // it holds when presented. The delegate is weak: the page does not keep the gateway alive, and
    // closing it comes back to gameNetworkViewControllerDidFinish.
    page->leaderboardTimeScope = timeScope;
    page->gameCenterDelegate = weak_from_this();
    page->viewState = kit::GameNetworkViewState::leaderboards;
    page->leaderboardIdentifier = leaderboardId;
    presentingViewController.present(std::move(page), true);
}

void GameCenterFacade::gameNetworkViewControllerDidFinish(kit::GameNetworkViewController& page)
{
    page.dismiss(true);
}

void GameCenterFacade::loadTopScores(const std::string& leaderboardId, std::int64_t count,
                                     kit::LeaderboardTimeScope timeScope)
{
    if (!isUsingGameCenter) return;
    const kit::LeaderboardQuery query{leaderboardId, kit::LeaderboardPlayerScope::global, timeScope, 1, count};
    // The identifier is captured by value because the caller's string may be gone when the reply
    // comes. An error is logged even if the gateway no longer exists; a reply with neither scores
    // nor an error ends without telling the listener.
    network().loadScores(query, [weak = weak_from_this(), leaderboardId](auto scores, auto error) {
        if (error) return logLoadError(*error);
        auto self = weak.lock();
        if (!self || !scores) return;
        if (auto heard = self->listener()) heard->receivedTopLeaderboardScores(leaderboardId, *scores);
    });
}

void GameCenterFacade::loadFriendsScores(const std::string& leaderboardId)
{
    if (!isUsingGameCenter) return;
    // The query asks for ranks 1 to 100, and the two-way test below then thins out that reply.
    // With 100 entries of which 30 are two-way friends, the listener gets 30; with none it still
    // gets an empty list.
    const kit::LeaderboardQuery query{leaderboardId, kit::LeaderboardPlayerScope::friendsOnly,
                                      kit::LeaderboardTimeScope::allTime, 1, 100};
    network().loadScores(query, [weak = weak_from_this()](auto scores, auto error) {
        if (error) return logLoadError(*error);
        auto self = weak.lock();
        if (!self || !scores) return;
        // A clan is made of two-way friends only; the network says which those are.
        std::vector<kit::LeaderboardEntry> friends;
        for (const auto& score : *scores)
            if (score.isTwoWayFriend) friends.push_back(score);
        if (auto heard = self->listener()) heard->knownPlayersGameInfo(friends, network().localPlayer());
    });
}

void GameCenterFacade::reportScore(const std::string& leaderboardId, std::int64_t value)
{
    // The callback captures just the value and not the gateway, so the outcome is logged whether
    // or not the gateway still exists.
    network().reportScores({{leaderboardId, value, 0}}, [value](auto error) {
        if (error)
            Logger::log("Error: " + error->localizedDescription, false);
        else
            Logger::log("Best Score submitted to your Leaderboard: " + std::to_string(value));
    });
}

void GameCenterFacade::loadAchievements()
{
    network().loadAchievements([weak = weak_from_this()](auto achievements, auto error) {
        if (auto self = weak.lock()) self->receiveAchievements(std::move(achievements), std::move(error));
    });
}

void GameCenterFacade::receiveAchievements(std::optional<std::vector<kit::NetworkAchievement>> achievements,
                                           std::optional<kit::NetworkError> error)
{
    // An error does not end the method; a list that comes with it is still kept. Without a list
    // the earlier count and achievements stay as they were, and the listener is not told.
    if (error)
        Logger::log("Error: Game network: could not load achievements, error: " + error->localizedDescription, false);
    if (!achievements) return;
    // The count is taken before the list is moved away, and both are stored before the listener is
    // called, so it can read them from the gateway at once.
    gameCenterAchievementCount = static_cast<std::int64_t>(achievements->size());
    gameCenterAchievements = std::move(achievements);
    if (auto heard = listener()) heard->gameCenterAchievementsReceived();
}

void GameCenterFacade::logAchievementReportError(const std::optional<kit::NetworkError>& error)
{
    if (error) Logger::log("Error: Error in reporting game network achievements: " + error->localizedDescription, false);
}

void GameCenterFacade::loadMatches()
{
    network().loadMatches([weak = weak_from_this()](auto matches, auto error) {
        if (auto self = weak.lock()) self->receiveLoadedMatches(std::move(matches), std::move(error));
    });
}

void GameCenterFacade::receiveLoadedMatches(std::optional<std::vector<std::shared_ptr<kit::TurnBasedMatch>>> matches,
                                            std::optional<kit::NetworkError>)
{
    if (!matches) return;
    std::vector<std::shared_ptr<kit::TurnBasedMatch>> live;
    // Null entries and ended matches are left out. The listener is called even when nothing
    // remains, so an empty list tells it that no match is live.
    for (const auto& match : *matches)
        if (match && match->status != kit::TurnBasedMatchStatus::ended) live.push_back(match);
    if (auto heard = listener()) heard->liveMatchesFound(live);
}

std::optional<std::size_t> GameCenterFacade::opponentSeat(const kit::TurnBasedMatch& match) const
{
    const auto& local = network().localPlayer().teamPlayerId;
    for (std::size_t index = 0; index < match.participants.size(); ++index) {
        const auto& player = match.participants[index].player;
        // A seat without a player counts as the opponent's, so a match still waiting for a
        // challenger has one. With the local player in seat 0 and seat 1 open the result is 1;
        // with another player in seat 0 it is 0; with the local player alone there is none.
        if (!player || player->teamPlayerId != local) return index;
    }
    return std::nullopt;
}

kit::TurnBasedParticipant GameCenterFacade::opponentParticipant(const kit::TurnBasedMatch& match) const
{
    const auto seat = opponentSeat(match);
    // The participant is returned as a copy, so changing it does not alter the match; endMatch
    // goes through the seat index for that reason.
    return seat ? match.participants[*seat] : kit::TurnBasedParticipant{};
}

kit::TurnBasedParticipant GameCenterFacade::localParticipant(const kit::TurnBasedMatch& match) const
{
    const auto& local = network().localPlayer().teamPlayerId;
    for (const auto& participant : match.participants)
        if (participant.player && participant.player->teamPlayerId == local) return participant;
    return {};
}

void GameCenterFacade::endMatch(std::shared_ptr<kit::TurnBasedMatch> match, std::vector<std::uint8_t> matchData, bool won,
                                std::optional<bool> timeExpired)
{
    if (!match) return;
    using Outcome = kit::TurnBasedMatchOutcome;
    // Meant for the local player's own turn: one side is found by whose turn it is, the other by
    // not being the local player, and `won` speaks for the side in turn. With won true the current
    // side gets won and the opponent lost; with won false the two are swapped.
    auto* current = match->currentParticipant();
    const auto seat = opponentSeat(*match);
    auto* opponent = seat ? &match->participants[*seat] : nullptr;
    const bool expired = timeExpired.value_or(false);
    const Outcome currentOutcome = expired ? Outcome::timeExpired : (won ? Outcome::won : Outcome::lost);
    const Outcome opponentOutcome = expired ? Outcome::timeExpired : (won ? Outcome::lost : Outcome::won);
    // The outcomes are written into the match before it is handed over, because both pointers
    // point into it and `match` is empty after the move. Either side may be missing and is then
    // skipped.
    if (current) current->matchOutcome = currentOutcome;
    if (opponent) opponent->matchOutcome = opponentOutcome;
    network().endMatchInTurn(std::move(match), std::move(matchData), [](auto error) {
        if (error) Logger::log("Error: " + error->localizedDescription, false);
    });
}

void GameCenterFacade::receivedTurnEvent(const kit::NetworkPlayer&, std::shared_ptr<kit::TurnBasedMatch> match,
                                         bool didBecomeActive)
{
    // Turn events without didBecomeActive stop here, so a page is not sent into a match by a mere
    // update.
    if (!didBecomeActive) return;
    if (auto heard = listener()) heard->playersTurnForMatch(std::move(match));
}

void GameCenterFacade::wantsToQuitMatch(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match)
{
    if (auto heard = listener()) heard->thisPlayerQuitMatch(player, std::move(match));
}

void GameCenterFacade::showNotAvailableAlert(kit::ViewController& presentingViewController)
{
    auto alert = std::make_shared<kit::AlertController>(std::string(notAvailableTitle), std::string(notAvailableMessage),
                                                        kit::AlertControllerStyle::alert);
    alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, {}, true});
    presentingViewController.present(std::move(alert), true);
}

kit::ViewController* GameCenterFacade::keyWindowRootViewController()
{
    // The result is null when there is no key window, so callers test it before presenting on it.
    auto* window = kit::Application::shared().keyWindow();
    return window ? window->rootViewController() : nullptr;
}

}
