/*
 * Fills the storyboard registry with the game's pages and defines how the starting tab bar is
 * built. Registration only stores factories; the tab bar and its five stacks are made when the
 * initial scene is instantiated, and by then the first page of each tab must be registered. Two
 * scenes, the tab bar and the action page, are added only if nothing holds their place yet.
 */
#include "app/GameScenes.hpp"

#include "activities/pages/FishingViewController.hpp"
#include "activities/pages/GatheringPages.hpp"
#include "activities/pages/RestPages.hpp"
#include "activities/pages/SwapEntryPages.hpp"
#include "combat/pages/CombatPages.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "state/pages/StatePages.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "items/pages/ItemPages.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "markets/pages/MarketPages.hpp"
#include "minigames/pages/AcademiaPages.hpp"
#include "minigames/pages/SearchAreaViewController.hpp"
#include "online/pages/OnlinePages.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "ui/pages/UiPages.hpp"
#include "world/pages/WorldPages.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

std::shared_ptr<kit::ViewController> stackFrom(const char* identifier)
{
    // Wraps the page in its own navigation controller, so each tab keeps a separate stack and
    // pushing in one leaves the others as they were.
    return std::make_shared<kit::NavigationController>(kit::Storyboard("Main").instantiate(identifier));
}

std::shared_ptr<kit::ViewController> makeTabBar()
{
    auto tabs = std::make_shared<CustomTabBarViewController>();
    // The order here is the order of the tabs. The action page has to stay first, because
    // AppDelegate looks for it at the root of the first tab when a link is opened.
    tabs->setViewControllers({stackFrom("ActionsViewController"), stackFrom("CraftViewController"),
                              stackFrom("InventoryViewController"), stackFrom("MapViewController"),
                              stackFrom("MoreViewController")});
    return tabs;
}

void registerIfMissing(kit::Storyboards& storyboards, const char* storyboard, const char* identifier,
                       kit::Storyboards::Factory factory)
{
    // Lets a caller put its own scene in place beforehand; an entry that exists under the same
    // storyboard and identifier wins over this factory.
    if (!storyboards.contains(storyboard, identifier)) storyboards.registerScene(storyboard, identifier, std::move(factory));
}

}

void registerGameScenes(kit::Storyboards& storyboards)
{
    registerUiPages(storyboards);
    registerStatePages(storyboards);
    registerQuestPages(storyboards);
    registerItemPages(storyboards);
    registerWorldPages(storyboards);
    registerCombatPages(storyboards);
    registerOnlinePages(storyboards);
    registerMarketPages(storyboards);
    registerGatheringPages(storyboards);
    registerRestPages(storyboards);
    registerSwapEntryPages(storyboards);
    registerAcademiaPages(storyboards);
    registerMiniGamePages(storyboards);
    registerFishingPages(storyboards);
    registerIfMissing(storyboards, "Main", mainInitialScene, makeTabBar);
    registerIfMissing(storyboards, "Main", "ActionsViewController", [] { return std::make_shared<ActionsViewController>(); });
}

}
