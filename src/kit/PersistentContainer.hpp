#pragma once
// The local object store: a SQLite file "<name>.sqlite" in the data directory with the
// game's two record kinds, and its view context that keeps fetched and inserted records
// with their changes until save(). Unsaved inserts are lost at exit. Every statement
// binds its values: no SQL is ever built from data.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct StoreError {
    int code = 0;
    std::string description;
    // The file is not a store this game can read (not a database, damaged, foreign tables,
    // a folder in its place): it can be kept aside and a new store made.
    bool unreadableFile = false;
};

// Bytes that are replaced whole, never changed in place, so that copies share one buffer:
// the store keeps what it read or wrote beside the record it hands out without a second
// copy, and two values that share a buffer are equal without reading it.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(std::vector<std::uint8_t> bytes);
    SharedBytes(std::initializer_list<std::uint8_t> bytes);
    const std::vector<std::uint8_t>& bytes() const;
    operator const std::vector<std::uint8_t>&() const { return bytes(); }
    bool empty() const { return !buffer || buffer->empty(); }
    std::size_t size() const { return buffer ? buffer->size() : 0; }
    friend bool operator==(const SharedBytes& a, const SharedBytes& b)
    {
        return a.buffer == b.buffer || a.bytes() == b.bytes();
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> buffer;    // none when empty
};

// A saved game: the archived bytes of the player.
struct PlayerEntityRecord {
    SharedBytes properties;
    bool operator==(const PlayerEntityRecord&) const = default;
};

// How often the player met and beat one kind of enemy.
struct EnemyEncounterRecord {
    std::string enemyId;
    std::int64_t killedCount = 0;
    std::int64_t seenCount = 0;
    bool operator==(const EnemyEncounterRecord&) const = default;
};

class ManagedObjectContext;

class PersistentContainer {
public:
    explicit PersistentContainer(std::string name);
    ~PersistentContainer();
    // Opens the store; an error when it cannot be opened, when the file is not a store of
    // ours, or when a newer version of the game made it. A missing file is made by the first
    // save (or checkWritable), so that a new game writes nothing before it has something to keep.
    std::optional<StoreError> loadPersistentStores();
    // An empty store in memory in place of the file, for a game that plays on without
    // saving when the file cannot be opened: the file is never touched. A later
    // loadPersistentStores closes it (its records are lost) and opens the file again.
    std::optional<StoreError> loadStoreInMemory();
    bool isInMemory() const;
    ManagedObjectContext& viewContext();
    std::filesystem::path storeFile() const;
    // Closes the store and moves its file aside as a kept copy (see kit/KeptCopy), so that
    // the next load makes a new one; the kept path, or none when it could not be moved.
    std::optional<std::filesystem::path> moveStoreAside();
    // Writes to the loaded store a change that changes nothing, as a save would write:
    // the error when it cannot be written (a read-only file or folder, a full disk).
    std::optional<StoreError> checkWritable();
    // Runs before each save to the file writes: what the saved records rely on elsewhere is
    // made durable first, so that a power cut never keeps the save without it.
    void setBeforeEachSave(std::function<void()> step);

    // Tests: make fetches, saves or loads fail with this error until nullopt restores them
    // (the test reset does too). A failing save writes its first change and then rolls
    // back, so that the tests see nothing half-written.
    static void setFetchFailureForTesting(std::optional<StoreError> error);
    static void setSaveFailureForTesting(std::optional<StoreError> error);
    static void setLoadFailureForTesting(std::optional<StoreError> error);

    struct State;
private:
    std::unique_ptr<State> state;
};

// Records handed out by the context stay owned by it; pointers stay valid until reset().
// Changes made through the pointers are found by comparing with what was fetched. A
// record fetched twice is the same object, keeping its unsaved changes. Main thread only.
class ManagedObjectContext {
public:
    using PlayerEntity = PlayerEntityRecord;
    using EnemyEncounter = EnemyEncounterRecord;

    // Every player record, saved ones in row order, then unsaved inserts.
    std::vector<PlayerEntity*> fetchPlayerEntities(StoreError* error = nullptr);
    PlayerEntity* insertPlayerEntity();
    // The encounter record of one enemy (also among unsaved inserts), or none.
    EnemyEncounter* fetchEnemyEncounter(const std::string& enemyId, StoreError* error = nullptr);
    std::vector<EnemyEncounter*> fetchEnemyEncounters(StoreError* error = nullptr);
    // A new encounter with both counts 0, saved with the next save. Enemy ids are unique
    // in the store, so an id the context or the store already holds gives that record.
    EnemyEncounter* insertEnemyEncounter(const std::string& enemyId);
    // Inserts, or records that differ from what was fetched or last saved.
    bool hasChanges() const;
    // Writes every change in one transaction; on failure nothing is written and the
    // changes stay pending. With no changes nothing is written.
    std::optional<StoreError> save();
    // Forgets unsaved changes and cached records.
    void reset();

private:
    friend class PersistentContainer;
    explicit ManagedObjectContext(PersistentContainer::State* store);
    PersistentContainer::State* store;
};

}
