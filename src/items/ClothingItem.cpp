#include "items/ClothingItem.hpp"

namespace tarnix {

ClothingItem::ClothingItem(ClothingItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::int64_t ClothingItem::stealthValue() const
{
    return fromRow(&Row::stealthValue, 0);
}

std::int64_t ClothingItem::buyPrice() const
{
    return fromRow(&Row::buyPrice, 0);
}

std::int64_t ClothingItem::sellPrice() const
{
    return fromRow(&Row::sellPrice, 0);
}

std::int64_t ClothingItem::gemPrice() const
{
    return fromRow(&Row::gemPrice, 0);
}

std::string ClothingItem::itemDescription() const
{
    if (!storedType) return "";
    auto boots = fromRow(&Row::bootsDescription, "");
    if (!boots.empty()) return std::string(boots);
    return "Increases your base Stealth by " + std::to_string(stealthValue());
}

std::string ClothingItem::displayName() const
{
    return textFromRow(&Row::displayName, unknownItemName);
}

ItemUseCategory ClothingItem::useCategory() const
{
    return fromRow(&Row::useCategory, ItemUseCategory::general);
}

std::int64_t ClothingItem::unlockLevel() const
{
    return fromRow(&Row::unlockLevel, 0);
}

}
