/*
 * Passes type and count on to TypedItem and adds nothing.
 */
#include "items/HomeItem.hpp"

namespace tarnix {

HomeItem::HomeItem(HomeItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
