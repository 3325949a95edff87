#pragma once
// A fresh game for the enemy rules: a standalone player whose held items tests set, and
// encounter records kept in memory.
#include "combat/EnemyEncounterRecords.hpp"
#include "kit/Random.hpp"
#include "support/GameTest.hpp"
#include "world/WorldPlayer.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class CombatTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        WorldPlayer::install(player);
        EnemyEncounterRecords::install(records);
    }

    // The next draws of randomInt, each taken modulo its range.
    static void script(std::vector<std::int64_t> draws) { kit::Random::script(std::move(draws)); }
    static std::size_t drawsLeft() { return kit::Random::scriptedLeft(); }

    std::shared_ptr<StandaloneWorldPlayer> player = std::make_shared<StandaloneWorldPlayer>();
    std::shared_ptr<StandaloneEnemyEncounterRecords> records = std::make_shared<StandaloneEnemyEncounterRecords>();
};

}
