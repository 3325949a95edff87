#include "kit/GameNetwork.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/GameNetworkSignInViewController.hpp"
#include "kit/Log.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <utility>

namespace kit {
namespace {

const NetworkError notSignedIn{"The local player is not signed in to the game network."};
const NetworkError storeUnavailable{"The game network could not be reached."};

std::string refusalText(MatchRefusal refusal)
{
    switch (refusal) {
    case MatchRefusal::unavailable: return storeUnavailable.localizedDescription;
    case MatchRefusal::notFound: return "There is no such match.";
    case MatchRefusal::ended: return "The match has ended.";
    case MatchRefusal::notYourTurn: return "It is not your turn in this match.";
    case MatchRefusal::yourTurn: return "It is your turn in this match, so you cannot leave it out of turn.";
    case MatchRefusal::notInMatch: return "You are not in this match.";
    case MatchRefusal::alreadyInMatch: return "You are already in this match.";
    case MatchRefusal::alreadyOut: return "You have already left this match.";
    case MatchRefusal::notOpen: return "The match is no longer waiting for a player.";
    case MatchRefusal::dataTooLarge:
        return fmt::format("The match data is larger than the game network takes ({} bytes).",
                           groupedNumber(static_cast<std::int64_t>(maximumMatchDataSize)));
    case MatchRefusal::noNextParticipant: return "None of the next participants can take the turn.";
    case MatchRefusal::outcomeMissing: return "Every participant needs an outcome before the match can end.";
    }
    return storeUnavailable.localizedDescription;
}

NetworkError matchError(MatchRefusal refusal)
{
    return {refusalText(refusal), refusal};
}

NetworkError unknownLeaderboard(const std::string& identifier)
{
    return {fmt::format("There is no leaderboard \u201c{}\u201d.", identifier)};
}

double windowStart(LeaderboardTimeScope scope)
{
    const double now = Date::now().secondsSince1970;
    switch (scope) {
    case LeaderboardTimeScope::today: {
        const auto seconds = static_cast<std::time_t>(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        local.tm_hour = local.tm_min = local.tm_sec = 0;
        local.tm_isdst = -1;
        return static_cast<double>(std::mktime(&local));
    }
    case LeaderboardTimeScope::week: return now - 7 * 86400.0;
    case LeaderboardTimeScope::allTime: break;
    }
    return -1e300;
}

// Identifiers of the network's own (players, matches) do not come from the game's random
// source, so that seeded runs draw the same numbers.
std::uint64_t randomWord()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

// The local player's identity on this machine, kept in the data directory so that it
// stays the same from run to run.
NetworkPlayer localIdentity(const std::string& alias)
{
    const auto file = dataDirectory() / "game-network-player.json";
    NetworkPlayer identity;
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto stored = nlohmann::json::parse(text.str(), nullptr, false);
        if (stored.is_object() && stored.value("teamPlayerId", nlohmann::json()).is_string() &&
            stored.value("alias", nlohmann::json()).is_string()) {
            identity.teamPlayerId = stored["teamPlayerId"].get<std::string>();
            identity.alias = stored["alias"].get<std::string>();
        }
    }
    const bool changed = identity.teamPlayerId.empty() || (!alias.empty() && alias != identity.alias);
    if (identity.teamPlayerId.empty()) {
        identity.teamPlayerId = fmt::format("T:{:016X}", randomWord());
        identity.alias = "Player " + identity.teamPlayerId.substr(identity.teamPlayerId.size() - 4);
    }
    if (!alias.empty()) identity.alias = alias;
    identity.displayName = identity.alias;
    if (changed) {
        std::ofstream out(file, std::ios::trunc);
        out << nlohmann::json{{"teamPlayerId", identity.teamPlayerId}, {"alias", identity.alias}}.dump(
                   -1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    }
    return identity;
}

std::unique_ptr<GameNetwork> makeShared(const GameNetworkSettings& settings)
{
    auto path = settings.file;
    if (path.empty()) path = (dataDirectory() / "game-network.sqlite").string();
    auto opened = settings.url.empty() ? openNetworkStoreFile(path) : openNetworkServer(settings.url);
    if (!opened.store && !settings.url.empty()) {
        Console::print("The game network server cannot be used, keeping the game network in the local file: " +
                       opened.error);
        opened = openNetworkStoreFile(path);
    }
    if (!opened.store) {
        Console::print("Game network could not be opened, keeping scores in memory: " + opened.error);
        opened.store = makeMemoryNetworkStore();
    }
    auto identity = localIdentity(settings.alias);
    if (const auto own = opened.store->ownPlayerId()) identity.teamPlayerId = *own;
    auto network = std::make_unique<GameNetwork>(opened.store, identity);
    if (settings.signIn == "needs-sign-in") network->setSignInMode(SignInMode::needsSignIn);
    if (settings.signIn == "error") network->setSignInMode(SignInMode::failing);
    std::stringstream friends(settings.friends);
    for (std::string id; std::getline(friends, id, ',');)
        if (!id.empty()) network->addFriend(id);
    return network;
}

struct SharedNetwork {
    SharedNetwork()
    {
        ResetHooks::add("kit.GameNetwork", [this] {
            network.reset();
            settings = {};
        });
    }
    std::unique_ptr<GameNetwork> network;
    std::function<void(const std::string&)> bannerListener;   // the front end's
    GameNetworkSettings settings;
};

SharedNetwork& sharedNetwork()
{
    static SharedNetwork holder;
    return holder;
}

template <typename... Arguments, typename Completion>
void later(Completion completion, Arguments... arguments)
{
    if (!completion) return;
    RunLoop::main().async([completion = std::move(completion), arguments...] { completion(arguments...); });
}

// What the player is told when another's move reaches one of their matches, if anything.
std::optional<std::string> turnBanner(const TurnBasedMatch& match, const std::string& localPlayerId)
{
    const auto others = otherPlayersNames(match, localPlayerId);
    if (match.status == TurnBasedMatchStatus::ended)
        return others.empty() ? "Your match has ended." : "The match with " + others + " has ended.";
    const auto* current = match.currentParticipant();
    if (current && current->player && current->player->teamPlayerId == localPlayerId)
        return others.empty() ? "Your turn in your match." : "Your turn in the match with " + others + ".";
    return std::nullopt;
}

}

GameNetwork::GameNetwork(std::shared_ptr<GameNetworkStore> store, NetworkPlayer localPlayer)
    : store(std::move(store)), player(std::move(localPlayer))
{
}

GameNetwork::~GameNetwork()
{
    writeReports(false);
    if (watchTimer) watchTimer->invalidate();
}

GameNetwork& GameNetwork::shared()
{
    auto& holder = sharedNetwork();
    if (!holder.network) holder.network = makeShared(holder.settings);
    return *holder.network;
}

void GameNetwork::resetShared()
{
    sharedNetwork().network.reset();
}

void GameNetwork::configureShared(GameNetworkSettings settings)
{
    sharedNetwork().settings = std::move(settings);
}

void GameNetwork::installShared(std::unique_ptr<GameNetwork> network)
{
    sharedNetwork().network = std::move(network);
}

void GameNetwork::setLeaderboards(std::vector<LeaderboardDescription> leaderboards)
{
    boards = std::move(leaderboards);
}

void GameNetwork::setAuthenticateHandler(std::function<void(const AuthenticationResult&)> handler)
{
    authenticateHandler = std::move(handler);
    AuthenticationResult result;
    if (auto failure = takeFailure(NetworkCall::authenticate)) {
        result.error = failure->value_or(storeUnavailable);
    } else if (signInMode == SignInMode::signedIn) {
        signIn();
        return;
    } else if (signInMode == SignInMode::needsSignIn) {
        result.signInPage = std::make_shared<GameNetworkSignInViewController>(*this);
    } else {
        result.error = NetworkError{"The game network is not available on this machine."};
    }
    authenticated = false;
    later(authenticateHandler, result);
}

void GameNetwork::signIn()
{
    authenticated = true;
    queueReports({player, {}, {}}, nullptr);
    later(authenticateHandler, AuthenticationResult{});
}

void GameNetwork::addFriend(const std::string& teamPlayerId)
{
    if (teamPlayerId != player.teamPlayerId) store->addFriendship(player.teamPlayerId, teamPlayerId);
}

void GameNetwork::reportScores(const std::vector<ScoreReport>& scores, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::reportScores)) return later(std::move(completion), *failure);
    for (const auto& score : scores)
        if (!leaderboard(score.leaderboardId))
            return later(std::move(completion), std::optional(unknownLeaderboard(score.leaderboardId)));
    NetworkReportBatch batch{player, {}, {}};
    const double now = Date::now().secondsSince1970;
    for (const auto& score : scores)
        batch.scores.push_back({score.leaderboardId, player.teamPlayerId, score.value, score.context, now, 0});
    queueReports(std::move(batch), std::move(completion));
}

void GameNetwork::queueReports(NetworkReportBatch batch, ErrorCompletion completion)
{
    if (batch.player) pendingReports.player = std::move(batch.player);
    std::move(batch.scores.begin(), batch.scores.end(), std::back_inserter(pendingReports.scores));
    std::move(batch.achievements.begin(), batch.achievements.end(), std::back_inserter(pendingReports.achievements));
    if (completion) pendingCompletions.push_back(std::move(completion));
    if (std::exchange(reportsQueued, true)) return;
    writeReportsWhenIdle(maximumReportDelayTurns);
}

// Waits while other work is due now, so that a burst of reports (the start's, one
// answer leading to the next) makes one commit; a few turns at most. Low priority, so
// that the front end shows the first screen before the commit's syncs.
void GameNetwork::writeReportsWhenIdle(int turnsLeft)
{
    RunLoop::main().asyncLowPriority([weak = std::weak_ptr<GameNetwork*>(self), turnsLeft] {
        const auto network = weak.lock();
        if (!network || !(*network)->reportsQueued) return;
        if (turnsLeft > 0 && RunLoop::main().secondsUntilNextDue() == 0)
            return (*network)->writeReportsWhenIdle(turnsLeft - 1);
        (*network)->writeReports();
    });
}

void GameNetwork::writeReports(bool tellCompletions)
{
    reportsQueued = false;
    if (pendingReports.empty() && pendingCompletions.empty()) return;
    const bool saved = pendingReports.empty() || store->saveReports(std::exchange(pendingReports, {}));
    auto completions = std::exchange(pendingCompletions, {});
    if (!tellCompletions) return;
    for (auto& completion : completions)
        later(std::move(completion), saved ? std::nullopt : std::optional(storeUnavailable));
}

void GameNetwork::loadScores(const LeaderboardQuery& query, ScoresCompletion completion)
{
    using Scores = std::optional<std::vector<LeaderboardEntry>>;
    if (auto failure = takeFailure(NetworkCall::loadScores)) return later(std::move(completion), Scores(), *failure);
    if (!authenticated) return later(std::move(completion), Scores(), std::optional(notSignedIn));
    if (!leaderboard(query.leaderboardId))
        return later(std::move(completion), Scores(), std::optional(unknownLeaderboard(query.leaderboardId)));
    auto entries = rankedScores(query);
    if (!entries) return later(std::move(completion), Scores(), std::optional(storeUnavailable));
    later(std::move(completion), entries, std::optional<NetworkError>());
}

void GameNetwork::reportAchievements(const std::vector<AchievementReport>& achievements, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::reportAchievements)) return later(std::move(completion), *failure);
    NetworkReportBatch batch;
    const double now = Date::now().secondsSince1970;
    for (const auto& achievement : achievements) {
        const double percent = std::clamp(achievement.percentComplete, 0.0, 100.0);
        batch.achievements.push_back({player.teamPlayerId, achievement.identifier, percent, now});
    }
    queueReports(std::move(batch), std::move(completion));
}

void GameNetwork::loadAchievements(AchievementsCompletion completion)
{
    using List = std::optional<std::vector<NetworkAchievement>>;
    if (auto failure = takeFailure(NetworkCall::loadAchievements)) return later(std::move(completion), List(), *failure);
    if (!authenticated) return later(std::move(completion), List(), std::optional(notSignedIn));
    auto records = store->achievements(player.teamPlayerId);
    if (!records) return later(std::move(completion), List(), std::optional(storeUnavailable));
    // Reports not yet written count, as the store would keep them: the highest percent.
    for (const auto& pending : pendingReports.achievements) {
        auto stored = std::find_if(records->begin(), records->end(),
                                   [&](const auto& record) { return record.identifier == pending.identifier; });
        if (stored == records->end())
            records->push_back(pending);
        else if (pending.percentComplete > stored->percentComplete)
            *stored = pending;
    }
    std::sort(records->begin(), records->end(), [](const auto& a, const auto& b) { return a.identifier < b.identifier; });
    std::vector<NetworkAchievement> list;
    for (const auto& record : *records)
        list.push_back({record.identifier, record.percentComplete, record.percentComplete >= 100, Date{record.reportedAt}});
    later(std::move(completion), List(list), std::optional<NetworkError>());
}

void GameNetwork::setTurnBannerListener(std::function<void(const std::string&)> listener)
{
    sharedNetwork().bannerListener = std::move(listener);
}

std::optional<std::map<std::string, NetworkPlayer>> GameNetwork::playerDirectory()
{
    const auto players = store->players();
    if (!players) return std::nullopt;
    std::map<std::string, NetworkPlayer> known;
    for (const auto& each : *players) known[each.teamPlayerId] = each;
    // The local player as reported, before the write: matches need no commit to read.
    if (pendingReports.player) known[pendingReports.player->teamPlayerId] = *pendingReports.player;
    return known;
}

std::shared_ptr<TurnBasedMatch> GameNetwork::makeMatch(const NetworkMatchRecord& record,
                                                       const std::map<std::string, NetworkPlayer>& players) const
{
    auto match = std::make_shared<TurnBasedMatch>();
    match->matchID = record.matchId;
    match->status = record.status;
    match->currentSeat = record.currentSeat;
    match->creationDate = Date{record.createdAt};
    match->matchData = record.data;
    match->version = record.version;
    for (std::size_t seat = 0; seat < record.seats.size(); ++seat) {
        const auto& stored = record.seats[seat];
        TurnBasedParticipant participant;
        participant.seat = seat;
        participant.matchOutcome = stored.outcome;
        if (stored.lastTurnAt) participant.lastTurnDate = Date{*stored.lastTurnAt};
        if (record.currentSeat == seat && record.turnDeadline) participant.timeoutDate = Date{*record.turnDeadline};
        if (!stored.playerId.empty()) {
            const auto found = players.find(stored.playerId);
            participant.player = found != players.end() ? found->second
                                                        : NetworkPlayer{stored.playerId, stored.playerId, stored.playerId};
        }
        match->participants.push_back(std::move(participant));
    }
    return match;
}

void GameNetwork::deliverChange(const MatchChange& change, std::shared_ptr<TurnBasedMatch> match,
                                ErrorCompletion completion)
{
    if (change.refusal) return later(std::move(completion), std::optional(matchError(*change.refusal)));
    const auto players = playerDirectory();
    if (!change.match || !players) return later(std::move(completion), std::optional(storeUnavailable));
    knownVersions[change.match->matchId] = change.match->version;   // our own move is no news to us
    auto updated = makeMatch(*change.match, *players);
    RunLoop::main().async([match = std::move(match), updated, completion = std::move(completion)] {
        if (match) *match = *updated;
        if (completion) completion(std::nullopt);
    });
}

void GameNetwork::deliverMatches(std::optional<std::vector<NetworkMatchRecord>> records, MatchesCompletion completion)
{
    using List = std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>;
    const auto players = playerDirectory();
    if (!records || !players) return later(std::move(completion), List(), std::optional(storeUnavailable));
    std::vector<std::shared_ptr<TurnBasedMatch>> matches;
    for (const auto& record : *records) matches.push_back(makeMatch(record, *players));
    later(std::move(completion), List(matches), std::optional<NetworkError>());
}

void GameNetwork::startMatch(const TurnBasedMatchRequest& request, MatchCompletion completion)
{
    using Match = std::shared_ptr<TurnBasedMatch>;
    if (auto failure = takeFailure(NetworkCall::findMatch)) return later(std::move(completion), Match(), *failure);
    if (!authenticated) return later(std::move(completion), Match(), std::optional(notSignedIn));
    const auto seats = static_cast<std::size_t>(std::max({request.minPlayers, request.maxPlayers, 2}));
    const auto id = fmt::format("M:{:016X}{:016X}", randomWord(), randomWord());
    auto created = std::make_shared<TurnBasedMatch>();
    deliverChange(store->createMatch(id, player.teamPlayerId, seats, Date::now().secondsSince1970), created,
                  [created, completion = std::move(completion)](std::optional<NetworkError> error) {
                      if (completion) completion(error ? nullptr : created, error);
                  });
}

void GameNetwork::joinMatch(const std::string& matchID, MatchCompletion completion)
{
    using Match = std::shared_ptr<TurnBasedMatch>;
    if (auto failure = takeFailure(NetworkCall::findMatch)) return later(std::move(completion), Match(), *failure);
    if (!authenticated) return later(std::move(completion), Match(), std::optional(notSignedIn));
    auto joined = std::make_shared<TurnBasedMatch>();
    deliverChange(store->joinMatch(matchID, player.teamPlayerId, Date::now().secondsSince1970), joined,
                  [joined, completion = std::move(completion)](std::optional<NetworkError> error) {
                      if (completion) completion(error ? nullptr : joined, error);
                  });
}

void GameNetwork::loadMatches(MatchesCompletion completion)
{
    using List = std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>;
    if (auto failure = takeFailure(NetworkCall::loadMatches)) return later(std::move(completion), List(), *failure);
    if (!authenticated) return later(std::move(completion), List(), std::optional(notSignedIn));
    deliverMatches(store->matchesOf(player.teamPlayerId, Date::now().secondsSince1970), std::move(completion));
}

void GameNetwork::loadOpenMatches(MatchesCompletion completion)
{
    using List = std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>;
    if (auto failure = takeFailure(NetworkCall::loadMatches)) return later(std::move(completion), List(), *failure);
    if (!authenticated) return later(std::move(completion), List(), std::optional(notSignedIn));
    deliverMatches(store->openMatches(player.teamPlayerId, Date::now().secondsSince1970, openMatchListLength),
                   std::move(completion));
}

void GameNetwork::endTurn(std::shared_ptr<TurnBasedMatch> match, const std::vector<TurnBasedParticipant>& nextParticipants,
                          double timeout, std::vector<std::uint8_t> data, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::endTurn)) return later(std::move(completion), *failure);
    if (!authenticated) return later(std::move(completion), std::optional(notSignedIn));
    if (!match) return later(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    // A participant made outside the match has no seat and is passed over.
    std::vector<std::size_t> seats;
    for (const auto& participant : nextParticipants)
        if (participant.seat) seats.push_back(*participant.seat);
    const auto change =
        store->endTurn(match->matchID, player.teamPlayerId, seats, timeout, data, Date::now().secondsSince1970);
    deliverChange(change, std::move(match), std::move(completion));
}

void GameNetwork::endMatchInTurn(std::shared_ptr<TurnBasedMatch> match, std::vector<std::uint8_t> data,
                                 ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::endMatch)) return later(std::move(completion), *failure);
    if (!authenticated) return later(std::move(completion), std::optional(notSignedIn));
    if (!match) return later(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    std::vector<TurnBasedMatchOutcome> outcomes(match->participants.size(), TurnBasedMatchOutcome::none);
    for (const auto& participant : match->participants)
        if (participant.seat && *participant.seat < outcomes.size()) outcomes[*participant.seat] = participant.matchOutcome;
    const auto change =
        store->endMatch(match->matchID, player.teamPlayerId, outcomes, data, Date::now().secondsSince1970);
    deliverChange(change, std::move(match), std::move(completion));
}

void GameNetwork::participantQuitOutOfTurn(std::shared_ptr<TurnBasedMatch> match, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::quitMatch)) return later(std::move(completion), *failure);
    if (!authenticated) return later(std::move(completion), std::optional(notSignedIn));
    if (!match) return later(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    const auto change = store->quitOutOfTurn(match->matchID, player.teamPlayerId, Date::now().secondsSince1970);
    deliverChange(change, std::move(match), std::move(completion));
}

void GameNetwork::registerListener(const std::shared_ptr<TurnBasedEventListener>& listener)
{
    std::erase_if(listeners, [](const auto& each) { return each.expired(); });
    for (const auto& each : listeners)
        if (each.lock() == listener) return;
    listeners.push_back(listener);
    if (watchTimer) return;
    watchMatches();                 // takes stock, so that only later moves are news
    watchTimer = Timer::scheduledTimer(matchWatchInterval, true, [weak = std::weak_ptr<GameNetwork*>(self)](Timer&) {
        if (auto network = weak.lock()) (*network)->watchMatches();
    });
}

void GameNetwork::unregisterListener(const TurnBasedEventListener* listener)
{
    std::erase_if(listeners, [listener](const auto& each) { return each.expired() || each.lock().get() == listener; });
}

void GameNetwork::chooseMatch(std::shared_ptr<TurnBasedMatch> match)
{
    tellListeners([player = player, match](TurnBasedEventListener& listener) { listener.receivedTurnEvent(player, match, true); });
}

void GameNetwork::askToQuit(std::shared_ptr<TurnBasedMatch> match)
{
    tellListeners([player = player, match](TurnBasedEventListener& listener) { listener.wantsToQuitMatch(player, match); });
}

void GameNetwork::tellListeners(std::function<void(TurnBasedEventListener&)> event)
{
    for (const auto& each : listeners)
        RunLoop::main().async([weak = each, event] {
            if (auto listener = weak.lock()) event(*listener);
        });
}

// One look at the shared store: cheap unless some match changed or a deadline passed.
void GameNetwork::watchMatches()
{
    std::erase_if(listeners, [](const auto& each) { return each.expired(); });
    if (listeners.empty()) {
        if (watchTimer) watchTimer->invalidate();
        watchTimer.reset();
        watchedOnce = false;
        return;
    }
    if (!authenticated) return;
    const double now = Date::now().secondsSince1970;
    const auto mark = store->matchChangeMark();
    if (!mark) return;
    if (watchedOnce && mark == lastChangeMark && !(nextDeadline && now > *nextDeadline)) return;
    const auto records = store->matchesOf(player.teamPlayerId, now);
    const auto players = playerDirectory();
    if (!records || !players) return;
    // The mark from before the look: a time-out applied by the look itself brings one
    // more look, which finds nothing new.
    lastChangeMark = mark;
    nextDeadline.reset();
    const bool isShared = sharedNetwork().network.get() == this;
    for (const auto& record : *records) {
        if (record.status != TurnBasedMatchStatus::ended && record.turnDeadline)
            nextDeadline = std::min(nextDeadline.value_or(*record.turnDeadline), *record.turnDeadline);
        auto [known, added] = knownVersions.try_emplace(record.matchId, record.version);
        const bool news = watchedOnce && (added || known->second != record.version);
        known->second = record.version;
        if (!news) continue;
        auto match = makeMatch(record, *players);
        tellListeners([player = player, match](TurnBasedEventListener& listener) {
            listener.receivedTurnEvent(player, match, false);
        });
        if (!isShared) continue;
        if (auto banner = turnBanner(*match, player.teamPlayerId))
            RunLoop::main().async([text = *banner] {
                if (auto listener = sharedNetwork().bannerListener) listener(text);
            });
    }
    watchedOnce = true;
}

void GameNetwork::failNext(NetworkCall call, std::optional<NetworkError> error)
{
    failures[call].push_back(std::move(error));
}

std::optional<std::optional<NetworkError>> GameNetwork::takeFailure(NetworkCall call)
{
    auto& queue = failures[call];
    if (queue.empty()) return std::nullopt;
    auto failure = queue.front();
    queue.pop_front();
    return failure;
}

const LeaderboardDescription* GameNetwork::leaderboard(const std::string& identifier) const
{
    for (const auto& board : boards)
        if (board.identifier == identifier) return &board;
    return nullptr;
}

std::optional<std::vector<LeaderboardEntry>> GameNetwork::rankedScores(const LeaderboardQuery& query)
{
    const double since = windowStart(query.timeScope);
    auto scores = store->bestScores(query.leaderboardId, since);
    auto players = store->players();
    const auto edges = store->friendships();
    if (!scores || !players || !edges) return std::nullopt;
    // Reports not yet written count, after the stored ones as they were made later.
    std::int64_t sequence = scores->empty() ? 0 : scores->back().sequence;
    for (auto score : pendingReports.scores) {
        if (score.leaderboardId != query.leaderboardId || score.reportedAt < since) continue;
        score.sequence = ++sequence;
        scores->push_back(std::move(score));
    }
    if (pendingReports.player) players->push_back(*pendingReports.player);

    std::set<std::string> friends, friendsBack;
    for (const auto& [from, to] : *edges) {
        if (from == player.teamPlayerId) friends.insert(to);
        if (to == player.teamPlayerId) friendsBack.insert(from);
    }
    const bool friendsOnly = query.playerScope == LeaderboardPlayerScope::friendsOnly;

    // Scores come in report order, so a later equal score never replaces an earlier one.
    std::map<std::string, NetworkScoreRecord> best;
    for (const auto& score : *scores) {
        if (friendsOnly && score.playerId != player.teamPlayerId && !friends.count(score.playerId)) continue;
        auto [it, inserted] = best.try_emplace(score.playerId, score);
        if (!inserted && score.value > it->second.value) it->second = score;
    }
    std::vector<NetworkScoreRecord> ordered;
    for (const auto& [id, score] : best) ordered.push_back(score);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.value != b.value) return a.value > b.value;
        return a.sequence < b.sequence;
    });

    std::map<std::string, NetworkPlayer> known;
    for (const auto& each : *players) known[each.teamPlayerId] = each;
    const bool formatted = leaderboard(query.leaderboardId)->hasFormattedValue;
    const auto first = std::max<std::int64_t>(query.rangeStart, 1);
    std::vector<LeaderboardEntry> entries;
    for (std::size_t index = 0; index < ordered.size(); ++index) {
        const auto rank = static_cast<std::int64_t>(index) + 1;
        if (rank < first || rank - first >= query.rangeLength) continue;   // no overflow for any length
        const auto& score = ordered[index];
        LeaderboardEntry entry;
        auto found = known.find(score.playerId);
        entry.player = found != known.end() ? found->second : NetworkPlayer{score.playerId, score.playerId, score.playerId};
        entry.rank = rank;
        entry.value = score.value;
        if (formatted) entry.formattedValue = groupedNumber(score.value);
        entry.context = score.context;
        entry.date = Date{score.reportedAt};
        entry.isTwoWayFriend = score.playerId != player.teamPlayerId && friends.count(score.playerId) &&
                               friendsBack.count(score.playerId);
        entries.push_back(entry);
    }
    return entries;
}

}
