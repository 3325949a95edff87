/*
 * Works out a weapon's attack bonus from its row and its own quality, and words the description
 * around that bonus. Without a type the bonus is 0 and the description empty.
 */
#include "items/WeaponItem.hpp"

#include "items/FoodItem.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/ResourceItem.hpp"

namespace tarnix {

std::string displayName(WeaponItemType type)
{
    return std::string(rowOf(weaponItemTypeTable, type).displayName);
}

WeaponItem::WeaponItem(WeaponItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::int64_t WeaponItem::attackBonus() const
{
    if (!storedType) return 0;
    const auto& row = rowOf(weaponItemTypeTable, *storedType);
    // In doubles, so that a quality from a damaged save cannot overflow.
    double value = static_cast<double>(row.tierBase) +
                   static_cast<double>(row.qualityFactor) * (static_cast<double>(quality) - 100.0) / 100.0;
    // A staff of quality 110 has 10 + 15 × 10 / 100 = 11.5, which becomes 12.
    return roundedHalfAwayFromZero(value);
}

std::string WeaponItem::itemDescription() const
{
    if (!storedType) return "";
    // Only the first bow names the hunt; bowB to bowF state their ranged bonus like the rest.
    if (*storedType == WeaponItemType::bow) {
        return "Allows hunting for " + tarnix::displayName(ResourceItemType::hide) + " & " +
               tarnix::displayName(FoodItemType::meat);
    }
    const char* skill = rowOf(weaponItemTypeTable, *storedType).isRanged ? "Ranged" : "Melee";
    return std::string("Increases your base ") + skill + " attack by " + std::to_string(attackBonus()) + " points";
}

float WeaponItem::sortOrder() const
{
    // With 24 rows, staffF gets 0 and bow gets 23.
    return typesFollowing();
}

}
