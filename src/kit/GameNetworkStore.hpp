#pragma once
// Where the game network keeps its players, friendships, scores, achievements and
// turn-based matches: in memory (tests), in a SQLite file that several game processes
// on this machine share, or on a PostgreSQL server that players on several machines share.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// Match data comes from another player: the network keeps no more than this.
inline constexpr std::size_t maximumMatchDataSize = 64 * 1024;

enum class TurnBasedMatchStatus { unknown, open, ended, matching };
enum class TurnBasedMatchOutcome { none, quit, won, lost, tied, timeExpired };

template <>
struct EnumTraits<TurnBasedMatchStatus> {
    static constexpr std::array<std::pair<TurnBasedMatchStatus, std::string_view>, 4> table{{
        {TurnBasedMatchStatus::unknown, "unknown"},
        {TurnBasedMatchStatus::open, "open"},
        {TurnBasedMatchStatus::ended, "ended"},
        {TurnBasedMatchStatus::matching, "matching"},
    }};
};

template <>
struct EnumTraits<TurnBasedMatchOutcome> {
    static constexpr std::array<std::pair<TurnBasedMatchOutcome, std::string_view>, 6> table{{
        {TurnBasedMatchOutcome::none, "none"},
        {TurnBasedMatchOutcome::quit, "quit"},
        {TurnBasedMatchOutcome::won, "won"},
        {TurnBasedMatchOutcome::lost, "lost"},
        {TurnBasedMatchOutcome::tied, "tied"},
        {TurnBasedMatchOutcome::timeExpired, "timeExpired"},
    }};
};

struct NetworkPlayer {
    std::string teamPlayerId;
    std::string alias;
    std::string displayName;
    bool operator==(const NetworkPlayer&) const = default;
};

struct NetworkScoreRecord {
    std::string leaderboardId;
    std::string playerId;
    std::int64_t value = 0;
    std::int64_t context = 0;
    double reportedAt = 0;            // seconds since 1970
    std::int64_t sequence = 0;        // report order, given by the store
};

struct NetworkAchievementRecord {
    std::string playerId;
    std::string identifier;
    double percentComplete = 0;
    double reportedAt = 0;
};

struct NetworkSeatRecord {
    std::string playerId;                        // empty: an open seat
    TurnBasedMatchOutcome outcome = TurnBasedMatchOutcome::none;
    std::optional<double> lastTurnAt;
    bool operator==(const NetworkSeatRecord&) const = default;
};

struct NetworkMatchRecord {
    std::string matchId;
    TurnBasedMatchStatus status = TurnBasedMatchStatus::matching;
    std::vector<NetworkSeatRecord> seats;        // seat 0 is the creator's
    std::optional<std::size_t> currentSeat;      // none once ended
    std::vector<std::uint8_t> data;
    double createdAt = 0;
    std::optional<double> turnDeadline;          // the current seat's; none: no time limit
    std::int64_t version = 0;                    // given by the store at each change
    bool operator==(const NetworkMatchRecord&) const = default;
};

// What one report, or every report of one turn of the game, writes: stored together.
struct NetworkReportBatch {
    std::optional<NetworkPlayer> player;
    std::vector<NetworkScoreRecord> scores;
    std::vector<NetworkAchievementRecord> achievements;
    bool empty() const { return !player && scores.empty() && achievements.empty(); }
};

// Why the store refused a change to a match.
enum class MatchRefusal {
    unavailable,        // the store could not be used
    notFound,           // no such match, or one too damaged to play
    tooManyMatches,     // the player already has as many matches going as a server allows
    ended,
    notYourTurn,
    yourTurn,           // quitting out of turn during one's own turn
    notInMatch,
    alreadyInMatch,
    alreadyOut,         // the player has already left or timed out
    notOpen,            // no seat is waiting for a player
    dataTooLarge,
    noNextParticipant,
    outcomeMissing,     // a match ends only when every seat has an outcome
};

// Which best scores a ranking reads: each player's best of a leaderboard in a window,
// of every player or of one player and those they count as friends, and only as many of
// the highest as the ranks asked for need.
struct BestScoresQuery {
    std::string leaderboardId;
    double since = 0;                 // reported at or after, seconds since 1970
    std::string friendsOf;            // empty: every player
    std::size_t limit = 100;
};

template <>
struct EnumTraits<MatchRefusal> {
    static constexpr std::array<std::pair<MatchRefusal, std::string_view>, 13> table{{
        {MatchRefusal::unavailable, "unavailable"},
        {MatchRefusal::notFound, "notFound"},
        {MatchRefusal::tooManyMatches, "tooManyMatches"},
        {MatchRefusal::ended, "ended"},
        {MatchRefusal::notYourTurn, "notYourTurn"},
        {MatchRefusal::yourTurn, "yourTurn"},
        {MatchRefusal::notInMatch, "notInMatch"},
        {MatchRefusal::alreadyInMatch, "alreadyInMatch"},
        {MatchRefusal::alreadyOut, "alreadyOut"},
        {MatchRefusal::notOpen, "notOpen"},
        {MatchRefusal::dataTooLarge, "dataTooLarge"},
        {MatchRefusal::noNextParticipant, "noNextParticipant"},
        {MatchRefusal::outcomeMissing, "outcomeMissing"},
    }};
};

struct MatchChange {
    std::optional<NetworkMatchRecord> match;     // the match as it stands now, when found
    std::optional<MatchRefusal> refusal;         // none: the change was made
};

// Writes answer false and reads answer nothing when the store cannot be used.
//
// Matches are changed only through the operations below, each one transaction in which
// the store itself checks that the player may act (the caller's word is not taken) and
// first applies a turn time-out that has passed. The memory and file back ends give only
// the storage; a server keeps the same rules in its own functions.
class GameNetworkStore {
public:
    virtual ~GameNetworkStore() = default;
    virtual bool savePlayer(const NetworkPlayer& player) = 0;
    virtual std::optional<std::vector<NetworkPlayer>> players() = 0;
    // The players of that alias, without regard to case (a server allows one).
    virtual std::optional<std::vector<NetworkPlayer>> findPlayers(const std::string& alias) = 0;
    // One direction: `from` counts `to` as a friend.
    virtual bool addFriendship(const std::string& from, const std::string& to) = 0;
    // Both directions between the two.
    virtual bool removeFriendship(const std::string& playerId, const std::string& otherId) = 0;
    // Those the store lets this player read: every one here, the player's own on a server.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> friendships() = 0;
    virtual bool addScore(const NetworkScoreRecord& score) = 0;
    // The scores of a leaderboard reported at or after `since`, in report order.
    virtual std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) = 0;
    // Each player's best (the highest; of equal ones the first reported), highest first and
    // equal ones in report order, at most the query's limit: all a ranking needs. This reads
    // every score; a store that keeps many does better.
    virtual std::optional<std::vector<NetworkScoreRecord>> bestScores(const BestScoresQuery& query);
    // Keeps the highest percent reported for each achievement.
    virtual bool saveAchievement(const NetworkAchievementRecord& achievement) = 0;
    virtual std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) = 0;
    // The whole batch in one transaction (one sync of a file), or none of it; the
    // in-memory store writes each in turn.
    virtual bool saveReports(const NetworkReportBatch& batch) { return writeEach(batch); }

    // A server overrides these with its own rules; here they keep the rules themselves.
    // A new match of that many seats (2 to 16): the creator in seat 0 and current, the
    // other seats open, no data.
    virtual MatchChange createMatch(const std::string& matchId, const std::string& creatorId, std::size_t seats, double now);
    // Takes the open seat whose turn it is.
    virtual MatchChange joinMatch(const std::string& matchId, const std::string& playerId, double now);
    // By the current participant only: stores the data and gives the turn to the first of
    // the next seats still in play (an open seat counts), with a deadline unless the
    // timeout is not a positive number of seconds.
    virtual MatchChange endTurn(const std::string& matchId, const std::string& playerId, const std::vector<std::size_t>& nextSeats,
                        double timeout, const std::vector<std::uint8_t>& data, double now);
    // By the current participant only. A seat that already has an outcome (a quit, a
    // time-out) keeps it; every other seat takes the one given, and none may be left
    // without.
    virtual MatchChange endMatch(const std::string& matchId, const std::string& playerId,
                         const std::vector<TurnBasedMatchOutcome>& outcomes, const std::vector<std::uint8_t>& data,
                         double now);
    // A player whose turn it is not leaves: their own seat's outcome becomes quit. The
    // match ends when nobody else is left in play.
    virtual MatchChange quitOutOfTurn(const std::string& matchId, const std::string& playerId, double now);
    // The player's matches, oldest first, after any time-out that has passed.
    virtual std::optional<std::vector<NetworkMatchRecord>> matchesOf(const std::string& playerId, double now);
    // Other players' matches whose turn waits at an open seat, oldest first.
    virtual std::optional<std::vector<NetworkMatchRecord>> openMatches(const std::string& excludedPlayerId, double now,
                                                               std::size_t limit);
    // Grows with every change to any match, so a reader can tell cheaply that something moved.
    virtual std::optional<std::int64_t> matchChangeMark() = 0;
    // The player id the store itself signs in as (a server's role), if it has one: the
    // local player must use it, as the store writes no other player's rows.
    virtual std::optional<std::string> ownPlayerId() const { return std::nullopt; }

protected:
    struct MatchEdit {
        bool changed = false;
        std::optional<MatchRefusal> refusal;
    };
    // In one transaction: reads the match, runs the edit, and when it changed the record
    // gives it the next version and writes it back. A match that cannot be read is not found.
    virtual MatchChange changeMatch(const std::string& matchId,
                                    const std::function<MatchEdit(NetworkMatchRecord&)>& edit) = 0;
    // Gives the record the next version and adds it.
    virtual MatchChange insertMatch(NetworkMatchRecord match) = 0;
    // Matches that have the player in a seat; and matches whose current seat is open and
    // that the player has no seat in, up to the limit, oldest first.
    virtual std::optional<std::vector<NetworkMatchRecord>> readMatchesOf(const std::string& playerId) = 0;
    virtual std::optional<std::vector<NetworkMatchRecord>> readOpenMatches(const std::string& excludedPlayerId,
                                                                           std::size_t limit) = 0;
    // The ids of matches still going whose deadline is before now.
    virtual std::optional<std::vector<std::string>> matchesPastDeadline(double now) = 0;

    // The batch's player, scores and achievements one by one: inside a transaction, one commit.
    bool writeEach(const NetworkReportBatch& batch);

    // Whether a record read back can be played: the back ends read what any process wrote.
    static bool isSound(const NetworkMatchRecord& match);

private:
    MatchChange change(const std::string& matchId, double now,
                       const std::function<std::optional<MatchRefusal>(NetworkMatchRecord&)>& rule);
    bool expireTurns(double now);
};

std::shared_ptr<GameNetworkStore> makeMemoryNetworkStore();

struct OpenedNetworkStore {
    std::shared_ptr<GameNetworkStore> store;   // empty when the file cannot be used
    std::string error;
    bool damaged = false;                      // the file is there but is no game network's
};
OpenedNetworkStore openNetworkStoreFile(const std::filesystem::path& file);
// A PostgreSQL server set up by scripts/network-server, at a libpq address
// ("postgresql://ann@host/db"). Connects in the background: until then every call fails.
// Loads the client library (the file named) on first use; no store when it is missing.
OpenedNetworkStore openNetworkServer(const std::string& url, const char* clientLibrary = "libpq.so.5");

}
