#include "app/StartServices.hpp"

#include "kit/RunLoop.hpp"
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
    // The write check writes both stores (and makes a new profile's files): once the first
    // screen is out, so that a start reads and writes nothing it can leave for later.
    services.checkCanSave = [] { kit::RunLoop::main().asyncLowPriority(PlayerStorage::checkCanSave); };
    services.installGameNetworkSignIn = GameCenterFacade::authenticateLocalPlayer;
    services.configureAnalytics = AnalyticsFacade::configure;
    services.fetchTrustedTime = TimeFacade::fetchTrustedTime;
    services.addSecondPlayed = [] { Player::shared().journal->secondsPlaying += 1; };
    services.savePlayer = PlayerStorage::save;
    services.saveContext = [] { PersistenceController::shared().saveContext(); };
    return services;
}

}
