#pragma once
// Where the combat rules find how often the player met and beat each enemy. The game
// installs its object store at start-up; until then, and in tests that install nothing,
// records kept in memory stand in.
#include "kit/PersistentContainer.hpp"

#include <map>
#include <memory>
#include <string>

namespace tarnix {

using EnemyEncounter = kit::EnemyEncounterRecord;

class EnemyEncounterRecords {
public:
    virtual ~EnemyEncounterRecords() = default;

    // The enemy's record; a new one with both counts 0 when there is none. Never null.
    virtual EnemyEncounter* fetchOrCreateEncounter(const std::string& enemyId) = 0;

    static EnemyEncounterRecords& current();
    static void install(std::shared_ptr<EnemyEncounterRecords> records);
};

class StandaloneEnemyEncounterRecords final : public EnemyEncounterRecords {
public:
    EnemyEncounter* fetchOrCreateEncounter(const std::string& enemyId) override;

    std::map<std::string, EnemyEncounter> encounters;
};

}
