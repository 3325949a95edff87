#include "combat/pages/CombatPages.hpp"

#include "combat/pages/EnemyViewController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {

void registerCombatPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(EnemyViewController::storyboardName, EnemyViewController::storyboardIdentifier,
                              [] { return std::make_shared<EnemyViewController>(); });
}

}
