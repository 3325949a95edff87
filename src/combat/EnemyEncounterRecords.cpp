#include "combat/EnemyEncounterRecords.hpp"

#include "kit/Reset.hpp"

namespace tarnix {
namespace {

std::shared_ptr<EnemyEncounterRecords>& installedRecords()
{
    static std::shared_ptr<EnemyEncounterRecords> records;
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.EnemyEncounterRecords", [] { installedRecords().reset(); });
        return true;
    }();
    (void)hooked;
    return records;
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
    installedRecords() = std::move(records);
}

EnemyEncounter* StandaloneEnemyEncounterRecords::fetchOrCreateEncounter(const std::string& enemyId)
{
    auto [found, inserted] = encounters.try_emplace(enemyId);
    if (inserted) found->second.enemyId = enemyId;
    return &found->second;
}

}
