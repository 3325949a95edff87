/*
 * Ties class names to types for the unarchiver; the two location names must stay equal to what
 * className() returns.
 */
#include "world/WorldClasses.hpp"

#include "world/MapEnviron.hpp"
#include "world/PlayerInfiniteLocation.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

void registerWorldClasses()
{
    kit::registerClass<MapEnviron>("tarnix.MapEnviron");
    kit::registerClass<PlayerInfiniteLocation>("tarnix.PlayerInfiniteLocation");
    kit::registerClass<PlayerLocation>("tarnix.PlayerLocation");
}

}
