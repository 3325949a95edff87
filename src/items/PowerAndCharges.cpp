/*
 * Draws the numbers of a new piece and carries them to and from an archive; saving and loading
 * must be given the same Keys.
 */
#include "items/PowerAndCharges.hpp"

#include "core/RandomInt.hpp"

namespace tarnix {

PowerAndCharges PowerAndCharges::drawn()
{
    // The added 1 keeps power from being 0: a draw of 0 becomes 1.
    return {1 + randomInt(100), fullCharges};
}

void PowerAndCharges::encodePowerAndCharges(kit::KeyedArchiver& coder, const Keys& keys) const
{
    coder.encodeInteger(power, keys.power);
    coder.encodeInteger(charges, keys.charges);
}

void PowerAndCharges::decodePowerAndCharges(const kit::KeyedUnarchiver& coder, const Keys& keys)
{
    power = coder.decodeInteger(keys.power);
    charges = coder.decodeInteger(keys.charges);
}

}
