#include "state/PlayerStorage.hpp"

#include "kit/Application.hpp"
#include "kit/AlertController.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/FatalStop.hpp"
#include "kit/KeptCopy.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "state/EnemyStatsMigration.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "ui/AlertFacade.hpp"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

std::atomic<bool> loadFailed{false};
std::atomic<bool> askingToTryAgain{false};
bool saveWaiting = false;   // a save asked for with saveSoon, not made yet

void setLoadFailed()
{
    kit::ResetHooks::add("tarnix.PlayerStorage", [] { loadFailed = false; });
    loadFailed = true;
}

void showErrorAlert(const std::string& title, const std::string& message)
{
    if (auto* page = PlayerStorage::rootViewController()) AlertFacade::showAlert(*page, title, message, "OK");
}

// The topmost page of the key window, so that a notice can follow another alert.
kit::ViewController* topPage()
{
    auto* page = PlayerStorage::rootViewController();
    while (page && page->presentedViewController()) page = page->presentedViewController();
    return page;
}

// Loading runs before the window is up: then the notice waits for the first turn of the
// run loop, when it is.
void tellPlayer(const std::string& title, const std::string& message)
{
    auto show = [title, message] {
        if (auto* page = topPage()) AlertFacade::showAlert(*page, title, message, "OK");
    };
    if (topPage()) {
        show();
    } else {
        kit::RunLoop::main().async(show);
    }
}

const char* const saveRetryText =
    "Your progress is not lost yet: free some space on this computer and try again, or stop the game and lose what "
    "was not saved.";

const char* const loadFailedShortText = "Saved game store failed during loading your progress...";
const char* const readFailedTitle = "KJD Error 143";
const char* const readFailedText =
    "Saved game store failed during loading your progress. Please report this error using the Bug section of the 'Camp' tab.";

// The player's words for a part of the saved game.
std::string partName(const std::string& key)
{
    if (key == Player::playerInventoryKey) return "your inventory";
    if (key == Player::playerLocationKey) return "where you are";
    if (key == Player::playerStatsKey) return "your experience and skills";
    if (key == Player::playerQuestsKey) return "your quests";
    if (key == Player::playerCustomisationKey) return "your name and looks";
    if (key == Player::playerJournalKey) return "your journal";
    if (key == Player::playerFiguresKey) return "your records";
    if (key == Player::playerEnvironKey) return "your surroundings";
    return key;
}

std::string listed(const std::vector<std::string>& keys)
{
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += i + 1 == keys.size() ? " and " : ", ";
        text += partName(keys[i]);
    }
    return text;
}

// The record as it was read, beside the store, before a save can write over it.
std::optional<std::filesystem::path> keepRecord(const kit::Bytes& bytes)
{
    return kit::keepBytesAside(kit::dataDirectory() / "tarnix-player", bytes);
}

std::string keptText(const std::filesystem::path& kept)
{
    return "A copy of the saved game was kept as " + kept.filename().string() + " in the saved games folder.";
}

void logUnexpectedError(const std::string& errorText)
{
    kit::Console::print("Unexpected error: " + errorText + ".");
}

std::string fullErrorText(const kit::ArchiveError& error)
{
    return "ArchiveError(\"" + error.description + "\")";
}

// The archive of the shared player, about as large as the last one (lastSize); a failure
// alerts and stops with the given texts.
kit::Bytes archivedPlayer(const std::string& alertTitle, const std::string& messageStart, const std::string& stopName,
                          std::size_t lastSize = 0)
{
    kit::ArchiveError error;
    auto bytes = kit::KeyedArchiver::archivedData(Player::shared(), &error, lastSize);
    if (!bytes) {
        logUnexpectedError(fullErrorText(error));
        showErrorAlert(alertTitle, messageStart + error.description);
        kit::fatalStop(stopName, fullErrorText(error));
    }
    return std::move(*bytes);
}

}

namespace {

// What the player can do about a store or settings file that cannot be written.
std::string howToMend()
{
    return "make the folder " + kit::dataDirectory().string() + " and its files writable, or free some space on this "
           "computer.";
}

}

void PlayerStorage::offerToOpenStoreAgain(const kit::StoreError& error)
{
    auto show = [description = error.description] {
        auto* page = topPage();
        if (!page) return;
        auto alert = std::make_shared<kit::AlertController>(
            "Progress Will Not Be Kept", "Your saved game cannot be opened (" + description +
                                             "). It is left as it is. To keep your progress, " + howToMend() +
                                             " Then try again; or play on, and your progress will not be kept.");
        alert->addAction(kit::AlertAction{"Try Again", kit::AlertActionStyle::defaultStyle, [] {
            if (auto again = PersistenceController::shared().openStoreAgain()) {
                offerToOpenStoreAgain(*again);
                return;
            }
            kit::Console::print("The saved game store was opened on trying again.");
            migrateEnemyStats();
            load();
        }, true});
        alert->addAction(kit::AlertAction{"Play Without Saving", kit::AlertActionStyle::cancel, [] {}, true});
        page->present(std::move(alert), true);
    };
    if (topPage()) {
        show();
    } else {
        kit::RunLoop::main().async(show);
    }
}

void PlayerStorage::checkCanSave()
{
    const auto mend = howToMend();
    std::vector<std::string> unwritable;
    std::vector<std::string> reasons;
    auto& store = PersistenceController::shared();
    // A store in memory was told already, with its own way on.
    if (auto error = store.isPlayingWithoutSaving() ? std::nullopt : store.container->checkWritable()) {
        logUnexpectedError(fullErrorText(*error));
        unwritable.push_back("your saved game");
        reasons.push_back(error->description);
    }
    auto& settings = kit::UserDefaults::standard();
    if (auto reason = settings.checkWritable()) {
        unwritable.push_back("your settings");
        reasons.push_back(*reason);
    }
    // A setting that cannot be written later is told once; the store keeps it until the end.
    settings.setWriteFailureHandler([mend](const std::string& reason) {
        kit::RunLoop::main().postFromAnyThread([mend, reason] {
            tellPlayer("Settings Not Saved", "A setting could not be written (" + reason +
                                                 "). Your settings are kept only until the game ends, unless you " +
                                                 mend);
        });
    });
    if (unwritable.empty()) return;
    std::string parts = unwritable.front();
    std::string why = reasons.front();
    if (unwritable.size() > 1) {
        parts += " and " + unwritable.back();
        why += "; " + reasons.back();
    }
    tellPlayer("Progress Will Not Be Kept", "The game cannot write " + parts + " (" + why +
                                                "). You may play on, but your progress will not be kept until you " +
                                                mend);
}

void PlayerStorage::tellPlayerAboutKeptSave(const std::string& keptName, const std::string& title)
{
    tellPlayer(title, std::string(title == readFailedTitle ? readFailedText : loadFailedShortText) + " " +
                          keptText(keptName) + " A new game begins.");
}

kit::ViewController* PlayerStorage::rootViewController()
{
    auto* window = kit::Application::shared().keyWindow();
    return window ? window->rootViewController() : nullptr;
}

bool PlayerStorage::isAskingToTryAgain()
{
    return askingToTryAgain;
}

bool PlayerStorage::hasLoadFailed()
{
    return loadFailed;
}

void PlayerStorage::saveSoon()
{
    if (saveWaiting) return;
    saveWaiting = true;
    kit::ResetHooks::add("tarnix.PlayerStorage.soon", [] { saveWaiting = false; });
    kit::RunLoop::main().asyncLowPriority([] {
        if (saveWaiting) save();
    });
}

void PlayerStorage::save()
{
    saveWaiting = false;
    if (loadFailed) {
        showErrorAlert("KJD Error 000",
                       "Saved game store failed to load correctly so no longer saving your progress until issue resolved by "
                       "Development Team. Please report this error using the Bug section of the 'Camp' tab.");
        kit::fatalStop("KJD: Saved game store new save failed at KJD line 43", "Error near KJD line 43");
    }
    auto& context = PersistenceController::shared().viewContext();
    kit::StoreError fetchError;
    auto records = context.fetchPlayerEntities(&fetchError);
    if (!fetchError.description.empty() || fetchError.code != 0) {
        // Nothing is archived, but whatever else changed is still saved below.
        logUnexpectedError(fullErrorText(fetchError));
        showErrorAlert("KJD Error 86", "Saved game store save failed: " + fetchError.description);
    } else if (!records.empty()) {
        records.front()->properties = archivedPlayer("KJD Error 63", "Saved game store new save failed: ",
                                                     "KJD: Saved game store new save failed at KJD line 68",
                                                     records.front()->properties.size());
    } else {
        // Archived before the insert, so that no empty record is ever left behind.
        auto bytes = archivedPlayer("KJD Error 76", "Saved game store update save failed: ",
                                    "KJD: Saved game store update save failed at KJD line 82");
        context.insertPlayerEntity()->properties = std::move(bytes);
    }
    if (auto error = context.save()) {
        logUnexpectedError(fullErrorText(*error));
        auto* page = rootViewController();
        if (!page) {
            kit::fatalStop("KJD: Saved game store unable to save context at KJD line 101", fullErrorText(*error));
        }
        // Nothing was written and the progress is still in hand: the player may free some
        // space and try again; the stop comes only when they give up.
        while (page->presentedViewController()) page = page->presentedViewController();
        auto alert = std::make_shared<kit::AlertController>(
            "KJD Error 96", "Saved game store unable to save context: " + error->description + " " + saveRetryText);
        alert->addAction(kit::AlertAction{"Try Again", kit::AlertActionStyle::defaultStyle, [] {
            askingToTryAgain = false;
            save();
        }, true});
        alert->addAction(kit::AlertAction{"Stop", kit::AlertActionStyle::cancel, [text = fullErrorText(*error)] {
            askingToTryAgain = false;
            kit::fatalStop("KJD: Saved game store unable to save context at KJD line 101", text);
        }, true});
        kit::ResetHooks::add("tarnix.PlayerStorage.retry", [] { askingToTryAgain = false; });
        askingToTryAgain = true;
        page->present(std::move(alert), true);
    }
}

void PlayerStorage::load()
{
    registerStateClasses();
    auto& context = PersistenceController::shared().viewContext();
    kit::StoreError fetchError;
    auto records = context.fetchPlayerEntities(&fetchError);
    if (!fetchError.description.empty() || fetchError.code != 0) {
        // As with a store file that cannot be opened: the store is kept as it is for
        // recovery and a new game begins, rather than a stop on every later start.
        if (const auto kept = PersistenceController::shared().replaceStore(fetchError)) {
            tellPlayerAboutKeptSave(kept->filename().string(), readFailedTitle);
        } else {
            setLoadFailed();
            kit::Console::print("The saved game could not be kept aside; saving is refused.");
            tellPlayer(readFailedTitle, std::string(readFailedText) +
                                            " The saved game could not be kept aside either, so the game will not save.");
        }
        return;
    }
    if (records.empty()) return;
    // Only a player of the game's own classes is accepted; empty bytes are no player.
    std::shared_ptr<Player> saved;
    if (!records.front()->properties.empty())
        saved = kit::KeyedUnarchiver::unarchivedObject<Player>(records.front()->properties);
    if (!saved) {
        kit::Console::print("Unexpected error: failed to decode Player.");
        // Kept first, then a new game: a save that stopped every start would end the game
        // for good. Without a kept copy nothing may be written over it.
        const auto kept = keepRecord(records.front()->properties);
        if (!kept) {
            setLoadFailed();
            kit::Console::print("The saved game could not be kept aside; saving is refused.");
            tellPlayer("KJD Error 666", loadFailedShortText);
            return;
        }
        kit::Console::print("The saved game that could not be read was kept as " + kept->string() + ".");
        tellPlayerAboutKeptSave(kept->filename().string());
        return;
    }
    if (!saved->unreadableParts.empty() || !saved->partlyReadParts.empty()) {
        const auto kept = keepRecord(records.front()->properties);
        // What was lost, in the player's words: whole parts read afresh, then parts that
        // came back without some of their entries.
        std::string lost;
        if (!saved->unreadableParts.empty())
            lost = "Part of your progress could not be read and starts afresh: " + listed(saved->unreadableParts) + ".";
        if (!saved->partlyReadParts.empty()) {
            lost += lost.empty() ? "Some of your progress could not be read and is missing from "
                                 : " Some entries are also missing from ";
            lost += listed(saved->partlyReadParts) + ".";
        }
        auto damagedParts = saved->unreadableParts;
        damagedParts.insert(damagedParts.end(), saved->partlyReadParts.begin(), saved->partlyReadParts.end());
        kit::Console::print("Unexpected error: part of the saved game could not be read: " + listed(damagedParts) + ".");
        if (!kept) {
            setLoadFailed();
            kit::Console::print("The saved game could not be kept aside; saving is refused.");
            tellPlayer("Saved Game Damaged", lost + " It could not be kept aside either, so the game will not save.");
        } else {
            kit::Console::print("The saved game was kept as " + kept->string() + ".");
            tellPlayer("Saved Game Damaged", lost + " " + keptText(*kept));
        }
    }
    Player::shared().replaceParts(saved->stats, saved->customisation, saved->inventory, saved->location,
                                  saved->quests, saved->journal, saved->figures, saved->environ);
}

}
