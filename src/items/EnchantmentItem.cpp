#include "items/EnchantmentItem.hpp"

#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"

namespace tarnix {

EnchantmentItem::EnchantmentItem(EnchantmentItemType type, std::int64_t count)
    : TypedItem(type, count)
{
    power = 1 + randomInt(100);
    charges = 100;
}

std::shared_ptr<EnchantmentItem> EnchantmentItem::decode(kit::KeyedUnarchiver& coder)
{
    auto item = decodeKind<EnchantmentItem>(coder, enchantmentItemTypeKey, EnchantmentItemType::enchant1);
    item->power = coder.decodeInteger(enchantmentPowerKey);
    item->charges = coder.decodeInteger(enchantmentChargesKey);
    return item;
}

void EnchantmentItem::encode(kit::KeyedArchiver& coder) const
{
    Item::encode(coder);
    if (!storedType) return;
    encodeType(coder, enchantmentItemTypeKey);
    coder.encodeInteger(power, enchantmentPowerKey);
    coder.encodeInteger(charges, enchantmentChargesKey);
}

std::int64_t EnchantmentItem::buyPrice() const
{
    return saturatingProduct(power, 100);
}

std::int64_t EnchantmentItem::sellPrice() const
{
    return saturatingProduct(power, 50);
}

std::int64_t EnchantmentItem::gemPrice() const
{
    return storedType ? 250 : 0;
}

std::string EnchantmentItem::itemDescription() const
{
    return textFromRow(&Row::itemDescription, "");
}

std::string EnchantmentItem::displayName() const
{
    return textFromRow(&Row::displayName, unknownItemName);
}

ItemUseCategory EnchantmentItem::useCategory() const
{
    return fromRow(&Row::useCategory, ItemUseCategory::general);
}

float EnchantmentItem::sortOrder() const
{
    return fromRow(&Row::sortOrder, sortOrderWithoutType);
}

}
