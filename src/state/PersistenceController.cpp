#include "state/PersistenceController.hpp"

#include "kit/FatalStop.hpp"
#include "kit/Reset.hpp"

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
        if (!failure) {
            sharedController = std::move(controller);
            return *sharedController;
        }
    }
    // Stopped outside the lock: the stop ends the process.
    stopForUnresolvedStoreError(*failure);
}

void PersistenceController::saveContext()
{
    auto& context = viewContext();
    if (!context.hasChanges()) return;
    if (auto error = context.save()) stopForUnresolvedStoreError(*error);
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
