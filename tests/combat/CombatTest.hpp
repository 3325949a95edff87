#pragma once
// A fresh game for the enemy rules: a standalone player whose square, held items, fighting
// values and inventory tests set, and encounter records kept in memory.
#include "combat/CombatPlayer.hpp"
#include "combat/Enemy.hpp"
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
        CombatPlayer::install(fighter);
        EnemyEncounterRecords::install(records);
    }

    // The next draws of randomInt, each taken modulo its range.
    static void script(std::vector<std::int64_t> draws) { kit::Random::script(std::move(draws)); }
    static std::size_t drawsLeft() { return kit::Random::scriptedLeft(); }

    // An enemy of the kind in Zozarudad (level 1, no spread) with the stats given.
    static std::shared_ptr<Enemy> enemyWithStats(EnemyType type, std::int64_t attack, std::int64_t defence,
                                                 std::int64_t stealth, std::int64_t health = 100)
    {
        auto enemy = std::make_shared<Enemy>(type, MapType::map1, true);
        enemy->attack->setCurrentValue(attack);
        enemy->defence->setCurrentValue(defence);
        enemy->stealth->setCurrentValue(stealth);
        enemy->health->setCurrentValue(health);
        return enemy;
    }

    std::shared_ptr<StandaloneWorldPlayer> player = std::make_shared<StandaloneWorldPlayer>();
    std::shared_ptr<StandaloneCombatPlayer> fighter = std::make_shared<StandaloneCombatPlayer>();
    std::shared_ptr<StandaloneEnemyEncounterRecords> records = std::make_shared<StandaloneEnemyEncounterRecords>();
};

}
