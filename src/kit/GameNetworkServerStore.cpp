// The game network's store on a PostgreSQL server that a group of players share. The
// server enforces who may write what (scripts/network-server.sql); this side follows the
// same rules through GameNetworkStore, so the server refuses only a changed game.
//
// The game never waits for the server to answer a connection: it connects on a worker
// thread, and until that is done (or after the server went away) every call answers that
// the network cannot be used, so the game plays on without it. Once connected, calls run
// on the main thread with short timeouts. Everything read back is checked as the file's is.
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

// A statement that runs longer is cancelled by the server.
constexpr const char* statementTimeout = "-c statement_timeout=3000";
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

Parameter optionalNumber(const std::optional<double>& value)
{
    return value ? Parameter(number(*value)) : Parameter(std::nullopt);
}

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

    bool savePlayer(const NetworkPlayer& player) override
    {
        return run("INSERT INTO vandry.players(player_id, alias, display_name) VALUES($1, $2, $3) ON CONFLICT(player_id) "
                   "DO UPDATE SET alias = excluded.alias, display_name = excluded.display_name",
                   {player.teamPlayerId, player.alias, player.displayName});
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        auto result = query("SELECT player_id, alias, display_name FROM vandry.players ORDER BY player_id", {});
        if (!result) return std::nullopt;
        std::vector<NetworkPlayer> found;
        for (int row = 0; row < result->rows(); ++row)
            found.push_back({result->text(row, 0), result->text(row, 1), result->text(row, 2)});
        return found;
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        return run("INSERT INTO vandry.friendships VALUES($1, $2) ON CONFLICT DO NOTHING", {from, to});
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        auto result = query("SELECT from_id, to_id FROM vandry.friendships", {});
        if (!result) return std::nullopt;
        std::vector<std::pair<std::string, std::string>> found;
        for (int row = 0; row < result->rows(); ++row) found.emplace_back(result->text(row, 0), result->text(row, 1));
        return found;
    }
    bool addScore(const NetworkScoreRecord& score) override
    {
        return run("INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at) "
                   "VALUES($1, $2, $3, $4, $5)",
                   {score.leaderboardId, score.playerId, number(score.value), number(score.context),
                    number(score.reportedAt)});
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
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        return run("INSERT INTO vandry.achievements VALUES($1, $2, $3, $4) ON CONFLICT(player_id, identifier) "
                   "DO UPDATE SET percent = greatest(achievements.percent, excluded.percent), reported_at = CASE WHEN "
                   "excluded.percent > achievements.percent THEN excluded.reported_at ELSE achievements.reported_at END",
                   {achievement.playerId, achievement.identifier, number(achievement.percentComplete),
                    number(achievement.reportedAt)});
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
                            "WHERE player_id = $1 ORDER BY identifier",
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

protected:
    MatchChange changeMatch(const std::string& matchId, const std::function<MatchEdit(NetworkMatchRecord&)>& edit) override
    {
        if (!begin()) return {std::nullopt, MatchRefusal::unavailable};
        auto match = readMatch(matchId, true);
        if (!match) return rollback();
        if (!*match) {
            run("ROLLBACK", {});
            return {std::nullopt, MatchRefusal::notFound};
        }
        auto before = **match;
        auto record = std::move(**match);
        const auto result = edit(record);
        if (!result.changed) {
            run("ROLLBACK", {});
            return {record, result.refusal};
        }
        // The seats first: the server judges each seat by the match as it was.
        for (std::size_t seat = 0; seat < record.seats.size(); ++seat) {
            if (record.seats[seat] == before.seats[seat]) continue;
            if (!run("UPDATE vandry.seats SET player_id = $3, outcome = $4, last_turn_at = $5 WHERE match_id = $1 AND seat = $2",
                     seatRow(record, seat)))
                return rollback();
        }
        auto version = query("UPDATE vandry.matches SET status = $2, current_seat = $3, data = $4, turn_deadline = $5 "
                             "WHERE match_id = $1 RETURNING version",
                             {record.matchId, std::string(rawValue(record.status)), seatParameter(record.currentSeat),
                              record.data, optionalNumber(record.turnDeadline)});
        if (!version || version->rows() != 1 || !version->integer(0, 0) || !run("COMMIT", {})) return rollback();
        record.version = *version->integer(0, 0);
        return {record, result.refusal};
    }
    MatchChange insertMatch(NetworkMatchRecord match) override
    {
        if (!begin()) return {std::nullopt, MatchRefusal::unavailable};
        auto version = query("INSERT INTO vandry.matches(match_id, status, current_seat, data, created_at, turn_deadline) "
                             "VALUES($1, $2, $3, $4, $5, $6) RETURNING version",
                             {match.matchId, std::string(rawValue(match.status)), seatParameter(match.currentSeat),
                              match.data, number(match.createdAt), optionalNumber(match.turnDeadline)});
        if (!version || version->rows() != 1 || !version->integer(0, 0)) return rollback();
        for (std::size_t seat = 0; seat < match.seats.size(); ++seat) {
            if (!run("INSERT INTO vandry.seats VALUES($1, $2, $3, $4, $5)", seatRow(match, seat))) return rollback();
        }
        if (!run("COMMIT", {})) return rollback();
        match.version = *version->integer(0, 0);
        return {match, std::nullopt};
    }
    std::optional<std::vector<NetworkMatchRecord>> readMatchesOf(const std::string& playerId) override
    {
        return readEach("SELECT DISTINCT match_id FROM vandry.seats WHERE player_id = $1", {playerId});
    }
    std::optional<std::vector<NetworkMatchRecord>> readOpenMatches(const std::string& excludedPlayerId,
                                                                   std::size_t limit) override
    {
        // A turn that ran out at an open seat goes back to the creator, which only the
        // match's own players may write; until then it is not offered.
        return readEach("SELECT m.match_id FROM vandry.matches m JOIN vandry.seats s ON s.match_id = m.match_id "
                        "AND s.seat = m.current_seat WHERE m.status <> 'ended' AND s.player_id IS NULL "
                        "AND (m.turn_deadline IS NULL OR m.turn_deadline >= extract(epoch FROM now())) "
                        "AND NOT EXISTS (SELECT 1 FROM vandry.seats t WHERE t.match_id = m.match_id AND t.player_id = $1) "
                        "ORDER BY m.created_at, m.match_id LIMIT $2",
                        {excludedPlayerId, number(static_cast<std::int64_t>(std::min<std::size_t>(limit, 1000)))});
    }
    std::optional<std::vector<std::string>> matchesPastDeadline(double now) override
    {
        // Only the matches the player sits in: the server lets nobody else change them.
        auto result = query("SELECT m.match_id FROM vandry.matches m WHERE m.status <> 'ended' AND m.turn_deadline < $1 "
                            "AND EXISTS (SELECT 1 FROM vandry.seats s WHERE s.match_id = m.match_id AND s.player_id = $2)",
                            {number(now), role});
        if (!result) return std::nullopt;
        std::vector<std::string> due;
        for (int row = 0; row < result->rows(); ++row) due.push_back(result->text(row, 0));
        return due;
    }

private:
    // A seat's row: the match, the seat's number, its player (NULL when open), outcome, last turn.
    static std::vector<Parameter> seatRow(const NetworkMatchRecord& match, std::size_t seat)
    {
        const auto& row = match.seats[seat];
        return {match.matchId, number(static_cast<std::int64_t>(seat)),
                row.playerId.empty() ? Parameter(std::nullopt) : Parameter(row.playerId),
                std::string(rawValue(row.outcome)), optionalNumber(row.lastTurnAt)};
    }
    static Parameter seatParameter(const std::optional<std::size_t>& seat)
    {
        return seat ? Parameter(number(static_cast<std::int64_t>(*seat))) : Parameter(std::nullopt);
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
        // Told here, on the main thread, where the log's front end lives.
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
        const char* values[] = {url.c_str(), "5", statementTimeout, "vandry-quest", nullptr};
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
    MatchChange rollback()
    {
        run("ROLLBACK", {});
        return {std::nullopt, MatchRefusal::unavailable};
    }

    // The match, none when it is not there or makes no sense, or nothing when the server
    // cannot be used. Data over the size limit is never loaded.
    std::optional<std::optional<NetworkMatchRecord>> readMatch(const std::string& matchId, bool forUpdate)
    {
        auto row = query(forUpdate ? "SELECT status, current_seat, CASE WHEN octet_length(data) <= $2 THEN data END, "
                                     "created_at, turn_deadline, version FROM vandry.matches WHERE match_id = $1 FOR UPDATE"
                                   : "SELECT status, current_seat, CASE WHEN octet_length(data) <= $2 THEN data END, "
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
            auto match = readMatch(ids->text(row, 0), false);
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
