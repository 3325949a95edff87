#pragma once
// An enemy to fight: its kind, the realm it was made for, its level, family and four stats,
// the id that keys its encounter record, the index that saves an unfinished fight, and
// its words. Ordinary enemies are made from a kind and a realm; the enemies of The
// Infinite from a procedural enemy of body parts. Every random draw of making one goes
// through randomInt in a fixed order, so a scripted source makes the same enemy again.
#include "combat/EnemyDescriptor.hpp"
#include "combat/EnemyFamily.hpp"
#include "combat/EnemyRarity.hpp"
#include "combat/EnemyStat.hpp"
#include "combat/EnemyType.hpp"
#include "core/StatType.hpp"
#include "items/WeaponGroup.hpp"
#include "kit/Image.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class ProceduralEnemy;

// How often the player met and beat an enemy, as the old settings counted it.
struct EncounterCounts {
    std::int64_t seen = 0;
    std::int64_t killed = 0;
    bool operator==(const EncounterCounts&) const = default;
};

class Enemy final {
public:
    // An enemy of the kind for the realm. Draws the adjective, the phrase, the level
    // (outside Zozarudad) and the four stats' spread, in that order.
    Enemy(EnemyType type, MapType mapType, bool noSpread);
    // The enemy of a procedural enemy, in The Infinite. Draws the level and the spread.
    Enemy(std::shared_ptr<const ProceduralEnemy> proceduralEnemy, bool noSpread);

    EnemyRarity rarity() const;
    // New stats from baseStatValue; only enemies of body parts are remade this way.
    void regenerateStats(bool noSpread);
    // Health, attack, defence, stealth.
    std::vector<std::shared_ptr<EnemyStat>> allStats() const;
    std::string realmName() const;
    // Adds each impact to the stat it names, never below 0; other stats are skipped.
    void applyImpacts(const std::vector<StatImpact>& impacts);
    bool isBoss() const;
    std::optional<kit::Image> image() const;
    // Never the bow: worked out from the length of the name (and, for special enemies,
    // the level).
    WeaponGroup weakPoint() const;
    bool isSpecial() const;
    EnemyFamily computeFamily() const;
    std::int64_t baseStatValue() const;
    EncounterCounts legacyEncounterCounts() const;
    // Fills a still empty encounter record from the old counters; the record is left
    // for the next save of the store.
    void migrateLegacyEncounterCounts() const;

    EnemyType type = EnemyType::none;
    std::shared_ptr<AttackMeleeEnemyStat> attack;   // never null
    std::shared_ptr<DefenceEnemyStat> defence;
    std::shared_ptr<HealthEnemyStat> health;        // fights lower it, never below 0
    std::shared_ptr<StealthEnemyStat> stealth;
    EnemyFamily family = EnemyFamily::normal;
    MapType mapType = MapType::map1;
    std::int64_t level = 1;
    std::string enemyId;       // keys the encounter record: the kind, "Flame" added in flames
    std::string displayName;
    std::int64_t enemyIndex = 0;
    std::shared_ptr<const ProceduralEnemy> proceduralEnemy;   // only in The Infinite
    EnemyDescriptor enemyDescriptor;
};

// The level of an enemy made for the realm: 1 in Zozarudad, elsewhere drawn from 1 up to
// a cap that the player's best weapon and shield sets raise.
std::int64_t enemyLevel(MapType mapType);
// The kind's stat at a level, raised for flames.
std::int64_t enemyStatValue(EnemyType type, EnemyFamily family, std::int64_t level);
// Attack is 5 % higher by night.
std::int64_t withNightBonus(std::int64_t value);
// The value give or take half the width, drawn evenly.
std::int64_t spread(std::int64_t value, std::int64_t width);

// How many enemies of the kind made for the realm the player has killed, as the encounter
// records count them (old counters brought in first). An unknown kind counts 0.
std::int64_t killedCountOfKind(const std::string& enemyKind, MapType mapType);
// The enemy's counts as the bestiary shows them (old counters brought in first): seen is
// never below killed, since every kill was also a sighting.
EncounterCounts shownEncounterCounts(const Enemy& enemy);

}
