#pragma once
// Names an enemy of The Infinite from its parts: a word for each head, body and right arm
// in the order the parts are listed, and an id from the same parts that keys its
// encounter record.
#include "combat/ProceduralEnemyParts.hpp"

#include <array>
#include <string>

namespace tarnix {

enum class EnemyPurity;

class ProceduralEnemyNameGenerator {
public:
    // The name first, then the id.
    static std::array<std::string, 2> generateNames(const EnemyAnatomyParts& anatomyParts, EnemyPurity purity);
};

}
