/*
 * Enters LastEnemy in the archive's registry under its saved name, once.
 */
#include "combat/CombatClasses.hpp"

#include "combat/LastEnemy.hpp"

namespace tarnix {

void registerCombatClasses()
{
    if (!kit::ClassRegistry::contains("tarnix.LastEnemy")) kit::registerClass<LastEnemy>("tarnix.LastEnemy");
}

}
