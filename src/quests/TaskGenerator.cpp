#include "quests/TaskGenerator.hpp"

#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"
#include "core/TextUtilities.hpp"
#include "ui/ThemeConfig.hpp"

#include <algorithm>
#include <optional>

namespace tarnix {
namespace {

TaskDetails task(const TaskSituation& player, const std::string& name, Task kind, const std::optional<std::string>& icon,
                 const std::string& text)
{
    return {AttributedStringFacade::iconText(icon, text, ThemeConfig::textColor(player.realm), FontConfig::boldFont(), false), name,
            kind};
}

bool ownsAnyFood(const PlayerInventory* inventory)
{
    if (!inventory) return false;
    return std::any_of(foodItemTypeTable.begin(), foodItemTypeTable.end(), [inventory](const auto& row) {
        return std::any_of(inventory->items.begin(), inventory->items.end(),
                           [&row](const auto& item) { return item && item->itemId == row.rawValue; });
    });
}

}

TaskDetails TaskGenerator::nextTask(const TaskSituation& player) const
{
    if (!UserDefaultsFacade::hasValue(introducedStoryKey)) {
        UserDefaultsFacade::setBool(introducedStoryKey, true);
        return {AttributedStringFacade::iconText("directionArrow", "Select 'Gather' below", std::nullopt, std::nullopt, false),
                "New player", Task::other};
    }
    const auto& name = player.playerName;
    if (player.food <= 0) {
        if (ownsAnyFood(player.inventory)) {
            return task(player, "Eat food", Task::eatFood, std::nullopt,
                        name + " is starving. Select the 'Inventory' tab below to access food");
        }
        return task(player, "No food", Task::gather, std::nullopt,
                    "Health dropping\n(" + name + " is starving. You should gather some food & then eat it)");
    }
    if (player.water <= 0) {
        return task(player, "No water", Task::drink, std::nullopt,
                    "Health dropping.\n(" + name + " is thirsty. Find a lake or a settlement with a water source)");
    }
    if (!UserDefaultsFacade::hasValue(craftTabUnlockedKey)) {
        return task(player, "Gather rocks/trees", Task::gather, std::nullopt,
                    "Try gathering from " + camelCaseToWords("trees") + " or " + camelCaseToWords("rocks"));
    }
    return task(player, "Become God", Task::other, "gods", "Earn enough Levels to become The God of Gods.");
}

}
