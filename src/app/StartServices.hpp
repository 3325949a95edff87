#pragma once
// What the start and the application's life cycle ask of the rest of the game: the
// one-time move of the enemy counters, the check that saving works, the game network's
// sign-in, analytics, the trusted clock, the play-time count and saving. Each is a function, so that a test can watch the
// order of the calls; standard() gives the game's own.
#include <functional>

namespace tarnix {

struct StartServices {
    std::function<void()> migrateEnemyStats;
    std::function<void()> checkCanSave;         // tells the player when progress cannot be kept
    std::function<void()> installGameNetworkSignIn;
    std::function<void()> configureAnalytics;
    std::function<void()> fetchTrustedTime;
    std::function<void()> addSecondPlayed;      // one second more of the journal's play time
    std::function<void()> savePlayer;           // the whole player into the store
    std::function<void()> saveContext;          // the store's pending changes to disk

    static StartServices standard();
};

}
