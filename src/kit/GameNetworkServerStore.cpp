// The game network's store on a PostgreSQL server that a group of players share. Players
// write only through the server's own functions (scripts/network-server.sql), which keep
// the match rules, date and number every row, and refuse what play cannot make; this side
// calls them and reads back.
//
// The game calls the store from the network's own thread, never the main one. The
// connection is made on a thread of its own, and until it is there (or after the server
// went away) every call answers that the network cannot be used, so the game plays on
// without it. Statements and waits for a lock are cut short. Everything read back is
// checked as the file's is.
#include "kit/GameNetworkStore.hpp"
#include "kit/LoadedLibrary.hpp"
#include "kit/Log.hpp"

#include <fmt/format.h>
// Only the types and constants come from the header: the client library, with the TLS,
// Kerberos and LDAP libraries behind it, is loaded when a server is first opened, so that
// the default start, on the local file, never loads it.
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kit {
namespace {

// The calls of the client library, looked up once it is loaded.
struct Pq {
    decltype(&PQconnectdbParams) connectdbParams = nullptr;
    decltype(&PQstatus) status = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQfinish) finish = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQunescapeBytea) unescapeBytea = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQconninfoParse) conninfoParse = nullptr;
    decltype(&PQconninfoFree) conninfoFree = nullptr;
};

// Set once the library is loaded, before any store that uses it is made.
const Pq* pq = nullptr;

// Loads the library of that name (a second time costs only a count); says why when it cannot.
bool loadPq(const char* name, std::string& failure)
{
    static std::mutex mutex;
    static Pq calls;
    std::lock_guard guard(mutex);
    void* library = loadLibrary({name});
    if (!library) {
        const char* reason = ::dlerror();
        failure = fmt::format("the PostgreSQL client library could not be loaded ({})", reason ? reason : name);
        return false;
    }
    if (pq) return true;
    const bool found = lookUp(library, "PQconnectdbParams", calls.connectdbParams) &&
                       lookUp(library, "PQstatus", calls.status) && lookUp(library, "PQerrorMessage", calls.errorMessage) &&
                       lookUp(library, "PQfinish", calls.finish) && lookUp(library, "PQexecParams", calls.execParams) &&
                       lookUp(library, "PQresultStatus", calls.resultStatus) &&
                       lookUp(library, "PQresultErrorMessage", calls.resultErrorMessage) &&
                       lookUp(library, "PQntuples", calls.ntuples) && lookUp(library, "PQgetisnull", calls.getisnull) &&
                       lookUp(library, "PQgetvalue", calls.getvalue) &&
                       lookUp(library, "PQunescapeBytea", calls.unescapeBytea) &&
                       lookUp(library, "PQfreemem", calls.freemem) && lookUp(library, "PQclear", calls.clear) &&
                       lookUp(library, "PQconninfoParse", calls.conninfoParse) &&
                       lookUp(library, "PQconninfoFree", calls.conninfoFree);
    if (!found) {
        failure = fmt::format("the PostgreSQL client library {} lacks a call the game needs", name);
        return false;
    }
    pq = &calls;
    return true;
}

// A statement that runs longer, or waits longer for another's lock, is cancelled by the server.
constexpr const char* sessionLimits = "-c statement_timeout=3000 -c lock_timeout=1000";
// A failed connection is tried again after this long, not at every call.
constexpr auto reconnectDelay = std::chrono::seconds(10);

std::string number(double value)
{
    return fmt::format("{}", value);
}

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// A query's result, cleared when it goes out of scope.
class Result {
public:
    explicit Result(PGresult* result) : owned(result, pq->clear), result(result) {}

    bool ok() const
    {
        const auto status = pq->resultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return ok() ? pq->ntuples(result) : 0; }
    std::string_view error() const { return result ? pq->resultErrorMessage(result) : "no answer"; }
    bool isNull(int row, int column) const { return pq->getisnull(result, row, column) == 1; }
    std::string text(int row, int column) const { return pq->getvalue(result, row, column); }
    std::optional<std::int64_t> integer(int row, int column) const
    {
        if (isNull(row, column)) return std::nullopt;
        const char* value = pq->getvalue(result, row, column);
        std::int64_t parsed = 0;
        const auto end = value + std::strlen(value);
        const auto [rest, error] = std::from_chars(value, end, parsed);
        if (error != std::errc() || rest != end) return std::nullopt;
        return parsed;
    }
    std::optional<double> real(int row, int column) const
    {
        if (isNull(row, column)) return std::nullopt;
        const char* value = pq->getvalue(result, row, column);
        char* end = nullptr;
        const double parsed = std::strtod(value, &end);
        if (end == value || *end != '\0') return std::nullopt;
        return parsed;
    }
    // A bytea column in the text form ("\x0102").
    std::optional<std::vector<std::uint8_t>> bytes(int row, int column) const
    {
        if (isNull(row, column)) return std::nullopt;
        std::size_t length = 0;
        auto* raw = pq->unescapeBytea(reinterpret_cast<const unsigned char*>(pq->getvalue(result, row, column)), &length);
        if (!raw) return std::nullopt;
        std::vector<std::uint8_t> data(raw, raw + length);
        pq->freemem(raw);
        return data;
    }

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> owned;
    PGresult* result;
};

// One value bound to a statement: a text, NULL, or bytes sent as they are.
struct Parameter {
    std::optional<std::string> text;
    bool binary = false;
    Parameter(std::string value) : text(std::move(value)) {}
    Parameter(const char* value) : text(value) {}
    Parameter(std::nullopt_t) {}
    Parameter(const std::vector<std::uint8_t>& data) : text(std::string(data.begin(), data.end())), binary(true) {}
};

// The connection, made on a worker thread. The thread is never joined, so that a server
// that does not answer keeps nobody waiting, at exit least of all: it owns its half.
struct Connector {
    std::mutex lock;
    PGconn* made = nullptr;        // handed over once connected
    bool running = false;
    bool abandoned = false;        // the store is gone: the thread closes what it made
    std::string failure;           // why the last attempt failed, until told
};

class NetworkServerStore final : public GameNetworkStore {
public:
    NetworkServerStore(std::string url, std::string role) : url(std::move(url)), role(std::move(role)) {}
    ~NetworkServerStore() override
    {
        if (connection) pq->finish(connection);
        std::lock_guard guard(connector->lock);
        connector->abandoned = true;
        if (connector->made) pq->finish(std::exchange(connector->made, nullptr));
    }

    std::optional<std::string> ownPlayerId() const override { return role; }

    // The server keeps the old alias when the new one is taken: the reports sent with it
    // still count.
    bool savePlayer(const NetworkPlayer& player) override
    {
        return run("SELECT vandry.save_player($1)", {player.alias});
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        return readPlayers(query("SELECT player_id, alias, display_name FROM vandry.players ORDER BY player_id", {}));
    }
    std::optional<std::vector<NetworkPlayer>> findPlayers(const std::string& alias) override
    {
        return readPlayers(query("SELECT player_id, alias, display_name FROM vandry.players WHERE lower(alias) = lower($1) "
                                 "ORDER BY player_id LIMIT 20",
                                 {alias}));
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        if (from != role) return false;
        auto result = query("SELECT vandry.add_friend($1)", {to});
        return result && result->rows() == 1 && result->text(0, 0) == "t";
    }
    bool removeFriendship(const std::string& playerId, const std::string& otherId) override
    {
        return playerId == role && run("SELECT vandry.remove_friend($1)", {otherId});
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        auto result = query("SELECT from_id, to_id FROM vandry.friendships WHERE from_id = session_user OR to_id = session_user "
                            "LIMIT 2000",
                            {});
        if (!result) return std::nullopt;
        std::vector<std::pair<std::string, std::string>> found;
        for (int row = 0; row < result->rows(); ++row) found.emplace_back(result->text(row, 0), result->text(row, 1));
        return found;
    }
    // A score the server finds out of range is dropped there, without failing the batch.
    bool addScore(const NetworkScoreRecord& score) override
    {
        return score.playerId == role &&
               run("SELECT vandry.report_score($1, $2, $3)", {score.leaderboardId, number(score.value), number(score.context)});
    }
    std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) override
    {
        auto result = query("SELECT leaderboard_id, player_id, value, context, reported_at, sequence FROM vandry.scores "
                            "WHERE leaderboard_id = $1 AND reported_at >= $2 ORDER BY sequence",
                            {leaderboardId, number(since)});
        if (!result) return std::nullopt;
        std::vector<NetworkScoreRecord> found;
        for (int row = 0; row < result->rows(); ++row) {
            const auto value = result->integer(row, 2), context = result->integer(row, 3), sequence = result->integer(row, 5);
            const auto reportedAt = result->real(row, 4);
            if (!value || !context || !sequence || !reportedAt || !std::isfinite(*reportedAt)) continue;
            found.push_back({result->text(row, 0), result->text(row, 1), *value, *context, *reportedAt, *sequence});
        }
        return found;
    }
    // One look through the index for each player, on the server.
    std::optional<std::vector<NetworkScoreRecord>> bestScores(const BestScoresQuery& wanted) override
    {
        if (!wanted.friendsOf.empty() && wanted.friendsOf != role) return std::vector<NetworkScoreRecord>{};
        auto result = query("SELECT player_id, value, context, reported_at, sequence FROM vandry.top_scores($1, $2, $3, $4)",
                            {wanted.leaderboardId, number(wanted.since), wanted.friendsOf.empty() ? "false" : "true",
                             number(static_cast<std::int64_t>(std::min<std::size_t>(wanted.limit, 1000)))});
        if (!result) return std::nullopt;
        std::vector<NetworkScoreRecord> found;
        for (int row = 0; row < result->rows(); ++row) {
            const auto value = result->integer(row, 1), context = result->integer(row, 2), sequence = result->integer(row, 4);
            const auto reportedAt = result->real(row, 3);
            if (!value || !context || !sequence || !reportedAt || !std::isfinite(*reportedAt)) continue;
            found.push_back({wanted.leaderboardId, result->text(row, 0), *value, *context, *reportedAt, *sequence});
        }
        return found;
    }
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        return achievement.playerId == role &&
               run("SELECT vandry.report_achievement($1, $2)", {achievement.identifier, number(achievement.percentComplete)});
    }
    bool saveReports(const NetworkReportBatch& batch) override
    {
        if (!begin()) return false;
        if (writeEach(batch) && run("COMMIT", {})) return true;
        rollback();
        return false;
    }
    std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) override
    {
        auto result = query("SELECT player_id, identifier, percent, reported_at FROM vandry.achievements "
                            "WHERE player_id = $1 ORDER BY identifier LIMIT 200",
                            {playerId});
        if (!result) return std::nullopt;
        std::vector<NetworkAchievementRecord> found;
        for (int row = 0; row < result->rows(); ++row) {
            const auto percent = result->real(row, 2), reportedAt = result->real(row, 3);
            if (!percent || !reportedAt || !std::isfinite(*percent)) continue;
            found.push_back({result->text(row, 0), result->text(row, 1), *percent, *reportedAt});
        }
        return found;
    }
    std::optional<std::int64_t> matchChangeMark() override
    {
        auto result = query("SELECT coalesce(max(version), 0) FROM vandry.matches", {});
        if (!result || result->rows() != 1) return std::nullopt;
        return result->integer(0, 0);
    }

    // The server keeps the match rules and applies time-outs by its own clock: the player
    // and the time given here are the role's and the server's.
    MatchChange createMatch(const std::string& matchId, const std::string& creatorId, std::size_t seats, double) override
    {
        if (creatorId != role) return {std::nullopt, MatchRefusal::notInMatch};
        return act(matchId, "SELECT vandry.create_match($1, $2)", {matchId, number(static_cast<std::int64_t>(seats))});
    }
    MatchChange joinMatch(const std::string& matchId, const std::string& playerId, double) override
    {
        if (playerId != role) return {std::nullopt, MatchRefusal::notOpen};
        return act(matchId, "SELECT vandry.join_match($1)", {matchId});
    }
    MatchChange endTurn(const std::string& matchId, const std::string& playerId, const std::vector<std::size_t>& nextSeats,
                        double timeout, const std::vector<std::uint8_t>& data, double) override
    {
        if (playerId != role) return {std::nullopt, MatchRefusal::notYourTurn};
        std::string seats;
        for (const auto seat : nextSeats) seats += (seats.empty() ? "" : ",") + std::to_string(std::min<std::size_t>(seat, 99));
        const bool limited = std::isfinite(timeout) && timeout > 0;
        return act(matchId, "SELECT vandry.end_turn($1, $2::integer[], $3, $4)",
                   {matchId, "{" + seats + "}", limited ? number(timeout) : "0", data});
    }
    MatchChange endMatch(const std::string& matchId, const std::string& playerId,
                         const std::vector<TurnBasedMatchOutcome>& outcomes, const std::vector<std::uint8_t>& data,
                         double) override
    {
        if (playerId != role) return {std::nullopt, MatchRefusal::notYourTurn};
        std::string list;
        for (const auto outcome : outcomes) list += (list.empty() ? "" : ",") + std::string(rawValue(outcome));
        return act(matchId, "SELECT vandry.end_match($1, $2::text[], $3)", {matchId, "{" + list + "}", data});
    }
    MatchChange quitOutOfTurn(const std::string& matchId, const std::string& playerId, double) override
    {
        if (playerId != role) return {std::nullopt, MatchRefusal::notInMatch};
        return act(matchId, "SELECT vandry.quit_match($1)", {matchId});
    }
    // The matches going and the last few ended, after the time-outs that passed.
    std::optional<std::vector<NetworkMatchRecord>> matchesOf(const std::string& playerId, double) override
    {
        if (playerId != role) return std::vector<NetworkMatchRecord>{};
        if (!run("SELECT vandry.expire_turns()", {})) return std::nullopt;
        auto matches = readEach("(SELECT s.match_id FROM vandry.seats s JOIN vandry.matches m ON m.match_id = s.match_id "
                                "WHERE s.player_id = $1 AND m.status <> 'ended' LIMIT 200) UNION "
                                "(SELECT s.match_id FROM vandry.seats s JOIN vandry.matches m ON m.match_id = s.match_id "
                                "WHERE s.player_id = $1 AND m.status = 'ended' ORDER BY m.version DESC LIMIT 20)",
                                {role});
        if (matches) sortOldestFirst(*matches);
        return matches;
    }
    // A turn that ran out at an open seat goes back to the creator, which only the match's
    // own players apply; until then it is not offered.
    std::optional<std::vector<NetworkMatchRecord>> openMatches(const std::string& excludedPlayerId, double,
                                                               std::size_t limit) override
    {
        auto matches = readEach("SELECT m.match_id FROM vandry.matches m JOIN vandry.seats s ON s.match_id = m.match_id "
                                "AND s.seat = m.current_seat WHERE m.status <> 'ended' AND s.player_id IS NULL "
                                "AND (m.turn_deadline IS NULL OR m.turn_deadline >= extract(epoch FROM now())) "
                                "AND NOT EXISTS (SELECT 1 FROM vandry.seats t WHERE t.match_id = m.match_id AND t.player_id = $1) "
                                "AND NOT EXISTS (SELECT 1 FROM vandry.seats t WHERE t.match_id = m.match_id "
                                "AND t.player_id IS NOT NULL AND t.outcome <> 'none') "
                                "ORDER BY m.created_at, m.match_id LIMIT $2",
                                {excludedPlayerId, number(static_cast<std::int64_t>(std::min<std::size_t>(limit, 100)))});
        if (matches) sortOldestFirst(*matches);
        return matches;
    }

protected:
    // Every change goes through the server's functions above: these are never reached.
    MatchChange changeMatch(const std::string&, const std::function<MatchEdit(NetworkMatchRecord&)>&) override
    {
        return {std::nullopt, MatchRefusal::unavailable};
    }
    MatchChange insertMatch(NetworkMatchRecord) override { return {std::nullopt, MatchRefusal::unavailable}; }
    std::optional<std::vector<NetworkMatchRecord>> readMatchesOf(const std::string& playerId) override
    {
        return matchesOf(playerId, 0);
    }
    std::optional<std::vector<NetworkMatchRecord>> readOpenMatches(const std::string& excludedPlayerId,
                                                                   std::size_t limit) override
    {
        return openMatches(excludedPlayerId, 0, limit);
    }
    std::optional<std::vector<std::string>> matchesPastDeadline(double) override { return std::vector<std::string>{}; }

private:
    // Runs one of the server's match functions, which answers why it refused or NULL,
    // then reads the match as it stands.
    MatchChange act(const std::string& matchId, const char* sql, const std::vector<Parameter>& parameters)
    {
        auto answer = query(sql, parameters);
        if (!answer || answer->rows() != 1) return {std::nullopt, MatchRefusal::unavailable};
        std::optional<MatchRefusal> refusal;
        if (!answer->isNull(0, 0)) refusal = fromRawValue<MatchRefusal>(answer->text(0, 0)).value_or(MatchRefusal::unavailable);
        if (refusal == MatchRefusal::notFound || refusal == MatchRefusal::unavailable) return {std::nullopt, refusal};
        auto match = readMatch(matchId);
        if (!match) return {std::nullopt, MatchRefusal::unavailable};
        if (!*match) return {std::nullopt, refusal ? refusal : MatchRefusal::notFound};
        return {std::move(**match), refusal};
    }

    static std::optional<std::vector<NetworkPlayer>> readPlayers(const std::optional<Result>& result)
    {
        if (!result) return std::nullopt;
        std::vector<NetworkPlayer> found;
        for (int row = 0; row < result->rows(); ++row)
            found.push_back({result->text(row, 0), result->text(row, 1), result->text(row, 2)});
        return found;
    }

    static void sortOldestFirst(std::vector<NetworkMatchRecord>& matches)
    {
        std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
            if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
            return a.matchId < b.matchId;
        });
    }

    // The open connection, or none while connecting or when the server cannot be reached.
    PGconn* ready()
    {
        if (connection && pq->status(connection) == CONNECTION_OK) return connection;
        if (connection) {
            Console::print("The game network server went away; the game plays on without it.");
            pq->finish(std::exchange(connection, nullptr));
            lastAttempt = std::chrono::steady_clock::now();
        }
        std::lock_guard guard(connector->lock);
        if (!connector->failure.empty())
            Console::print("The game network server could not be reached: " + std::exchange(connector->failure, {}));
        if (connector->made) {
            connection = std::exchange(connector->made, nullptr);
            return connection;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!connector->running && (!lastAttempt || now - *lastAttempt >= reconnectDelay)) {
            lastAttempt = now;
            connector->running = true;
            std::thread(connect, connector, url).detach();
        }
        return nullptr;
    }

    static void connect(std::shared_ptr<Connector> connector, std::string url)
    {
        // The address may name the password: libpq reads it, and it is never printed.
        const char* keys[] = {"dbname", "connect_timeout", "options", "application_name", nullptr};
        const char* values[] = {url.c_str(), "5", sessionLimits, "vandry-quest", nullptr};
        PGconn* made = pq->connectdbParams(keys, values, 1);
        const bool ok = made && pq->status(made) == CONNECTION_OK;
        std::lock_guard guard(connector->lock);
        connector->running = false;
        // libpq's message names the host and the reason, never the password.
        if (!ok) connector->failure = made ? pq->errorMessage(made) : "out of memory";
        if (ok && !connector->abandoned) {
            connector->made = made;
            return;
        }
        if (made) pq->finish(made);
    }

    std::optional<Result> query(const char* sql, const std::vector<Parameter>& parameters)
    {
        auto* db = ready();
        if (!db) return std::nullopt;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const auto& parameter : parameters) {
            values.push_back(parameter.text ? parameter.text->data() : nullptr);
            lengths.push_back(parameter.text ? static_cast<int>(parameter.text->size()) : 0);
            formats.push_back(parameter.binary ? 1 : 0);
        }
        std::optional<Result> result(std::in_place, pq->execParams(db, sql, static_cast<int>(parameters.size()), nullptr,
                                                                 values.data(), lengths.data(), formats.data(), 0));
        if (!result->ok()) {
            Console::print(fmt::format("The game network server refused: {}", result->error()));
            return std::nullopt;
        }
        return result;
    }
    bool run(const char* sql, const std::vector<Parameter>& parameters) { return query(sql, parameters).has_value(); }
    bool begin() { return run("BEGIN", {}); }
    void rollback() { run("ROLLBACK", {}); }

    // The match, none when it is not there or makes no sense, or nothing when the server
    // cannot be used. Data over the size limit is never loaded.
    std::optional<std::optional<NetworkMatchRecord>> readMatch(const std::string& matchId)
    {
        auto row = query("SELECT status, current_seat, CASE WHEN octet_length(data) <= $2 THEN data END, "
                         "created_at, turn_deadline, version FROM vandry.matches WHERE match_id = $1",
                         {matchId, number(static_cast<std::int64_t>(maximumMatchDataSize))});
        if (!row) return std::nullopt;
        if (row->rows() != 1) return std::optional<NetworkMatchRecord>();
        NetworkMatchRecord match;
        match.matchId = matchId;
        match.status = fromRawValue<TurnBasedMatchStatus>(row->text(0, 0)).value_or(TurnBasedMatchStatus::unknown);
        const auto seat = row->integer(0, 1);
        auto data = row->bytes(0, 2);
        const auto createdAt = row->real(0, 3), deadline = row->real(0, 4);
        const auto version = row->integer(0, 5);
        if ((!row->isNull(0, 1) && (!seat || *seat < 0)) || !data || !createdAt || (!row->isNull(0, 4) && !deadline) ||
            !version)
            return std::optional<NetworkMatchRecord>();
        if (seat) match.currentSeat = static_cast<std::size_t>(*seat);
        match.data = std::move(*data);
        match.createdAt = *createdAt;
        match.turnDeadline = deadline;
        match.version = *version;

        auto seats = query("SELECT seat, player_id, outcome, last_turn_at FROM vandry.seats WHERE match_id = $1 "
                           "ORDER BY seat LIMIT 17",
                           {matchId});
        if (!seats) return std::nullopt;
        for (int index = 0; index < seats->rows(); ++index) {
            // Seats must come numbered 0, 1, 2, ... with nothing missing.
            const auto number = seats->integer(index, 0);
            const auto outcome = fromRawValue<TurnBasedMatchOutcome>(seats->text(index, 2));
            const auto lastTurnAt = seats->real(index, 3);
            if (number != static_cast<std::int64_t>(match.seats.size()) || !outcome ||
                (!seats->isNull(index, 3) && !lastTurnAt))
                return std::optional<NetworkMatchRecord>();
            match.seats.push_back({seats->text(index, 1), *outcome, lastTurnAt});
        }
        if (!isSound(match)) return std::optional<NetworkMatchRecord>();
        return std::optional(std::move(match));
    }

    std::optional<std::vector<NetworkMatchRecord>> readEach(const char* sql, const std::vector<Parameter>& parameters)
    {
        auto ids = query(sql, parameters);
        if (!ids) return std::nullopt;
        std::vector<NetworkMatchRecord> matches;
        for (int row = 0; row < ids->rows(); ++row) {
            auto match = readMatch(ids->text(row, 0));
            if (!match) return std::nullopt;
            if (*match) matches.push_back(std::move(**match));
        }
        return matches;
    }

    std::string url;
    std::string role;
    PGconn* connection = nullptr;
    std::shared_ptr<Connector> connector = std::make_shared<Connector>();
    std::optional<std::chrono::steady_clock::time_point> lastAttempt;
};

// The role the address signs in as, as libpq would choose it: the address's own, else
// PGUSER, else the name of this computer's user.
std::optional<std::string> roleOf(const std::string& url)
{
    char* error = nullptr;
    PQconninfoOption* options = pq->conninfoParse(url.c_str(), &error);
    if (!options) {
        pq->freemem(error);
        return std::nullopt;
    }
    std::string role;
    for (auto* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "user") == 0 && option->val) role = option->val;
    pq->conninfoFree(options);
    if (role.empty())
        if (const char* user = std::getenv("PGUSER")) role = user;
    if (role.empty())
        if (const auto* entry = getpwuid(getuid())) role = entry->pw_name;
    if (role.empty()) return std::nullopt;
    return role;
}

}

OpenedNetworkStore openNetworkServer(const std::string& url, const char* clientLibrary)
{
    if (std::string failure; !loadPq(clientLibrary, failure)) return {nullptr, failure};
    const auto role = roleOf(url);
    if (!role) return {nullptr, "the server's address cannot be read"};
    return {std::make_shared<NetworkServerStore>(url, *role), ""};
}

}
