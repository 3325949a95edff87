/*
 * Finds, creates, saves and zeroes encounter records in the shared view context. Callers change
 * the counts through the pointer they get, and those changes reach the store with a later save.
 */
#include "state/EnemyEncountersStore.hpp"

#include "kit/Log.hpp"
#include "state/PersistenceController.hpp"

namespace tarnix {

EnemyEncounter* EnemyEncountersStore::fetchOrCreateEncounter(const std::string& enemyId)
{
    auto& context = PersistenceController::shared().viewContext();
    // A failed fetch finds nothing; the insert then gives whatever the context holds.
    if (auto* encounter = context.fetchEnemyEncounter(enemyId)) return encounter;
    return context.insertEnemyEncounter(enemyId);
}

void EnemyEncountersStore::save()
{
    auto& context = PersistenceController::shared().viewContext();
    if (!context.hasChanges()) return;
    if (auto error = context.save()) kit::Console::print("EnemyStatsStore save error: " + fullErrorText(*error));
}

void EnemyEncountersStore::clearAll()
{
    // The records are zeroed, not deleted, so fetchOrCreateEncounter can still find them
    // afterwards.
    for (auto* encounter : PersistenceController::shared().viewContext().fetchEnemyEncounters()) {
        encounter->seenCount = 0;
        encounter->killedCount = 0;
    }
    save();
}

}
