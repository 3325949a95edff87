#pragma once
// The one local object store of the saved game: the player's record and the encounter
// records, read and written through its view context on the main thread.
#include "kit/PersistentContainer.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarnix {

class PersistenceController {
public:
    // Made on first use. A store file that cannot be opened (a full disk, a folder that
    // cannot be written) leaves the game playing without saving, on a store in memory, and
    // the player is offered to try again; the stop comes only when not even that store opens.
    static PersistenceController& shared();
    bool isPlayingWithoutSaving() const;
    // Opens the store file again in place of the store in memory: none when it opened (or,
    // unreadable, was kept aside and a new one made), else the error, still playing on in memory.
    std::optional<kit::StoreError> openStoreAgain();
    // Saves the view context when it has changes; a failure stops the game.
    void saveContext();
    // A store that cannot be read is moved aside as a kept copy (kit/KeptCopy) and a new,
    // empty one made in its place. The kept path, or none when the game cannot go on with
    // a new store (the copy could not be moved, or the new store could not be made).
    std::optional<std::filesystem::path> replaceStore(const kit::StoreError& failure);
    kit::ManagedObjectContext& viewContext() { return container->viewContext(); }

    std::unique_ptr<kit::PersistentContainer> container;

    static constexpr const char* containerName = "tarnix";

private:
    PersistenceController();
};

// The error as the console and the fatal stop show it in full, and the short form for
// the player's alerts.
std::string fullErrorText(const kit::StoreError& error);
[[noreturn]] void stopForUnresolvedStoreError(const kit::StoreError& error);

}
