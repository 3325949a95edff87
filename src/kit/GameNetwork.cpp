/*
 * Keeps a local player's scores, achievements, friends and turn-based matches in a
 * GameNetworkStore. A request is checked in the caller first, for an injected failure, sign-in or
 * bad arguments; then onStore runs its store work on a serial queue and brings the answer back to
 * the main thread. Reports gather in pendingReports and are written together a little later, so
 * reads add what is still pending. While listeners are registered, a timer compares the store's
 * change mark and match versions to find other players' moves. The shared instance, its settings
 * and the banner listener live in one holder.
 */
#include "kit/GameNetwork.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/GameNetworkSignInViewController.hpp"
#include "kit/KeptCopy.hpp"
#include "kit/Log.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/OwnFile.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SerialQueue.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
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
    case MatchRefusal::tooManyMatches:
        return "You have as many matches going as the game network allows. End or quit one first.";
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
    // Reached only by a value that matches no case, since each case returns; it reads as a store
    // out of reach.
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

// Gives the earliest report time that still counts, in seconds since 1970. Today begins at local
// midnight, while the week is a sliding one, 604800 seconds back from now. All time gives a number
// below any real date, so the comparisons with it need no special case.
double windowStart(LeaderboardTimeScope scope)
{
    const double now = Date::now().secondsSince1970;
    switch (scope) {
    case LeaderboardTimeScope::today: {
        const auto seconds = static_cast<std::time_t>(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        local.tm_hour = local.tm_min = local.tm_sec = 0;
        // Lets mktime work out whether summer time was in force at midnight. Keeping the present
        // flag would move the start by an hour on a day when the clocks change.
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

std::filesystem::path identityPath()
{
    return dataDirectory() / "game-network-player.json";
}

void saveIdentity(const std::filesystem::path& file, const NetworkPlayer& identity)
{
    // The replace handler matters for an alias that is not valid UTF-8: dump would throw on it by
    // default, and here puts the replacement character in its place.
    OwnFile(file, OwnFile::Mode::replace)
        .write(nlohmann::json{{"teamPlayerId", identity.teamPlayerId}, {"alias", identity.alias}}.dump(
                   -1, ' ', false, nlohmann::json::error_handler_t::replace) +
               '\n');
}

// The local player's identity on this machine, kept in the data directory so that it
// stays the same from run to run.
NetworkPlayer localIdentity(const std::string& alias)
{
    const auto file = identityPath();
    NetworkPlayer identity;
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a missing, empty or malformed file parses to a discarded
        // value. That is no object, so the identity stays empty and a new player is made below.
        const auto stored = nlohmann::json::parse(text.str(), nullptr, false);
        if (stored.is_object() && stored.value("teamPlayerId", nlohmann::json()).is_string() &&
            stored.value("alias", nlohmann::json()).is_string()) {
            identity.teamPlayerId = stored["teamPlayerId"].get<std::string>();
            identity.alias = stored["alias"].get<std::string>();
        }
    }
    // Worked out before the id and the alias are filled in, which would hide that the file lacked
    // them. An alias from the settings that equals the stored one causes no write.
    const bool changed = identity.teamPlayerId.empty() || (!alias.empty() && alias != identity.alias);
    if (identity.teamPlayerId.empty()) {
        identity.teamPlayerId = fmt::format("T:{:016X}", randomWord());
        // An id of T:0123456789ABCDEF gives the alias Player CDEF, unless the settings bring an
        // alias, which then replaces it.
        identity.alias = "Player " + identity.teamPlayerId.substr(identity.teamPlayerId.size() - 4);
    }
    if (!alias.empty()) identity.alias = alias;
    identity.displayName = identity.alias;
    if (changed) {
        // A new player's file is made once the first screen is out.
        auto& loop = RunLoop::main();
        // The task holds copies of the path and the identity, since it runs after this function
        // has returned. Until then a new id exists only in memory.
        if (loop.holdsLowPriorityWork())
            loop.asyncLowPriority([file, identity] { saveIdentity(file, identity); });
        else
            saveIdentity(file, identity);
    }
    return identity;
}

// Declared ahead because openLocalFile needs it, while its definition needs the shared holder
// further down.
void tellPlayer(std::string text);

// The local file, or a new one in its place when it is damaged: the damaged one is kept
// aside, as a saved game is, and the player told.
OpenedNetworkStore openLocalFile(const std::filesystem::path& path)
{
    auto opened = openNetworkStoreFile(path);
    // Only damage leads on to a replacement. A file that cannot be opened for another reason stays
    // where it is, and the error goes back to makeShared.
    if (opened.store || !opened.damaged) return opened;
    const auto kept = moveFileAside(path);
    if (!kept) {
        Console::print("The game network file could not be read (" + opened.error + ") nor kept aside.");
        // With the damaged file still in its place a second try would only meet it again, so the
        // failure is passed on and makeShared falls back to a store in memory.
        return opened;
    }
    Console::print("The game network file could not be read (" + opened.error + "); it was kept as " +
                   kept->string() + " and a new one made.");
    auto fresh = openNetworkStoreFile(path);
    if (fresh.store) {
        tellPlayer("The game network's file could not be read. It was kept as " + kept->filename().string() +
                   ", and a new one was started.");
    }
    return fresh;
}

// Picks the store in order: the server when a URL is set, the local file when there is none or the
// server fails, and at last a store in memory. The identity, sign-in mode and friends are then set
// up on whichever was opened.
std::unique_ptr<GameNetwork> makeShared(const GameNetworkSettings& settings)
{
    auto path = settings.file;
    if (path.empty()) path = (dataDirectory() / "game-network.sqlite").string();
    auto opened = settings.url.empty() ? openLocalFile(path) : openNetworkServer(settings.url);
    if (!opened.store && !settings.url.empty()) {
        Console::print("The game network server cannot be used, keeping the game network in the local file: " +
                       opened.error);
        opened = openLocalFile(path);
    }
    // On the manual clock (tests, --virtual-time) time passes only when told, so the store
    // answers in the caller and a scripted session reads the same at each run.
    auto mode = RunLoop::main().isManualClock() ? SerialQueue::Mode::caller : SerialQueue::Mode::ownThread;
    if (!opened.store) {
        Console::print("Game network could not be opened, keeping scores in memory: " + opened.error);
        tellPlayer("The game network's file cannot be used, so this run's scores, achievements and matches will "
                   "not be kept.");
        opened.store = makeMemoryNetworkStore();
        mode = SerialQueue::Mode::caller;
    }
    auto identity = localIdentity(settings.alias);
    // Where the store names a player id of its own, that id takes the place of the one from the
    // file, so that what this network writes and looks up goes under the id the store uses.
    if (const auto own = opened.store->ownPlayerId()) identity.teamPlayerId = *own;
    auto network = std::make_unique<GameNetwork>(opened.store, identity, std::make_shared<SerialQueue>(mode));
    // setAlias saves the identity only when this path is set, so a network built without it leaves
    // the machine's player file alone.
    network->setIdentityFile(identityPath());
    if (settings.signIn == "needs-sign-in") network->setSignInMode(SignInMode::needsSignIn);
    if (settings.signIn == "error") network->setSignInMode(SignInMode::failing);
    std::stringstream friends(settings.friends);
    // The setting is a list split at commas, and empty pieces are skipped: "T:1,,T:2" adds two
    // friends. Spaces are not trimmed and would become part of the id.
    for (std::string id; std::getline(friends, id, ',');)
        if (!id.empty()) network->addFriend(id);
    return network;
}

struct SharedNetwork {
    SharedNetwork()
    {
        // The hook drops the network, the settings and the notice but leaves bannerListener in
        // place: it belongs to the front end, and goes on to hear from the next network.
        ResetHooks::add("kit.GameNetwork", [this] {
            network.reset();
            settings = {};
            notice.reset();
        });
    }
    std::unique_ptr<GameNetwork> network;
    std::function<void(const std::string&)> bannerListener;   // the front end's
    GameNetworkSettings settings;
    std::optional<std::string> notice;   // for the player, until a listener is there to take it
};

SharedNetwork& sharedNetwork()
{
    static SharedNetwork holder;
    return holder;
}

// Hands the network's one notice to the listener on a later turn, once there is one.
void deliverNotice()
{
    auto& holder = sharedNetwork();
    if (!holder.notice || !holder.bannerListener) return;
    // The exchange empties the notice as its text is queued, so a second call finds nothing and
    // the player hears it once. The listener is looked up again when the turn comes, because it
    // may have been replaced by then; if it was removed, the text is dropped.
    RunLoop::main().async([text = *std::exchange(holder.notice, std::nullopt)] {
        if (auto listener = sharedNetwork().bannerListener) listener(text);
    });
}

// What the player hears of the network's own trouble goes the way its banners do.
void tellPlayer(std::string text)
{
    // Replaces a notice that is still waiting. This can run inside makeShared, while shared() has
    // not yet stored the new network, so it must keep to the holder's notice and listener: a call
    // to shared() from here would begin a second makeShared.
    sharedNetwork().notice = std::move(text);
    deliverNotice();
}

// Answers on a later turn of the main loop and not inside the request itself, so the caller can
// finish its own work before the completion runs. The arguments are copied into the task, and an
// empty completion queues nothing.
template <typename... Arguments, typename Completion>
void completeLater(Completion completion, Arguments... arguments)
{
    if (!completion) return;
    RunLoop::main().async([completion = std::move(completion), arguments...] { completion(arguments...); });
}

// What the player is told when another's move reaches one of their matches, if anything.
std::optional<std::string> turnBanner(const TurnBasedMatch& match, const std::string& localPlayerId)
{
    const auto others = otherPlayersNames(match, localPlayerId);
    // Looked at before the turn, so that an ended match is announced as ended whatever its current
    // participant says.
    if (match.status == TurnBasedMatchStatus::ended)
        return others.empty() ? "Your match has ended." : "The match with " + others + " has ended.";
    const auto* current = match.currentParticipant();
    if (current && current->player && current->player->teamPlayerId == localPlayerId)
        return others.empty() ? "Your turn in your match." : "Your turn in the match with " + others + ".";
    // A move that hands the turn to somebody else gives no banner; takeNews still passes the match
    // to the listeners.
    return std::nullopt;
}

// The players the store knows, with the local player as last reported, before the write:
// matches need no commit to read.
std::optional<std::map<std::string, NetworkPlayer>> playerDirectory(GameNetworkStore& store,
                                                                    const std::optional<NetworkPlayer>& pending)
{
    const auto players = store.players();
    if (!players) return std::nullopt;
    std::map<std::string, NetworkPlayer> known;
    for (const auto& each : *players) known[each.teamPlayerId] = each;
    // Laid over the store's entry, because the local player's newest alias may still wait in
    // pendingReports. Without it a match would show the old name until the reports are written.
    if (pending) known[pending->teamPlayerId] = *pending;
    return known;
}

// A player by id; one the store has no name for goes by the id.
NetworkPlayer named(const std::string& id, const std::map<std::string, NetworkPlayer>& players)
{
    const auto found = players.find(id);
    return found != players.end() ? found->second : NetworkPlayer{id, id, id};
}

// Builds the match the game works with from a stored record. A seat's place in the record becomes
// the participant's seat number, which endTurn and endMatchInTurn later hand back to the store. A
// seat with an empty player id becomes a participant without a player.
std::shared_ptr<TurnBasedMatch> makeMatch(const NetworkMatchRecord& record, const std::map<std::string, NetworkPlayer>& players)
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
        // The record has one deadline for the whole match, shown only at the seat whose turn it
        // is.
        if (record.currentSeat == seat && record.turnDeadline) participant.timeoutDate = Date{*record.turnDeadline};
        if (!stored.playerId.empty()) participant.player = named(stored.playerId, players);
        match->participants.push_back(std::move(participant));
    }
    return match;
}

// What a ranking reads from the store.
struct RankingRead {
    // An empty member means that its read failed. loadScores checks all three before it calls
    // ranked, which uses them unchecked.
    std::optional<std::vector<NetworkScoreRecord>> best;
    std::optional<std::vector<NetworkPlayer>> players;
    std::optional<std::vector<std::pair<std::string, std::string>>> edges;
};

// Ranks the stored best scores, with the local player's reports not yet written counted as
// made after them; the ranks asked for, from 1.
std::vector<LeaderboardEntry> ranked(RankingRead read, const std::vector<NetworkScoreRecord>& pendingScores,
                                     const std::optional<NetworkPlayer>& pendingPlayer, const LeaderboardQuery& query,
                                     const std::string& localId, bool formatted)
{
    auto& ordered = *read.best;
    std::int64_t sequence = 0;
    // Pending scores are numbered on from the highest stored sequence, so that they lose a tie:
    // with 500 stored under sequence 7, a pending 500 gets 8 and ranks behind it.
    for (const auto& score : ordered) sequence = std::max(sequence, score.sequence);
    for (auto score : pendingScores) {
        score.sequence = ++sequence;
        auto own = std::find_if(ordered.begin(), ordered.end(), [&](const auto& each) { return each.playerId == score.playerId; });
        // The list keeps one entry per player. A pending score joins it when the player has none
        // yet and otherwise replaces theirs only when higher: with 300 stored, a pending 250
        // changes nothing and a pending 400 takes its place.
        if (own == ordered.end())
            ordered.push_back(std::move(score));
        else if (score.value > own->value)
            *own = std::move(score);
    }
    // The highest value comes first, and of equal values the one with the lower sequence, which
    // was made earlier.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.value != b.value) return a.value > b.value;
        return a.sequence < b.sequence;
    });
    // Added last, because in the map filled below a later entry overwrites an earlier one with the
    // same id; the pending name therefore wins over the stored one.
    if (pendingPlayer) read.players->push_back(*pendingPlayer);
    std::map<std::string, NetworkPlayer> known;
    for (const auto& each : *read.players) known[each.teamPlayerId] = each;
    std::set<std::string> friends, friendsBack;
    for (const auto& [from, to] : *read.edges) {
        if (from == localId) friends.insert(to);
        if (to == localId) friendsBack.insert(from);
    }

    const auto first = std::max<std::int64_t>(query.rangeStart, 1);
    std::vector<LeaderboardEntry> entries;
    for (std::size_t index = 0; index < ordered.size(); ++index) {
        const auto rank = static_cast<std::int64_t>(index) + 1;
        // With rangeStart 3 and rangeLength 2, ranks 3 and 4 pass: rank 5 gives 5 - 3 = 2, which
        // is no longer below the length. A length of zero or less lets nothing through.
        if (rank < first || rank - first >= query.rangeLength) continue;   // no overflow for any length
        const auto& score = ordered[index];
        LeaderboardEntry entry;
        entry.player = named(score.playerId, known);
        entry.rank = rank;
        entry.value = score.value;
        if (formatted) entry.formattedValue = groupedNumber(score.value);
        entry.context = score.context;
        entry.date = Date{score.reportedAt};
        // Needs a pair in each direction, so a friend request that was not returned does not
        // count, nor does the local player's own entry.
        entry.isTwoWayFriend = score.playerId != localId && friends.count(score.playerId) && friendsBack.count(score.playerId);
        entries.push_back(entry);
    }
    return entries;
}

bool aliasOrder(const NetworkPlayer& a, const NetworkPlayer& b)
{
    // The id decides between equal aliases, so that they come out in the same order each time.
    return a.alias != b.alias ? a.alias < b.alias : a.teamPlayerId < b.teamPlayerId;
}

// The friendships of one player, from the directed pairs: both directions make a friend.
FriendList friendsOf(const std::string& id, const std::vector<std::pair<std::string, std::string>>& edges,
                     const std::vector<NetworkPlayer>& players)
{
    std::set<std::string> out, in;
    for (const auto& [from, to] : edges) {
        // Pairs of a player with themselves are left out, and the sets drop repeated pairs.
        if (from == id && to != id) out.insert(to);
        if (to == id && from != id) in.insert(from);
    }
    std::map<std::string, NetworkPlayer> known;
    for (const auto& each : players) known[each.teamPlayerId] = each;
    FriendList list;
    // Sorts the other players by direction. For the pairs me to A, A to me, me to B and C to me, A
    // is a friend, B has a request from me, and C has sent me one.
    for (const auto& other : out) (in.count(other) ? list.friends : list.requestsSent).push_back(named(other, known));
    for (const auto& other : in)
        if (!out.count(other)) list.requestsReceived.push_back(named(other, known));
    for (auto* each : {&list.friends, &list.requestsReceived, &list.requestsSent}) std::sort(each->begin(), each->end(), aliasOrder);
    return list;
}

// An alias once spaces at its ends are dropped, or none when it is empty, too long or holds
// a control character (which a screen reader would speak as noise, or not at all).
std::optional<std::string> fitAlias(const std::string& text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    // For " Ann  " the first character kept is at 1 and the last at 3, which gives "Ann". Only
    // spaces are dropped: a tab at an end stays and is refused below as a control character.
    const auto alias = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < alias.size(); ++at) {
        const auto byte = static_cast<unsigned char>(alias[at]);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        // U+0080 to U+009F, the second block of control characters, in UTF-8.
        if (byte == 0xc2 && at + 1 < alias.size() && static_cast<unsigned char>(alias[at + 1]) < 0xa0) return std::nullopt;
        // Bytes of the form 10xxxxxx continue a character in UTF-8, so only first bytes are
        // counted. An é takes two bytes but counts as one character against longestAlias.
        if ((byte & 0xc0) != 0x80) ++characters;
    }
    if (characters > GameNetwork::longestAlias) return std::nullopt;
    return alias;
}

}

// Without a queue the network makes one in caller mode, so that onStore can use the queue without
// a null check.
GameNetwork::GameNetwork(std::shared_ptr<GameNetworkStore> store, NetworkPlayer localPlayer,
                         std::shared_ptr<SerialQueue> queue)
    : store(std::move(store)),
      queue(queue ? std::move(queue) : std::make_shared<SerialQueue>(SerialQueue::Mode::caller)),
      player(std::move(localPlayer))
{
}

// The path from a request to the store and back: work runs on the queue with the store alone and
// must not touch the network, whose members belong to the main thread. What it needs is therefore
// copied into it beforehand, and what it found is passed to then, which may change the network.
template <typename Result>
void GameNetwork::onStore(std::function<Result(GameNetworkStore&)> work, std::function<void(GameNetwork&, Result)> then)
{
    // The task shares ownership of the store, so work queued before the network goes is still
    // done; the destructor relies on this for its last write.
    queue->async([store = store, mode = queue->mode(), work = std::move(work), then = std::move(then),
                  weak = std::weak_ptr<GameNetwork*>(self)]() mutable {
        auto result = std::make_shared<Result>(work(*store));
        SerialQueue::toMain(mode, [then = std::move(then), result, weak] {
            // When the network is gone by now, the answer is dropped and the request's completion
            // is not called.
            if (auto network = weak.lock()) then(**network, std::move(*result));
        });
    });
}

GameNetwork::~GameNetwork()
{
    // Reports still waiting for a quiet moment are handed to the store now, or they would be lost.
    // Their completions are dropped and not called from a network that is being taken down.
    writeReports(false);
    if (watchTimer) watchTimer->invalidate();
}

GameNetwork& GameNetwork::shared()
{
    auto& holder = sharedNetwork();
    // The network is made at the first call, from the settings as they are then.
    if (!holder.network) holder.network = makeShared(holder.settings);
    return *holder.network;
}

void GameNetwork::resetShared()
{
    // The old network's destructor hands its pending reports to the store. The settings stay, so
    // the next shared() opens a network set up in the same way.
    sharedNetwork().network.reset();
}

void GameNetwork::configureShared(GameNetworkSettings settings)
{
    // Read only when shared() makes a network. One that exists already keeps what it was made with
    // until it is dropped, so this belongs before the first use.
    sharedNetwork().settings = std::move(settings);
}

void GameNetwork::installShared(std::unique_ptr<GameNetwork> network)
{
    sharedNetwork().network = std::move(network);
}

void GameNetwork::setLeaderboards(std::vector<LeaderboardDescription> leaderboards)
{
    // reportScores and loadScores refuse a leaderboard that is not in this list, so it has to be
    // set before them. Pointers handed out by leaderboard() no longer hold after this.
    boards = std::move(leaderboards);
}

void GameNetwork::setAuthenticateHandler(std::function<void(const AuthenticationResult&)> handler)
{
    // Keeps the handler, which signIn and tellPlayerChanged call again later, and decides the
    // first answer: an injected failure comes before the sign-in mode. With a sign-in page as the
    // answer, the player stays signed out until signIn is called.
    authenticateHandler = std::move(handler);
    AuthenticationResult result;
    if (auto failure = takeFailure(NetworkCall::authenticate)) {
        // A failure injected without an error gets one here, because a result with neither an
        // error nor a page is what signIn sends for success.
        result.error = failure->value_or(storeUnavailable);
    } else if (signInMode == SignInMode::signedIn) {
        signIn();
        // signIn sets the flag and answers the handler itself. Going on would clear the flag again
        // and answer a second time.
        return;
    } else if (signInMode == SignInMode::needsSignIn) {
        result.signInPage = std::make_shared<GameNetworkSignInViewController>(*this);
    } else {
        result.error = NetworkError{"The game network is not available on this machine."};
    }
    authenticated = false;
    completeLater(authenticateHandler, result);
}

void GameNetwork::signIn()
{
    authenticated = true;
    // Puts the player into the next batch, so that the store learns the name. Nothing waits for
    // that write: the handler hears of the sign-in even if the store then fails.
    queueReports({player, {}, {}}, nullptr);
    completeLater(authenticateHandler, AuthenticationResult{});
}

// As a platform does when the local player's friends or alias change, the sign-in handler
// hears again, so that the game reads them anew (a clan grows without a new start).
void GameNetwork::tellPlayerChanged()
{
    if (authenticated) completeLater(authenticateHandler, AuthenticationResult{});
}

void GameNetwork::addFriend(const std::string& teamPlayerId)
{
    // Unlike sendFriendRequest, this asks neither for sign-in nor whether the network knows the
    // player, and its result is dropped. makeShared uses it for the friends named in the settings,
    // before anybody has signed in.
    if (teamPlayerId == player.teamPlayerId) return;
    onStore<bool>([from = player.teamPlayerId, teamPlayerId](GameNetworkStore& store) { return store.addFriendship(from, teamPlayerId); },
                  [](GameNetwork&, bool) {});
}

// The outer optional tells whether the call is refused at all, the inner one which error its
// completion gets. Empty outside means go ahead; a failure injected without an error refuses the
// call, and its completion then gets neither data nor an error. The injected failure is taken
// before the sign-in check, so it is used up even when nobody is signed in.
std::optional<std::optional<NetworkError>> GameNetwork::refusal(NetworkCall call)
{
    if (auto failure = takeFailure(call)) return failure;
    if (!authenticated) return std::optional(notSignedIn);
    return std::nullopt;
}

void GameNetwork::loadFriends(FriendsCompletion completion)
{
    if (auto refused = refusal(NetworkCall::loadFriends)) return completeLater(std::move(completion), std::optional<FriendList>(), *refused);
    onStore<std::optional<FriendList>>(
        [id = player.teamPlayerId](GameNetworkStore& store) -> std::optional<FriendList> {
            // Both reads are made in one task, so no other work of this queue comes between the
            // pairs and the names that go with them.
            const auto edges = store.friendships();
            const auto players = store.players();
            if (!edges || !players) return std::nullopt;
            return friendsOf(id, *edges, *players);
        },
        [completion = std::move(completion)](GameNetwork&, std::optional<FriendList> list) {
            if (!completion) return;
            if (!list) return completion(std::nullopt, storeUnavailable);
            completion(std::move(list), std::nullopt);
        });
}

void GameNetwork::findPlayer(const std::string& alias, PlayerCompletion completion)
{
    using Found = std::optional<NetworkPlayer>;
    if (auto refused = refusal(NetworkCall::findPlayer)) return completeLater(std::move(completion), Found(), *refused);
    const auto wanted = fitAlias(alias);
    // Text that cannot be an alias cannot name a player either. The answer is the same as for an
    // alias nobody has, and the store is not asked.
    if (!wanted) return completeLater(std::move(completion), Found(), std::optional<NetworkError>());
    onStore<std::optional<std::vector<NetworkPlayer>>>(
        [wanted = *wanted](GameNetworkStore& store) { return store.findPlayers(wanted); },
        [completion = std::move(completion)](GameNetwork&, std::optional<std::vector<NetworkPlayer>> found) {
            if (!completion) return;
            if (!found) return completion(std::nullopt, storeUnavailable);
            // Finding nobody is an answer and not an error: both arguments are empty.
            if (found->empty()) return completion(std::nullopt, std::nullopt);
            completion(found->front(), std::nullopt);
        });
}

void GameNetwork::sendFriendRequest(const std::string& teamPlayerId, ErrorCompletion completion)
{
    if (auto refused = refusal(NetworkCall::changeFriends)) return completeLater(std::move(completion), *refused);
    if (teamPlayerId.empty() || teamPlayerId == player.teamPlayerId)
        return completeLater(std::move(completion), std::optional(NetworkError{"You cannot be your own friend."}));
    // Only a player the network knows: a request to nobody would wait for ever.
    onStore<std::optional<bool>>(
        [from = player.teamPlayerId, teamPlayerId](GameNetworkStore& store) -> std::optional<bool> {
            // The answer has three values: empty when the store failed, false when the id belongs
            // to nobody, true when the request was stored.
            const auto players = store.players();
            if (!players) return std::nullopt;
            if (std::none_of(players->begin(), players->end(), [&](const auto& each) { return each.teamPlayerId == teamPlayerId; }))
                return false;
            if (!store.addFriendship(from, teamPlayerId)) return std::nullopt;
            return true;
        },
        [completion = std::move(completion)](GameNetwork& network, std::optional<bool> sent) {
            // The comparison fails for an empty answer as well as for false, so the sign-in
            // handler hears only of a request that was stored. It hears even when no completion
            // was given.
            if (sent == true) network.tellPlayerChanged();
            if (!completion) return;
            if (!sent) return completion(storeUnavailable);
            completion(*sent ? std::nullopt : std::optional(NetworkError{"There is no such player on the game network."}));
        });
}

void GameNetwork::removeFriend(const std::string& teamPlayerId, ErrorCompletion completion)
{
    if (auto refused = refusal(NetworkCall::changeFriends)) return completeLater(std::move(completion), *refused);
    onStore<bool>([id = player.teamPlayerId, teamPlayerId](GameNetworkStore& store) { return store.removeFriendship(id, teamPlayerId); },
                  [completion = std::move(completion)](GameNetwork& network, bool removed) {
                      // This only queues the sign-in handler for a later turn, so the completion
                      // below is called first.
                      if (removed) network.tellPlayerChanged();
                      if (completion) completion(removed ? std::nullopt : std::optional(storeUnavailable));
                  });
}

void GameNetwork::setAlias(const std::string& alias, ErrorCompletion completion)
{
    if (auto refused = refusal(NetworkCall::setAlias)) return completeLater(std::move(completion), *refused);
    const auto wanted = fitAlias(alias);
    if (!wanted)
        return completeLater(std::move(completion),
                     std::optional(NetworkError{fmt::format("An alias is 1 to {} characters long.", longestAlias)}));
    // Taken at once, so that reports made meanwhile carry it; given back when refused.
    const auto before = player;
    player.alias = player.displayName = *wanted;
    // A player report that is still waiting would otherwise carry the old alias, and could put it
    // back over the new one when it is written after this change.
    if (pendingReports.player) pendingReports.player = player;
    enum class Answer { kept, taken, unavailable };
    onStore<Answer>(
        [updated = player](GameNetworkStore& store) {
            auto holders = store.findPlayers(updated.alias);
            if (!holders) return Answer::unavailable;
            // The player's own entry does not count as another holder, so asking for the alias one
            // already has is not refused as taken.
            const auto other = [&](const auto& each) { return each.teamPlayerId != updated.teamPlayerId; };
            if (std::any_of(holders->begin(), holders->end(), other)) return Answer::taken;
            if (!store.savePlayer(updated)) return Answer::unavailable;
            // A server keeps the old alias when another player took it first.
            holders = store.findPlayers(updated.alias);
            if (!holders) return Answer::unavailable;
            // Saving without a failure does not prove that the alias was kept, so the entry found
            // under it must equal the player as saved.
            return std::none_of(holders->begin(), holders->end(), [&](const auto& each) { return each == updated; })
                       ? Answer::taken
                       : Answer::kept;
        },
        [before, wanted = *wanted, completion = std::move(completion)](GameNetwork& network, Answer answer) {
            if (answer == Answer::kept) {
                if (!network.identityFile.empty()) saveIdentity(network.identityFile, network.player);
                network.tellPlayerChanged();
            } else if (network.player.alias == wanted) {
                // Undone only while the player still carries the alias this request asked for.
                // When Ann asks for Bob and then for Cat, a refusal of Bob arrives with Cat in
                // place and leaves it alone.
                network.player.alias = before.alias;
                network.player.displayName = before.displayName;
                if (network.pendingReports.player) network.pendingReports.player = network.player;
            }
            if (!completion) return;
            if (answer == Answer::taken) return completion(NetworkError{"Another player has that alias."});
            completion(answer == Answer::kept ? std::nullopt : std::optional(storeUnavailable));
        });
}

void GameNetwork::reportScores(const std::vector<ScoreReport>& scores, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::reportScores)) return completeLater(std::move(completion), *failure);
    // The whole list is checked before anything is queued, so one unknown leaderboard refuses the
    // report and none of its scores is written.
    for (const auto& score : scores)
        if (!leaderboard(score.leaderboardId))
            return completeLater(std::move(completion), std::optional(unknownLeaderboard(score.leaderboardId)));
    NetworkReportBatch batch{player, {}, {}};
    const double now = Date::now().secondsSince1970;
    for (const auto& score : scores)
        batch.scores.push_back({score.leaderboardId, player.teamPlayerId, score.value, score.context, now, 0});
    queueReports(std::move(batch), std::move(completion));
}

// Joins a batch to the one that is waiting. Scores and achievements are added at the end, while a
// player replaces the one before, so that only the latest name is written. The completion waits
// with the others until the joined batch is stored.
void GameNetwork::queueReports(NetworkReportBatch batch, ErrorCompletion completion)
{
    if (batch.player) pendingReports.player = std::move(batch.player);
    std::move(batch.scores.begin(), batch.scores.end(), std::back_inserter(pendingReports.scores));
    std::move(batch.achievements.begin(), batch.achievements.end(), std::back_inserter(pendingReports.achievements));
    if (completion) pendingCompletions.push_back(std::move(completion));
    // Only the first report of a burst starts the wait; the others join the write that is already
    // on its way.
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
        // A cleared flag means that writeReports has taken the batch already, so there is nothing
        // left for this turn.
        if (!network || !(*network)->reportsQueued) return;
        // Each further wait uses up one turn. At zero the reports are written even if other work
        // is due, so a loop that is never idle cannot hold them back for ever.
        if (turnsLeft > 0 && RunLoop::main().secondsUntilNextDue() == 0)
            return (*network)->writeReportsWhenIdle(turnsLeft - 1);
        (*network)->writeReports();
    });
}

// Reads queued after the write find it stored: the store's work runs in order.
void GameNetwork::writeReports(bool tellCompletions)
{
    // Cleared before the batch is taken, so that a report made from now on starts a wait of its
    // own and does not count on this write.
    reportsQueued = false;
    if (pendingReports.empty() && pendingCompletions.empty()) return;
    auto completions = std::exchange(pendingCompletions, {});
    if (!tellCompletions) completions.clear();
    onStore<bool>([batch = std::exchange(pendingReports, {})](GameNetworkStore& store) {
                      // reportAchievements with an empty list leaves a completion but nothing to
                      // save. That counts as saved, without asking the store.
                      return batch.empty() || store.saveReports(batch);
                  },
                  [completions = std::move(completions)](GameNetwork&, bool saved) {
                      // One write answers for the reports joined in it: when it fails, each of
                      // their completions gets the error, whichever report was the cause.
                      for (const auto& completion : completions)
                          completion(saved ? std::nullopt : std::optional(storeUnavailable));
                  });
}

void GameNetwork::loadScores(const LeaderboardQuery& query, ScoresCompletion completion)
{
    using Scores = std::optional<std::vector<LeaderboardEntry>>;
    if (auto failure = takeFailure(NetworkCall::loadScores)) return completeLater(std::move(completion), Scores(), *failure);
    if (!authenticated) return completeLater(std::move(completion), Scores(), std::optional(notSignedIn));
    const auto* board = leaderboard(query.leaderboardId);
    if (!board) return completeLater(std::move(completion), Scores(), std::optional(unknownLeaderboard(query.leaderboardId)));
    const bool friendsOnly = query.playerScope == LeaderboardPlayerScope::friendsOnly;
    const auto first = std::max<std::int64_t>(query.rangeStart, 1);
    // The last rank wanted. Ranks are counted from the top, so the store is asked for everything
    // down to it: start 11 and length 10 give 10 + 10 = 20 scores, of which ranked keeps 11 to 20.
    // A length below 1 asks for none, and one above mostRanksRead is cut to it.
    const auto last = query.rangeLength < 1 ? 0 : first - 1 + std::min<std::int64_t>(query.rangeLength, mostRanksRead);
    BestScoresQuery read{query.leaderboardId, windowStart(query.timeScope), friendsOnly ? player.teamPlayerId : "",
                         static_cast<std::size_t>(std::clamp<std::int64_t>(last, 0, mostRanksRead))};
    // Reports not yet written count, as the store will keep them.
    std::vector<NetworkScoreRecord> pending;
    // Taken as they stand when the read is queued. A write of them comes later in the queue, so
    // the answer does not hold them yet. The same leaderboard and time window apply as in the
    // store's read.
    for (const auto& score : pendingReports.scores)
        if (score.leaderboardId == query.leaderboardId && score.reportedAt >= read.since) pending.push_back(score);
    onStore<RankingRead>(
        [read](GameNetworkStore& store) { return RankingRead{store.bestScores(read), store.players(), store.friendships()}; },
        [query, pending, pendingPlayer = pendingReports.player, formatted = board->hasFormattedValue,
         completion = std::move(completion)](GameNetwork& network, RankingRead answer) {
            if (!completion) return;
            if (!answer.best || !answer.players || !answer.edges) return completion(std::nullopt, storeUnavailable);
            completion(ranked(std::move(answer), pending, pendingPlayer, query, network.player.teamPlayerId, formatted),
                       std::nullopt);
        });
}

void GameNetwork::reportAchievements(const std::vector<AchievementReport>& achievements, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::reportAchievements)) return completeLater(std::move(completion), *failure);
    // The batch has no player, so queueReports leaves one that is already waiting as it is.
    NetworkReportBatch batch;
    const double now = Date::now().secondsSince1970;
    for (const auto& achievement : achievements) {
        // Kept within 0 to 100: a report of 120 is stored as 100 and one of -5 as 0.
        // loadAchievements counts 100 as completed.
        const double percent = std::clamp(achievement.percentComplete, 0.0, 100.0);
        batch.achievements.push_back({player.teamPlayerId, achievement.identifier, percent, now});
    }
    queueReports(std::move(batch), std::move(completion));
}

void GameNetwork::loadAchievements(AchievementsCompletion completion)
{
    using List = std::optional<std::vector<NetworkAchievement>>;
    if (auto failure = takeFailure(NetworkCall::loadAchievements)) return completeLater(std::move(completion), List(), *failure);
    if (!authenticated) return completeLater(std::move(completion), List(), std::optional(notSignedIn));
    onStore<std::optional<std::vector<NetworkAchievementRecord>>>(
        [id = player.teamPlayerId](GameNetworkStore& store) { return store.achievements(id); },
        [pending = pendingReports.achievements, completion = std::move(completion)](
            GameNetwork&, std::optional<std::vector<NetworkAchievementRecord>> records) {
            if (!completion) return;
            if (!records) return completion(std::nullopt, storeUnavailable);
            // Reports not yet written count, as the store would keep them: the highest percent.
            for (const auto& report : pending) {
                // With 40 stored, a pending 60 replaces it and a pending 50 after that changes
                // nothing. An identifier the store does not have yet is added, and later pending
                // reports are compared with that entry.
                auto stored = std::find_if(records->begin(), records->end(),
                                           [&](const auto& record) { return record.identifier == report.identifier; });
                if (stored == records->end())
                    records->push_back(report);
                else if (report.percentComplete > stored->percentComplete)
                    *stored = report;
            }
            // Sorted after the merge, so that an achievement added from the pending reports stands
            // where it will stand once the store has it.
            std::sort(records->begin(), records->end(), [](const auto& a, const auto& b) { return a.identifier < b.identifier; });
            std::vector<NetworkAchievement> list;
            for (const auto& record : *records)
                list.push_back({record.identifier, record.percentComplete, record.percentComplete >= 100, Date{record.reportedAt}});
            completion(std::move(list), std::nullopt);
        });
}

void GameNetwork::setTurnBannerListener(std::function<void(const std::string&)> listener)
{
    // Kept in the shared holder and not in this network, so it outlives resetShared. A notice from
    // opening the store may have come before there was a listener, so it is handed over now.
    sharedNetwork().bannerListener = std::move(listener);
    deliverNotice();
}

// Starting, joining, ending a turn, ending a match and quitting go through here. The change runs
// on the store; a refusal comes back with its reason, and a missing match or missing players as a
// store out of reach. After a success the caller's match object is brought up to date before the
// completion runs.
void GameNetwork::changeMatch(std::function<MatchChange(GameNetworkStore&)> change, std::shared_ptr<TurnBasedMatch> match,
                              ErrorCompletion completion)
{
    using Answer = std::pair<MatchChange, std::optional<std::map<std::string, NetworkPlayer>>>;
    onStore<Answer>(
        [change = std::move(change), pendingPlayer = pendingReports.player](GameNetworkStore& store) {
            auto made = change(store);
            // Names are read only when the change was not refused, since a refusal builds no
            // match.
            auto players = made.refusal ? std::nullopt : playerDirectory(store, pendingPlayer);
            return Answer{std::move(made), std::move(players)};
        },
        [match = std::move(match), completion = std::move(completion)](GameNetwork& network, Answer answer) {
            const auto& [made, players] = answer;
            if (made.refusal) {
                if (completion) completion(matchError(*made.refusal));
                return;
            }
            if (!made.match || !players) {
                if (completion) completion(storeUnavailable);
                return;
            }
            network.knownVersions[made.match->matchId] = made.match->version;   // our own move is no news to us
            // Written into the object the caller passed, so that pointers the game already holds
            // show the new state. After a refusal or a failure it stays as it was.
            if (match) *match = *makeMatch(*made.match, *players);
            if (completion) completion(std::nullopt);
        });
}

// Shared by loadMatches and loadOpenMatches, which differ only in the store call they pass as
// read. The matches are built on the queue, so the main thread gets them finished; if either the
// records or the players cannot be read, the whole list fails.
void GameNetwork::loadMatchList(std::function<std::optional<std::vector<NetworkMatchRecord>>(GameNetworkStore&)> read,
                                MatchesCompletion completion)
{
    using List = std::vector<std::shared_ptr<TurnBasedMatch>>;
    using Answer = std::optional<List>;
    onStore<Answer>(
        [read = std::move(read), pendingPlayer = pendingReports.player](GameNetworkStore& store) -> Answer {
            const auto records = read(store);
            const auto players = playerDirectory(store, pendingPlayer);
            if (!records || !players) return std::nullopt;
            List matches;
            for (const auto& record : *records) matches.push_back(makeMatch(record, *players));
            return matches;
        },
        [completion = std::move(completion)](GameNetwork&, Answer matches) {
            if (!completion) return;
            if (!matches) return completion(std::nullopt, storeUnavailable);
            completion(std::move(matches), std::nullopt);
        });
}

void GameNetwork::startMatch(const TurnBasedMatchRequest& request, MatchCompletion completion)
{
    using Match = std::shared_ptr<TurnBasedMatch>;
    if (auto failure = takeFailure(NetworkCall::findMatch)) return completeLater(std::move(completion), Match(), *failure);
    if (!authenticated) return completeLater(std::move(completion), Match(), std::optional(notSignedIn));
    // The larger of the two limits, and never below two: a request for 2 to 4 players opens 4
    // seats, one for 0 to 0 opens 2.
    const auto seats = static_cast<std::size_t>(std::max({request.minPlayers, request.maxPlayers, 2}));
    // 128 random bits make it practically impossible for two machines to choose the same id.
    const auto id = fmt::format("M:{:016X}{:016X}", randomWord(), randomWord());
    // An empty match for changeMatch to fill. The completion gets it only after a success, and a
    // null pointer with an error.
    auto created = std::make_shared<TurnBasedMatch>();
    // The time is taken here in the caller, so a wait in the queue does not make the match look
    // newer than the request.
    changeMatch([id, creator = player.teamPlayerId, seats, now = Date::now().secondsSince1970](GameNetworkStore& store) {
                    return store.createMatch(id, creator, seats, now);
                },
                created, [created, completion = std::move(completion)](std::optional<NetworkError> error) {
                    if (completion) completion(error ? nullptr : created, error);
                });
}

void GameNetwork::joinMatch(const std::string& matchID, MatchCompletion completion)
{
    using Match = std::shared_ptr<TurnBasedMatch>;
    // Starting and joining share the findMatch failures: one injected with failNext is used up by
    // whichever is called first.
    if (auto failure = takeFailure(NetworkCall::findMatch)) return completeLater(std::move(completion), Match(), *failure);
    if (!authenticated) return completeLater(std::move(completion), Match(), std::optional(notSignedIn));
    auto joined = std::make_shared<TurnBasedMatch>();
    changeMatch([matchID, id = player.teamPlayerId, now = Date::now().secondsSince1970](GameNetworkStore& store) {
                    return store.joinMatch(matchID, id, now);
                },
                joined, [joined, completion = std::move(completion)](std::optional<NetworkError> error) {
                    if (completion) completion(error ? nullptr : joined, error);
                });
}

void GameNetwork::loadMatches(MatchesCompletion completion)
{
    using List = std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>;
    if (auto failure = takeFailure(NetworkCall::loadMatches)) return completeLater(std::move(completion), List(), *failure);
    if (!authenticated) return completeLater(std::move(completion), List(), std::optional(notSignedIn));
    loadMatchList([id = player.teamPlayerId, now = Date::now().secondsSince1970](GameNetworkStore& store) {
                      return store.matchesOf(id, now);
                  },
                  std::move(completion));
}

void GameNetwork::loadOpenMatches(MatchesCompletion completion)
{
    using List = std::optional<std::vector<std::shared_ptr<TurnBasedMatch>>>;
    // Uses the same injected failures as loadMatches, so one meant for either list hits the one
    // asked for first.
    if (auto failure = takeFailure(NetworkCall::loadMatches)) return completeLater(std::move(completion), List(), *failure);
    if (!authenticated) return completeLater(std::move(completion), List(), std::optional(notSignedIn));
    loadMatchList([id = player.teamPlayerId, now = Date::now().secondsSince1970](GameNetworkStore& store) {
                      return store.openMatches(id, now, openMatchListLength);
                  },
                  std::move(completion));
}

void GameNetwork::endTurn(std::shared_ptr<TurnBasedMatch> match, const std::vector<TurnBasedParticipant>& nextParticipants,
                          double timeout, std::vector<std::uint8_t> data, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::endTurn)) return completeLater(std::move(completion), *failure);
    if (!authenticated) return completeLater(std::move(completion), std::optional(notSignedIn));
    if (!match) return completeLater(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    const auto matchID = match->matchID;   // before the match is handed on
    // A participant made outside the match has no seat and is passed over.
    std::vector<std::size_t> seats;
    for (const auto& participant : nextParticipants)
        if (participant.seat) seats.push_back(*participant.seat);
    // Whose turn it is and whether the data fits is not checked here; a refusal comes from the
    // store's answer, through changeMatch.
    changeMatch([matchID, id = player.teamPlayerId, seats, timeout, data = std::move(data),
                 now = Date::now().secondsSince1970](GameNetworkStore& store) {
                    return store.endTurn(matchID, id, seats, timeout, data, now);
                },
                std::move(match), std::move(completion));
}

void GameNetwork::endMatchInTurn(std::shared_ptr<TurnBasedMatch> match, std::vector<std::uint8_t> data,
                                 ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::endMatch)) return completeLater(std::move(completion), *failure);
    if (!authenticated) return completeLater(std::move(completion), std::optional(notSignedIn));
    if (!match) return completeLater(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    const auto matchID = match->matchID;   // before the match is handed on
    // One outcome for each participant, placed by seat and not by position in the list: when the
    // participant in seat 1 stands first, its outcome still goes to outcomes[1]. A seat that no
    // participant names stays at none.
    std::vector<TurnBasedMatchOutcome> outcomes(match->participants.size(), TurnBasedMatchOutcome::none);
    for (const auto& participant : match->participants)
        if (participant.seat && *participant.seat < outcomes.size()) outcomes[*participant.seat] = participant.matchOutcome;
    changeMatch([matchID, id = player.teamPlayerId, outcomes, data = std::move(data),
                 now = Date::now().secondsSince1970](GameNetworkStore& store) {
                    return store.endMatch(matchID, id, outcomes, data, now);
                },
                std::move(match), std::move(completion));
}

void GameNetwork::participantQuitOutOfTurn(std::shared_ptr<TurnBasedMatch> match, ErrorCompletion completion)
{
    if (auto failure = takeFailure(NetworkCall::quitMatch)) return completeLater(std::move(completion), *failure);
    if (!authenticated) return completeLater(std::move(completion), std::optional(notSignedIn));
    if (!match) return completeLater(std::move(completion), std::optional(matchError(MatchRefusal::notFound)));
    const auto matchID = match->matchID;   // before the match is handed on
    changeMatch([matchID, id = player.teamPlayerId, now = Date::now().secondsSince1970](GameNetworkStore& store) {
                    return store.quitOutOfTurn(matchID, id, now);
                },
                std::move(match), std::move(completion));
}

// Listeners are held weakly, so registering does not keep one alive, and registering the same one
// twice changes nothing. The first listener starts the timer, which later ones share.
void GameNetwork::registerListener(const std::shared_ptr<TurnBasedEventListener>& listener)
{
    std::erase_if(listeners, [](const auto& each) { return each.expired(); });
    for (const auto& each : listeners)
        if (each.lock() == listener) return;
    listeners.push_back(listener);
    if (watchTimer) return;
    // If nobody is signed in yet this does nothing, and the first look after the sign-in takes
    // stock instead.
    watchMatches();                 // takes stock, so that only later moves are news
    watchTimer = Timer::scheduledTimer(matchWatchInterval, true, [weak = std::weak_ptr<GameNetwork*>(self)](Timer&) {
        if (auto network = weak.lock()) (*network)->watchMatches();
    });
}

void GameNetwork::unregisterListener(const TurnBasedEventListener* listener)
{
    // The timer is not stopped here: watchMatches stops it at its next look when no listener is
    // left.
    std::erase_if(listeners, [listener](const auto& each) { return each.expired() || each.lock().get() == listener; });
}

void GameNetwork::chooseMatch(std::shared_ptr<TurnBasedMatch> match)
{
    // Goes the way of news from the store, but with true as the last argument, where takeNews
    // passes false.
    tellListeners([player = player, match](TurnBasedEventListener& listener) { listener.receivedTurnEvent(player, match, true); });
}

void GameNetwork::askToQuit(std::shared_ptr<TurnBasedMatch> match)
{
    tellListeners([player = player, match](TurnBasedEventListener& listener) { listener.wantsToQuitMatch(player, match); });
}

void GameNetwork::tellListeners(std::function<void(TurnBasedEventListener&)> event)
{
    // Each listener gets a turn of its own, and the list may change in the meantime without
    // disturbing this loop. The weak pointer is checked again on that turn: a listener that is
    // gone is passed over, while one unregistered since but still alive does get the event.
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
        // Forgets that stock was taken, so a listener registered later starts afresh and is not
        // told of everything that happened while nobody watched.
        watchedOnce = false;
        return;
    }
    // One look at a time: a slow store gets no second look queued behind the first.
    if (!authenticated || isWatching) return;
    isWatching = true;
    const double now = Date::now().secondsSince1970;
    // A deadline can pass without anything being written, and the mark then stays the same, so the
    // time has to be compared as well.
    const bool deadlinePassed = nextDeadline && now > *nextDeadline;
    // Empty before the first look, so the records are read then even if the mark equals one left
    // from an earlier watch.
    const auto knownMark = watchedOnce ? lastChangeMark : std::nullopt;
    struct Look {
        std::optional<std::int64_t> mark;
        std::optional<std::vector<NetworkMatchRecord>> records;
        std::optional<std::map<std::string, NetworkPlayer>> players;
    };
    onStore<Look>(
        [id = player.teamPlayerId, now, deadlinePassed, knownMark, pendingPlayer = pendingReports.player](GameNetworkStore& store) {
            // The mark is read before the records. A change that falls between the two is then met
            // again at the next look; read the other way round, it would be missed.
            Look look{store.matchChangeMark(), std::nullopt, std::nullopt};
            // Cheap unless some match changed or a deadline passed.
            if (!look.mark || (knownMark && look.mark == knownMark && !deadlinePassed)) return look;
            look.records = store.matchesOf(id, now);
            look.players = playerDirectory(store, pendingPlayer);
            return look;
        },
        [](GameNetwork& network, Look look) {
            // Cleared whatever the look brought, failures included, or no later look would start.
            network.isWatching = false;
            // Records and players are missing when nothing changed or a read failed.
            // lastChangeMark then keeps its old value, so after a failure the next look reads
            // again.
            if (!network.listeners.empty() && look.records && look.players) network.takeNews(*look.mark, *look.records, *look.players);
        });
}

void GameNetwork::takeNews(std::int64_t mark, const std::vector<NetworkMatchRecord>& records,
                           const std::map<std::string, NetworkPlayer>& players)
{
    // The mark from before the look: a time-out applied by the look itself brings one
    // more look, which finds nothing new.
    lastChangeMark = mark;
    nextDeadline.reset();
    // Banners go out only for the shared network; another instance tells its own listeners and
    // nobody else.
    const bool isShared = sharedNetwork().network.get() == this;
    for (const auto& record : records) {
        // Keeps the earliest deadline among the matches still going: 900 and then 600 leave 600,
        // and once that has passed watchMatches reads the records even under an unchanged mark.
        if (record.status != TurnBasedMatchStatus::ended && record.turnDeadline)
            nextDeadline = std::min(nextDeadline.value_or(*record.turnDeadline), *record.turnDeadline);
        // Adds a match that is not known yet and otherwise leaves the old version in place, to be
        // compared with the new one.
        auto [known, added] = knownVersions.try_emplace(record.matchId, record.version);
        // The first look only fills knownVersions, because watchedOnce is set after the loop.
        // Later a new match is news, and so is one that went from version 3 to 4, unless
        // changeMatch has already noted 4 for our own move.
        const bool news = watchedOnce && (added || known->second != record.version);
        known->second = record.version;
        if (!news) continue;
        auto match = makeMatch(record, players);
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
    // Failures wait in order for each kind of call, and each is used once. An empty error makes
    // the call fail without saying why.
    failures[call].push_back(std::move(error));
}

std::optional<std::optional<NetworkError>> GameNetwork::takeFailure(NetworkCall call)
{
    // Indexing makes an empty queue for a call that nobody asked to fail, which reads as no
    // failure.
    auto& waiting = failures[call];
    if (waiting.empty()) return std::nullopt;
    auto failure = waiting.front();
    waiting.pop_front();
    return failure;
}

std::string GameNetwork::leaderboardTitle(const std::string& identifier) const
{
    const auto* board = leaderboard(identifier);
    // An unknown leaderboard, or one without a title, goes by its identifier.
    return board && !board->title.empty() ? board->title : identifier;
}

std::string GameNetwork::achievementTitle(const std::string& identifier) const
{
    for (const auto& achievement : achievementList)
        if (achievement.identifier == identifier && !achievement.title.empty()) return achievement.title;
    return identifier;
}

// The pointer leads into boards and holds only until setLeaderboards replaces the list, so it must
// not be kept for a later turn. Of two leaderboards with the same identifier the first one counts.
const LeaderboardDescription* GameNetwork::leaderboard(const std::string& identifier) const
{
    for (const auto& board : boards)
        if (board.identifier == identifier) return &board;
    return nullptr;
}

}
