/*
 * Hands out the one installed store of encounter records, and makes an in-memory store on first
 * use when none is installed.
 */
#include "combat/EnemyEncounterRecords.hpp"

#include "kit/SharedInstance.hpp"

namespace tarnix {
namespace {

std::shared_ptr<EnemyEncounterRecords>& installedRecords()
{
    return kit::installedInstance<EnemyEncounterRecords>("tarnix.EnemyEncounterRecords");
}

}

EnemyEncounterRecords& EnemyEncounterRecords::current()
{
    auto& records = installedRecords();
    if (!records) records = std::make_shared<StandaloneEnemyEncounterRecords>();
    return *records;
}

void EnemyEncounterRecords::install(std::shared_ptr<EnemyEncounterRecords> records)
{
    // After installing null, the next current() makes a fresh in-memory store.
    installedRecords() = std::move(records);
}

EnemyEncounter* StandaloneEnemyEncounterRecords::fetchOrCreateEncounter(const std::string& enemyId)
{
    auto [found, inserted] = encounters.try_emplace(enemyId);
    if (inserted) found->second.enemyId = enemyId;
    // Map nodes do not move, so this pointer survives later insertions.
    return &found->second;
}

}
