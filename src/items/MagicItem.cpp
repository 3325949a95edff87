#include "items/MagicItem.hpp"

#include "core/RandomInt.hpp"

namespace tarnix {

std::string displayName(MagicItemType type)
{
    return std::string(rowOf(magicItemTypeTable, type).displayName);
}

MagicItem::MagicItem(MagicItemType type, std::int64_t count)
    : TypedItem(type, count)
{
    power = 1 + randomInt(100);
    charges = 100;
}

std::shared_ptr<MagicItem> MagicItem::decode(kit::KeyedUnarchiver& coder)
{
    auto item = decodeKind<MagicItem>(coder, magicItemTypeKey, MagicItemType::staminaBonus);
    item->power = coder.decodeInteger(magicPowerKey);
    item->charges = coder.decodeInteger(magicChargesKey);
    return item;
}

void MagicItem::encode(kit::KeyedArchiver& coder) const
{
    Item::encode(coder);
    if (!storedType) return;
    encodeType(coder, magicItemTypeKey);
    coder.encodeInteger(power, magicPowerKey);
    coder.encodeInteger(charges, magicChargesKey);
}

}
