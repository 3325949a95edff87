/*
 * Fills a mount's description from its table row, 3 squares for landMount1; without a type it is
 * empty.
 */
#include "items/MountItem.hpp"

namespace tarnix {

MountItem::MountItem(MountItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::string MountItem::itemDescription() const
{
    if (!storedType) return "";
    auto squares = rowOf(mountItemTypeTable, *storedType).squaresAtOnce;
    return "Travel " + std::to_string(squares) + " squares by Land at once";
}

}
