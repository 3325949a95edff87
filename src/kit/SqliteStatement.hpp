#pragma once
// One prepared SQLite statement, finalised when it goes. Used only inside the kit's stores.
// Every value goes in through a bind call: statements are fixed texts, never built from data.
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kit {

class SqliteStatement {
public:
    // Check ok() or status(): a statement that did not compile does nothing.
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement != nullptr; }
    int status() const { return prepareStatus; }

    void bindText(int index, const std::string& value);
    void bindInteger(int index, std::int64_t value);
    void bindDouble(int index, double value);
    // The bytes must stay alive until the statement is stepped or reset.
    void bindBlob(int index, const std::vector<std::uint8_t>& value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Makes the statement ready to run again with new values.
    void reset();

    bool columnIsNull(int index) const;
    std::int64_t columnInteger(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;
    std::vector<std::uint8_t> columnBlob(int index) const;

private:
    sqlite3_stmt* statement = nullptr;
    int prepareStatus = 0;
};

// Runs a fixed statement that has no values and no result rows; gives SQLite's code.
int executeSql(sqlite3* db, const char* sql);
// For a file in the data folder while this program holds it (claimDataDirectory), which
// no other program then uses: the connection keeps the file locked from its first read
// until it closes, so that its reads take no locks of their own and the journal's index
// lives in memory, not in a -shm file made anew at each start. Otherwise, or for a file
// elsewhere (`inDataDirectory` false), other connections may use the file meanwhile.
// Called before the first read, which it makes: SQLite's code (busy when another
// connection has the file, not a database when it is damaged).
int holdFileUntilClosed(sqlite3* db, bool inDataDirectory);
// Switches the connection to the write-ahead journal and gives the journal mode it then
// has ("wal"). A new, empty file (`fresh`) is left unsynced: the caller makes its tables,
// then sets the sync level with setSynchronous.
int useWriteAheadJournal(sqlite3* db, std::string& mode, bool& fresh);
// Sets the sync level ("FULL", "NORMAL"). A new file is also synced once, just before its
// first commit (at NORMAL, which syncs no commit, before it closes): until then it holds
// nothing to lose.
int setSynchronous(sqlite3* db, const char* level, bool fresh);
// For a store at NORMAL: syncs a new file not yet synced, before its connection closes.
void syncNewFileBeforeClose(sqlite3* db);
// Leaves the write-ahead journal as it is when the connection closes, rather than copying it
// into the file there: that copy syncs the journal and the file again at every quit, while
// the journal already holds every commit. The next open reads it back.
void keepJournalAtClose(sqlite3* db);
// Makes every commit so far durable, for a store whose commits are not synced (NORMAL): a
// new file is synced first, then the journal. SQLite's code.
int syncJournal(sqlite3* db);
// Writes the file's version number again in one transaction: a write that changes nothing,
// to learn at start whether the file can be written (read-only, full disk). SQLite's code;
// on failure the error text is SQLite's own and the transaction is rolled back. It is not
// synced: the next commit makes it durable with its own.
int rewriteVersion(sqlite3* db, std::string& errorText);
// SQLite's own text for the connection's last error.
std::string sqliteErrorText(sqlite3* db);

}
