/*
 * Creates, prices and archives rings, whose state is spread over two bases: TypedItem holds the
 * type and PowerAndCharges the power and charges. Encoding and decoding must handle both, with the
 * same keys on each side.
 */
#include "items/EnchantmentItem.hpp"

#include "core/SaturatingArithmetic.hpp"

namespace tarnix {

EnchantmentItem::EnchantmentItem(EnchantmentItemType type, std::int64_t count)
    : TypedItem(type, count)
    , PowerAndCharges(drawn())
{
}

std::shared_ptr<EnchantmentItem> EnchantmentItem::decode(kit::KeyedUnarchiver& coder)
{
    auto item = decodeKind<EnchantmentItem>(coder, enchantmentItemTypeKey, EnchantmentItemType::enchant1);
    item->decodePowerAndCharges(coder, enchantmentKeys);
    return item;
}

void EnchantmentItem::encode(kit::KeyedArchiver& coder) const
{
    // Item's own part is written even for a ring without type; such a ring then stops before its
    // type, power and charges.
    Item::encode(coder);
    if (!storedType) return;
    encodeType(coder, enchantmentItemTypeKey);
    encodePowerAndCharges(coder, enchantmentKeys);
}

std::int64_t EnchantmentItem::buyPrice() const
{
    // A power of 37 costs 3700 and sells for 1850. Drawn powers reach 10000 at most, and a larger
    // product stops at the integer limit instead of wrapping.
    return saturatingProduct(power, 100);
}

std::int64_t EnchantmentItem::sellPrice() const
{
    return saturatingProduct(power, 50);
}

std::int64_t EnchantmentItem::gemPrice() const
{
    // Gems ignore the power: a ring of power 1 costs as many as one of power 100.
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
