/*
 * Holds the rules shared by the vital stats, with the texts and maximum bonuses of the separate
 * kinds. Changes run from changeValue through setValue to setValueUpTo, which alone writes the
 * value after construction. The maximum is not stored: it is 100 plus a virtual bonus, which for
 * stamina and health is looked up in the shared player's inventory at each call. Reads are cut to
 * that maximum without altering what is stored.
 */
#include "state/PlayerStat.hpp"

#include "core/AppTestSettings.hpp"
#include "core/DecodeIntFacade.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"

#include <algorithm>

namespace tarnix {
PlayerStat::PlayerStat(std::int64_t value)
    : _currentValue(value)
{
}

// The amount is added to the stored value, not to the one shown. With 130 stored and a maximum of
// 100, a change of -10 gives 120, which is held to 100, so the player sees no drop.
void PlayerStat::changeValue(std::int64_t amount)
{
    setValue(saturatingSum(_currentValue, amount));
}

void PlayerStat::setValue(std::int64_t value)
{
    setValueUpTo(value, maximumValue());
}

void PlayerStat::setValueUpTo(std::int64_t value, std::int64_t ceiling)
{
    // Not std::clamp, whose bounds must be in order: a damaged save can make the maximum
    // negative, and then the value is that maximum.
    _currentValue = std::min(std::max<std::int64_t>(value, 0), ceiling);
}

// The bonus is virtual: a stamina bonus of 15 makes the maximum 115, while food and water stay at
// 100.
std::int64_t PlayerStat::maximumValue() const
{
    return saturatingSum(baseMaximum, maximumBonus());
}

// The excess is hidden, not removed: 115 stored reads as 100 while the maximum is 100, and as 115
// again once a bonus of 15 returns.
std::int64_t PlayerStat::currentValue() const
{
    return std::min(_currentValue, maximumValue());
}

// Saves the stored value rather than currentValue(), so an excess above the maximum survives a
// save.
void PlayerStat::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(_currentValue, currentValueStatKey);
}

// The value is not held to the maximum here. That depends on the shared player's inventory, which
// PlayerStorage::load replaces only after decoding, so a bonus owned in the save would not count
// yet.
std::int64_t PlayerStat::decodedValue(const kit::KeyedUnarchiver& coder)
{
    return DecodeIntFacade::decodeInt(coder, currentValueStatKey, 100);
}

std::shared_ptr<FoodStat> FoodStat::decode(kit::KeyedUnarchiver& coder)
{
    return std::make_shared<FoodStat>(decodedValue(coder));
}

std::string FoodStat::fullDescription() const
{
    return "This is how hungry you are.  When this stat gets to zero you will be starving and start losing health "
           "as you perform more actions. Gather food and then eat it (from your inventory) to keep it above zero.";
}

std::shared_ptr<WaterStat> WaterStat::decode(kit::KeyedUnarchiver& coder)
{
    return std::make_shared<WaterStat>(decodedValue(coder));
}

std::string WaterStat::fullDescription() const
{
    return "This is how thirsty you are.  When this stat gets to zero you will be dehydrated and start losing "
           "health as you perform more actions.  Drink water when you can to keep it above zero.";
}

std::shared_ptr<StaminaStat> StaminaStat::decode(kit::KeyedUnarchiver& coder)
{
    return std::make_shared<StaminaStat>(decodedValue(coder));
}

std::string StaminaStat::fullDescription() const
{
    return "This is how much energy you have.  When this stat gets to zero you will not be able to do anything "
           "except sleep. Go to sleep regularly to keep up your stamina.";
}

std::int64_t StaminaStat::staminaBonus()
{
    // The smaller bonus wins when both are held, as it always has.
    if (Player::shared().inventory->ownsItem("staminaBonus")) return 15;
    if (Player::shared().inventory->ownsItem("staminaBonusB")) return 30;
    return 0;
}

std::shared_ptr<HealthStat> HealthStat::decode(kit::KeyedUnarchiver& coder)
{
    return std::make_shared<HealthStat>(decodedValue(coder));
}

void HealthStat::changeValue(std::int64_t amount)
{
    // The switch blocks healing as well as damage made through changeValue. setValue and
    // setValueUpTo are not virtual and still change health.
    if (AppTestSettings::isStatsInvincibleOn()) return;
    PlayerStat::changeValue(amount);
}

std::string HealthStat::fullDescription() const
{
    return "This is how healthy you are.  When this stat gets to zero you will fall unconscious and often have "
           "items stolen from you by nearby enemies. They will also drag you back to your last save point. Keeping "
           "yourself well fed and watered will help improve your health. Getting hit by enemies will decrease your "
           "health.  Unlocking achievements will increase your maximum health.";
}

// With 5 achievements the bonus is 15 and the maximum health 115. The product saturates, so a huge
// count from a save cannot overflow.
std::int64_t HealthStat::maximumBonus() const
{
    return saturatingProduct(3, achievementCount());
}

std::int64_t achievementCount()
{
    auto crystals = Player::shared().inventory->firstOwnedItem("achievement");
    return crystals ? crystals->count() : 0;
}

}
