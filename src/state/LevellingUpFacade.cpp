#include "state/LevellingUpFacade.hpp"

#include "items/ItemFacade.hpp"
#include "kit/TabBarController.hpp"
#include "kit/ViewController.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/UserDefaultsFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"

#include <string>

namespace tarnix {
namespace {

kit::AttributedString bold(const std::string& text)
{
    return kit::AttributedString(text, kit::TextAttributes{FontConfig::boldFont(), std::nullopt, std::nullopt});
}

// The item's picture as a small icon, a blank and the text.
kit::AttributedString iconLine(const std::string& imageName, const std::string& text)
{
    return AttributedStringFacade::iconText(imageName, text, std::nullopt, std::nullopt, false);
}

// The tabs a level-up can badge, at their places in the game's tab bar.
enum class UnlockedTab { craft = 1, camp = 4 };

// FIXME: badge through the app shell's tab bar facade once it is built, which finds the tab
// by its page rather than by its place.
void markTabUnlocked(kit::ViewController* viewController, UnlockedTab tab)
{
    auto* tabs = viewController ? viewController->tabBarController() : nullptr;
    if (!tabs) return;
    const auto index = static_cast<std::size_t>(tab);
    if (index < tabs->viewControllers().size()) tabs->viewControllers()[index]->tabBarItem().setBadgeValue("1");
}

}

kit::AttributedString LevellingUpFacade::levelUpText(std::int64_t level, const std::vector<std::shared_ptr<Item>>& rewards,
                                                     kit::ViewController* viewController) const
{
    const auto levelText = std::to_string(level);
    kit::AttributedString text = bold("You Levelled Up and are now Level " + levelText + "!\n\n" +
                                      Player::shared().customisation->playerName + "'s Stats fully restored!\n\n");

    std::vector<std::shared_ptr<Item>> unlocked;
    for (auto& item : ItemFacade::allItems()) {
        if (item->unlockLevel() == level) unlocked.push_back(std::move(item));
    }
    if (!unlocked.empty()) {
        const std::string magicSuffix =
            UserDefaultsFacade::hasValue(magicTabUnlockedKey) ? " (Visit Shrine)" : " (Magic)";
        text += bold("Unlocked:\n");
        for (const auto& item : unlocked) {
            const bool isMagic = item->family() == ItemFamily::magic;
            text += iconLine(item->imageName(), item->displayName() + (isMagic ? magicSuffix : "") + "\n(" +
                                                    item->itemDescription() + ")\n");
            // Magic is learnt at the camp once a shrine was visited; before that there is
            // nowhere to send the player.
            if (!isMagic) markTabUnlocked(viewController, UnlockedTab::craft);
            else if (UserDefaultsFacade::hasValue(magicTabUnlockedKey)) markTabUnlocked(viewController, UnlockedTab::camp);
        }
        text += kit::AttributedString("\n");
    }

    text += bold("You won:\n");
    for (const auto& reward : rewards)
        text += iconLine(reward->imageName(), std::to_string(reward->count()) + " " + reward->displayName() + "\n");
    return text;
}

}
