/*
 * Looks up the name of a bare resource type and builds stacks through TypedItem.
 */
#include "items/ResourceItem.hpp"

namespace tarnix {

std::string displayName(ResourceItemType type)
{
    return std::string(rowOf(resourceItemTypeTable, type).displayName);
}

ResourceItem::ResourceItem(ResourceItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
