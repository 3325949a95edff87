/*
 * Makes tames with randomly drawn fighting values and carries those values through the archive. A
 * new tame draws in the public constructor, while decode replaces the zero defaults with the saved
 * numbers.
 */
#include "items/TameItem.hpp"

#include "core/RandomInt.hpp"

namespace tarnix {

TameItem::TameItem(TameItemType type, std::int64_t count)
    : TypedItem(type, count)
{
    strength = randomInt(20) + 1;
    health = randomInt(20) + 1;
    isFavouriteTame = false;
}

std::shared_ptr<TameItem> TameItem::decode(kit::KeyedUnarchiver& coder)
{
    // Reads the base keys and the type. Nothing is drawn here, because decodeKind uses the
    // constructor without type.
    auto item = decodeKind<TameItem>(coder, tameItemTypeKey, TameItemType::tame1);
    item->health = coder.decodeInteger(tameHealthKey);
    item->strength = coder.decodeInteger(tameStrengthKey);
    item->isFavouriteTame = coder.decodeBool(tameFavouriteKey);
    return item;
}

void TameItem::encode(kit::KeyedArchiver& coder) const
{
    // The keys written here must be the ones decode reads, or a saved tame would lose its values.
    encodeWithType(coder, tameItemTypeKey);
    coder.encodeInteger(health, tameHealthKey);
    coder.encodeInteger(strength, tameStrengthKey);
    coder.encodeBool(isFavouriteTame, tameFavouriteKey);
}

// Health and strength do not depend on the type, so a tame of an unknown type still
// shows them.
std::string TameItem::itemDescription() const
{
    return "Used for multiplayer PvP fights (Health: " + std::to_string(health) +
           ", Strength: " + std::to_string(strength) + ")";
}

}
