#include "app/StartServices.hpp"

#include "online/AnalyticsFacade.hpp"
#include "online/GameCenterFacade.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/EnemyStatsMigration.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "state/TimeFacade.hpp"

namespace tarnix {

StartServices StartServices::standard()
{
    StartServices services;
    services.migrateEnemyStats = [] { tarnix::migrateEnemyStats(); };
    services.checkCanSave = PlayerStorage::checkCanSave;
    services.installGameNetworkSignIn = GameCenterFacade::authenticateLocalPlayer;
    services.configureAnalytics = AnalyticsFacade::configure;
    services.fetchTrustedTime = TimeFacade::fetchTrustedTime;
    services.addSecondPlayed = [] { Player::shared().journal->secondsPlaying += 1; };
    services.savePlayer = PlayerStorage::save;
    services.saveContext = [] { PersistenceController::shared().saveContext(); };
    return services;
}

}
