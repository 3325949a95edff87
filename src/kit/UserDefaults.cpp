#include "kit/UserDefaults.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/SqliteStatement.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace kit {
namespace {

// The names kept in the type column, in the order of DefaultsValue's alternatives.
constexpr const char* typeNames[] = {"bool", "integer", "double", "text", "date", "data", "texts", "integers"};
static_assert(std::size(typeNames) == std::variant_size_v<DefaultsValue>);

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

bool isDamage(int code)
{
    // A wrong table shape shows as a plain error when the reading statement compiles.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::int64_t saturatingInteger(double value)
{
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string_view skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return text.substr(i);
}

// The leading integer of a text, as the platform's text-to-integer read: blanks skipped,
// an optional sign, digits up to the first other character; saturates; 0 when none.
std::int64_t leadingInteger(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (negative) return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

double leadingDouble(std::string_view text)
{
    text = skipBlanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

bool textAsBool(const std::string& text)
{
    auto lower = std::string(skipBlanks(text));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "yes" || lower == "true") return true;
    return leadingInteger(text) != 0;
}

double numberOf(const DefaultsValue& value)
{
    return std::visit(Overloaded{
        [](bool v) { return v ? 1.0 : 0.0; },
        [](std::int64_t v) { return static_cast<double>(v); },
        [](double v) { return v; },
        [](const std::string& v) { return leadingDouble(v); },
        [](const auto&) { return 0.0; },
    }, value);
}

// Lists are kept as JSON arrays in the value column.
std::string listText(const DefaultsValue& value)
{
    if (auto* texts = std::get_if<std::vector<std::string>>(&value)) return nlohmann::json(*texts).dump();
    return nlohmann::json(std::get<std::vector<std::int64_t>>(value)).dump();
}

std::optional<DefaultsValue> listFromText(const std::string& type, const std::string& text)
{
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) return std::nullopt;
    if (type == "texts") {
        std::vector<std::string> texts;
        for (const auto& element : json) {
            if (!element.is_string()) return std::nullopt;
            texts.push_back(element.get<std::string>());
        }
        return texts;
    }
    std::vector<std::int64_t> integers;
    for (const auto& element : json) {
        if (!element.is_number_integer() || (element.is_number_unsigned() && element.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())))
            return std::nullopt;
        integers.push_back(element.get<std::int64_t>());
    }
    return integers;
}

// A stored row back into a value; none when the row does not hold what its type says.
std::optional<DefaultsValue> decodeRow(const SqliteStatement& row)
{
    const auto type = row.columnText(1);
    const int column = 2;
    const bool isNull = row.columnIsNull(column);
    // SQLite keeps a NaN as NULL, so a real without a value reads back as NaN.
    if (type == "double" || type == "date") {
        const double value = isNull ? std::numeric_limits<double>::quiet_NaN() : row.columnDouble(column);
        if (type == "date") return Date{value};
        return value;
    }
    if (isNull) return std::nullopt;
    if (type == "bool") return row.columnInteger(column) != 0;
    if (type == "integer") return row.columnInteger(column);
    if (type == "text") return row.columnText(column);
    if (type == "data") return row.columnBlob(column);
    if (type == "texts" || type == "integers") return listFromText(type, row.columnText(column));
    return std::nullopt;
}

void bindValue(SqliteStatement& statement, int index, const DefaultsValue& value, std::string& listScratch)
{
    std::visit(Overloaded{
        [&](bool v) { statement.bindInteger(index, v ? 1 : 0); },
        [&](std::int64_t v) { statement.bindInteger(index, v); },
        [&](double v) { statement.bindDouble(index, v); },
        [&](const std::string& v) { statement.bindText(index, v); },
        [&](Date v) { statement.bindDouble(index, v.secondsSince1970); },
        [&](const DefaultsBytes& v) { statement.bindBlob(index, v); },
        [&](const auto&) {
            listScratch = listText(value);
            statement.bindText(index, listScratch);
        },
    }, value);
}

void moveAside(const std::filesystem::path& file)
{
    std::error_code error;
    const auto damaged = std::filesystem::path(file.string() + ".damaged");
    std::filesystem::rename(file, damaged, error);
    // The journal belongs with the file it was written for; the shared index is rebuilt.
    std::filesystem::rename(file.string() + "-wal", damaged.string() + "-wal", error);
    std::filesystem::remove(file.string() + "-shm", error);
}

}

struct UserDefaults::State {
    mutable std::mutex mutex;
    std::unordered_map<std::string, DefaultsValue> values;
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteStatement> upsert;
    std::unique_ptr<SqliteStatement> erase;
    bool followsDataDirectory = false;   // the standard store: opens where the data directory is
    bool opened = false;
    bool writeFailureLogged = false;
    std::string openFailure;             // why the file could not be opened, for the first write
    std::function<void(const std::string&)> writeFailureHandler;
    std::optional<std::string> untoldFailure;   // for the handler, called outside the lock

    void ensureOpen()
    {
        if (opened) return;
        opened = true;
        if (followsDataDirectory) open(dataDirectory() / "defaults.sqlite");
    }

    void open(const std::filesystem::path& file)
    {
        int code = load(file);
        if (code == SQLITE_OK) return;
        const auto reason = sqliteErrorText(db);
        close();
        if (isDamage(code)) {
            Console::print(fmt::format("The settings file {} was unreadable ({}); it was moved to {}.damaged and the settings start empty.",
                                       file.filename().string(), reason, file.filename().string()));
            moveAside(file);
            code = load(file);
            if (code == SQLITE_OK) return;
            close();
        }
        else {
            Console::print(fmt::format("The settings file {} could not be opened ({}); settings are kept only until the game ends.",
                                       file.string(), reason));
            openFailure = "the settings file could not be opened: " + reason;
        }
    }

    int load(const std::filesystem::path& file)
    {
        values.clear();
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (code != SQLITE_OK) return code;
        sqlite3_busy_timeout(db, 2000);
        if ((code = holdFileUntilClosed(db, followsDataDirectory)) != SQLITE_OK) return code;
        // The write-ahead journal keeps every write whole if the game is killed mid-write.
        std::string mode;
        bool fresh = false;
        if ((code = useWriteAheadJournal(db, mode, fresh)) != SQLITE_OK) return code;
        if ((code = executeSql(db, "CREATE TABLE IF NOT EXISTS defaults(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")) != SQLITE_OK)
            return code;
        if ((code = setSynchronous(db, "NORMAL", fresh)) != SQLITE_OK) return code;
        SqliteStatement rows(db, "SELECT key, type, value FROM defaults");
        if (!rows.ok()) return rows.status();
        int skipped = 0;
        while ((code = rows.step()) == SQLITE_ROW) {
            if (auto value = decodeRow(rows))
                values[rows.columnText(0)] = std::move(*value);
            else
                ++skipped;
        }
        if (code != SQLITE_DONE) return code;
        if (skipped > 0) Console::print(fmt::format("{} unreadable settings in {} were skipped.", skipped, file.filename().string()));
        upsert = std::make_unique<SqliteStatement>(db, "INSERT OR REPLACE INTO defaults(key, type, value) VALUES (?1, ?2, ?3)");
        erase = std::make_unique<SqliteStatement>(db, "DELETE FROM defaults WHERE key = ?1");
        if (!upsert->ok()) return upsert->status();
        if (!erase->ok()) return erase->status();
        return SQLITE_OK;
    }

    void close()
    {
        upsert.reset();
        erase.reset();
        if (db) syncNewFileBeforeClose(db);
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // One line and one word to the handler for the first failed write: a full disk would
    // otherwise flood the log and the player.
    void reportWrite(bool written)
    {
        if (!written) reportFailure(sqliteErrorText(db), true);
    }
    void reportFailure(const std::string& reason, bool tellHandler, bool logged = false)
    {
        if (writeFailureLogged) return;
        writeFailureLogged = true;
        if (!logged)
            Console::print(fmt::format("A setting could not be written to disk ({}); it is kept until the game ends.", reason));
        if (tellHandler) untoldFailure = reason;
    }

    void store(const std::string& key, DefaultsValue value)
    {
        ensureOpen();
        if (db) {
            std::string listScratch;
            upsert->bindText(1, key);
            upsert->bindText(2, typeNames[value.index()]);
            bindValue(*upsert, 3, value, listScratch);
            reportWrite(upsert->step() == SQLITE_DONE);
            upsert->reset();
        } else if (!openFailure.empty()) {
            reportFailure(openFailure, true, true);     // the failed opening was logged
        }
        values[key] = std::move(value);
    }

    const DefaultsValue* find(const std::string& key)
    {
        ensureOpen();
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }
};

namespace {

UserDefaults*& standardInstance()
{
    // Never destroyed: a worker thread may still be writing a setting while the game exits.
    static UserDefaults* instance = nullptr;
    return instance;
}

std::mutex standardMutex;

}

UserDefaults& UserDefaults::standard()
{
    std::lock_guard lock(standardMutex);
    auto*& instance = standardInstance();
    if (!instance) {
        instance = new UserDefaults(std::filesystem::path());
        instance->state->followsDataDirectory = true;
        instance->state->opened = false;
        ResetHooks::add("kit.UserDefaults", [] { UserDefaults::resetStandard(); });
    }
    return *instance;
}

void UserDefaults::resetStandard()
{
    auto& defaults = standard();
    std::lock_guard lock(defaults.state->mutex);
    defaults.state->close();
    defaults.state->values.clear();
    defaults.state->opened = false;
    defaults.state->writeFailureLogged = false;
    defaults.state->openFailure.clear();
    defaults.state->writeFailureHandler = nullptr;
    defaults.state->untoldFailure.reset();
}

void UserDefaults::close()
{
    std::lock_guard lock(state->mutex);
    if (!state->db) return;
    state->close();
    // Only a store that follows the data directory knows its file to open again.
    if (state->followsDataDirectory) state->opened = false;
}

UserDefaults::UserDefaults(const std::filesystem::path& file) : state(std::make_unique<State>())
{
    state->opened = true;
    if (!file.empty()) state->open(file);
}

UserDefaults::~UserDefaults()
{
    state->close();
}

void UserDefaults::set(const DefaultsValue& value, const std::string& key)
{
    {
        std::lock_guard lock(state->mutex);
        state->store(key, value);
    }
    tellWriteFailure();
}

void UserDefaults::setWriteFailureHandler(std::function<void(const std::string& reason)> handler)
{
    std::lock_guard lock(state->mutex);
    state->writeFailureHandler = std::move(handler);
}

void UserDefaults::tellWriteFailure()
{
    std::function<void(const std::string&)> handler;
    std::string reason;
    {
        std::lock_guard lock(state->mutex);
        if (!state->untoldFailure) return;
        reason = std::move(*state->untoldFailure);
        state->untoldFailure.reset();
        handler = state->writeFailureHandler;
    }
    if (handler) handler(reason);
}

std::optional<std::string> UserDefaults::checkWritable()
{
    std::lock_guard lock(state->mutex);
    state->ensureOpen();
    std::string reason;
    if (state->db) {
        if (rewriteVersion(state->db, reason) == SQLITE_OK) return std::nullopt;
    } else if (!state->openFailure.empty()) {
        reason = state->openFailure;
    } else {
        return std::nullopt;        // kept in memory by choice
    }
    // The caller tells the player; the first failed write later adds nothing new.
    state->reportFailure(reason, false, reason == state->openFailure);
    return reason;
}

void UserDefaults::setBool(bool value, const std::string& key) { set(value, key); }
void UserDefaults::setInteger(std::int64_t value, const std::string& key) { set(value, key); }
void UserDefaults::setFloat(float value, const std::string& key) { set(static_cast<double>(value), key); }
void UserDefaults::setDouble(double value, const std::string& key) { set(value, key); }
void UserDefaults::setString(const std::string& value, const std::string& key) { set(value, key); }
void UserDefaults::setDate(Date value, const std::string& key) { set(value, key); }
void UserDefaults::setData(const DefaultsBytes& value, const std::string& key) { set(value, key); }
void UserDefaults::setStrings(const std::vector<std::string>& value, const std::string& key) { set(value, key); }
void UserDefaults::setIntegers(const std::vector<std::int64_t>& value, const std::string& key) { set(value, key); }

bool UserDefaults::boolForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    const auto* value = state->find(key);
    if (!value) return false;
    if (auto* text = std::get_if<std::string>(value)) return textAsBool(*text);
    return numberOf(*value) != 0;
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    const auto* value = state->find(key);
    if (!value) return 0;
    if (auto* integer = std::get_if<std::int64_t>(value)) return *integer;
    if (auto* text = std::get_if<std::string>(value)) return leadingInteger(*text);
    return saturatingInteger(numberOf(*value));
}

double UserDefaults::doubleForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    const auto* value = state->find(key);
    return value ? numberOf(*value) : 0.0;
}

float UserDefaults::floatForKey(const std::string& key) const
{
    const double value = doubleForKey(key);
    // Beyond the float range the answer is an infinity, as the conversion on the platform.
    if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    const auto* value = state->find(key);
    if (!value) return std::nullopt;
    return std::visit(Overloaded{
        [](bool v) -> std::optional<std::string> { return v ? "1" : "0"; },
        [](std::int64_t v) -> std::optional<std::string> { return std::to_string(v); },
        [](double v) -> std::optional<std::string> { return fmt::format("{:.16g}", v); },
        [](const std::string& v) -> std::optional<std::string> { return v; },
        [](const auto&) -> std::optional<std::string> { return std::nullopt; },
    }, *value);
}

namespace {

template <class T>
std::optional<T> exactly(const DefaultsValue* value)
{
    if (auto* typed = value ? std::get_if<T>(value) : nullptr) return *typed;
    return std::nullopt;
}

}

std::optional<Date> UserDefaults::dateForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    return exactly<Date>(state->find(key));
}

std::optional<DefaultsBytes> UserDefaults::dataForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    return exactly<DefaultsBytes>(state->find(key));
}

std::optional<std::vector<std::string>> UserDefaults::stringsForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    return exactly<std::vector<std::string>>(state->find(key));
}

std::optional<std::vector<std::int64_t>> UserDefaults::integersForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    return exactly<std::vector<std::int64_t>>(state->find(key));
}

std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    const auto* value = state->find(key);
    if (!value) return std::nullopt;
    return *value;
}

bool UserDefaults::hasValue(const std::string& key) const
{
    std::lock_guard lock(state->mutex);
    return state->find(key) != nullptr;
}

void UserDefaults::removeObject(const std::string& key)
{
    {
        std::lock_guard lock(state->mutex);
        state->ensureOpen();
        if (state->db) {
            state->erase->bindText(1, key);
            state->reportWrite(state->erase->step() == SQLITE_DONE);
            state->erase->reset();
        }
        state->values.erase(key);
    }
    tellWriteFailure();
}

void UserDefaults::removePersistentDomain()
{
    {
        std::lock_guard lock(state->mutex);
        state->ensureOpen();
        if (state->db) state->reportWrite(executeSql(state->db, "DELETE FROM defaults") == SQLITE_OK);
        state->values.clear();
    }
    tellWriteFailure();
}

std::vector<std::string> UserDefaults::keys() const
{
    std::lock_guard lock(state->mutex);
    state->ensureOpen();
    std::vector<std::string> result;
    result.reserve(state->values.size());
    for (const auto& [key, value] : state->values) result.push_back(key);
    std::sort(result.begin(), result.end());
    return result;
}

void UserDefaults::synchronize()
{
    // Every write is already on disk; kept because the callers ask for it.
}

}
