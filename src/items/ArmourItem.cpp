#include "items/ArmourItem.hpp"

namespace tarnix {

ArmourItem::ArmourItem(ArmourItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::int64_t ArmourItem::defenceValue() const
{
    return fromRow(&Row::defenceValue, 0);
}

std::int64_t ArmourItem::buyPrice() const
{
    return fromRow(&Row::buyPrice, 0);
}

std::int64_t ArmourItem::sellPrice() const
{
    return fromRow(&Row::sellPrice, 0);
}

std::int64_t ArmourItem::gemPrice() const
{
    return fromRow(&Row::gemPrice, 0);
}

std::string ArmourItem::itemDescription() const
{
    // The number ends the text: no " points" follows, unlike weapons.
    if (!storedType) return "";
    return "Increases your base Defence by " + std::to_string(defenceValue());
}

std::string ArmourItem::displayName() const
{
    return textFromRow(&Row::displayName, unknownItemName);
}

std::int64_t ArmourItem::unlockLevel() const
{
    return fromRow(&Row::unlockLevel, 0);
}

}
