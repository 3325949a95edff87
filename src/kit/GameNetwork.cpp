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
#include <random>
#include <set>
#include <sstream>

namespace kit {
namespace {

const NetworkError notSignedIn{"The local player is not signed in to the game network."};
const NetworkError storeUnavailable{"The game network could not be reached."};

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

// The local player's identity on this machine, kept in the data directory so that it
// stays the same from run to run. Its id does not come from the game's random source,
// so that seeded runs draw the same numbers.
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
        std::random_device device;
        const std::uint64_t word = (std::uint64_t(device()) << 32) | device();
        identity.teamPlayerId = fmt::format("T:{:016X}", word);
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
    auto opened = openNetworkStoreFile(path);
    if (!opened.store) {
        Console::print("Game network file could not be opened, keeping scores in memory: " + opened.error);
        opened.store = makeMemoryNetworkStore();
    }
    auto network = std::make_unique<GameNetwork>(opened.store, localIdentity(settings.alias));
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

}

GameNetwork::GameNetwork(std::shared_ptr<GameNetworkStore> store, NetworkPlayer localPlayer)
    : store(std::move(store)), player(std::move(localPlayer))
{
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
    store->savePlayer(player);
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
    bool saved = store->savePlayer(player);
    const double now = Date::now().secondsSince1970;
    for (const auto& score : scores)
        saved = store->addScore({score.leaderboardId, player.teamPlayerId, score.value, score.context, now, 0}) && saved;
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
    bool saved = true;
    const double now = Date::now().secondsSince1970;
    for (const auto& achievement : achievements) {
        const double percent = std::clamp(achievement.percentComplete, 0.0, 100.0);
        saved = store->saveAchievement({player.teamPlayerId, achievement.identifier, percent, now}) && saved;
    }
    later(std::move(completion), saved ? std::nullopt : std::optional(storeUnavailable));
}

void GameNetwork::loadAchievements(AchievementsCompletion completion)
{
    using List = std::optional<std::vector<NetworkAchievement>>;
    if (auto failure = takeFailure(NetworkCall::loadAchievements)) return later(std::move(completion), List(), *failure);
    if (!authenticated) return later(std::move(completion), List(), std::optional(notSignedIn));
    const auto records = store->achievements(player.teamPlayerId);
    if (!records) return later(std::move(completion), List(), std::optional(storeUnavailable));
    std::vector<NetworkAchievement> list;
    for (const auto& record : *records)
        list.push_back({record.identifier, record.percentComplete, record.percentComplete >= 100, Date{record.reportedAt}});
    later(std::move(completion), List(list), std::optional<NetworkError>());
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
    const auto scores = store->scores(query.leaderboardId, windowStart(query.timeScope));
    const auto players = store->players();
    const auto edges = store->friendships();
    if (!scores || !players || !edges) return std::nullopt;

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
