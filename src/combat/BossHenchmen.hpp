#pragma once
// Who stands with each great boss: the four henchmen the player must beat before the boss
// itself, and the number by which a boss's death is told apart.
#include "combat/EnemyType.hpp"
#include "world/MapType.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Enemy;

// The boss's four henchmen in fighting order, each a new enemy made for the realm (the
// elite dragon's come from Zozarudad and The Beyond wherever it is fought). Empty for a
// kind that is no boss.
std::vector<std::shared_ptr<Enemy>> bossHenchmen(EnemyType bossType, MapType mapType);
// Four henchmen drawn evenly, one at a time, from the boss's own four, so one kind may come
// more than once.
std::vector<std::shared_ptr<Enemy>> randomBossHenchmen(EnemyType bossType, MapType mapType);
// The boss's place among the six great bosses (demon 0 to elite dragon 5); none for others.
std::optional<int> bossIndex(EnemyType type);

}
