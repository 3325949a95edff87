#include "state/PlayerStorage.hpp"

#include "kit/Application.hpp"
#include "kit/FatalStop.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/Window.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "ui/AlertFacade.hpp"

#include <atomic>
#include <optional>
#include <string>

namespace tarnix {
namespace {

std::atomic<bool> loadFailed{false};

void setLoadFailed()
{
    kit::ResetHooks::add("tarnix.PlayerStorage", [] { loadFailed = false; });
    loadFailed = true;
}

void showErrorAlert(const std::string& title, const std::string& message)
{
    if (auto* page = PlayerStorage::rootViewController()) AlertFacade::showAlert(*page, title, message, "OK");
}

void logUnexpectedError(const std::string& errorText)
{
    kit::Console::print("Unexpected error: " + errorText + ".");
}

std::string fullErrorText(const kit::ArchiveError& error)
{
    return "ArchiveError(\"" + error.description + "\")";
}

// The archive of the shared player; a failure alerts and stops with the given texts.
kit::Bytes archivedPlayer(const std::string& alertTitle, const std::string& messageStart, const std::string& stopName)
{
    kit::ArchiveError error;
    auto bytes = kit::KeyedArchiver::archivedData(Player::shared(), &error);
    if (!bytes) {
        logUnexpectedError(fullErrorText(error));
        showErrorAlert(alertTitle, messageStart + error.description);
        kit::fatalStop(stopName, fullErrorText(error));
    }
    return std::move(*bytes);
}

}

kit::ViewController* PlayerStorage::rootViewController()
{
    auto* window = kit::Application::shared().keyWindow();
    return window ? window->rootViewController() : nullptr;
}

bool PlayerStorage::hasLoadFailed()
{
    return loadFailed;
}

void PlayerStorage::save()
{
    if (loadFailed) {
        showErrorAlert("KJD Error 000",
                       "CoreData failed to load correctly so no longer saving your progress until issue resolved by "
                       "Development Team. Please report this error using the Bug section of the 'Camp' tab.");
        kit::fatalStop("KJD: CoreData new save failed at KJD line 43", "Error near KJD line 43");
    }
    auto& context = PersistenceController::shared().viewContext();
    kit::StoreError fetchError;
    auto records = context.fetchPlayerEntities(&fetchError);
    if (!fetchError.description.empty() || fetchError.code != 0) {
        // Nothing is archived, but whatever else changed is still saved below.
        logUnexpectedError(fullErrorText(fetchError));
        showErrorAlert("KJD Error 86", "CoreData save failed: " + fetchError.description);
    } else if (!records.empty()) {
        records.front()->properties = archivedPlayer("KJD Error 63", "CoreData new save failed: ",
                                                     "KJD: CoreData new save failed at KJD line 68");
    } else {
        // Archived before the insert, so that no empty record is ever left behind.
        auto bytes = archivedPlayer("KJD Error 76", "CoreData update save failed: ",
                                    "KJD: CoreData update save failed at KJD line 82");
        context.insertPlayerEntity()->properties = std::move(bytes);
    }
    if (auto error = context.save()) {
        logUnexpectedError(fullErrorText(*error));
        showErrorAlert("KJD Error 96", "CoreData unable to save context: " + error->description);
        kit::fatalStop("KJD: CoreData unable to save context at KJD line 101", fullErrorText(*error));
    }
}

void PlayerStorage::load()
{
    registerStateClasses();
    auto& context = PersistenceController::shared().viewContext();
    kit::StoreError fetchError;
    auto records = context.fetchPlayerEntities(&fetchError);
    if (!fetchError.description.empty() || fetchError.code != 0) {
        setLoadFailed();
        showErrorAlert("KJD Error 143",
                       "CoreData failed during loading your progress. Please report this error using the Bug section "
                       "of the 'Camp' tab. Deleting the app and re-installing will reset your progress.");
        logUnexpectedError(fullErrorText(fetchError));
        kit::fatalStop("KJD: CoreData unable to load at KJD line 150", fullErrorText(fetchError));
    }
    if (records.empty()) return;
    // Only a player of the game's own classes is accepted; empty bytes are no player.
    std::shared_ptr<Player> saved;
    if (!records.front()->properties.empty())
        saved = kit::KeyedUnarchiver::unarchivedObject<Player>(records.front()->properties);
    if (!saved) {
        setLoadFailed();
        kit::Console::print("Unexpected error: failed to decode Player.");
        showErrorAlert("KJD Error 666", "CoreData failed during loading your progress...");
        kit::fatalStop("KJD: CoreData unable to load at KJD line 140", "Decode returned nil");
    }
    Player::shared().replaceParts(saved->stats, saved->customisation, saved->inventory, saved->location,
                                  saved->quests, saved->journal, saved->figures, saved->environ);
}

}
