#pragma once
// The spoken description of each kind's picture.
#include "combat/EnemyType.hpp"

#include <string_view>

namespace tarnix {

// Empty for none and for proceduralEnemy, whose parts describe themselves.
std::string_view appearanceOf(EnemyType type);

}
