#pragma once
// The power and charges a ring or a magic item carries. Power (1 to 100) is drawn when the
// piece is made and sets a ring's price; each critical result a ring grants spends a charge.
// Both kinds save the two numbers under keys of their own, right after the item's type.
#include "kit/KeyedArchiver.hpp"

#include <cstdint>

namespace tarnix {

struct PowerAndCharges {
    // The two archive keys of one kind.
    struct Keys {
        const char* power;
        const char* charges;
    };
    static constexpr Keys enchantmentKeys{"enchantmentPowerKey", "enchantmentChargesKey"};
    static constexpr Keys magicKeys{"magicPowerKey", "magicChargesKey"};

    // A new piece's: power drawn from randomInt, full charges.
    static PowerAndCharges drawn();
    // Power, then charges. A missing or unreadable number reads as 0.
    void encodePowerAndCharges(kit::KeyedArchiver& coder, const Keys& keys) const;
    void decodePowerAndCharges(const kit::KeyedUnarchiver& coder, const Keys& keys);

    std::int64_t power = 1;
    std::int64_t charges = fullCharges;     // one is spent on each critical granted

    static constexpr std::int64_t fullCharges = 100;
};

}
