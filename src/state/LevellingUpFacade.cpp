/*
 * Builds the level-up text from top to bottom, headline, unlocked items and rewards, and gathers
 * the tabs to badge while it lists the unlocks. The unlocks are picked from the whole catalogue by
 * level, whereas the rewards are listed just as the caller passes them. One settings flag steers
 * both the wording for magic items and whether they badge a tab.
 */
#include "state/LevellingUpFacade.hpp"

#include "items/ItemFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

kit::AttributedString levelUpBold(const std::string& text)
{
    return kit::AttributedString(text, kit::TextAttributes{FontConfig::boldFont(), std::nullopt, std::nullopt});
}

// The item's picture as a small icon, a blank and the text.
kit::AttributedString levelUpIconLine(const std::string& imageName, const std::string& text)
{
    return AttributedStringFacade::iconText(imageName, text, std::nullopt, std::nullopt, false);
}

}

LevelUpMessage LevellingUpFacade::levelUpText(std::int64_t level,
                                              const std::vector<std::shared_ptr<Item>>& rewards) const
{
    const auto levelText = std::to_string(level);
    kit::AttributedString text = levelUpBold("You Levelled Up and are now Level " + levelText + "!\n\n" +
                                      Player::shared().customisation->playerName + "'s Stats fully restored!\n\n");

    std::vector<TabBarViews> tabsToBadge;
    // Searching the short list before adding keeps the order of first need: craft, more, craft
    // ends as craft, more.
    auto badge = [&](TabBarViews tab) {
        if (std::find(tabsToBadge.begin(), tabsToBadge.end(), tab) == tabsToBadge.end()) tabsToBadge.push_back(tab);
    };
    std::vector<std::shared_ptr<Item>> unlocked;
    for (auto& item : ItemFacade::allItems()) {
        // The match is exact: a call for level 7 leaves out what levels 5 and 6 unlocked, so a
        // jump over several levels needs a call for each.
        if (item->unlockLevel() == level) unlocked.push_back(std::move(item));
    }
    if (!unlocked.empty()) {
        // Chosen by the same key as the badge below, so that the text sends the player to the
        // shrine just when the tab is badged too.
        const std::string magicSuffix =
            UserDefaultsFacade::hasValue(magicTabUnlockedKey) ? " (Visit Shrine)" : " (Magic)";
        text += levelUpBold("Unlocked:\n");
        for (const auto& item : unlocked) {
            const bool isMagic = item->family() == ItemFamily::magic;
            text += levelUpIconLine(item->imageName(), item->displayName() + (isMagic ? magicSuffix : "") + "\n(" +
                                                    item->itemDescription() + ")\n");
            // Magic is learnt at the camp once a shrine was visited; before that there is
            // nowhere to send the player.
            if (!isMagic) badge(TabBarViews::craft);
            else if (UserDefaultsFacade::hasValue(magicTabUnlockedKey)) badge(TabBarViews::more);
        }
        // Each item ends with one line break already; this second one leaves a blank line before
        // the rewards.
        text += kit::AttributedString("\n");
    }

    text += levelUpBold("You won:\n");
    for (const auto& reward : rewards)
        text += levelUpIconLine(reward->imageName(), std::to_string(reward->count()) + " " + reward->displayName() + "\n");
    return {std::move(text), std::move(tabsToBadge)};
}

}
