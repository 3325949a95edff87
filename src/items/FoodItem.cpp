/*
 * Passes construction to TypedItem and gives a food's name straight from its type, without needing
 * an item.
 */
#include "items/FoodItem.hpp"

namespace tarnix {

std::string displayName(FoodItemType type)
{
    return std::string(rowOf(foodItemTypeTable, type).displayName);
}

FoodItem::FoodItem(FoodItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

}
