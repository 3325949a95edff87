/*
 * Applies the rules of turn-based matches and score ranking on top of storage that a subclass
 * supplies, and provides one such storage that lives in memory. Joining, ending a turn, ending a
 * match and quitting each hand a rule to change, which runs it inside changeMatch after first
 * settling an overdue turn. The two match listings settle overdue turns across the store, then
 * read, drop unsound records and sort. The caller passes in the time, so deadlines are compared
 * with that value and no clock is read here.
 */
#include "kit/GameNetworkStore.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace kit {
namespace {

constexpr std::size_t fewestSeats = 2;
constexpr std::size_t mostSeats = 16;

bool isFilled(const NetworkSeatRecord& seat)
{
    return !seat.playerId.empty();
}

bool inPlay(const NetworkSeatRecord& seat)
{
    return isFilled(seat) && seat.outcome == TurnBasedMatchOutcome::none;
}

std::optional<std::size_t> seatOf(const NetworkMatchRecord& match, const std::string& playerId)
{
    if (playerId.empty()) return std::nullopt;     // an empty id would find an open seat
    for (std::size_t seat = 0; seat < match.seats.size(); ++seat)
        if (match.seats[seat].playerId == playerId) return seat;
    return std::nullopt;
}

// Ends a match where it stands: nobody's turn, no deadline.
void finish(NetworkMatchRecord& match)
{
    match.status = TurnBasedMatchStatus::ended;
    match.currentSeat.reset();
    match.turnDeadline.reset();
}

// A match waits for players while a seat is open.
void updateStatus(NetworkMatchRecord& match)
{
    // Ended is final: without this return, a finished match with an open seat would go back to
    // matching when change calls this after the rule.
    if (match.status == TurnBasedMatchStatus::ended) return;
    const bool waiting = std::any_of(match.seats.begin(), match.seats.end(), [](const auto& seat) { return !isFilled(seat); });
    match.status = waiting ? TurnBasedMatchStatus::matching : TurnBasedMatchStatus::open;
}

// The turn deadline has passed: a seated player's outcome becomes "time expired", and
// the turn goes round to the next player still in play, with no deadline (the one left
// has nobody to wait for). An open seat that nobody took only hands the turn back, with
// no outcome: nobody played, so nobody lost. With nobody left in play the match ends.
bool applyTimeOut(NetworkMatchRecord& match, double now)
{
    // A deadline equal to now hasn't passed yet: with a deadline of 100, a call at 100 does
    // nothing and one at 100.5 expires the turn.
    if (match.status == TurnBasedMatchStatus::ended || !match.currentSeat || !match.turnDeadline ||
        !(now > *match.turnDeadline))
        return false;
    const std::size_t current = *match.currentSeat;
    auto& seat = match.seats[current];
    if (isFilled(seat)) seat.outcome = TurnBasedMatchOutcome::timeExpired;
    match.turnDeadline.reset();
    for (std::size_t step = 1; step < match.seats.size(); ++step) {
        // Wraps round from the seat after the current one and stops short of it: with 4 seats and
        // current 2, this tries 3, 0 and 1.
        const std::size_t next = (current + step) % match.seats.size();
        if (inPlay(match.seats[next])) {
            match.currentSeat = next;
            return true;
        }
    }
    finish(match);
    return true;
}

// The player may act only in their own turn of a match still going.
std::optional<MatchRefusal> checkTurn(const NetworkMatchRecord& match, const std::string& playerId,
                                      const std::vector<std::uint8_t>& data)
{
    if (match.status == TurnBasedMatchStatus::ended) return MatchRefusal::ended;
    if (!seatOf(match, playerId)) return MatchRefusal::notInMatch;
    if (!match.currentSeat || match.seats[*match.currentSeat].playerId != playerId) return MatchRefusal::notYourTurn;
    if (data.size() > maximumMatchDataSize) return MatchRefusal::dataTooLarge;
    return std::nullopt;
}

// A match is joinable just while the turn rests on an open seat. With the turn on a seated player,
// nobody can join until that player passes it to an open one. An empty playerId isn't screened out
// here, since seatOf finds no seat for it; joinMatch checks that itself.
bool isJoinableBy(const NetworkMatchRecord& match, const std::string& playerId)
{
    // A match whose players have left is not offered to newcomers.
    return match.status != TurnBasedMatchStatus::ended && match.currentSeat &&
           !isFilled(match.seats[*match.currentSeat]) && !seatOf(match, playerId) &&
           std::all_of(match.seats.begin(), match.seats.end(),
                       [](const auto& seat) { return !isFilled(seat) || seat.outcome == TurnBasedMatchOutcome::none; });
}

// Aliases match without regard to case, as a server's unique index on lower(alias) does for
// the letters every alias here is likely to use.
std::string folded(const std::string& alias)
{
    std::string lower = alias;
    for (auto& character : lower)
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    return lower;
}

// The id breaks ties, so matches created at the same moment keep one order. Callers drop unsound
// records first, because a NaN createdAt would break the ordering std::sort relies on.
void sortOldestFirst(std::vector<NetworkMatchRecord>& matches)
{
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
        return a.matchId < b.matchId;
    });
}

// Reads return copies, so a caller can sort or trim a result without touching what is stored. When
// nothing matches they give an empty list, not nullopt, which the base class takes as a failed
// read.
class MemoryNetworkStore final : public GameNetworkStore {
public:
    bool savePlayer(const NetworkPlayer& player) override
    {
        // A new alias that another player has is not taken: the old one stays.
        const auto [kept, added] = playerList.try_emplace(player.teamPlayerId, player);
        // The player's own entry is skipped, so changing just the case of their alias, say from
        // Ann to ANN, goes through.
        const bool taken = std::any_of(playerList.begin(), playerList.end(), [&](const auto& each) {
            return each.first != player.teamPlayerId && folded(each.second.alias) == folded(player.alias);
        });
        if (!added && !taken) kept->second = player;
        return true;
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        std::vector<NetworkPlayer> all;
        for (const auto& [id, player] : playerList) all.push_back(player);
        return all;
    }
    std::optional<std::vector<NetworkPlayer>> findPlayers(const std::string& alias) override
    {
        std::vector<NetworkPlayer> found;
        for (const auto& [id, player] : playerList)
            if (folded(player.alias) == folded(alias)) found.push_back(player);
        return found;
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        edges.emplace(from, to);
        return true;
    }
    bool removeFriendship(const std::string& playerId, const std::string& otherId) override
    {
        edges.erase({playerId, otherId});
        edges.erase({otherId, playerId});
        return true;
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        return std::vector<std::pair<std::string, std::string>>(edges.begin(), edges.end());
    }
    bool addScore(const NetworkScoreRecord& score) override
    {
        scoreList.push_back(score);
        scoreList.back().sequence = static_cast<std::int64_t>(scoreList.size());
        return true;
    }
    std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) override
    {
        std::vector<NetworkScoreRecord> found;
        for (const auto& score : scoreList)
            if (score.leaderboardId == leaderboardId && score.reportedAt >= since) found.push_back(score);
        return found;
    }
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        auto [it, inserted] = achievementList.try_emplace({achievement.playerId, achievement.identifier}, achievement);
        // Progress never goes back: with 50 stored, a report of 30 or another 50 leaves the record
        // as it was.
        if (!inserted && achievement.percentComplete > it->second.percentComplete) it->second = achievement;
        return true;
    }
    std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) override
    {
        std::vector<NetworkAchievementRecord> found;
        for (const auto& [key, achievement] : achievementList)
            if (key.first == playerId) found.push_back(achievement);
        return found;
    }

    // Moves whenever a match is inserted or edited, so an unchanged value means the stored matches
    // are unchanged too. Players, scores and achievements don't move it.
    std::optional<std::int64_t> matchChangeMark() override { return lastVersion; }

protected:
    MatchChange changeMatch(const std::string& matchId, const std::function<MatchEdit(NetworkMatchRecord&)>& edit) override
    {
        auto found = matchList.find(matchId);
        if (found == matchList.end()) return {std::nullopt, MatchRefusal::notFound};
        // The edit works on a copy, and the stored record is replaced only when the edit reports a
        // change. A refusal can come with a change: a time-out is saved even though the player's
        // own action is refused, and the caller gets the state after it.
        auto record = found->second;
        const auto result = edit(record);
        if (result.changed) {
            record.version = ++lastVersion;
            found->second = record;
        }
        return {found->second, result.refusal};
    }
    MatchChange insertMatch(NetworkMatchRecord match) override
    {
        match.version = ++lastVersion;
        auto [it, inserted] = matchList.try_emplace(match.matchId, match);
        if (!inserted) return {std::nullopt, MatchRefusal::unavailable};
        return {match, std::nullopt};
    }
    std::optional<std::vector<NetworkMatchRecord>> readMatchesOf(const std::string& playerId) override
    {
        std::vector<NetworkMatchRecord> found;
        for (const auto& [id, match] : matchList)
            if (std::any_of(match.seats.begin(), match.seats.end(), [&](const auto& seat) { return seat.playerId == playerId; }))
                found.push_back(match);
        return found;
    }
    std::optional<std::vector<NetworkMatchRecord>> readOpenMatches(const std::string&, std::size_t) override
    {
        // Every match: the store's own rule picks the open ones.
        std::vector<NetworkMatchRecord> all;
        for (const auto& [id, match] : matchList) all.push_back(match);
        return all;
    }
    std::optional<std::vector<std::string>> matchesPastDeadline(double now) override
    {
        std::vector<std::string> due;
        for (const auto& [id, match] : matchList)
            if (match.status != TurnBasedMatchStatus::ended && match.turnDeadline && *match.turnDeadline < now)
                due.push_back(id);
        return due;
    }

private:
    std::map<std::string, NetworkMatchRecord> matchList;
    std::int64_t lastVersion = 0;
    std::map<std::string, NetworkPlayer> playerList;
    std::set<std::pair<std::string, std::string>> edges;
    std::vector<NetworkScoreRecord> scoreList;
    std::map<std::pair<std::string, std::string>, NetworkAchievementRecord> achievementList;
};

}

// Writes the player first, then scores, then achievements, and stops at the first failure. What
// was written before that stays, since nothing is rolled back here.
bool GameNetworkStore::writeEach(const NetworkReportBatch& batch)
{
    if (batch.player && !savePlayer(*batch.player)) return false;
    for (const auto& score : batch.scores)
        if (!addScore(score)) return false;
    for (const auto& achievement : batch.achievements)
        if (!saveAchievement(achievement)) return false;
    return true;
}

// Keeps the rules away from records they can't work with: a currentSeat past the end would index
// outside seats, and a NaN deadline would never expire. An infinite deadline passes, as now +
// timeout can overflow to it.
bool GameNetworkStore::isSound(const NetworkMatchRecord& match)
{
    return !match.matchId.empty() && match.status != TurnBasedMatchStatus::unknown &&
           match.seats.size() >= fewestSeats && match.seats.size() <= mostSeats &&
           (!match.currentSeat || *match.currentSeat < match.seats.size()) && match.data.size() <= maximumMatchDataSize &&
           std::isfinite(match.createdAt) && (!match.turnDeadline || !std::isnan(*match.turnDeadline));
}

// The path by which a stored match is edited. Within one changeMatch call it checks the record,
// settles an overdue turn, then tries the rule, so the rule sees the turn as it stands at now. An
// empty rule asks for the time-out alone.
MatchChange GameNetworkStore::change(const std::string& matchId, double now,
                                     const std::function<std::optional<MatchRefusal>(NetworkMatchRecord&)>& rule)
{
    auto result = changeMatch(matchId, [&](NetworkMatchRecord& match) -> MatchEdit {
        if (!isSound(match)) return {false, MatchRefusal::notFound};
        const bool expired = applyTimeOut(match, now);
        if (!rule) return {expired, std::nullopt};
        // The rule gets its own copy, so one that refuses halfway, as endMatch can after filling
        // in some outcomes, leaves no trace. The time-out was applied to match itself and is kept.
        auto attempt = match;
        if (auto refusal = rule(attempt)) return {expired, refusal};
        updateStatus(attempt);
        match = std::move(attempt);
        return {true, std::nullopt};
    });
    // An unsound record is refused as not found, yet changeMatch may still return it; dropping it
    // gives callers the same result as for a missing id.
    if (result.refusal == MatchRefusal::notFound) result.match.reset();
    return result;
}

MatchChange GameNetworkStore::createMatch(const std::string& matchId, const std::string& creatorId, std::size_t seats,
                                          double now)
{
    if (matchId.empty() || creatorId.empty()) return {std::nullopt, MatchRefusal::notFound};
    NetworkMatchRecord match;
    match.matchId = matchId;
    // Asking for 1 seat gives 2 and asking for 40 gives 16. The seats after the creator's stay
    // open, so the status becomes matching.
    match.seats.resize(std::clamp(seats, fewestSeats, mostSeats));
    match.seats[0].playerId = creatorId;
    match.currentSeat = 0;
    match.createdAt = now;
    updateStatus(match);
    return insertMatch(std::move(match));
}

MatchChange GameNetworkStore::joinMatch(const std::string& matchId, const std::string& playerId, double now)
{
    return change(matchId, now, [&](NetworkMatchRecord& match) -> std::optional<MatchRefusal> {
        if (match.status == TurnBasedMatchStatus::ended) return MatchRefusal::ended;
        if (seatOf(match, playerId)) return MatchRefusal::alreadyInMatch;
        if (playerId.empty() || !isJoinableBy(match, playerId)) return MatchRefusal::notOpen;
        // The newcomer takes the seat whose turn it is, and currentSeat stays, so the next move is
        // theirs. A deadline set when the turn was passed goes on running.
        match.seats[*match.currentSeat].playerId = playerId;
        return std::nullopt;
    });
}

MatchChange GameNetworkStore::endTurn(const std::string& matchId, const std::string& playerId,
                                      const std::vector<std::size_t>& nextSeats, double timeout,
                                      const std::vector<std::uint8_t>& data, double now)
{
    return change(matchId, now, [&](NetworkMatchRecord& match) -> std::optional<MatchRefusal> {
        if (auto refusal = checkTurn(match, playerId, data)) return refusal;
        // Takes the first seat in the caller's order that is in range and has no outcome. With
        // nextSeats 1, 2 and seat 1 having quit, the turn goes to 2. An open seat qualifies, and
        // passing to one is what lets a newcomer join.
        const auto next = std::find_if(nextSeats.begin(), nextSeats.end(), [&](std::size_t seat) {
            return seat < match.seats.size() && match.seats[seat].outcome == TurnBasedMatchOutcome::none;
        });
        if (next == nextSeats.end()) return MatchRefusal::noNextParticipant;
        match.seats[*match.currentSeat].lastTurnAt = now;
        match.data = data;
        match.currentSeat = *next;
        match.turnDeadline.reset();
        // A zero, negative, NaN or infinite timeout means no deadline; a timeout of 60 at time
        // 1000 gives 1060.
        if (std::isfinite(timeout) && timeout > 0) match.turnDeadline = now + timeout;
        return std::nullopt;
    });
}

MatchChange GameNetworkStore::endMatch(const std::string& matchId, const std::string& playerId,
                                       const std::vector<TurnBasedMatchOutcome>& outcomes,
                                       const std::vector<std::uint8_t>& data, double now)
{
    return change(matchId, now, [&](NetworkMatchRecord& match) -> std::optional<MatchRefusal> {
        if (auto refusal = checkTurn(match, playerId, data)) return refusal;
        if (outcomes.size() != match.seats.size()) return MatchRefusal::outcomeMissing;
        for (std::size_t seat = 0; seat < match.seats.size(); ++seat) {
            auto& outcome = match.seats[seat].outcome;
            // A seat that already has an outcome, from quitting or a time-out, keeps it, and its
            // entry in outcomes is ignored. Every other seat, open ones included, must be given
            // one.
            if (outcome == TurnBasedMatchOutcome::none) outcome = outcomes[seat];
            if (outcome == TurnBasedMatchOutcome::none) return MatchRefusal::outcomeMissing;
        }
        match.seats[*match.currentSeat].lastTurnAt = now;
        match.data = data;
        finish(match);
        return std::nullopt;
    });
}

MatchChange GameNetworkStore::quitOutOfTurn(const std::string& matchId, const std::string& playerId, double now)
{
    return change(matchId, now, [&](NetworkMatchRecord& match) -> std::optional<MatchRefusal> {
        if (match.status == TurnBasedMatchStatus::ended) return MatchRefusal::ended;
        const auto seat = seatOf(match, playerId);
        if (!seat) return MatchRefusal::notInMatch;
        if (match.currentSeat == seat) return MatchRefusal::yourTurn;
        if (match.seats[*seat].outcome != TurnBasedMatchOutcome::none) return MatchRefusal::alreadyOut;
        match.seats[*seat].outcome = TurnBasedMatchOutcome::quit;
        match.seats[*seat].lastTurnAt = now;
        // inPlay leaves out open seats, so the match ends when its last active player quits while
        // the turn waits on an open seat. Otherwise the turn doesn't move, because the quitter
        // didn't hold it.
        if (std::none_of(match.seats.begin(), match.seats.end(), inPlay)) finish(match);
        return std::nullopt;
    });
}

// Settles overdue turns before a listing. change tests each deadline again, so a match that moved
// on since the ids were read isn't expired by mistake. Only a failure to read the due ids fails
// the call; the result of each edit is not looked at.
bool GameNetworkStore::expireTurns(double now)
{
    const auto due = matchesPastDeadline(now);
    if (!due) return false;
    for (const auto& matchId : *due) change(matchId, now, nullptr);   // the time-out alone
    return true;
}

std::optional<std::vector<NetworkMatchRecord>> GameNetworkStore::matchesOf(const std::string& playerId, double now)
{
    if (!expireTurns(now)) return std::nullopt;
    auto matches = readMatchesOf(playerId);
    if (!matches) return std::nullopt;
    std::erase_if(*matches, [](const auto& match) { return !isSound(match); });
    sortOldestFirst(*matches);
    return matches;
}

std::optional<std::vector<NetworkMatchRecord>> GameNetworkStore::openMatches(const std::string& excludedPlayerId,
                                                                             double now, std::size_t limit)
{
    if (!expireTurns(now)) return std::nullopt;
    auto matches = readOpenMatches(excludedPlayerId, limit);
    if (!matches) return std::nullopt;
    // The storage may return more than the open matches, as the memory store does, so the rule is
    // applied here. The limit is cut after the sort, which keeps the oldest.
    std::erase_if(*matches, [&](const auto& match) { return !isSound(match) || !isJoinableBy(match, excludedPlayerId); });
    sortOldestFirst(*matches);
    if (matches->size() > limit) matches->resize(limit);
    return matches;
}

// Reduces the scores to one per player, ranks them high to low, then cuts to the limit. Cutting
// sooner could let one player's many scores push others off the list.
std::optional<std::vector<NetworkScoreRecord>> GameNetworkStore::bestScores(const BestScoresQuery& query)
{
    auto all = scores(query.leaderboardId, query.since);
    if (!all) return std::nullopt;
    std::set<std::string> chosen;
    if (!query.friendsOf.empty()) {
        const auto edges = friendships();
        if (!edges) return std::nullopt;
        // The player is ranked among their friends, and edges count just in the direction from
        // them: with the pairs (A, B) and (C, A), a query for A compares A and B but not C.
        chosen.insert(query.friendsOf);
        for (const auto& [from, to] : *edges)
            if (from == query.friendsOf) chosen.insert(to);
    }
    // Scores come in report order, so a later equal score never replaces an earlier one.
    std::map<std::string, NetworkScoreRecord> best;
    for (auto& score : *all) {
        if (!query.friendsOf.empty() && !chosen.count(score.playerId)) continue;
        auto [found, first] = best.try_emplace(score.playerId, score);
        if (!first && score.value > found->second.value) found->second = std::move(score);
    }
    std::vector<NetworkScoreRecord> result;
    for (auto& [player, score] : best) result.push_back(std::move(score));
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        if (a.value != b.value) return a.value > b.value;
        return a.sequence < b.sequence;
    });
    if (result.size() > query.limit) result.resize(query.limit);
    return result;
}

std::shared_ptr<GameNetworkStore> makeMemoryNetworkStore()
{
    return std::make_shared<MemoryNetworkStore>();
}

}
