#pragma once
// How often the player met and beat each kind of enemy: one record per enemy kind in the
// object store, keyed by the kind's case name.
#include "kit/PersistentContainer.hpp"

#include <string>

namespace tarnix {

using EnemyEncounter = kit::EnemyEncounterRecord;

class EnemyEncountersStore {
public:
    // The record of the enemy kind; a new one with both counts 0 when there is none,
    // kept by the view context and lost unless it is saved. Never null.
    static EnemyEncounter* fetchOrCreateEncounter(const std::string& enemyId);
    // Saves the view context when it has changes; a failure is only logged.
    static void save();
    // A new game's records: every count back to 0, saved at once.
    static void clearAll();
};

}
