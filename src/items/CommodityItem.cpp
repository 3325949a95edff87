/*
 * Passes type and count on to TypedItem; the class adds no state.
 */
#include "items/CommodityItem.hpp"

namespace tarnix {

CommodityItem::CommodityItem(CommodityItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
