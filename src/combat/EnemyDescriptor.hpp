#pragma once
// The words of one enemy: its kind's name, an adjective and an encounter phrase drawn
// when the enemy is made, and a riddle about where it lives. From them come the name a
// player hears, the announcement of an encounter, the habitat text and the picture's
// description. The drawn words stay with the enemy for its whole life.
#include "combat/EnemyFamily.hpp"
#include "combat/EnemyType.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class ProceduralEnemy;

class EnemyDescriptor {
public:
    EnemyDescriptor(EnemyType enemyType, std::shared_ptr<const ProceduralEnemy> proceduralEnemy);

    std::string displayName(EnemyFamily family) const;
    // Where the enemy lives, two line breaks, then its riddle.
    std::string habitatText(MapType mapType) const;
    // What a player hears when the enemy appears, as one sentence: "Undefeated: " first until
    // the kind has been beaten once.
    std::string encounterText(bool isDefeated, std::int64_t level, EnemyFamily family) const;
    // Draws the adjective, then the phrase; enemies of body parts draw nothing here.
    void fillTexts();
    std::string appearanceText() const;

    EnemyType enemyType;
    std::shared_ptr<const ProceduralEnemy> proceduralEnemy;
    std::string adjective;
    std::string baseName;
    std::string encounterPhrase;
    std::string riddle;
};

}
