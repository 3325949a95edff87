/*
 * Works out the fighting skills from what the shared player owns and which class is chosen. Each
 * bonus starts as the number of one item, 0 if there is no such item, and is scaled by the class
 * multiplier for that skill. value() then adds the base of 100, and the melee and ranged skills
 * pass through one more step for the developer's switch. Nothing is cached, so the shared player's
 * inventory and customisation must be in place before a bonus is read.
 */
#include "state/PlayerSkill.hpp"

#include "core/AppTestSettings.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "items/WeaponItem.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"

#include <optional>

namespace tarnix {
namespace {

constexpr std::int64_t strongManFactor = 10;

// A multiplier of 1 leaves the bonus exactly as it is; any other scales it in double
// precision and drops the fraction toward zero.
std::int64_t scaled(std::int64_t bonus, double multiplier)
{
    // Returning early also avoids the trip through double, which cannot hold every whole number
    // above 2^53. With a multiplier of 1.5, a bonus of 15 becomes 22.5 and so 22.
    if (multiplier == 1) return bonus;
    return truncatedTowardZero(static_cast<double>(bonus) * multiplier);
}

// Goes through playerClass(), so a class position outside the case list scales as a knight does.
ClassMultipliers playerMultipliers()
{
    return classMultipliers(Player::shared().customisation->playerClass());
}

std::int64_t equippedWeaponBonus(bool ranged)
{
    auto weapon = Player::shared().inventory->equippedWeapon(ranged);
    return weapon ? weapon->attackBonus() : 0;
}

// The base is added before the factor, so the whole skill grows tenfold: a bonus of 20 gives 120,
// or 1200 with the switch on. Both steps saturate, so a huge bonus stops at the integer limit
// instead of overflowing.
std::int64_t strongManValue(std::int64_t bonus)
{
    auto value = saturatingSum(bonus, PlayerSkill::baseValue);
    return AppTestSettings::isStatsStrongManOn() ? saturatingProduct(value, strongManFactor) : value;
}

}

// The defence and stealth skills use this version, with their own bonus() called through the
// virtual, so the strong-man switch does not touch them.
std::int64_t PlayerSkill::value() const
{
    return saturatingSum(bonus(), baseValue);
}

// Only value() sees the switch; code that reads bonus() gets the same number whether it is on or
// off.
std::int64_t AttackMeleeSkill::value() const
{
    return strongManValue(bonus());
}

std::string AttackMeleeSkill::explanation() const
{
    return "This is how good you are at hand to hand combat.  This improves the chances of melee attacks hitting "
           "the enemy & improves the damage done when they do hit. The greater the difference between your enemy's "
           "stat and your stat, the bigger the effect. It also helps you gather more efficiently. You can increase "
           "it by obtaining certain items.";
}

std::int64_t AttackMeleeSkill::meleeWeaponBonus()
{
    return scaled(equippedWeaponBonus(false), playerMultipliers().melee);
}

std::int64_t AttackRangedSkill::value() const
{
    return strongManValue(bonus());
}

std::string AttackRangedSkill::explanation() const
{
    return "This is how good you are at ranged combat.  This improves the chances of ranged attacks hitting the "
           "enemy & improves the damage done when they do hit. The greater the difference between your enemy's "
           "stat and your stat, the bigger the effect.  You can increase it by obtaining certain items.";
}

std::int64_t AttackRangedSkill::rangedWeaponBonus()
{
    return scaled(equippedWeaponBonus(true), playerMultipliers().ranged);
}

std::string DefenceSkill::explanation() const
{
    return "This is how good you are at defending against enemy attacks.  This reduces the chance an enemy will "
           "strike successfully and also reduces the damage done by successful enemy hits. The greater the "
           "difference between your enemy's stat and your stat, the bigger the effect.  You can increase it by "
           "obtaining certain items.";
}

// Without a shield the bonus is 0 whatever the class, and the skill shows the bare 100.
std::int64_t DefenceSkill::armourDefenceBonus()
{
    auto shield = Player::shared().inventory->bestArmour();
    return scaled(shield ? shield->defenceValue() : 0, playerMultipliers().defence);
}

std::string StealthSkill::explanation() const
{
    return "This is how good you are at sneaking & fleeing.  This improves the chances of successfully sneaking up "
           "on an enemy while hunting (by slowing the slider) & improves the chances of fleeing from a fight. The "
           "greater the difference between your enemy's stat and your stat, the bigger the effect.  You can "
           "increase it by obtaining certain items.";
}

std::int64_t StealthSkill::cloakStealthBonus()
{
    auto cloak = Player::shared().inventory->bestCloak();
    return scaled(cloak ? cloak->stealthValue() : 0, playerMultipliers().stealth);
}

}
