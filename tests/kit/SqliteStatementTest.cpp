// The start's write check leaves the connection as it found it: its sync level and its
// checkpoint size, so the commits after it stay durable. A new file is synced before its
// first commit, and a commit it cannot make durable is refused.
#include "kit/SqliteStatement.hpp"
#include "support/GameTest.hpp"

#include <sqlite3.h>

#include <filesystem>

namespace {

class SqliteStatementTest : public testsupport::GameTest {};

std::int64_t pragma(sqlite3* db, const char* sql)
{
    kit::SqliteStatement read(db, sql);
    return read.step() == SQLITE_ROW ? read.columnInteger(0) : -1;
}

}

TEST_F(SqliteStatementTest, rewriteVersionKeepsTheSyncLevelAndTheVersion)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "check.sqlite").c_str(), &db), SQLITE_OK);
    std::string mode;
    bool fresh = false;
    ASSERT_EQ(kit::useWriteAheadJournal(db, mode, fresh), SQLITE_OK);
    ASSERT_TRUE(fresh);
    for (const char* level : {"FULL", "NORMAL"}) {
        ASSERT_EQ(kit::executeSql(db, (std::string("PRAGMA synchronous=") + level).c_str()), SQLITE_OK);
        ASSERT_EQ(kit::executeSql(db, "PRAGMA user_version=7; PRAGMA wal_autocheckpoint=300"), SQLITE_OK);
        const auto before = pragma(db, "PRAGMA synchronous");
        std::string error;
        EXPECT_EQ(kit::rewriteVersion(db, error), SQLITE_OK) << error;
        EXPECT_EQ(pragma(db, "PRAGMA synchronous"), before) << level;
        EXPECT_EQ(pragma(db, "PRAGMA wal_autocheckpoint"), 300) << level;
        EXPECT_EQ(pragma(db, "PRAGMA user_version"), 7) << level;
    }
    sqlite3_close(db);
}

TEST_F(SqliteStatementTest, aNewFileRefusesItsFirstCommitUntilItCanBeSynced)
{
    const auto file = dataDir / "new.sqlite";
    const auto away = dataDir / "away.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::string mode;
    bool fresh = false;
    ASSERT_EQ(kit::useWriteAheadJournal(db, mode, fresh), SQLITE_OK);
    EXPECT_EQ(mode, "wal");
    ASSERT_TRUE(fresh);
    ASSERT_EQ(kit::executeSql(db, "CREATE TABLE t(x)"), SQLITE_OK);
    ASSERT_EQ(kit::setSynchronous(db, "FULL", fresh), SQLITE_OK);
    std::string error;
    EXPECT_EQ(kit::rewriteVersion(db, error), SQLITE_OK) << error;

    // The file cannot be opened by its name to be synced: the commit becomes a rollback.
    std::filesystem::rename(file, away);
    EXPECT_NE(kit::executeSql(db, "INSERT INTO t VALUES (1)"), SQLITE_OK);
    std::filesystem::rename(away, file);
    EXPECT_EQ(pragma(db, "SELECT count(*) FROM t"), 0);
    ASSERT_EQ(kit::executeSql(db, "INSERT INTO t VALUES (2)"), SQLITE_OK);
    ASSERT_EQ(kit::executeSql(db, "INSERT INTO t VALUES (3)"), SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(kit::useWriteAheadJournal(db, mode, fresh), SQLITE_OK);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(pragma(db, "SELECT sum(x) FROM t"), 5);
    sqlite3_close(db);
}
