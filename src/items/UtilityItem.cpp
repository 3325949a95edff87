/*
 * Passes a new tool's type and count on to TypedItem.
 */
#include "items/UtilityItem.hpp"

namespace tarnix {

UtilityItem::UtilityItem(UtilityItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
