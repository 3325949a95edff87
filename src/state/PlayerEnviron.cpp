/*
 * Archives the unfinished fight under one key and restores it.
 */
#include "state/PlayerEnviron.hpp"

#include "combat/LastEnemy.hpp"

namespace tarnix {

PlayerEnviron::PlayerEnviron()
    : lastEnemy(std::make_shared<LastEnemy>())
{
}

std::shared_ptr<PlayerEnviron> PlayerEnviron::decode(kit::KeyedUnarchiver& coder)
{
    auto environ = std::make_shared<PlayerEnviron>();
    // The constructor's own LastEnemy stays when the save yields none, which keeps the pointer
    // from being null.
    if (auto lastEnemy = coder.decodeObject<LastEnemy>(lastEnemyKey)) environ->lastEnemy = lastEnemy;
    return environ;
}

void PlayerEnviron::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeObject(lastEnemy, lastEnemyKey);
}

}
