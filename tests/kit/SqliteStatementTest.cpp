// The start's write check leaves the connection as it found it: its sync level and its
// checkpoint size, so the commits after it stay durable.
#include "kit/SqliteStatement.hpp"
#include "support/GameTest.hpp"

#include <sqlite3.h>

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
    ASSERT_EQ(kit::useWriteAheadJournal(db, mode), SQLITE_OK);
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
