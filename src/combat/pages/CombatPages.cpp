/*
 * Ties the four combat pages to their storyboard names so that they can be created by identifier.
 */
#include "combat/pages/CombatPages.hpp"

#include "combat/pages/BossFightViewController.hpp"
#include "combat/pages/EnemyBookViewController.hpp"
#include "combat/pages/EnemyPopupViewController.hpp"
#include "combat/pages/EnemyViewController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {

// Must run before a combat page is asked for by name, as PagePresenter::showBossFight does. Names
// and identifiers come from the page classes, so registration and lookup can't drift apart. Each
// registered function makes a new page whenever it is called.
void registerCombatPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(EnemyViewController::storyboardName, EnemyViewController::storyboardIdentifier,
                              [] { return std::make_shared<EnemyViewController>(); });
    storyboards.registerScene(BossFightViewController::storyboardName, BossFightViewController::storyboardIdentifier,
                              [] { return std::make_shared<BossFightViewController>(); });
    storyboards.registerScene(EnemyBookViewController::storyboardName, EnemyBookViewController::storyboardIdentifier,
                              [] { return std::make_shared<EnemyBookViewController>(); });
    storyboards.registerScene(EnemyPopupViewController::storyboardName, EnemyPopupViewController::storyboardIdentifier,
                              [] { return std::make_shared<EnemyPopupViewController>(); });
}

}
