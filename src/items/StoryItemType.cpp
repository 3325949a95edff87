/*
 * Looks up a scroll's title by its type's position in storyItemTypeTable.
 */
#include "items/StoryItemType.hpp"

namespace tarnix {

std::string title(StoryItemType type)
{
    return std::string(rowOf(storyItemTypeTable, type).title);
}

}
