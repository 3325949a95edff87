/*
 * Saves a potion stack together with its expiry, and turns that expiry into whole minutes left.
 */
#include "items/PotionItem.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "kit/Date.hpp"

namespace tarnix {

PotionItem::PotionItem(PotionItemType type, std::int64_t count)
    : TypedItem(type, count)
{
}

std::shared_ptr<PotionItem> PotionItem::decode(kit::KeyedUnarchiver& coder)
{
    auto item = decodeKind<PotionItem>(coder, potionItemTypeKey, PotionItemType::potion1);
    item->potionExpiry = coder.decodeDouble(potionExpiryKey);
    return item;
}

void PotionItem::encode(kit::KeyedArchiver& coder) const
{
    encodeWithType(coder, potionItemTypeKey);
    coder.encodeDouble(potionExpiry, potionExpiryKey);
}

std::int64_t PotionItem::minutesRemaining() const
{
    // Read once, so the active check and the subtraction use the same moment; a second reading
    // could already lie past the expiry.
    const double now = kit::Date::now().secondsSince1970;
    if (!isActive(now)) return 0;
    double remaining = potionExpiry - now;
    if (remaining < 1) remaining = 1;
    // With 90 seconds left this gives 1, with 59 it gives 0.
    return truncatedTowardZero(remaining / 60);
}

}
