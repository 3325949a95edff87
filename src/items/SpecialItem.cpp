/*
 * Builds a stack by passing type and count to TypedItem.
 */
#include "items/SpecialItem.hpp"

namespace tarnix {

SpecialItem::SpecialItem(SpecialItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
