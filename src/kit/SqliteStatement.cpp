#include "kit/SqliteStatement.hpp"

#include <sqlite3.h>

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

std::string sqliteErrorText(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "no database";
}

}
