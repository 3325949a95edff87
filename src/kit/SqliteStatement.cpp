#include "kit/SqliteStatement.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace kit {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
{
    if (!db) {
        prepareStatus = SQLITE_MISUSE;
        return;
    }
    prepareStatus = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (prepareStatus != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

void SqliteStatement::bindText(int index, const std::string& value)
{
    sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindInteger(int index, std::int64_t value)
{
    sqlite3_bind_int64(statement, index, value);
}

void SqliteStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(statement, index, value);
}

void SqliteStatement::bindBlob(int index, const std::vector<std::uint8_t>& value)
{
    // An empty vector may have no storage, and a null pointer would bind NULL.
    if (value.empty())
        sqlite3_bind_zeroblob(statement, index, 0);
    else
        sqlite3_bind_blob64(statement, index, value.data(), value.size(), SQLITE_STATIC);
}

int SqliteStatement::step()
{
    return statement ? sqlite3_step(statement) : prepareStatus;
}

void SqliteStatement::reset()
{
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqliteStatement::columnIsNull(int index) const
{
    return sqlite3_column_type(statement, index) == SQLITE_NULL;
}

std::int64_t SqliteStatement::columnInteger(int index) const
{
    return sqlite3_column_int64(statement, index);
}

double SqliteStatement::columnDouble(int index) const
{
    return sqlite3_column_double(statement, index);
}

std::string SqliteStatement::columnText(int index) const
{
    const auto* text = sqlite3_column_text(statement, index);
    const int size = sqlite3_column_bytes(statement, index);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> SqliteStatement::columnBlob(int index) const
{
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
    if (!bytes || size <= 0) return {};
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

int executeSql(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

namespace {

std::int64_t pragmaValue(sqlite3* db, const char* sql)
{
    SqliteStatement read(db, sql);
    return read.step() == SQLITE_ROW ? read.columnInteger(0) : -1;
}

int rewriteVersionNow(sqlite3* db, std::string& errorText)
{
    std::int64_t version = 0;
    int code = executeSql(db, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        SqliteStatement read(db, "PRAGMA user_version");
        code = read.step();
        if (code == SQLITE_ROW) {
            version = read.columnInteger(0);
            code = SQLITE_OK;
        }
    }
    // Setting the version writes the file's first page, whatever its value.
    const auto write = "PRAGMA user_version = " + std::to_string(version);
    if (code == SQLITE_OK) code = executeSql(db, write.c_str());
    if (code == SQLITE_OK) code = executeSql(db, "COMMIT");
    if (code != SQLITE_OK) {
        errorText = sqliteErrorText(db);
        executeSql(db, "ROLLBACK");
    }
    return code;
}

}

int rewriteVersion(sqlite3* db, std::string& errorText)
{
    // The write changes nothing, so it need not be durable: in the write-ahead journal it is
    // written unsynced, and the next real commit syncs it with its own. No checkpoint may run
    // unsynced meanwhile. A rollback journal rewrites the file's first page, so it stays synced.
    bool writeAhead = false;
    {
        SqliteStatement journal(db, "PRAGMA journal_mode");
        writeAhead = journal.step() == SQLITE_ROW && journal.columnText(0) == "wal";
    }
    const auto level = writeAhead ? pragmaValue(db, "PRAGMA synchronous") : -1;
    const auto checkpointPages = pragmaValue(db, "PRAGMA wal_autocheckpoint");
    const bool unsynced = level >= 0 && checkpointPages >= 0 && sqlite3_wal_autocheckpoint(db, 0) == SQLITE_OK &&
                          executeSql(db, "PRAGMA synchronous=OFF") == SQLITE_OK;
    const int code = rewriteVersionNow(db, errorText);
    if (unsynced) {
        const auto restore = "PRAGMA synchronous=" + std::to_string(level);
        executeSql(db, restore.c_str());
    }
    if (checkpointPages >= 0) sqlite3_wal_autocheckpoint(db, static_cast<int>(checkpointPages));
    return code;
}

namespace {

bool syncPath(const std::filesystem::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}

int useWriteAheadJournal(sqlite3* db, std::string& mode)
{
    bool fresh = false;
    {
        SqliteStatement pages(db, "PRAGMA page_count");
        if (pages.step() == SQLITE_ROW) fresh = pages.columnInteger(0) == 0;
    }
    // A file with nothing in it has nothing to protect: its switch skips the rollback
    // journal's syncs, and one sync of the file and its folder then makes it durable.
    if (fresh && executeSql(db, "PRAGMA synchronous=OFF") != SQLITE_OK) fresh = false;
    int code = SQLITE_OK;
    {
        SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
        if ((code = journal.step()) != SQLITE_ROW) return code;
        mode = journal.columnText(0);
    }
    if (fresh) {
        const std::filesystem::path file = sqlite3_db_filename(db, "main");
        if (!syncPath(file, O_RDONLY) || !syncPath(file.parent_path(), O_RDONLY | O_DIRECTORY)) return SQLITE_IOERR_FSYNC;
    }
    return SQLITE_OK;
}

std::string sqliteErrorText(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "no database";
}

}
