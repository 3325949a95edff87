/*
 * Builds the description from the type's row: boots quote their stored text, while cloaks, whose
 * text is empty, quote their stealth, so cloakC ends in 50.
 */
#include "items/ClothingItem.hpp"

namespace tarnix {

ClothingItem::ClothingItem(ClothingItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::string ClothingItem::itemDescription() const
{
    if (!storedType) return "";
    auto boots = fromRow(&Row::bootsDescription, "");
    if (!boots.empty()) return std::string(boots);
    return "Increases your base Stealth by " + std::to_string(stealthValue());
}

}
