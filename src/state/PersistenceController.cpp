#include "state/PersistenceController.hpp"

#include "kit/FatalStop.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "state/PlayerStorage.hpp"

#include <mutex>
#include <optional>

namespace tarnix {
namespace {

std::mutex sharedMutex;
std::unique_ptr<PersistenceController> sharedController;

}

PersistenceController::PersistenceController()
    : container(std::make_unique<kit::PersistentContainer>(containerName))
{
    // The saved game relies on settings written with it (the one-time splits' flags, the
    // tame match bets): they reach the disk first, so that a power cut never keeps a save
    // without them. Settings written after it may be lost, and the save with them.
    container->setBeforeEachSave([] { kit::UserDefaults::standard().makeDurable(); });
}

PersistenceController& PersistenceController::shared()
{
    std::optional<kit::StoreError> failure;
    {
        std::lock_guard lock(sharedMutex);
        if (sharedController) return *sharedController;
        kit::ResetHooks::add("tarnix.PersistenceController", [] {
            std::lock_guard resetLock(sharedMutex);
            sharedController.reset();
        });
        auto controller = std::unique_ptr<PersistenceController>(new PersistenceController());
        failure = controller->container->loadPersistentStores();
        if (failure && failure->unreadableFile) {
            // A file the game cannot read would stop every later start: it is kept for
            // recovery and the game goes on with a new store.
            if (auto kept = controller->replaceStore(*failure)) {
                failure.reset();
                PlayerStorage::tellPlayerAboutKeptSave(kept->filename().string());
            }
        }
        if (failure) {
            // A full disk or a folder that cannot be written: the game plays on with a store in
            // memory, the files untouched, and the player may try again once they are mended.
            kit::Console::print("Unexpected error: " + fullErrorText(*failure) +
                                "; the game plays on without saving until the store can be opened.");
            if (!controller->container->loadStoreInMemory()) {
                PlayerStorage::offerToOpenStoreAgain(*failure);
                failure.reset();
            }
        }
        if (!failure) {
            sharedController = std::move(controller);
            return *sharedController;
        }
    }
    // Stopped outside the lock: the stop ends the process.
    stopForUnresolvedStoreError(*failure);
}

bool PersistenceController::isPlayingWithoutSaving() const
{
    return container->isInMemory();
}

std::optional<kit::StoreError> PersistenceController::openStoreAgain()
{
    auto failure = container->loadPersistentStores();
    if (failure && failure->unreadableFile) {
        if (replaceStore(*failure)) return std::nullopt;
    }
    if (!failure) return std::nullopt;
    kit::Console::print("Unexpected error: " + fullErrorText(*failure) + "; the store still cannot be opened.");
    if (auto inMemory = container->loadStoreInMemory()) stopForUnresolvedStoreError(*inMemory);
    return failure;
}

std::optional<std::filesystem::path> PersistenceController::replaceStore(const kit::StoreError& failure)
{
    auto kept = container->moveStoreAside();
    if (!kept) {
        kit::Console::print("Unexpected error: " + fullErrorText(failure) + "; the store could not be kept aside.");
        return std::nullopt;
    }
    kit::Console::print("Unexpected error: " + fullErrorText(failure) + "; the store was kept as " +
                        kept->filename().string() + " and a new one made.");
    if (auto error = container->loadPersistentStores()) {
        kit::Console::print("Unexpected error: the new store could not be made: " + fullErrorText(*error) + ".");
        return std::nullopt;
    }
    return kept;
}

void PersistenceController::saveContext()
{
    auto& context = viewContext();
    if (!context.hasChanges()) return;
    if (auto error = context.save()) {
        if (PlayerStorage::isAskingToTryAgain()) return;
        stopForUnresolvedStoreError(*error);
    }
}

std::string fullErrorText(const kit::StoreError& error)
{
    return "StoreError(code: " + std::to_string(error.code) + ", \"" + error.description + "\")";
}

void stopForUnresolvedStoreError(const kit::StoreError& error)
{
    kit::fatalStop("Unresolved saved game store error " + fullErrorText(error),
                   "{code = " + std::to_string(error.code) + "; description = \"" + error.description + "\"}");
}

}
