/*
 * Writes and reads the unfinished fight's two numbers, the enemy's index and its health, under the
 * same keys both ways and without checking their range.
 */
#include "combat/LastEnemy.hpp"

namespace tarnix {

std::shared_ptr<LastEnemy> LastEnemy::decode(kit::KeyedUnarchiver& coder)
{
    auto lastEnemy = std::make_shared<LastEnemy>();
    lastEnemy->currentEnemyIndex = coder.decodeInteger(currentEnemyIndexKey);
    lastEnemy->currentEnemyHealth = coder.decodeInteger(currentEnemyHealthKey);
    return lastEnemy;
}

void LastEnemy::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(currentEnemyIndex, currentEnemyIndexKey);
    coder.encodeInteger(currentEnemyHealth, currentEnemyHealthKey);
}

}
