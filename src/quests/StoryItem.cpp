/*
 * Hands the story kind and count straight to TypedItem, adding nothing.
 */
#include "quests/StoryItem.hpp"

namespace tarnix {

StoryItem::StoryItem(StoryItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
