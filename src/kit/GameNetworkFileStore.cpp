// The game network's store in a SQLite file shared by the game processes of this machine.
// Every value goes in through bound parameters; the file may have been written by
// another process, so every value read back is checked for NULL, and a match that does
// not make sense is left where it is and not offered.
#include "kit/GameNetworkStore.hpp"
#include "kit/SqliteStatement.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace kit {
namespace {

const char* const schema = R"(
CREATE TABLE IF NOT EXISTS players(teamPlayerId TEXT PRIMARY KEY, alias TEXT NOT NULL, displayName TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS friendships(fromId TEXT NOT NULL, toId TEXT NOT NULL, PRIMARY KEY(fromId, toId));
CREATE TABLE IF NOT EXISTS scores(sequence INTEGER PRIMARY KEY AUTOINCREMENT, leaderboardId TEXT NOT NULL,
    playerId TEXT NOT NULL, value INTEGER NOT NULL, context INTEGER NOT NULL, reportedAt REAL NOT NULL);
CREATE INDEX IF NOT EXISTS scoresByLeaderboard ON scores(leaderboardId, reportedAt);
CREATE INDEX IF NOT EXISTS scoresByPlayer ON scores(leaderboardId, playerId, value DESC);
CREATE TABLE IF NOT EXISTS achievements(playerId TEXT NOT NULL, identifier TEXT NOT NULL, percent REAL NOT NULL,
    reportedAt REAL NOT NULL, PRIMARY KEY(playerId, identifier));
CREATE TABLE IF NOT EXISTS matches(matchId TEXT PRIMARY KEY, status TEXT NOT NULL, currentSeat INTEGER,
    data BLOB NOT NULL, createdAt REAL NOT NULL, turnDeadline REAL, version INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS matchesByVersion ON matches(version);
CREATE INDEX IF NOT EXISTS matchesByDeadline ON matches(turnDeadline);
CREATE TABLE IF NOT EXISTS seats(matchId TEXT NOT NULL, seat INTEGER NOT NULL, playerId TEXT,
    outcome TEXT NOT NULL, lastTurnAt REAL, PRIMARY KEY(matchId, seat));
CREATE INDEX IF NOT EXISTS seatsByPlayer ON seats(playerId);
)";

const char* const lastVersionSql = "SELECT coalesce(max(version), 0) FROM matches";

// More seats than any match may have: reading stops there.
constexpr int seatReadLimit = 17;

// The store's statements, kept prepared between uses: preparing one costs more than running it,
// and the start runs the same few many times. Keyed by the text's address (the texts are constants).
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db(db) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement, or a new one while the kept one is in use.
    sqlite3_stmt* take(const char* sql)
    {
        auto found = idle.find(sql);
        if (found != idle.end() && found->second) return std::exchange(found->second, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return statement;
    }
    // Reset, so that a read left unfinished holds no lock on the file.
    void give(const char* sql, sqlite3_stmt* statement)
    {
        if (!statement) return;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        auto& slot = idle[sql];
        if (slot)
            sqlite3_finalize(statement);
        else
            slot = statement;
    }
    // Before the database closes: it will not close while a statement lives.
    void clear()
    {
        for (auto& [sql, statement] : idle) sqlite3_finalize(statement);
        idle.clear();
    }

private:
    sqlite3* db;
    std::unordered_map<const char*, sqlite3_stmt*> idle;
};

// One prepared statement, finalised (or given back to its cache) when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    Statement(StatementCache& cache, const char* sql) : cache(&cache), sql(sql), statement(cache.take(sql)) {}
    ~Statement()
    {
        if (cache)
            cache->give(sql, statement);
        else
            sqlite3_finalize(statement);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return statement != nullptr; }
    // Makes the statement ready to run again.
    void reset()
    {
        if (statement) sqlite3_reset(statement);
    }
    Statement& bind(int index, const std::string& text)
    {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value)
    {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    Statement& bind(int index, double value)
    {
        sqlite3_bind_double(statement, index, value);
        return *this;
    }
    Statement& bind(int index, const std::vector<std::uint8_t>& bytes)
    {
        // A zero-length blob, not NULL, for empty data.
        sqlite3_bind_blob(statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindNull(int index)
    {
        sqlite3_bind_null(statement, index);
        return *this;
    }
    Statement& bind(int index, const std::optional<double>& value) { return value ? bind(index, *value) : bindNull(index); }
    // Runs a statement without rows.
    bool run() { return valid() && sqlite3_step(statement) == SQLITE_DONE; }
    // Steps to the next row: 1 a row, 0 done, -1 an error.
    int next()
    {
        if (!valid()) return -1;
        const int code = sqlite3_step(statement);
        return code == SQLITE_ROW ? 1 : code == SQLITE_DONE ? 0 : -1;
    }
    std::string text(int column) const
    {
        const auto* value = sqlite3_column_text(statement, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }
    double real(int column) const { return sqlite3_column_double(statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
    bool isInteger(int column) const { return sqlite3_column_type(statement, column) == SQLITE_INTEGER; }
    bool isNumber(int column) const
    {
        const int type = sqlite3_column_type(statement, column);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }
    std::optional<double> optionalReal(int column) const
    {
        if (isNull(column)) return std::nullopt;
        return real(column);
    }
    std::vector<std::uint8_t> blob(int column) const
    {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (!bytes || size <= 0) return {};
        return {bytes, bytes + size};
    }

private:
    StatementCache* cache = nullptr;
    const char* sql = nullptr;
    sqlite3_stmt* statement = nullptr;
};

// Reads every row of a query with `read`, or nothing when the query fails.
template <typename T, typename Read>
std::optional<std::vector<T>> readAll(Statement& statement, Read read)
{
    std::vector<T> rows;
    int state;
    while ((state = statement.next()) == 1) rows.push_back(read(statement));
    if (state < 0) return std::nullopt;
    return rows;
}

// BEGIN IMMEDIATE takes the write lock at once, so that two processes changing one
// match wait for each other rather than both read the old state. Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db(db), begun(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {}
    ~Transaction()
    {
        if (begun && !committed) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return begun; }
    bool commit()
    {
        committed = begun && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return committed;
    }

private:
    sqlite3* db;
    bool begun;
    bool committed = false;
};

// Opens (or makes) the file, its tables made: the connection, or none and why.
// A file opened, or why not: `damaged` when it is there but is no game network's.
struct OpenedFile {
    sqlite3* db = nullptr;
    std::string error;
    bool damaged = false;
};

OpenedFile openFile(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    // A link planted at the file's name is refused rather than followed.
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return {nullptr, error};
    }
    // Another game process may be writing: wait for it rather than fail.
    sqlite3_busy_timeout(db, 5000);
    // Only a file that is no database, or is another program's (its tables do not take the
    // network's), counts as damaged: a busy or full disk is not the file's fault.
    const auto fail = [db](int code, std::string error, bool otherTables = false) {
        sqlite3_close(db);
        const int primary = code & 0xff;
        return OpenedFile{nullptr, std::move(error),
                          primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (otherTables && primary == SQLITE_ERROR)};
    };
    // A new file is made in WAL from its first write and its tables in one commit, with no
    // sync until its first commit of anything else.
    std::string mode;
    bool fresh = false;
    if (const int code = useWriteAheadJournal(db, mode, fresh); code != SQLITE_OK) return fail(code, sqliteErrorText(db));
    char* message = nullptr;
    if (const int code =
            sqlite3_exec(db, (std::string("BEGIN IMMEDIATE;") + schema + "COMMIT;").c_str(), nullptr, nullptr, &message);
        code != SQLITE_OK) {
        std::string error = message ? message : sqliteErrorText(db);
        sqlite3_free(message);
        executeSql(db, "ROLLBACK");
        return fail(code, error, true);
    }
    if (const int code = setSynchronous(db, "FULL", fresh); code != SQLITE_OK) return fail(code, sqliteErrorText(db));
    // Each start reads the journal back, so it is copied into the file while still small, and
    // not at every quit (see keepJournalAtClose).
    sqlite3_wal_autocheckpoint(db, 64);
    keepJournalAtClose(db);
    return {db, ""};
}

class NetworkFileStore final : public GameNetworkStore {
public:
    // The file opened, or none while it does not exist yet: a new profile's start only reads,
    // and reads of a file that is not there answer nothing. The first write makes it.
    NetworkFileStore(std::filesystem::path file, sqlite3* opened) : file(std::move(file))
    {
        if (opened) use(opened);
    }
    ~NetworkFileStore() override
    {
        changeMark.reset();
        prepared.reset();
        sqlite3_close(db);
    }

    bool savePlayer(const NetworkPlayer& player) override
    {
        if (!ready()) return false;
        // A new alias that another player has is not taken: the old one stays.
        Statement statement(*prepared, "INSERT INTO players VALUES(?, ?, ?) ON CONFLICT(teamPlayerId) "
                                "DO UPDATE SET alias = excluded.alias, displayName = excluded.displayName "
                                "WHERE NOT EXISTS (SELECT 1 FROM players o WHERE lower(o.alias) = lower(excluded.alias) "
                                "AND o.teamPlayerId != excluded.teamPlayerId)");
        return statement.bind(1, player.teamPlayerId).bind(2, player.alias).bind(3, player.displayName).run();
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        if (const auto none = nothingToRead<NetworkPlayer>()) return *none;
        Statement statement(*prepared, "SELECT teamPlayerId, alias, displayName FROM players ORDER BY teamPlayerId");
        return readAll<NetworkPlayer>(statement, [](const Statement& row) {
            return NetworkPlayer{row.text(0), row.text(1), row.text(2)};
        });
    }
    std::optional<std::vector<NetworkPlayer>> findPlayers(const std::string& alias) override
    {
        if (const auto none = nothingToRead<NetworkPlayer>()) return *none;
        Statement statement(*prepared, "SELECT teamPlayerId, alias, displayName FROM players WHERE lower(alias) = lower(?) "
                                      "ORDER BY teamPlayerId LIMIT 20");
        statement.bind(1, alias);
        return readAll<NetworkPlayer>(statement, [](const Statement& row) {
            return NetworkPlayer{row.text(0), row.text(1), row.text(2)};
        });
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        if (!ready()) return false;
        Statement statement(*prepared, "INSERT OR IGNORE INTO friendships VALUES(?, ?)");
        return statement.bind(1, from).bind(2, to).run();
    }
    bool removeFriendship(const std::string& playerId, const std::string& otherId) override
    {
        if (!ready()) return false;
        Statement statement(*prepared, "DELETE FROM friendships WHERE (fromId = ?1 AND toId = ?2) OR (fromId = ?2 AND toId = ?1)");
        return statement.bind(1, playerId).bind(2, otherId).run();
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        if (const auto none = nothingToRead<std::pair<std::string, std::string>>()) return *none;
        Statement statement(*prepared, "SELECT fromId, toId FROM friendships");
        return readAll<std::pair<std::string, std::string>>(statement, [](const Statement& row) {
            return std::pair{row.text(0), row.text(1)};
        });
    }
    bool addScore(const NetworkScoreRecord& score) override
    {
        if (!ready()) return false;
        Statement statement(*prepared, "INSERT INTO scores(leaderboardId, playerId, value, context, reportedAt) "
                                "VALUES(?, ?, ?, ?, ?)");
        return statement.bind(1, score.leaderboardId).bind(2, score.playerId).bind(3, score.value)
            .bind(4, score.context).bind(5, score.reportedAt).run();
    }
    std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) override
    {
        if (const auto none = nothingToRead<NetworkScoreRecord>()) return *none;
        Statement statement(*prepared, "SELECT leaderboardId, playerId, value, context, reportedAt, sequence FROM scores "
                                "WHERE leaderboardId = ? AND reportedAt >= ? ORDER BY sequence");
        statement.bind(1, leaderboardId).bind(2, since);
        return readAll<NetworkScoreRecord>(statement, [](const Statement& row) {
            return NetworkScoreRecord{row.text(0), row.text(1), row.integer(2), row.integer(3), row.real(4), row.integer(5)};
        });
    }
    // A game may report the same scores again and again, so they run into thousands: each
    // player's best is found through the index, not by reading them all. The unary + keeps
    // the date out of the index choice.
    std::optional<std::vector<NetworkScoreRecord>> bestScores(const BestScoresQuery& query) override
    {
        if (const auto none = nothingToRead<NetworkScoreRecord>()) return *none;
        Statement statement(*prepared, "SELECT leaderboardId, playerId, value, context, reportedAt, sequence FROM scores "
                                "WHERE sequence IN (SELECT (SELECT t.sequence FROM scores t WHERE t.leaderboardId = ?1 "
                                "AND t.playerId = p.playerId AND +t.reportedAt >= ?2 ORDER BY t.value DESC, t.sequence "
                                "LIMIT 1) FROM (SELECT DISTINCT playerId FROM scores WHERE leaderboardId = ?1) p "
                                "WHERE ?3 = '' OR p.playerId = ?3 OR p.playerId IN (SELECT toId FROM friendships "
                                "WHERE fromId = ?3)) ORDER BY value DESC, sequence LIMIT ?4");
        statement.bind(1, query.leaderboardId).bind(2, query.since).bind(3, query.friendsOf)
            .bind(4, static_cast<std::int64_t>(std::min<std::size_t>(query.limit, std::numeric_limits<std::int32_t>::max())));
        return readAll<NetworkScoreRecord>(statement, [](const Statement& row) {
            return NetworkScoreRecord{row.text(0), row.text(1), row.integer(2), row.integer(3), row.real(4), row.integer(5)};
        });
    }
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        if (!ready()) return false;
        // SET reads the old row's values, so the date moves only with a higher percent.
        Statement statement(*prepared, "INSERT INTO achievements VALUES(?, ?, ?, ?) ON CONFLICT(playerId, identifier) "
                                "DO UPDATE SET percent = max(percent, excluded.percent), reportedAt = "
                                "CASE WHEN excluded.percent > percent THEN excluded.reportedAt ELSE reportedAt END");
        return statement.bind(1, achievement.playerId).bind(2, achievement.identifier)
            .bind(3, achievement.percentComplete).bind(4, achievement.reportedAt).run();
    }
    std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) override
    {
        if (const auto none = nothingToRead<NetworkAchievementRecord>()) return *none;
        Statement statement(*prepared, "SELECT playerId, identifier, percent, reportedAt FROM achievements "
                                "WHERE playerId = ? ORDER BY identifier");
        statement.bind(1, playerId);
        return readAll<NetworkAchievementRecord>(statement, [](const Statement& row) {
            return NetworkAchievementRecord{row.text(0), row.text(1), row.real(2), row.real(3)};
        });
    }

    // Scores, achievements and the player's row are committed without a sync of their own: a
    // power cut may lose the last ones, which the game reports again (its scores at each
    // start, an achievement when next earned) and which no saved game relies on. Matches,
    // which another player's game reads, stay synced at each commit.
    bool saveReports(const NetworkReportBatch& batch) override
    {
        if (!ready()) return false;
        executeSql(db, "PRAGMA synchronous=NORMAL");
        bool saved = false;
        {
            Transaction transaction(db);
            saved = transaction.ok() && writeEach(batch) && transaction.commit();
        }
        // Outside the transaction, where the level can change.
        executeSql(db, "PRAGMA synchronous=FULL");
        return saved;
    }

    // Asked every second while a game listens for moves, so the statement is kept prepared.
    std::optional<std::int64_t> matchChangeMark() override
    {
        if (const auto none = nothingToRead<std::string>()) return *none ? std::optional<std::int64_t>(0) : std::nullopt;
        if (changeMark->next() != 1) {
            changeMark->reset();
            return std::nullopt;
        }
        const auto mark = changeMark->integer(0);
        changeMark->reset();
        return mark;
    }

protected:
    MatchChange changeMatch(const std::string& matchId, const std::function<MatchEdit(NetworkMatchRecord&)>& edit) override
    {
        if (!ready()) return {std::nullopt, MatchRefusal::unavailable};
        Transaction transaction(db);
        if (!transaction.ok()) return {std::nullopt, MatchRefusal::unavailable};
        auto match = readMatch(matchId);
        if (!match) return {std::nullopt, MatchRefusal::unavailable};
        if (!*match) return {std::nullopt, MatchRefusal::notFound};
        auto record = std::move(**match);
        const auto result = edit(record);
        if (!result.changed) return {record, result.refusal};
        if (!write(record, false) || !transaction.commit()) return {std::nullopt, MatchRefusal::unavailable};
        return {record, result.refusal};
    }
    MatchChange insertMatch(NetworkMatchRecord match) override
    {
        if (!ready()) return {std::nullopt, MatchRefusal::unavailable};
        Transaction transaction(db);
        if (!transaction.ok() || !write(match, true) || !transaction.commit()) return {std::nullopt, MatchRefusal::unavailable};
        return {match, std::nullopt};
    }
    std::optional<std::vector<NetworkMatchRecord>> readMatchesOf(const std::string& playerId) override
    {
        if (const auto none = nothingToRead<NetworkMatchRecord>()) return *none;
        Statement statement(*prepared, "SELECT DISTINCT matchId FROM seats WHERE playerId = ?");
        statement.bind(1, playerId);
        return readEach(statement);
    }
    std::optional<std::vector<NetworkMatchRecord>> readOpenMatches(const std::string& excludedPlayerId,
                                                                   std::size_t limit) override
    {
        if (const auto none = nothingToRead<NetworkMatchRecord>()) return *none;
        Statement statement(*prepared, "SELECT m.matchId FROM matches m JOIN seats s ON s.matchId = m.matchId "
                                "AND s.seat = m.currentSeat WHERE m.status != 'ended' AND s.playerId IS NULL "
                                "AND NOT EXISTS (SELECT 1 FROM seats t WHERE t.matchId = m.matchId AND t.playerId = ?) "
                                "ORDER BY m.createdAt, m.matchId LIMIT ?");
        statement.bind(1, excludedPlayerId).bind(2, static_cast<std::int64_t>(std::min<std::size_t>(limit, 1000)));
        return readEach(statement);
    }
    std::optional<std::vector<std::string>> matchesPastDeadline(double now) override
    {
        if (const auto none = nothingToRead<std::string>()) return *none;
        Statement statement(*prepared, "SELECT matchId FROM matches WHERE status != 'ended' AND turnDeadline < ?");
        statement.bind(1, now);
        return readAll<std::string>(statement, [](const Statement& row) { return row.text(0); });
    }

private:
    // The match, none when it is not there or makes no sense, or nothing when the file
    // cannot be read. Data over the size limit is never loaded.
    std::optional<std::optional<NetworkMatchRecord>> readMatch(const std::string& matchId)
    {
        Statement row(*prepared, "SELECT status, currentSeat, CASE WHEN length(data) <= ? THEN data END, length(data), "
                          "createdAt, turnDeadline, version FROM matches WHERE matchId = ?");
        row.bind(1, static_cast<std::int64_t>(maximumMatchDataSize)).bind(2, matchId);
        const int found = row.next();
        if (found < 0) return std::nullopt;
        if (found == 0) return std::optional<NetworkMatchRecord>();
        NetworkMatchRecord match;
        match.matchId = matchId;
        match.status = fromRawValue<TurnBasedMatchStatus>(row.text(0)).value_or(TurnBasedMatchStatus::unknown);
        // Numbers must be stored as numbers: SQLite would read a text as 0.
        const bool seatInRange =
            row.isNull(1) || (row.isInteger(1) && row.integer(1) >= 0 && row.integer(1) < seatReadLimit);
        const bool numbers = row.isNumber(4) && (row.isNull(5) || row.isNumber(5)) && row.isInteger(6);
        if (!seatInRange || !numbers || row.integer(3) > static_cast<std::int64_t>(maximumMatchDataSize))
            return std::optional<NetworkMatchRecord>();
        if (!row.isNull(1)) match.currentSeat = static_cast<std::size_t>(row.integer(1));
        match.data = row.blob(2);
        match.createdAt = row.real(4);
        match.turnDeadline = row.optionalReal(5);
        match.version = row.integer(6);

        Statement seats(*prepared, "SELECT seat, playerId, outcome, lastTurnAt FROM seats WHERE matchId = ? ORDER BY seat LIMIT ?");
        seats.bind(1, matchId).bind(2, static_cast<std::int64_t>(seatReadLimit));
        int state;
        while ((state = seats.next()) == 1) {
            // Seats must come numbered 0, 1, 2, ... with nothing missing.
            if (!seats.isInteger(0) || seats.integer(0) != static_cast<std::int64_t>(match.seats.size()))
                return std::optional<NetworkMatchRecord>();
            const auto outcome = fromRawValue<TurnBasedMatchOutcome>(seats.text(2));
            if (!outcome || !(seats.isNull(3) || seats.isNumber(3))) return std::optional<NetworkMatchRecord>();
            match.seats.push_back({seats.text(1), *outcome, seats.optionalReal(3)});
        }
        if (state < 0) return std::nullopt;
        if (!isSound(match)) return std::optional<NetworkMatchRecord>();
        return std::optional(match);
    }

    // Reads the match of each id the query gives; a damaged one is left out.
    std::optional<std::vector<NetworkMatchRecord>> readEach(Statement& statement)
    {
        const auto ids = readAll<std::string>(statement, [](const Statement& row) { return row.text(0); });
        if (!ids) return std::nullopt;
        std::vector<NetworkMatchRecord> matches;
        for (const auto& id : *ids) {
            auto match = readMatch(id);
            if (!match) return std::nullopt;
            if (*match) matches.push_back(std::move(**match));
        }
        return matches;
    }

    // Inside a transaction: gives the match the next version and writes it with its seats.
    bool write(NetworkMatchRecord& match, bool isNew)
    {
        Statement last(*prepared, lastVersionSql);
        if (last.next() != 1 || last.integer(0) == std::numeric_limits<std::int64_t>::max()) return false;
        match.version = last.integer(0) + 1;
        Statement row(*prepared, isNew ? "INSERT INTO matches(status, currentSeat, data, createdAt, turnDeadline, version, matchId) "
                                  "VALUES(?, ?, ?, ?, ?, ?, ?)"
                                : "UPDATE matches SET status = ?, currentSeat = ?, data = ?, createdAt = ?, "
                                  "turnDeadline = ?, version = ? WHERE matchId = ?");
        row.bind(1, std::string(rawValue(match.status)));
        if (match.currentSeat)
            row.bind(2, static_cast<std::int64_t>(*match.currentSeat));
        else
            row.bindNull(2);
        row.bind(3, match.data).bind(4, match.createdAt).bind(5, match.turnDeadline).bind(6, match.version).bind(7, match.matchId);
        if (!row.run()) return false;
        Statement clear(*prepared, "DELETE FROM seats WHERE matchId = ?");
        if (!clear.bind(1, match.matchId).run()) return false;
        for (std::size_t index = 0; index < match.seats.size(); ++index) {
            const auto& seat = match.seats[index];
            Statement insert(*prepared, "INSERT INTO seats VALUES(?, ?, ?, ?, ?)");
            insert.bind(1, match.matchId).bind(2, static_cast<std::int64_t>(index));
            if (seat.playerId.empty())
                insert.bindNull(3);
            else
                insert.bind(3, seat.playerId);
            insert.bind(4, std::string(rawValue(seat.outcome))).bind(5, seat.lastTurnAt);
            if (!insert.run()) return false;
        }
        return true;
    }

    void use(sqlite3* opened)
    {
        db = opened;
        prepared = std::make_unique<StatementCache>(db);
        changeMark = std::make_unique<Statement>(db, lastVersionSql);
    }

    // Whether the file is open for a write, making it when it is not there.
    bool ready()
    {
        if (db) return true;
        if (auto* opened = openFile(file).db) use(opened);
        return db != nullptr;
    }

    // While the file is not there, its absence is looked at again at most once a second
    // (another game on this computer may make it).
    bool fileExists()
    {
        const auto now = std::chrono::steady_clock::now();
        if (lookedAt && now - *lookedAt < std::chrono::seconds(1)) return false;
        lookedAt = now;
        std::error_code error;
        return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
    }

    // None when the file can be read; else what a read answers: an empty list while the file
    // is not made yet, nothing when it is there and cannot be opened.
    template <typename T>
    std::optional<std::optional<std::vector<T>>> nothingToRead()
    {
        if (db) return std::nullopt;
        if (!fileExists()) return std::optional<std::vector<T>>(std::vector<T>{});
        if (ready()) return std::nullopt;
        return std::optional<std::vector<T>>();
    }

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::unique_ptr<StatementCache> prepared;
    std::unique_ptr<Statement> changeMark;
    std::optional<std::chrono::steady_clock::time_point> lookedAt;
};

}

OpenedNetworkStore openNetworkStoreFile(const std::filesystem::path& file)
{
    std::error_code statusError;
    if (std::filesystem::symlink_status(file, statusError).type() == std::filesystem::file_type::not_found)
        return {std::make_shared<NetworkFileStore>(file, nullptr), ""};
    auto opened = openFile(file);
    if (!opened.db) return {nullptr, opened.error, opened.damaged};
    return {std::make_shared<NetworkFileStore>(file, opened.db), ""};
}

}
