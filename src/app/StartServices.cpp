#include "app/StartServices.hpp"

#include "kit/Analytics.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Logger.hpp"
#include "state/Player.hpp"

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
    services.migrateEnemyStats = notYet("Moving the enemy counters");
    services.installGameNetworkSignIn = notYet("Signing in to the game network");
    services.configureAnalytics = [] { kit::Analytics::configure(); };
    services.fetchTrustedTime = notYet("The trusted clock");
    services.addSecondPlayed = [] { Player::shared().journal->secondsPlaying += 1; };
    services.savePlayer = notYet("Saving the player");
    services.saveContext = notYet("Saving the store");
    return services;
}

}
