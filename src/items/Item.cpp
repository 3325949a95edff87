/*
 * Holds the answers an item gives when its kind overrides nothing, and the part of saving and
 * loading that the kinds share. A new item draws its own unique id on construction; encode writes
 * the shared keys, and decodeBase reads them back over the freshly made item.
 */
#include "items/Item.hpp"

#include "kit/Uuid.hpp"

namespace tarnix {

Item::Item()
    : uniqueItemId(kit::makeUuid())
{
}

std::int64_t Item::buyPrice() const
{
    return 99999;
}

std::int64_t Item::sellPrice() const
{
    // buyPrice is virtual, so a kind that overrides it alone sells at half its own price, rounded
    // down: 25 gives 12.
    return buyPrice() / 2;
}

std::int64_t Item::gemPrice() const
{
    return 999;
}

std::string Item::itemDescription() const
{
    return "";
}

std::string Item::displayName() const
{
    return "";
}

ItemFamily Item::family() const
{
    return ItemFamily::special;
}

bool Item::isStackable() const
{
    return true;
}

std::string Item::imageName() const
{
    return itemId;
}

ItemUseCategory Item::useCategory() const
{
    return ItemUseCategory::general;
}

float Item::sortOrder() const
{
    return 0.0f;
}

std::int64_t Item::unlockLevel() const
{
    return 0;
}

void Item::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(_count, itemCountKey);
    coder.encodeString(itemId, itemIdKey);
    coder.encodeBool(isEquipped, itemEquippedKey);
    coder.encodeString(uniqueItemId, itemUniqueIdKey);
    coder.encodeInteger(quality, itemQualityKey);
}

void Item::decodeBase(const kit::KeyedUnarchiver& coder)
{
    _count = coder.decodeInteger(itemCountKey);
    itemId = coder.decodeString(itemIdKey, maximumSavedIdBytes).value_or("");
    isEquipped = coder.decodeBool(itemEquippedKey);
    // Without a stored id the one drawn by the constructor stays, so the piece still has an id.
    if (auto stored = coder.decodeString(itemUniqueIdKey, maximumSavedIdBytes)) uniqueItemId = *stored;
    // A stored 0 stays 0; only a missing key gives 100.
    quality = coder.containsValue(itemQualityKey) ? coder.decodeInteger(itemQualityKey) : 100;
    isLocked = false;
}

}
