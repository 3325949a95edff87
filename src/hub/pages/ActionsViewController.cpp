#include "hub/pages/ActionsViewController.hpp"

#include "hub/CustomTabBarViewController.hpp"
#include "core/DeveloperAccess.hpp"
#include "hub/NavigationBarFormatter.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/Log.hpp"
#include "kit/Storyboards.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "state/PlayerStorage.hpp"
#include "core/DayNightFacade.hpp"

#include <string>

namespace tarnix {

ActionsViewController::ActionsViewController()
{
    setTitle("Actions");
    kit::UserNotificationCenter::current().requestAuthorization({true, true, true}, [](bool, std::optional<std::string>) {});
}

void ActionsViewController::viewDidLoad()
{
    PlayerStorage::load();
    tabUnlocks = std::make_unique<TabBarFacade>(this);
    view().addNew<kit::Label>("The action page is still being built.");
    gotoStatsButton = view().addNew<kit::Button>("Stats");
    gotoStatsButton->onTap = [this] {
        if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->openCampTab(TabBarViews::stats);
    };
    debugViewButton = view().addNew<kit::Button>("Developer Menu");
    debugViewButton->onTap = [this] { openDeveloperMenu(); };
    if (tabBarController() && navigationController()) NavigationBarFormatter::formatMoreNavigationBar(*tabBarController());
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->setCampTabTitle("Camp");
}

void ActionsViewController::viewWillAppear(bool)
{
    // The tab says "Actions"; the page itself is titled as the game titles it, by day or night.
    navigationItem().setTitle(DayNightFacade().isNight() ? "Vandry Quest (Night)" : "Vandry Quest");
    navigationItem().setTitleAccessibilityLabel("Actions Homepage");
    tabUnlocks->updateTabUnlocks();
    debugViewButton->hidden = !isDeveloperMenuAvailable();
}

void ActionsViewController::viewDidAppear(bool)
{
    tabUnlocks->checkMagicUnlock();
}

void ActionsViewController::logDeepLink(DeepLink link)
{
    kit::Console::print("deepLink what should I do: " + std::string(kit::rawValue(link)));
}

void ActionsViewController::openDeveloperMenu()
{
    auto menu = kit::Storyboard("Main").instantiate("DebugViewController");
    menu->modalTransitionStyle = kit::ModalTransitionStyle::crossDissolve;
    menu->modalPresentationStyle = kit::ModalPresentationStyle::fullScreen;
    present(menu, true);
}

}
