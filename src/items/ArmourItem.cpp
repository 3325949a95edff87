#include "items/ArmourItem.hpp"

namespace tarnix {

ArmourItem::ArmourItem(ArmourItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::string ArmourItem::itemDescription() const
{
    // The number ends the text: no " points" follows, unlike weapons.
    if (!storedType) return "";
    return "Increases your base Defence by " + std::to_string(defenceValue());
}

}
