// The game network's store in a SQLite file shared by the game processes of this machine.
// Every value goes in through bound parameters; the file may have been written by
// another process, so every value read back is checked for NULL.
#include "kit/GameNetworkStore.hpp"

#include <sqlite3.h>

namespace kit {
namespace {

const char* const schema = R"(
CREATE TABLE IF NOT EXISTS players(teamPlayerId TEXT PRIMARY KEY, alias TEXT NOT NULL, displayName TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS friendships(fromId TEXT NOT NULL, toId TEXT NOT NULL, PRIMARY KEY(fromId, toId));
CREATE TABLE IF NOT EXISTS scores(sequence INTEGER PRIMARY KEY AUTOINCREMENT, leaderboardId TEXT NOT NULL,
    playerId TEXT NOT NULL, value INTEGER NOT NULL, context INTEGER NOT NULL, reportedAt REAL NOT NULL);
CREATE INDEX IF NOT EXISTS scoresByLeaderboard ON scores(leaderboardId, reportedAt);
CREATE TABLE IF NOT EXISTS achievements(playerId TEXT NOT NULL, identifier TEXT NOT NULL, percent REAL NOT NULL,
    reportedAt REAL NOT NULL, PRIMARY KEY(playerId, identifier));
)";

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return statement != nullptr; }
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

private:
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

class NetworkFileStore final : public GameNetworkStore {
public:
    explicit NetworkFileStore(sqlite3* db) : db(db) {}
    ~NetworkFileStore() override { sqlite3_close(db); }

    bool savePlayer(const NetworkPlayer& player) override
    {
        Statement statement(db, "INSERT INTO players VALUES(?, ?, ?) ON CONFLICT(teamPlayerId) "
                                "DO UPDATE SET alias = excluded.alias, displayName = excluded.displayName");
        return statement.bind(1, player.teamPlayerId).bind(2, player.alias).bind(3, player.displayName).run();
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        Statement statement(db, "SELECT teamPlayerId, alias, displayName FROM players ORDER BY teamPlayerId");
        return readAll<NetworkPlayer>(statement, [](const Statement& row) {
            return NetworkPlayer{row.text(0), row.text(1), row.text(2)};
        });
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        Statement statement(db, "INSERT OR IGNORE INTO friendships VALUES(?, ?)");
        return statement.bind(1, from).bind(2, to).run();
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        Statement statement(db, "SELECT fromId, toId FROM friendships");
        return readAll<std::pair<std::string, std::string>>(statement, [](const Statement& row) {
            return std::pair{row.text(0), row.text(1)};
        });
    }
    bool addScore(const NetworkScoreRecord& score) override
    {
        Statement statement(db, "INSERT INTO scores(leaderboardId, playerId, value, context, reportedAt) "
                                "VALUES(?, ?, ?, ?, ?)");
        return statement.bind(1, score.leaderboardId).bind(2, score.playerId).bind(3, score.value)
            .bind(4, score.context).bind(5, score.reportedAt).run();
    }
    std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) override
    {
        Statement statement(db, "SELECT leaderboardId, playerId, value, context, reportedAt, sequence FROM scores "
                                "WHERE leaderboardId = ? AND reportedAt >= ? ORDER BY sequence");
        statement.bind(1, leaderboardId).bind(2, since);
        return readAll<NetworkScoreRecord>(statement, [](const Statement& row) {
            return NetworkScoreRecord{row.text(0), row.text(1), row.integer(2), row.integer(3), row.real(4), row.integer(5)};
        });
    }
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        // SET reads the old row's values, so the date moves only with a higher percent.
        Statement statement(db, "INSERT INTO achievements VALUES(?, ?, ?, ?) ON CONFLICT(playerId, identifier) "
                                "DO UPDATE SET percent = max(percent, excluded.percent), reportedAt = "
                                "CASE WHEN excluded.percent > percent THEN excluded.reportedAt ELSE reportedAt END");
        return statement.bind(1, achievement.playerId).bind(2, achievement.identifier)
            .bind(3, achievement.percentComplete).bind(4, achievement.reportedAt).run();
    }
    std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) override
    {
        Statement statement(db, "SELECT playerId, identifier, percent, reportedAt FROM achievements "
                                "WHERE playerId = ? ORDER BY identifier");
        statement.bind(1, playerId);
        return readAll<NetworkAchievementRecord>(statement, [](const Statement& row) {
            return NetworkAchievementRecord{row.text(0), row.text(1), row.real(2), row.real(3)};
        });
    }

private:
    sqlite3* db;
};

}

OpenedNetworkStore openNetworkStoreFile(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return {nullptr, error};
    }
    // Another game process may be writing: wait for it rather than fail.
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, &message) != SQLITE_OK ||
        sqlite3_exec(db, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        sqlite3_close(db);
        return {nullptr, error};
    }
    return {std::make_shared<NetworkFileStore>(db), ""};
}

}
