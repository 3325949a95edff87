/*
 * Builds an enemy's level, family, id, name and four stats, then answers questions about its
 * picture, weak point, rarity and encounters. Fixed kinds start from a base value for their type
 * and generated ones from breed and purity; both then grow by level, gain attack at night and vary
 * by a small draw. Level and family depend on the player's gear and the settings at the moment of
 * making, so two enemies of one kind can differ. Encounter counts are kept in records under the
 * enemy's id, filled from the settings counters when first needed.
 */
#include "combat/Enemy.hpp"

#include "combat/EnemyEncounterRecords.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "core/DayNightFacade.hpp"
#include "core/ImageFacade.hpp"
#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "core/TextUtilities.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Resources.hpp"
#include "world/WorldPlayer.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace tarnix {
namespace {

using E = EnemyType;

// Achievement flags that turn bosses of the first realms into wraiths once won.
const std::string bossKillerKey = "bossKiller";
const std::string bossesKillerKey = "bossesKiller";
const std::string triBossKillerKey = "triBossKiller";
const std::string quadBossKillerKey = "quadBossKiller";

// Prefixes of the per-enemy counters that older versions kept in the settings.
const std::string seenCountPrefix = "EnemySeenCountKey";
const std::string killedCountPrefix = "EnemyKilledCountKey";
const std::string seenFlagPrefix = "EnemySeenKey";
const std::string killedFlagPrefix = "EnemyKilledKey";

// Half of this goes to each side, so a stat lands up to 2 below or above its value.
constexpr std::int64_t statSpreadWidth = 4;
constexpr double wraithOpacity = 0.3;

std::int64_t spreadWidth(bool noSpread)
{
    return noSpread ? 0 : statSpreadWidth;
}

// The breeds span 20 points, less than the 55 between Mongrel and Crossbreed: a Mongrel ghoul
// starts at 200, a Crossbreed barbarian at 235.
std::int64_t breedBase(EnemyAnatomySource breed)
{
    switch (breed) {
    case EnemyAnatomySource::barbarian: return 200;
    case EnemyAnatomySource::diabolos: return 205;
    case EnemyAnatomySource::lich: return 210;
    case EnemyAnatomySource::werewolf: return 215;
    case EnemyAnatomySource::ghoul: return 220;
    }
    // Covers a value that none of the cases names.
    return 200;
}

std::int64_t purityBonus(EnemyPurity purity)
{
    switch (purity) {
    case EnemyPurity::Purebred: return 45;
    case EnemyPurity::Crossbreed: return 35;
    case EnemyPurity::Mongrel: return -20;
    }
    return 0;
}

// A base grows by a third of a point a level: base / 100 × (level / 3 + 100), truncated.
std::int64_t grownByLevel(std::int64_t base, std::int64_t level)
{
    // Base 200 at level 30 gives 2 × 110 = 220; at level 1 it gives 200.67, cut to 200.
    return static_cast<std::int64_t>(static_cast<double>(base) / 100.0 *
                                     (static_cast<double>(level) / 3.0 + 100.0));
}

EnemyRarity proceduralRarity(const ProceduralEnemy& proceduralEnemy)
{
    using R = EnemyRarity;
    // Purity is settled before breed, so even a Mongrel ghoul is veryCommon.
    if (proceduralEnemy.purity == EnemyPurity::Mongrel) return R::veryCommon;
    const bool purebred = proceduralEnemy.purity == EnemyPurity::Purebred;
    switch (proceduralEnemy.breed) {
    case EnemyAnatomySource::barbarian:
    case EnemyAnatomySource::diabolos: return R::rare;
    case EnemyAnatomySource::lich:
    case EnemyAnatomySource::werewolf: return purebred ? R::veryRare : R::rare;
    case EnemyAnatomySource::ghoul: return purebred ? R::extremelyRare : R::veryRare;
    }
    return R::veryCommon;
}

// Characters as a reader counts them, not bytes.
std::int64_t characterCount(std::string_view text)
{
    // In UTF-8 the bytes after a character's first have 10 as their top bits. Skipping them counts
    // an accented letter stored in two bytes as one.
    return std::count_if(text.begin(), text.end(),
                         [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

// The records count in 32 bits: an old counter beyond that keeps the largest count rather
// than wrapping round, and a negative one counts nothing.
std::int64_t recordCount(std::int64_t count)
{
    return std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max());
}

}

// The zero stats keep the pointers filled until the body knows the level and family that the real
// values need.
Enemy::Enemy(EnemyType type, MapType mapType, bool noSpread)
    : attack(std::make_shared<AttackMeleeEnemyStat>(0))
    , defence(std::make_shared<DefenceEnemyStat>(0))
    , health(std::make_shared<HealthEnemyStat>(0))
    , stealth(std::make_shared<StealthEnemyStat>(0))
    , enemyIndex(enemyIndexOf(type))
    , enemyDescriptor(type, nullptr)
{
    enemyDescriptor.fillTexts();
    level = enemyLevel(mapType);
    this->type = type;
    this->mapType = mapType;
    // The family depends on the type and realm set just above, and the id, stats and name below
    // depend on the family.
    family = computeFamily();
    enemyId = std::string(kit::rawValue(type));
    // The suffix keeps a flame enemy's encounter counts apart from those of the normal kind; a
    // wraith shares the normal kind's id.
    if (family == EnemyFamily::flame) enemyId += "Flame";
    const auto value = enemyStatValue(type, family, level);
    const auto width = spreadWidth(noSpread);
    attack = std::make_shared<AttackMeleeEnemyStat>(spread(withNightBonus(value), width));
    // The night bonus goes on before the draw and to attack alone: a value of 100 at night gives
    // an attack of 103 to 107 and other stats of 98 to 102.
    defence = std::make_shared<DefenceEnemyStat>(spread(value, width));
    health = std::make_shared<HealthEnemyStat>(spread(value, width));
    stealth = std::make_shared<StealthEnemyStat>(spread(value, width));
    displayName = enemyDescriptor.displayName(family);
}

Enemy::Enemy(std::shared_ptr<const ProceduralEnemy> proceduralEnemy, bool noSpread)
    : attack(std::make_shared<AttackMeleeEnemyStat>(0))
    , defence(std::make_shared<DefenceEnemyStat>(0))
    , health(std::make_shared<HealthEnemyStat>(0))
    , stealth(std::make_shared<StealthEnemyStat>(0))
    , proceduralEnemy(proceduralEnemy)
    , enemyDescriptor(EnemyType::proceduralEnemy, proceduralEnemy)
{
    enemyDescriptor.fillTexts();
    // With no description the index and id keep their defaults, and the stats come from the type's
    // base value instead of a breed.
    if (this->proceduralEnemy) {
        enemyIndex = this->proceduralEnemy->enemyIndex;
        enemyId = this->proceduralEnemy->enemyId;
    }
    level = enemyLevel(MapType::mapInfinite);
    type = EnemyType::proceduralEnemy;
    family = EnemyFamily::procedural;
    mapType = MapType::mapInfinite;
    // Type, family and level must be set by now, because the base value is worked out from them.
    regenerateStats(noSpread);
    displayName = enemyDescriptor.displayName(EnemyFamily::procedural);
}

EnemyRarity Enemy::rarity() const
{
    if (type == EnemyType::proceduralEnemy && proceduralEnemy) return proceduralRarity(*proceduralEnemy);
    return rarityOf(type);
}

// Draws four new stat objects for the same level and family. Damage taken so far is gone, and a
// pointer obtained earlier from allStats no longer belongs to this enemy.
void Enemy::regenerateStats(bool noSpread)
{
    const auto value = baseStatValue();
    const auto width = spreadWidth(noSpread);
    attack = std::make_shared<AttackMeleeEnemyStat>(spread(withNightBonus(value), width));
    defence = std::make_shared<DefenceEnemyStat>(spread(value, width));
    health = std::make_shared<HealthEnemyStat>(spread(value, width));
    stealth = std::make_shared<StealthEnemyStat>(spread(value, width));
}

std::vector<std::shared_ptr<EnemyStat>> Enemy::allStats() const
{
    // These are the enemy's own stat objects, so a change made through them changes the enemy.
    return {health, attack, defence, stealth};
}

std::string Enemy::realmName() const
{
    switch (mapType) {
    case MapType::map1:
    case MapType::map2: return tarnix::realmName(mapType);
    case MapType::mapInfinite: break;
    }
    // On mapInfinite a generated enemy shows its breed in words, such as "werewolf", and a fixed
    // kind shows nothing.
    return proceduralEnemy ? camelCaseToWords(kit::rawValue(proceduralEnemy->breed)) : "";
}

void Enemy::applyImpacts(const std::vector<StatImpact>& impacts)
{
    for (const auto& impact : impacts) {
        if (!impact.statType) continue;
        EnemyStat* stat = nullptr;
        switch (*impact.statType) {
        case StatType::attackMelee: stat = attack.get(); break;
        case StatType::defence: stat = defence.get(); break;
        case StatType::health: stat = health.get(); break;
        case StatType::stealth: stat = stealth.get(); break;
        // An enemy has none of these stats, so such impacts are passed over.
        case StatType::attackRanged:
        case StatType::stamina:
        case StatType::food:
        case StatType::water: break;
        }
        if (!stat) continue;
        // A missing amount counts as 0. Health 12 with an impact of -20 ends at 0, and the sum
        // cannot wrap round on huge values.
        const auto changed = saturatingSum(stat->currentValue(), impact.impact.value_or(0));
        stat->setCurrentValue(std::max<std::int64_t>(changed, 0));
    }
}

bool Enemy::isBoss() const
{
    switch (type) {
    case E::demon:
    case E::snowQueen:
    case E::sandLord:
    case E::argus:
    case E::demonShark:
    case E::dragonElite: return true;
    default: return false;
    }
}

std::optional<kit::Image> Enemy::image() const
{
    // A generated enemy has no picture of its own name, so it is put together from its parts
    // before any lookup by type.
    if (proceduralEnemy) return ProceduralEnemy::compositeImage(proceduralEnemy->anatomyParts);
    const auto found = kit::Resources::shared().imageNamed(std::string(kit::rawValue(type)));
    if (!found) return std::nullopt;
    const kit::Image picture{*found, {}};
    switch (family) {
    case EnemyFamily::wraith:
        return ImageFacade::mono(picture).with({kit::ImageEffectKind::opacity, {}, wraithOpacity});
    case EnemyFamily::flame: return ImageFacade::tint(picture, kit::Color::red());
    case EnemyFamily::normal:
    case EnemyFamily::procedural: break;
    }
    return picture;
}

WeaponGroup Enemy::weakPoint() const
{
    // The weak point follows from the length of the shown name, so rewording a name can move it. A
    // name of 6 characters gives sword; for a special enemy of level 2 the sum is 8, which gives
    // staff.
    auto n = characterCount(displayName);
    if (isSpecial()) n += level;
    // The added 3 keeps the remainder within 0 to 2 even for a negative sum.
    switch (((n % 3) + 3) % 3) {
    case 0: return WeaponGroup::sword;
    case 1: return WeaponGroup::hammer;
    default: return WeaponGroup::staff;
    }
}

bool Enemy::isSpecial() const
{
    if (isBoss() || type == E::dragon) return true;
    if (type != E::proceduralEnemy) return false;
    // A generated enemy without a description counts as special, as do Purebreds and Crossbreeds.
    return !proceduralEnemy || proceduralEnemy->purity != EnemyPurity::Mongrel;
}

EnemyFamily Enemy::computeFamily() const
{
    const auto wraithOnceWon = [](const std::string& key) {
        // The key's presence decides, whatever value is stored under it.
        return UserDefaultsFacade::hasValue(key) ? EnemyFamily::wraith : EnemyFamily::normal;
    };
    switch (mapType) {
    case MapType::map1:
        switch (type) {
        case E::demon: return wraithOnceWon(bossKillerKey);
        case E::snowQueen: return wraithOnceWon(bossesKillerKey);
        case E::sandLord: return wraithOnceWon(triBossKillerKey);
        default: return EnemyFamily::normal;
        }
    case MapType::map2:
        switch (type) {
        // These kinds keep their normal form on map2. Other kinds met there turn to flame, the
        // ordinary dragon included, while argus depends on its flag.
        case E::lavaCritter:
        case E::lavaSlob:
        case E::lavaSwarmer:
        case E::lavaCultist:
        case E::demonShark:
        case E::dragonElite: return EnemyFamily::normal;
        case E::argus: return wraithOnceWon(quadBossKillerKey);
        default: return EnemyFamily::flame;
        }
    case MapType::mapInfinite: break;
    }
    // Fixed kinds on mapInfinite are flame without exception, great bosses too.
    return EnemyFamily::flame;
}

std::int64_t Enemy::baseStatValue() const
{
    if (!proceduralEnemy) return enemyStatValue(type, family, level);
    // A Purebred ghoul of level 15 starts from 220 + 45 = 265 and grows to 2.65 × 105 = 278.25,
    // cut to 278.
    return grownByLevel(breedBase(proceduralEnemy->breed) + purityBonus(proceduralEnemy->purity), level);
}

EncounterCounts Enemy::legacyEncounterCounts() const
{
    auto seen = UserDefaultsFacade::integerValue(seenCountPrefix + enemyId, 0);
    auto killed = UserDefaultsFacade::integerValue(killedCountPrefix + enemyId, 0);
    const bool seenFlag = UserDefaultsFacade::hasValue(seenFlagPrefix + enemyId);
    const bool killedFlag = UserDefaultsFacade::hasValue(killedFlagPrefix + enemyId);
    // A flag without a count proves at least one kill, and a kill implies a sighting, so the seen
    // count below accepts either flag.
    if (killed == 0 && killedFlag) killed = 1;
    if (seen == 0 && (seenFlag || killedFlag)) seen = 1;
    // Seen is raised to the kills: 2 seen and 5 killed become 5 and 5.
    return {std::max(seen, killed), killed};
}

void Enemy::migrateLegacyEncounterCounts() const
{
    // The fetch creates the record when there is none, so even asking about an enemy never met can
    // add an empty one.
    auto* encounter = EnemyEncounterRecords::current().fetchOrCreateEncounter(enemyId);
    // A record that already counts something wins. This makes repeated calls harmless and keeps
    // the settings counters from overwriting newer counts.
    if (encounter->seenCount != 0 || encounter->killedCount != 0) return;
    const auto counts = legacyEncounterCounts();
    if (counts.seen <= 0 && counts.killed <= 0) return;
    encounter->seenCount = recordCount(counts.seen);
    encounter->killedCount = recordCount(counts.killed);
}

std::int64_t enemyLevel(MapType mapType)
{
    // The first realm is fixed at level 1 and needs no look at the player's items.
    if (mapType == MapType::map1) return 1;
    const auto& player = WorldPlayer::current();
    const auto holdsAny = [&player](std::initializer_list<std::string_view> itemIds) {
        return std::any_of(itemIds.begin(), itemIds.end(), [&player](auto id) { return player.holdsItem(id); });
    };
    // The highest level that can be drawn. Weapon and shield must be of the same letter to raise
    // it: swordF with shieldE alone leaves it at 5.
    std::int64_t cap = 5;
    // Tested first, so a player holding both sets meets the higher cap.
    if (holdsAny({"swordF", "hammerF", "staffF"}) && player.holdsItem("shieldF")) {
        cap = 30;
    } else if (holdsAny({"swordE", "hammerE", "staffE"}) && player.holdsItem("shieldE")) {
        cap = 15;
    }
    return 1 + randomInt(cap);
}

std::int64_t enemyStatValue(EnemyType type, EnemyFamily family, std::int64_t level)
{
    auto base = baseStatOf(type);
    // Dividing by 10 nearly levels the kinds out: bases of 100 and 150 become 180 and 185. The
    // ordinary dragon stays 50 ahead.
    if (family == EnemyFamily::flame) base = base / 10 + (type == E::dragon ? 220 : 170);
    return grownByLevel(base, level);
}

// Adds 5 percent at night, cut to a whole number, so 250 becomes 262; by day the value is
// unchanged.
std::int64_t withNightBonus(std::int64_t value)
{
    if (!DayNightFacade().isNight()) return value;
    // Worked in single precision, as the game always has.
    return value + static_cast<std::int64_t>(static_cast<float>(value) / 100.0f * 5.0f);
}

std::int64_t spread(std::int64_t value, std::int64_t width)
{
    // Width 4 gives a half of 2 and a draw of 0 to 4, so 100 becomes 98 to 102. Width 0 leaves one
    // possible draw and returns the value itself.
    const auto half = width / 2;
    return value - half + randomInt(2 * half + 1);
}

std::int64_t killedCountOfKind(const std::string& enemyKind, MapType mapType)
{
    const auto type = kit::fromRawValue<EnemyType>(enemyKind);
    // An unknown name counts no kills and creates no record.
    if (!type) return 0;
    // Made just to learn the id, which can differ by realm through the flame suffix; its drawn
    // level and stats play no part.
    const Enemy enemy(*type, mapType, false);
    enemy.migrateLegacyEncounterCounts();
    return EnemyEncounterRecords::current().fetchOrCreateEncounter(enemy.enemyId)->killedCount;
}

EncounterCounts shownEncounterCounts(const Enemy& enemy)
{
    // Comes before the record is read, so counts still held in the settings are included.
    enemy.migrateLegacyEncounterCounts();
    const auto* record = EnemyEncounterRecords::current().fetchOrCreateEncounter(enemy.enemyId);
    const std::int64_t killed = record->killedCount;
    // A record may hold fewer sightings than kills, so the larger number is shown as seen; the
    // record itself is left as it is.
    return {std::max<std::int64_t>(record->seenCount, killed), killed};
}

}
