/*
 * Words a boat's description around its squaresAtOnce; a boat without type has an empty one.
 */
#include "items/TransportItem.hpp"

namespace tarnix {

TransportItem::TransportItem(TransportItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::string TransportItem::itemDescription() const
{
    if (!storedType) return "";
    auto squares = rowOf(transportItemTypeTable, *storedType).squaresAtOnce;
    if (squares == 0) return "Used for crossing the oceans";
    // raftB has 5 and reads "Travel 5 squares by Sea at once".
    return "Travel " + std::to_string(squares) + " squares by Sea at once";
}

}
