#include "kit/UserDefaults.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SqliteStatement.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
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

namespace {

std::atomic<std::uint64_t> settingsChangeCount{0};

void noteSettingsChange()
{
    settingsChangeCount.fetch_add(1, std::memory_order_relaxed);
}

}

struct UserDefaults::State {
    mutable std::mutex mutex;
    std::unordered_map<std::string, DefaultsValue> values;
    std::filesystem::path file;          // none: kept in memory only
    sqlite3* db = nullptr;               // none until the file exists, or while it cannot be opened
    std::unique_ptr<SqliteStatement> upsert;
    std::unique_ptr<SqliteStatement> erase;
    bool followsDataDirectory = false;   // the standard store: opens where the data directory is
    bool opened = false;
    // Writes not yet in the file, by key (none: removed); they go in together, in one commit.
    std::map<std::string, std::optional<DefaultsValue>> pending;
    bool pendingRemoveAll = false;
    bool commitAsked = false;
    bool unsynced = false;               // commits not yet synced to the disk
    bool writeFailureLogged = false;
    std::string openFailure;             // why the file could not be opened, for the first write
    std::function<void(const std::string&)> writeFailureHandler;
    std::optional<std::string> untoldFailure;   // for the handler, called outside the lock

    void ensureOpen()
    {
        if (opened) return;
        opened = true;
        if (followsDataDirectory) file = dataDirectory() / "defaults.sqlite";
        if (!file.empty()) read();
    }

    // Reads the file when there is one. A missing file is made when a setting is first
    // written, so that reading settings writes nothing.
    void read()
    {
        std::error_code error;
        if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) return;
        int code = load(false);
        if (code == SQLITE_OK) return;
        const auto reason = sqliteErrorText(db);
        close();
        if (isDamage(code)) {
            Console::print(fmt::format("The settings file {} was unreadable ({}); it was moved to {}.damaged and the settings start empty.",
                                       file.filename().string(), reason, file.filename().string()));
            moveAside(file);
        } else {
            noteOpenFailure(reason);
        }
    }

    void noteOpenFailure(const std::string& reason)
    {
        Console::print(fmt::format("The settings file {} could not be opened ({}); settings are kept only until the game ends.",
                                   file.string(), reason));
        openFailure = "the settings file could not be opened: " + reason;
    }

    // Makes the file for the first write; false when it cannot be made (told as a failed write).
    bool makeFile()
    {
        if (db) return true;
        if (!openFailure.empty()) return false;
        const int code = load(true);
        if (code == SQLITE_OK) return true;
        const auto reason = sqliteErrorText(db);
        close();
        noteOpenFailure(reason);
        return false;
    }

    int load(bool create)
    {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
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
        // Each start reads the journal back, so it is copied into the file while still small.
        sqlite3_wal_autocheckpoint(db, 64);
        keepJournalAtClose(db);
        SqliteStatement rows(db, "SELECT key, type, value FROM defaults");
        if (!rows.ok()) return rows.status();
        int skipped = 0;
        while ((code = rows.step()) == SQLITE_ROW) {
            if (auto value = decodeRow(rows)) {
                // A write made before the file was read stays the newer value.
                if (!pending.count(rows.columnText(0)) && !pendingRemoveAll) {
                    values[rows.columnText(0)] = std::move(*value);
                    noteSettingsChange();
                }
            } else {
                ++skipped;
            }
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
        sqlite3_close_v2(db);
        db = nullptr;
        unsynced = false;
    }

    // One line and one word to the handler for the first failed write: a full disk would
    // otherwise flood the log and the player.
    void reportFailure(const std::string& reason, bool tellHandler, bool logged = false)
    {
        if (writeFailureLogged) return;
        writeFailureLogged = true;
        if (!logged)
            Console::print(fmt::format("A setting could not be written to disk ({}); it is kept until the game ends.", reason));
        if (tellHandler) untoldFailure = reason;
    }

    // Settings change many at a time (a page's flags, a start's first values): they are kept
    // in memory at once and reach the file together, in one commit, when the game is idle
    // (the standard store), before a save (see makeDurable) or on commitPending and close.
    void write(const std::string& key, std::optional<DefaultsValue> value)
    {
        ensureOpen();
        if (file.empty()) return;
        if (!openFailure.empty()) {
            reportFailure(openFailure, true, true);     // the failed opening was logged
            return;
        }
        pending[key] = std::move(value);
        askForCommit();
    }

    void askForCommit()
    {
        if (!followsDataDirectory || commitAsked) return;
        commitAsked = true;
        // Posted, as a worker thread writes settings too; the commit waits for the screen.
        RunLoop::main().postFromAnyThread([this] {
            RunLoop::main().asyncLowPriority([this] {
                {
                    std::lock_guard lock(mutex);
                    commitAsked = false;
                    commit();
                }
                tellWriteFailure();
            });
        });
    }

    // Writes what is pending in one transaction. A write that fails stays pending, so that
    // it goes in with the next commit once the disk has room again.
    void commit()
    {
        if (pending.empty() && !pendingRemoveAll) return;
        if (!makeFile()) {
            reportFailure(openFailure, true, true);
            pending.clear();
            pendingRemoveAll = false;
            return;
        }
        int code = executeSql(db, "BEGIN IMMEDIATE");
        if (code == SQLITE_OK && pendingRemoveAll) code = executeSql(db, "DELETE FROM defaults");
        std::string listScratch;
        for (auto it = pending.begin(); code == SQLITE_OK && it != pending.end(); ++it) {
            const auto& [key, value] = *it;
            auto& statement = value ? *upsert : *erase;
            statement.bindText(1, key);
            if (value) {
                statement.bindText(2, typeNames[value->index()]);
                bindValue(statement, 3, *value, listScratch);
            }
            code = statement.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
            statement.reset();
        }
        if (code == SQLITE_OK) code = executeSql(db, "COMMIT");
        if (code != SQLITE_OK) {
            reportFailure(sqliteErrorText(db), true);
            executeSql(db, "ROLLBACK");
            return;
        }
        pending.clear();
        pendingRemoveAll = false;
        unsynced = true;
    }

    void tellWriteFailure()
    {
        std::function<void(const std::string&)> handler;
        std::string reason;
        {
            std::lock_guard lock(mutex);
            if (!untoldFailure) return;
            reason = std::move(*untoldFailure);
            untoldFailure.reset();
            handler = writeFailureHandler;
        }
        if (handler) handler(reason);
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
    defaults.state->commit();
    defaults.state->close();
    defaults.state->values.clear();
    noteSettingsChange();
    defaults.state->pending.clear();
    defaults.state->pendingRemoveAll = false;
    defaults.state->commitAsked = false;
    defaults.state->file.clear();
    defaults.state->opened = false;
    defaults.state->writeFailureLogged = false;
    defaults.state->openFailure.clear();
    defaults.state->writeFailureHandler = nullptr;
    defaults.state->untoldFailure.reset();
}

void UserDefaults::close()
{
    {
        std::lock_guard lock(state->mutex);
        state->commit();
        if (!state->db) return;
        state->close();
        // Only a store that follows the data directory knows its file to open again.
        if (state->followsDataDirectory) {
            state->opened = false;
            state->file.clear();
        }
    }
    state->tellWriteFailure();
}

UserDefaults::UserDefaults(const std::filesystem::path& file) : state(std::make_unique<State>())
{
    state->opened = true;
    state->file = file;
    if (!file.empty()) state->read();
}

UserDefaults::~UserDefaults()
{
    state->commit();
    state->close();
}

void UserDefaults::set(const DefaultsValue& value, const std::string& key)
{
    {
        std::lock_guard lock(state->mutex);
        state->ensureOpen();
        auto found = state->values.find(key);
        // The same value again writes nothing (NaN never equals itself, so it is written).
        if (found != state->values.end() && found->second == value) return;
        state->values[key] = value;
        noteSettingsChange();
        state->write(key, value);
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
    state->tellWriteFailure();
}

std::optional<std::string> UserDefaults::checkWritable()
{
    std::lock_guard lock(state->mutex);
    state->ensureOpen();
    if (state->file.empty()) return std::nullopt;        // kept in memory by choice
    // What waits goes in first, and a missing file is made: the check writes as a setting would.
    const bool alreadyTold = state->writeFailureLogged;
    state->commit();
    if (!alreadyTold && state->writeFailureLogged) {
        // That commit's failure is this check's, which the caller tells.
        auto reason = state->untoldFailure.value_or(state->openFailure);
        state->untoldFailure.reset();
        return reason;
    }
    std::string reason;
    if (!state->makeFile()) {
        reason = state->openFailure;
    } else if (rewriteVersion(state->db, reason) == SQLITE_OK) {
        return std::nullopt;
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

std::uint64_t UserDefaults::changeCount()
{
    return settingsChangeCount.load(std::memory_order_relaxed);
}

void UserDefaults::removeObject(const std::string& key)
{
    {
        std::lock_guard lock(state->mutex);
        state->ensureOpen();
        if (state->values.erase(key) == 0) return;
        noteSettingsChange();
        state->write(key, std::nullopt);
    }
    tellWriteFailure();
}

void UserDefaults::removePersistentDomain()
{
    {
        std::lock_guard lock(state->mutex);
        state->ensureOpen();
        state->values.clear();
        noteSettingsChange();
        state->pending.clear();
        state->pendingRemoveAll = true;
        if (state->file.empty()) {
            state->pendingRemoveAll = false;
        } else if (!state->openFailure.empty()) {
            state->pendingRemoveAll = false;
            state->reportFailure(state->openFailure, true, true);
        } else {
            state->askForCommit();
        }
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
    // The callers ask after each write, as on the platform; the writes go in together once
    // the game is idle instead of one commit each.
}

void UserDefaults::commitPending()
{
    {
        std::lock_guard lock(state->mutex);
        state->commit();
    }
    tellWriteFailure();
}

void UserDefaults::makeDurable()
{
    {
        std::lock_guard lock(state->mutex);
        state->commit();
        if (state->unsynced && state->db) {
            if (syncJournal(state->db) == SQLITE_OK)
                state->unsynced = false;
            else
                state->reportFailure("the settings could not be synced to the disk", true);
        }
    }
    tellWriteFailure();
}

}
