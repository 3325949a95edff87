#include "app/StartServices.hpp"

#include "kit/Analytics.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/EnemyStatsMigration.hpp"
#include "core/Logger.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "state/TimeFacade.hpp"

namespace tarnix {
namespace {

// FIXME: a service the start calls that the game does not have yet; it only says so.
std::function<void()> notYet(const std::string& what)
{
    return [what] { Logger::log(what + " is not part of the game yet"); };
}

}

StartServices StartServices::standard()
{
    StartServices services;
    services.migrateEnemyStats = [] { tarnix::migrateEnemyStats(); };
    services.installGameNetworkSignIn = notYet("Signing in to the game network");
    services.configureAnalytics = [] { kit::Analytics::configure(); };
    services.fetchTrustedTime = TimeFacade::fetchTrustedTime;
    services.addSecondPlayed = [] { Player::shared().journal->secondsPlaying += 1; };
    services.savePlayer = PlayerStorage::save;
    services.saveContext = [] { PersistenceController::shared().saveContext(); };
    return services;
}

}
