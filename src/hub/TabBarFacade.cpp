/*
 * Compares what the player owns, and where the player stands, with flags kept in the user
 * defaults, and turns each first match into a tab badge. Both checks are meant to be called again
 * and again: a stored flag ends its case for good. The crafting message comes back through
 * spiritGuideActionPressed, which opens the tab and clears the badge. Outside the game's own tab
 * bar the badges are skipped, but flags and messages still go ahead.
 */
#include "hub/TabBarFacade.hpp"

#include "hub/CustomTabBarViewController.hpp"
#include "core/UnlockKeys.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/TabBarItem.hpp"
#include "kit/UserDefaults.hpp"
#include "state/Player.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

void storeFlag(const char* key)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, key);
    defaults.synchronize();
}

// Tests only that the key exists, not its value, so a stored false would count as set too;
// storeFlag writes nothing but true.
bool isFlagSet(const char* key)
{
    return kit::UserDefaults::standard().hasValue(key);
}

CustomTabBarViewController* gameTabBar(kit::ViewController* page)
{
    return page ? dynamic_cast<CustomTabBarViewController*>(page->tabBarController()) : nullptr;
}

// The item of the tab that holds the case's page; none when there are no tabs at all.
kit::TabBarItem* tabItem(CustomTabBarViewController& tabs, TabBarViews view)
{
    // A negative index turns into a huge one in the cast, so the single comparison with the size
    // rejects it as well as an index past the end.
    const auto index = static_cast<std::size_t>(tabs.tabIndex(view));
    return index < tabs.viewControllers().size() ? &tabs.viewControllers()[index]->tabBarItem() : nullptr;
}

}

TabBarFacade::TabBarFacade(kit::ViewController* parentViewController)
    : spiritGuideCraftingUnlocked(std::make_shared<SpiritGuideFacade>(parentViewController)),
      spiritGuideMagicUnlocked(std::make_shared<SpiritGuideFacade>(parentViewController)),
      parentViewController(parentViewController)
{
    spiritGuideCraftingUnlocked->animationTime = 0.25;
    spiritGuideMagicUnlocked->animationTime = 0.25;
}

void TabBarFacade::updateTabUnlocks()
{
    const auto& inventory = *Player::shared().inventory;
    if (!isFlagSet(craftTabUnlockedKey)) {
        if (inventory.ownsItemOfFamily(ItemFamily::resources)) {
            markTabUnlocked(TabBarViews::craft);
            // Stored whether or not a badge could be set, so the message is not repeated at the
            // next call.
            storeFlag(craftTabUnlockedKey);
            showCraftingUnlockedGuide();
        }
    }
    if (!isFlagSet(inventoryTabUnlockedKey)) {
        if (inventory.ownsItem("berry")) {
            markTabUnlocked(TabBarViews::inventory);
            storeFlag(inventoryTabUnlockedKey);
        }
    }
}

void TabBarFacade::markTabUnlocked(TabBarViews view)
{
    auto* tabs = gameTabBar(parentViewController);
    if (!tabs) return;
    if (auto* item = tabItem(*tabs, view)) item->setBadgeValue("1");
}

void TabBarFacade::checkMagicUnlock()
{
    const auto square = Player::shared().location->currentMapEnviron();
    // A square without an environment ends the check just as a square of another kind does.
    if (!square || kit::rawValue(square->mapEnvironType) != "shrine") return;
    if (isFlagSet(magicTabUnlockedKey)) return;
    storeFlag(magicTabUnlockedKey);
    markTabUnlocked(TabBarViews::more);
    SpiritGuideInfo info;
    info.summaryText = "Magic Unlocked!\n\nYou feel a magical sensation as you near the Shrine. You have unlocked Magic. "
                       "Go to the 'Camp' tab to view";
    info.closeButtonNonDefaultTitle = "OK";
    info.closeButtonNonDefaultImageName = "smallGood";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideMagicUnlocked->show(info);
}

void TabBarFacade::showCraftingUnlockedGuide()
{
    SpiritGuideInfo info;
    info.summaryText = "You've Unlocked Crafting section in the tabs!\n\nGathered resources are used for crafting.";
    info.actionButtonTitle = "Visit Crafting tab";
    info.actionButtonImageName = "craft";
    info.narrationType = SpiritMessageType::gotoCraftPage;
    spiritGuideCraftingUnlocked->show(info);
    spiritGuideCraftingUnlocked->delegate = this;
}

void TabBarFacade::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    if (info.narrationType != SpiritMessageType::gotoCraftPage) return;
    auto* tabs = gameTabBar(parentViewController);
    if (!tabs) return;
    auto* item = tabItem(*tabs, TabBarViews::craft);
    // Without an item the index is not one of the tabs, so the selection must not be changed
    // either.
    if (!item) return;
    tabs->setSelectedIndex(tabs->tabIndex(TabBarViews::craft));
    item->setBadgeValue(std::nullopt);
}

}
