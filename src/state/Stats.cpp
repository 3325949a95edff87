/*
 * Keeps the player's vital values and the experience total, and converts between experience and
 * levels. levelFor takes a square root to get a level, and experienceAt is its inverse, used to
 * find where a level starts. Experience is added through addXp, which applies event multipliers,
 * and addLevels ends there too. Saving covers the four vitals and the experience; the fighting
 * skills are neither written nor read back.
 */
#include "state/Stats.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "core/EventFacade.hpp"
#include "core/DecodeIntFacade.hpp"
#include "state/Player.hpp"
#include "core/SaturatingArithmetic.hpp"

#include <cmath>

namespace tarnix {
namespace {

// A value missing from a save comes back full, as it always has.
constexpr std::int64_t missingStatValue = 100;
// This and wakeUpStamina are changes passed to changeValue, not values to set.
constexpr std::int64_t emptyStomach = -99999;
constexpr std::int64_t wakeUpStamina = 10;

// The experience at which a level starts, before any rounding.
double experienceAt(double level)
{
    // Solves level = sqrt(xp) * constant for xp. If the constant were 0.5, level 3 would start at
    // (3 / 0.5) squared, which is 36.
    const double root = level / Stats::xpToLevelConstant;
    return root * root;
}

// Never returns null, so decode can store the result without a check.
template <class Stat>
std::shared_ptr<Stat> decodedStat(kit::KeyedUnarchiver& coder, const char* key)
{
    auto stat = coder.decodeObject<Stat>(key);
    return stat ? stat : std::make_shared<Stat>(missingStatValue);
}

}

Stats::Stats()
    : food(std::make_shared<FoodStat>(defaultInitialFood))
    , health(std::make_shared<HealthStat>(defaultInitialHealth))
    , stamina(std::make_shared<StaminaStat>(defaultInitialStamina))
    , water(std::make_shared<WaterStat>(defaultInitialWater))
{
}

std::int64_t Stats::levelFor(std::int64_t experience)
{
    // A damaged save may hold negative experience, whose root has no level.
    if (experience <= 0) return 0;
    // Rounding down means a level counts only once fully reached: with a constant of 0.5, 35
    // experience gives 2.96 and so level 2, while 36 gives level 3.
    return truncatedTowardZero(std::floor(std::sqrt(static_cast<double>(experience)) * xpToLevelConstant));
}

void Stats::addXp(std::int64_t amount)
{
    // Without an active, unlocked event the amount is added as it stands. An amount of 50 becomes
    // 150 under a triple event and 100 under a double one.
    if (auto event = EventFacade().activeEvent(); event && event->isUnlocked()) {
        switch (event->eventType) {
        case EventType::stPatricksDayTripleXp:
        case EventType::blindDogMonthTripleXp:
            amount = saturatingProduct(amount, 3);
            break;
        case EventType::doubleXp:
            amount = saturatingProduct(amount, 2);
            break;
        default:
            break;
        }
    }
    xp = saturatingSum(xp, amount);
}

void Stats::addLevels(std::int64_t count)
{
    // Rounded up because experience is a whole number and one point short would miss the level.
    // With a constant of 0.3, level 4 starts at 177.8, so the target is 178; 177 would still be
    // level 3.
    const double target = std::ceil(experienceAt(static_cast<double>(saturatingSum(count, level()))));
    const std::int64_t difference = saturatingSum(truncatedTowardZero(target), -xp);
    // A difference below one adds nothing, as the total already stands at the target or above it.
    if (difference >= 1) addXp(difference);
}

float Stats::levelProgress() const
{
    const auto current = static_cast<double>(level());
    const double start = experienceAt(current);
    const double next = experienceAt(current + 1);
    // The share of the way from this level's start to the next one's. With a constant of 0.5 and
    // 50 experience, level 3 runs from 36 to 64, giving 14 / 28 = 0.5.
    return static_cast<float>((static_cast<double>(xp) - start) / (next - start));
}

void Stats::replenishAll()
{
    food->setValueUpTo(PlayerStat::baseMaximum, PlayerStat::baseMaximum);
    water->setValueUpTo(PlayerStat::baseMaximum, PlayerStat::baseMaximum);
    health->setValue(health->maximumValue());
    stamina->setValue(stamina->maximumValue());
}

void Stats::applyStatImpacts(const std::vector<StatImpact>& statImpacts)
{
    for (const auto& statImpact : statImpacts) {
        // No caller leaves out the amount; an impact without one changes nothing.
        if (!statImpact.statType || !statImpact.impact) continue;
        switch (*statImpact.statType) {
        case StatType::health: health->changeValue(*statImpact.impact); break;
        case StatType::stamina: stamina->changeValue(*statImpact.impact); break;
        case StatType::food: food->changeValue(*statImpact.impact); break;
        case StatType::water: water->changeValue(*statImpact.impact); break;
        // Impacts on fighting skills are dropped here; only the four vitals change.
        case StatType::attackMelee:
        case StatType::attackRanged:
        case StatType::defence:
        case StatType::stealth:
            break;
        }
    }
}

void Stats::restoreAfterKnockout()
{
    // Works on the shared player's stats, not on a Stats object held elsewhere.
    auto& stats = *Player::shared().stats;
    // Half the maximum, cut toward zero, so 105 gives 52. It is passed on as a change to the
    // health left, not as the new value.
    const std::int64_t halfHealth = truncatedTowardZero(static_cast<double>(stats.health->maximumValue()) / 2);
    stats.applyStatImpacts({
        {StatType::stamina, wakeUpStamina},
        {StatType::food, emptyStomach},
        {StatType::health, halfHealth},
    });
}

// The list shares the stat objects, so changing one through it changes this player's stat.
std::vector<std::shared_ptr<PlayerStat>> Stats::allStats() const
{
    return {health, stamina, food, water};
}

std::vector<std::shared_ptr<PlayerSkill>> Stats::allSkills() const
{
    return {attackMelee, attackRanged, defence, stealth};
}

std::vector<std::shared_ptr<PlayerSkill>> Stats::meleeFightSkills() const
{
    return {attackMelee, defence, stealth};
}

std::vector<std::shared_ptr<PlayerSkill>> Stats::rangedFightSkills() const
{
    return {attackRanged, defence, stealth};
}

std::shared_ptr<Stats> Stats::decode(kit::KeyedUnarchiver& coder)
{
    auto stats = std::make_shared<Stats>();
    stats->food = decodedStat<FoodStat>(coder, foodStatKey);
    stats->health = decodedStat<HealthStat>(coder, healthStatKey);
    stats->stamina = decodedStat<StaminaStat>(coder, staminaStatKey);
    stats->water = decodedStat<WaterStat>(coder, waterStatKey);
    stats->xp = DecodeIntFacade::decodeInt(coder, xpStatKey, 0);
    return stats;
}

// Uses the same five keys as decode; change both together, or a value comes back as its fallback.
void Stats::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeInteger(xp, xpStatKey);
    coder.encodeObject(food, foodStatKey);
    coder.encodeObject(health, healthStatKey);
    coder.encodeObject(stamina, staminaStatKey);
    coder.encodeObject(water, waterStatKey);
}

}
