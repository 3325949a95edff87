#include "kit/SqliteStatement.hpp"

#include "kit/DataDirectory.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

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

// New files made in this run whose first commit is still to come, with their paths.
struct NewFiles {
    struct File {
        sqlite3* db;
        std::filesystem::path path;
    };
    std::mutex mutex;
    std::vector<File> files;
};

NewFiles& newFiles()
{
    static NewFiles shared;
    return shared;
}

bool syncFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Before a new file's first commit its first page reaches the disk, so that a log synced
// later never sits beside a file that a crash left empty (SQLite would then delete the log).
// The folder's entries need no sync of ours: SQLite syncs the folder with the log's first
// sync, before any commit returns as durable. A failed sync turns the commit into a rollback.
int syncBeforeFirstCommit(void* db)
{
    auto& shared = newFiles();
    std::filesystem::path file;
    {
        std::lock_guard lock(shared.mutex);
        const auto found = std::find_if(shared.files.begin(), shared.files.end(),
                                        [db](const NewFiles::File& each) { return each.db == db; });
        if (found == shared.files.end()) return 0;
        file = found->path;
    }
    if (!syncFile(file)) return 1;
    std::lock_guard lock(shared.mutex);
    std::erase_if(shared.files, [db](const NewFiles::File& each) { return each.db == db; });
    return 0;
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
    // Nor does it make a new file durable: that waits for a commit worth keeping. The only
    // commit hook the stores set is that one, given the connection itself.
    const bool newFile = sqlite3_commit_hook(db, nullptr, nullptr) == db;
    const int code = rewriteVersionNow(db, errorText);
    if (newFile) sqlite3_commit_hook(db, syncBeforeFirstCommit, db);
    if (unsynced) {
        const auto restore = "PRAGMA synchronous=" + std::to_string(level);
        executeSql(db, restore.c_str());
    }
    if (checkpointPages >= 0) sqlite3_wal_autocheckpoint(db, static_cast<int>(checkpointPages));
    return code;
}

int holdFileUntilClosed(sqlite3* db, bool inDataDirectory)
{
    if (!inDataDirectory || !holdsDataDirectory()) return SQLITE_OK;
    int code = executeSql(db, "PRAGMA locking_mode=EXCLUSIVE");
    // The first read takes the lock. No other connection has the file open after it, so an
    // index a run left behind without closing the file is nobody's, and would stay for good.
    if (code == SQLITE_OK) code = executeSql(db, "PRAGMA schema_version");
    if (code == SQLITE_OK) {
        std::error_code error;
        std::filesystem::remove(std::string(sqlite3_db_filename(db, "main")) + "-shm", error);
    }
    return code;
}

int useWriteAheadJournal(sqlite3* db, std::string& mode, bool& fresh)
{
    fresh = false;
    {
        SqliteStatement pages(db, "PRAGMA page_count");
        if (pages.step() == SQLITE_ROW) fresh = pages.columnInteger(0) == 0;
    }
    // A file with nothing in it has nothing to protect: it is switched, and its tables made,
    // without syncs; setSynchronous then makes it durable before its first commit.
    if (fresh && executeSql(db, "PRAGMA synchronous=OFF") != SQLITE_OK) fresh = false;
    // Nor a rollback journal for the switch's one write: there is nothing to roll back to.
    if (fresh) executeSql(db, "PRAGMA journal_mode=OFF");
    SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
    const int code = journal.step();
    if (code != SQLITE_ROW) return code;
    mode = journal.columnText(0);
    return SQLITE_OK;
}

int setSynchronous(sqlite3* db, const char* level, bool fresh)
{
    const std::string sql = std::string("PRAGMA synchronous=") + level;
    if (const int code = executeSql(db, sql.c_str()); code != SQLITE_OK) return code;
    if (!fresh) return SQLITE_OK;
    auto& shared = newFiles();
    {
        std::lock_guard lock(shared.mutex);
        // A closed connection's address may come again.
        std::erase_if(shared.files, [db](const NewFiles::File& each) { return each.db == db; });
        shared.files.push_back({db, sqlite3_db_filename(db, "main")});
    }
    // At NORMAL no commit is synced: the file is synced before its first checkpoint instead,
    // when the store closes (syncNewFileBeforeClose). A checkpoint the log's size starts
    // sooner would write it unsynced, leaving only what NORMAL may lose in a power cut.
    if (std::string_view(level) != "NORMAL") sqlite3_commit_hook(db, syncBeforeFirstCommit, db);
    return SQLITE_OK;
}

void syncNewFileBeforeClose(sqlite3* db)
{
    (void)syncBeforeFirstCommit(db);
}

void keepJournalAtClose(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

int syncJournal(sqlite3* db)
{
    // A journal synced beside a file a crash could leave empty would be deleted at the next open.
    if (syncBeforeFirstCommit(db) != 0) return SQLITE_IOERR_FSYNC;
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK) return SQLITE_OK;
    // No journal open yet: nothing was committed to it.
    if (!journal || !journal->pMethods) return SQLITE_OK;
    return journal->pMethods->xSync(journal, SQLITE_SYNC_NORMAL);
}

std::string sqliteErrorText(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "no database";
}

}
