/*
 * Archives the player's win count and reads it back into a new object, under the same key both
 * ways.
 */
#include "state/PlayerFigures.hpp"

namespace tarnix {

std::shared_ptr<PlayerFigures> PlayerFigures::decode(kit::KeyedUnarchiver& coder)
{
    auto figures = std::make_shared<PlayerFigures>();
    figures->pvpWinCount = coder.decodeInteger(playerPvpWinCountKey);
    return figures;
}

void PlayerFigures::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(pvpWinCount, playerPvpWinCountKey);
}

}
