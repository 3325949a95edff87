/*
 * Builds, saves and loads magic items, adding the type and the power and charges to the keys Item
 * handles.
 */
#include "items/MagicItem.hpp"


namespace tarnix {

std::string displayName(MagicItemType type)
{
    return std::string(rowOf(magicItemTypeTable, type).displayName);
}

MagicItem::MagicItem(MagicItemType type, std::int64_t count)
    : TypedItem(type, count)
    , PowerAndCharges(drawn())
{
}

std::shared_ptr<MagicItem> MagicItem::decode(kit::KeyedUnarchiver& coder)
{
    auto item = decodeKind<MagicItem>(coder, magicItemTypeKey, MagicItemType::staminaBonus);
    item->decodePowerAndCharges(coder, magicKeys);
    return item;
}

void MagicItem::encode(kit::KeyedArchiver& coder) const
{
    Item::encode(coder);
    // An item without a type writes the shared keys only, so neither a type nor power and charges
    // reach the archive.
    if (!storedType) return;
    encodeType(coder, magicItemTypeKey);
    encodePowerAndCharges(coder, magicKeys);
}

}
