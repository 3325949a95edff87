#include "kit/PersistentContainer.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/KeptCopy.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SqliteStatement.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace kit {
namespace {

// The version of the tables below, kept in PRAGMA user_version; 0 is a new file.
constexpr std::int64_t schemaVersion = 1;

// The journal is copied into the file (a checkpoint: two syncs) only when it has grown this
// many pages, once the game is idle, so that a save syncs its own commit and nothing else. A
// start reads the journal back whole, so it is kept to about 1 MB.
constexpr int checkpointWhenIdlePages = 256;
// Past this, as SQLite would by itself, the commit that grew it copies it at once.
constexpr int checkpointNowPages = 1000;

constexpr const char* schemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS PlayerEntity(properties BLOB);"
    "CREATE TABLE IF NOT EXISTS EnemyEncounter(enemyId TEXT UNIQUE, killedCount INTEGER, seenCount INTEGER);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

constexpr const char* selectPlayers = "SELECT rowid, properties FROM PlayerEntity ORDER BY rowid";
// A save fetches the records it already holds: their rowids are enough, and only a record
// not yet handed out is read whole.
constexpr const char* selectPlayerIds = "SELECT rowid FROM PlayerEntity ORDER BY rowid";
constexpr const char* selectPlayer = "SELECT rowid, properties FROM PlayerEntity WHERE rowid = ?1";
constexpr const char* selectEncounters = "SELECT rowid, enemyId, killedCount, seenCount FROM EnemyEncounter ORDER BY rowid";
constexpr const char* selectEncounter =
    "SELECT rowid, enemyId, killedCount, seenCount FROM EnemyEncounter WHERE enemyId = ?1 ORDER BY rowid LIMIT 1";

struct Failures {
    std::optional<StoreError> fetch;
    std::optional<StoreError> save;
    std::optional<StoreError> load;
};

Failures& failures()
{
    static Failures injected;
    return injected;
}

void clearFailuresOnReset()
{
    ResetHooks::add("kit.PersistentContainer.failures", [] { failures() = {}; });
}

StoreError sqliteError(sqlite3* db, int code, const std::string& what)
{
    return StoreError{code, what + ": " + sqliteErrorText(db)};
}

// An error that says the file itself is unreadable, rather than the disk or the system.
StoreError fileError(sqlite3* db, int code, const std::string& what)
{
    auto error = sqliteError(db, code, what);
    const int primary = code & 0xff;
    error.unreadableFile = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return error;
}

// The name becomes a file name, so it may not reach outside the data directory.
bool isPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

PlayerEntityRecord playerFromRow(const SqliteStatement& row)
{
    return PlayerEntityRecord{row.columnBlob(1)};
}

// A saved game is large: its bytes are read from the file straight into their own buffer,
// rather than into SQLite's and then copied. None when the row holds no blob (an empty
// record, or a row gone): the caller reads it as a row.
std::optional<PlayerEntityRecord> playerFromBlob(sqlite3* db, std::int64_t rowid)
{
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "PlayerEntity", "properties", rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    const int size = sqlite3_blob_bytes(blob);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)));
    const bool read = size <= 0 || sqlite3_blob_read(blob, bytes.data(), size, 0) == SQLITE_OK;
    sqlite3_blob_close(blob);
    if (!read) return std::nullopt;
    return PlayerEntityRecord{std::move(bytes)};
}

EnemyEncounterRecord encounterFromRow(const SqliteStatement& row)
{
    return EnemyEncounterRecord{row.columnText(1), row.columnInteger(2), row.columnInteger(3)};
}

// A record the context hands out, with what the store holds for it.
template <class Record>
struct Tracked {
    std::unique_ptr<Record> record;
    Record saved;                          // as fetched or last saved (a player's bytes shared, not copied)
    std::optional<std::int64_t> rowid;     // none while only inserted

    bool changed() const { return !rowid || *record != saved; }
};

}

struct PersistentContainer::State {
    std::string name;
    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool inMemory = false;
    bool fileToMake = false;               // loaded with no file yet: the first save makes it
    std::unique_ptr<ManagedObjectContext> context;
    std::vector<Tracked<PlayerEntityRecord>> players;
    std::vector<Tracked<EnemyEncounterRecord>> encounters;
    std::function<void()> beforeEachSave;
    int journalPages = 0;                  // as the last commit left the journal
    bool checkpointAsked = false;
    std::shared_ptr<State*> self = std::make_shared<State*>(this);    // for work that runs later

    void close()
    {
        sqlite3_close_v2(db);
        db = nullptr;
        journalPages = 0;
        fileToMake = false;
    }

    // The store's file for the first save (or the start's write check) of a new game.
    std::optional<StoreError> makeFile()
    {
        if (!fileToMake) return std::nullopt;
        fileToMake = false;
        auto error = open();
        if (error) {
            close();
            fileToMake = true;
        }
        return error;
    }

    // Replaces SQLite's own checkpoints, which would copy the journal inside a save.
    void watchJournal() { sqlite3_wal_hook(db, &State::noteJournalSize, this); }

    static int noteJournalSize(void* state, sqlite3* db, const char*, int pages)
    {
        static_cast<State*>(state)->journalPages = pages;
        if (pages >= checkpointNowPages) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }

    // SQLite syncs the folder with the journal's first sync in a run. That first sync is made
    // once the game is idle after the start (it syncs nothing new), so that a save, and a quit,
    // sync only the journal itself.
    void syncJournalWhenIdle()
    {
        RunLoop::main().asyncLowPriority([weak = std::weak_ptr<State*>(self)] {
            auto state = weak.lock();
            if (state && (*state)->db && !(*state)->inMemory) syncJournal((*state)->db);
        });
    }

    // After a save: a journal grown past its size is copied into the file once nothing else
    // waits, never on the way out of a save or a quit.
    void checkpointWhenIdle()
    {
        if (journalPages < checkpointWhenIdlePages || checkpointAsked) return;
        checkpointAsked = true;
        RunLoop::main().asyncLowPriority([weak = std::weak_ptr<State*>(self)] {
            auto state = weak.lock();
            if (!state) return;
            State& store = **state;
            store.checkpointAsked = false;
            if (!store.db || store.inMemory) return;
            // A checkpoint that cannot finish now leaves the journal as it is, to be copied later.
            if (sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
                store.journalPages = 0;
        });
    }

    std::optional<StoreError> open()
    {
        file = dataDirectory() / (name + ".sqlite");
        const std::string what = "The store " + file.filename().string() + " could not be opened";
        std::error_code statusError;
        const auto type = std::filesystem::symlink_status(file, statusError).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular && !statusError)
            return StoreError{SQLITE_CANTOPEN, what + ": something other than a file has its name", true};
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (code != SQLITE_OK) return sqliteError(db, code, what);
        sqlite3_busy_timeout(db, 5000);
        if ((code = holdFileUntilClosed(db, true)) != SQLITE_OK) return fileError(db, code, what);
        // The write-ahead journal with full syncs keeps the last save whole through a crash.
        bool fresh = false;
        {
            std::string mode;
            if ((code = useWriteAheadJournal(db, mode, fresh)) != SQLITE_OK) return fileError(db, code, what);
            if (mode != "wal") return StoreError{SQLITE_CANTOPEN, what + ": no write-ahead journal"};
        }
        std::int64_t version = 0;
        {
            SqliteStatement read(db, "PRAGMA user_version");
            if ((code = read.step()) != SQLITE_ROW) return fileError(db, code, what);
            version = read.columnInteger(0);
        }
        if (version > schemaVersion)
            return StoreError{SQLITE_CANTOPEN, what + ": it was made by a newer version of the game"};
        if (version < schemaVersion && (code = executeSql(db, schemaSql)) != SQLITE_OK) {
            auto error = fileError(db, code, what);
            executeSql(db, "ROLLBACK");
            return error;
        }
        if ((code = setSynchronous(db, "FULL", fresh)) != SQLITE_OK) return sqliteError(db, code, what);
        keepJournalAtClose(db);
        watchJournal();
        // A file of the right version but other tables is not ours either.
        for (const char* sql : {selectPlayers, selectEncounters}) {
            SqliteStatement check(db, sql);
            if (!check.ok()) {
                auto error = fileError(db, check.status(), what);
                // Missing tables or columns in a file of our version: someone else's file.
                if ((check.status() & 0xff) == SQLITE_ERROR) error.unreadableFile = true;
                return error;
            }
        }
        return std::nullopt;
    }

    std::optional<StoreError> fetchFailure() const
    {
        if (failures().fetch) return failures().fetch;
        if (!db && !fileToMake) return StoreError{SQLITE_MISUSE, "The store is not loaded."};
        return std::nullopt;
    }

    // The object already handed out for a stored row, if any.
    template <class Record>
    static Record* tracked(std::vector<Tracked<Record>>& list, std::int64_t rowid)
    {
        for (auto& each : list)
            if (each.rowid == rowid) return each.record.get();
        return nullptr;
    }

    // The context's object for a stored row: the one already handed out, or a new one.
    template <class Record>
    Record* track(std::vector<Tracked<Record>>& list, std::int64_t rowid, Record fromRow)
    {
        if (auto* known = tracked(list, rowid)) return known;
        list.push_back(Tracked<Record>{std::make_unique<Record>(fromRow), std::move(fromRow), rowid});
        return list.back().record.get();
    }

    // `sql` gives the rows in order, rowid first; with `rowSql` it gives only rowids, and
    // `rowSql` reads a row not yet handed out by its rowid, when `fromRowid` did not.
    template <class Record>
    std::vector<Record*> fetchAll(std::vector<Tracked<Record>>& list, const char* sql,
                                  Record (*fromRow)(const SqliteStatement&), StoreError* error,
                                  const char* rowSql = nullptr,
                                  std::optional<Record> (*fromRowid)(sqlite3*, std::int64_t) = nullptr)
    {
        auto failure = fetchFailure();
        std::vector<Record*> result;
        if (!failure && db) {
            SqliteStatement rows(db, sql);
            int code = SQLITE_OK;
            while ((code = rows.step()) == SQLITE_ROW) {
                const auto rowid = rows.columnInteger(0);
                if (auto* known = tracked(list, rowid)) {
                    result.push_back(known);
                } else if (!rowSql) {
                    result.push_back(track(list, rowid, fromRow(rows)));
                } else if (auto read = fromRowid ? fromRowid(db, rowid) : std::nullopt) {
                    result.push_back(track(list, rowid, std::move(*read)));
                } else {
                    SqliteStatement row(db, rowSql);
                    row.bindInteger(1, rowid);
                    const int found = row.step();
                    if (found == SQLITE_ROW) result.push_back(track(list, rowid, fromRow(row)));
                    if (found != SQLITE_ROW && found != SQLITE_DONE) {
                        code = found;
                        break;
                    }
                }
            }
            if (code != SQLITE_DONE) failure = sqliteError(db, code, "Fetching failed");
        }
        if (failure) {
            if (error) *error = *failure;
            return {};
        }
        for (auto& tracked : list)
            if (!tracked.rowid) result.push_back(tracked.record.get());
        return result;
    }

    template <class Record>
    Record* insert(std::vector<Tracked<Record>>& list, Record record)
    {
        list.push_back(Tracked<Record>{std::make_unique<Record>(record), std::move(record), std::nullopt});
        return list.back().record.get();
    }
};

PersistentContainer::PersistentContainer(std::string name) : state(std::make_unique<State>())
{
    state->name = std::move(name);
    state->context.reset(new ManagedObjectContext(state.get()));
}

PersistentContainer::~PersistentContainer()
{
    state->context.reset();
    state->close();
}

std::optional<StoreError> PersistentContainer::loadPersistentStores()
{
    if (failures().load) return failures().load;
    if ((state->db || state->fileToMake) && !state->inMemory) return std::nullopt;
    if (state->db) {
        state->context->reset();
        state->close();
        state->inMemory = false;
    }
    if (!isPlainName(state->name))
        return StoreError{SQLITE_CANTOPEN, "The store name \"" + state->name + "\" is not a plain file name."};
    // A new game reads nothing and writes nothing until its first save, which makes the file.
    std::error_code statusError;
    const auto file = dataDirectory() / (state->name + ".sqlite");
    if (std::filesystem::symlink_status(file, statusError).type() == std::filesystem::file_type::not_found) {
        state->file = file;
        state->fileToMake = true;
        return std::nullopt;
    }
    auto error = state->open();
    if (error) state->close();
    if (!error) state->syncJournalWhenIdle();
    return error;
}

std::optional<StoreError> PersistentContainer::loadStoreInMemory()
{
    state->context->reset();
    state->close();
    state->inMemory = true;
    int code = sqlite3_open_v2(":memory:", &state->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    if (code == SQLITE_OK) code = executeSql(state->db, schemaSql);
    if (code == SQLITE_OK) return std::nullopt;
    auto error = sqliteError(state->db, code, "A store in memory could not be made");
    state->close();
    state->inMemory = false;
    return error;
}

bool PersistentContainer::isInMemory() const
{
    return state->db && state->inMemory;
}

std::optional<std::filesystem::path> PersistentContainer::moveStoreAside()
{
    // The file was never opened: it is not this store's to move.
    if (state->inMemory || state->fileToMake) return std::nullopt;
    const auto file = storeFile();
    state->context->reset();
    state->close();
    return moveFileAside(file);
}

std::optional<StoreError> PersistentContainer::checkWritable()
{
    if (failures().save) return failures().save;
    if (auto error = state->makeFile()) return error;
    if (!state->db) return StoreError{SQLITE_MISUSE, "The store is not loaded."};
    std::string reason;
    const int code = rewriteVersion(state->db, reason);
    // The check puts back SQLite's own checkpoints, not ours.
    if (!state->inMemory) state->watchJournal();
    if (code == SQLITE_OK) return std::nullopt;
    return StoreError{code, "The store " + state->file.filename().string() + " cannot be written: " + reason};
}

ManagedObjectContext& PersistentContainer::viewContext()
{
    return *state->context;
}

void PersistentContainer::setBeforeEachSave(std::function<void()> step)
{
    state->beforeEachSave = std::move(step);
}

std::filesystem::path PersistentContainer::storeFile() const
{
    return state->db || state->fileToMake ? state->file : dataDirectory() / (state->name + ".sqlite");
}

void PersistentContainer::setFetchFailureForTesting(std::optional<StoreError> error)
{
    clearFailuresOnReset();
    failures().fetch = std::move(error);
}

void PersistentContainer::setSaveFailureForTesting(std::optional<StoreError> error)
{
    clearFailuresOnReset();
    failures().save = std::move(error);
}

void PersistentContainer::setLoadFailureForTesting(std::optional<StoreError> error)
{
    clearFailuresOnReset();
    failures().load = std::move(error);
}

SharedBytes::SharedBytes(std::vector<std::uint8_t> bytes)
{
    if (!bytes.empty()) buffer = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

SharedBytes::SharedBytes(std::initializer_list<std::uint8_t> bytes)
{
    if (bytes.size() != 0) buffer = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

const std::vector<std::uint8_t>& SharedBytes::bytes() const
{
    static const std::vector<std::uint8_t> none;
    return buffer ? *buffer : none;
}

ManagedObjectContext::ManagedObjectContext(PersistentContainer::State* store) : store(store) {}

std::vector<ManagedObjectContext::PlayerEntity*> ManagedObjectContext::fetchPlayerEntities(StoreError* error)
{
    return store->fetchAll(store->players, selectPlayerIds, &playerFromRow, error, selectPlayer, &playerFromBlob);
}

std::vector<ManagedObjectContext::EnemyEncounter*> ManagedObjectContext::fetchEnemyEncounters(StoreError* error)
{
    return store->fetchAll(store->encounters, selectEncounters, &encounterFromRow, error);
}

ManagedObjectContext::PlayerEntity* ManagedObjectContext::insertPlayerEntity()
{
    return store->insert(store->players, PlayerEntity{});
}

ManagedObjectContext::EnemyEncounter* ManagedObjectContext::fetchEnemyEncounter(const std::string& enemyId, StoreError* error)
{
    auto failure = store->fetchFailure();
    if (failure) {
        if (error) *error = *failure;
        return nullptr;
    }
    // Records in hand answer with their unsaved values, as the store will hold them.
    for (auto& tracked : store->encounters)
        if (tracked.record->enemyId == enemyId) return tracked.record.get();
    if (!store->db) return nullptr;
    SqliteStatement row(store->db, selectEncounter);
    row.bindText(1, enemyId);
    const int code = row.step();
    if (code == SQLITE_DONE) return nullptr;
    if (code != SQLITE_ROW) {
        if (error) *error = sqliteError(store->db, code, "Fetching failed");
        return nullptr;
    }
    const auto rowid = row.columnInteger(0);
    // A record in hand whose id was changed no longer answers to the old one.
    for (auto& tracked : store->encounters)
        if (tracked.rowid == rowid) return nullptr;
    return store->track(store->encounters, rowid, encounterFromRow(row));
}

ManagedObjectContext::EnemyEncounter* ManagedObjectContext::insertEnemyEncounter(const std::string& enemyId)
{
    if (auto* existing = fetchEnemyEncounter(enemyId)) return existing;
    return store->insert(store->encounters, EnemyEncounter{enemyId, 0, 0});
}

bool ManagedObjectContext::hasChanges() const
{
    auto changed = [](const auto& tracked) { return tracked.changed(); };
    return std::any_of(store->players.begin(), store->players.end(), changed) ||
           std::any_of(store->encounters.begin(), store->encounters.end(), changed);
}

std::optional<StoreError> ManagedObjectContext::save()
{
    const auto& injected = failures().save;
    if (!hasChanges()) return injected;
    if (auto made = store->makeFile()) return made;
    sqlite3* db = store->db;
    if (!db) return StoreError{SQLITE_MISUSE, "The store is not loaded."};
    if (store->beforeEachSave && !store->inMemory) store->beforeEachSave();
    int code = executeSql(db, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return sqliteError(db, code, "Saving failed");

    SqliteStatement insertPlayer(db, "INSERT INTO PlayerEntity(properties) VALUES (?1)");
    SqliteStatement updatePlayer(db, "UPDATE PlayerEntity SET properties = ?1 WHERE rowid = ?2");
    SqliteStatement insertEncounter(db, "INSERT INTO EnemyEncounter(enemyId, killedCount, seenCount) VALUES (?1, ?2, ?3)");
    SqliteStatement updateEncounter(db, "UPDATE EnemyEncounter SET enemyId = ?1, killedCount = ?2, seenCount = ?3 WHERE rowid = ?4");

    // Rowids of new records are kept aside until the transaction has committed.
    std::vector<std::pair<std::size_t, std::int64_t>> newPlayers;
    std::vector<std::pair<std::size_t, std::int64_t>> newEncounters;
    auto run = [&](SqliteStatement& statement, const std::optional<std::int64_t>& rowid, int rowidIndex,
                   std::vector<std::pair<std::size_t, std::int64_t>>& newRows, std::size_t index) {
        if (rowid) statement.bindInteger(rowidIndex, *rowid);
        code = statement.step();
        statement.reset();
        if (code != SQLITE_DONE) return false;
        if (!rowid) newRows.emplace_back(index, sqlite3_last_insert_rowid(db));
        return !injected;
    };
    bool written = true;
    for (std::size_t i = 0; written && i < store->players.size(); ++i) {
        const auto& tracked = store->players[i];
        if (!tracked.changed()) continue;
        auto& statement = tracked.rowid ? updatePlayer : insertPlayer;
        statement.bindBlob(1, tracked.record->properties);
        written = run(statement, tracked.rowid, 2, newPlayers, i);
    }
    for (std::size_t i = 0; written && i < store->encounters.size(); ++i) {
        const auto& tracked = store->encounters[i];
        if (!tracked.changed()) continue;
        auto& statement = tracked.rowid ? updateEncounter : insertEncounter;
        statement.bindText(1, tracked.record->enemyId);
        statement.bindInteger(2, tracked.record->killedCount);
        statement.bindInteger(3, tracked.record->seenCount);
        written = run(statement, tracked.rowid, 4, newEncounters, i);
    }
    if (written && (code = executeSql(db, "COMMIT")) != SQLITE_OK) written = false;
    if (!written) {
        auto error = code == SQLITE_DONE && injected ? *injected : sqliteError(db, code, "Saving failed");
        executeSql(db, "ROLLBACK");
        return error;
    }

    for (auto [index, rowid] : newPlayers) store->players[index].rowid = rowid;
    for (auto [index, rowid] : newEncounters) store->encounters[index].rowid = rowid;
    for (auto& tracked : store->players) tracked.saved = *tracked.record;
    for (auto& tracked : store->encounters) tracked.saved = *tracked.record;
    store->checkpointWhenIdle();
    return std::nullopt;
}

void ManagedObjectContext::reset()
{
    store->players.clear();
    store->encounters.clear();
}

}
