/*
 * Joins icon, daily mark, title and level into one heading; iconName and title are virtual, so a
 * kind can supply its own.
 */
#include "quests/Quest.hpp"

#include "ui/AttributedStringFacade.hpp"

namespace tarnix {

kit::AttributedString Quest::headerText() const
{
    auto text = AttributedStringFacade::iconText(iconName(), " ", std::nullopt, std::nullopt, false);
    if (category == QuestCategory::daily) text += kit::AttributedString("Daily Quest: ");
    text += kit::AttributedString(title() + " (Lvl " + std::to_string(level) + ")");
    return text;
}

}
