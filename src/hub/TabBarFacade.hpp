#pragma once
// Unlocks the crafting, inventory and magic pages when the player first earns them: a
// badge on the tab, the flag stored, and for crafting and magic a word from the Spirit
// Guide. Made by a page of the tab bar, which shows the guide's panels.
#include "core/TabBarViews.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <memory>

namespace kit { class ViewController; }

namespace tarnix {

class TabBarFacade final : public SpiritGuideFacadeDelegate {
public:
    explicit TabBarFacade(kit::ViewController* parentViewController);
    // The crafting guide answers to this facade, so a copy would leave it with the original.
    TabBarFacade(const TabBarFacade&) = delete;
    TabBarFacade& operator=(const TabBarFacade&) = delete;

    // Crafting on the first resource owned, the inventory on the first berry.
    void updateTabUnlocks();
    // Badge "1" on the case's tab; nothing outside the game's tab bar.
    void markTabUnlocked(TabBarViews view);
    // Magic on first standing at a shrine; the badge goes on the Camp tab.
    void checkMagicUnlock();
    void showCraftingUnlockedGuide();
    // "Visit Crafting tab" selects the crafting tab and takes its badge away.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    std::shared_ptr<SpiritGuideFacade> spiritGuideCraftingUnlocked;
    std::shared_ptr<SpiritGuideFacade> spiritGuideMagicUnlocked;
    kit::ViewController* parentViewController = nullptr;   // owns this facade
};

}
