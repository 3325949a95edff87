/*
 * Decides which enemy the player meets, either on a hunting ground or on a map square. Both ways
 * in first try to resume a saved fight; failing that, the infinite realm goes to proceduralChoice,
 * and other maps pick a kind by terrain, often through a weighted table. Kinds picked by terrain
 * become new objects, while enemies of body parts are shared objects from the biome pools that the
 * constructor fills. The biome is read from the player's generated map and sets both the pool and
 * the odds, which kill counts in EnemyEncounterRecords can shorten.
 */
#include "combat/EnemyGenerator.hpp"

#include "combat/CombatPlayer.hpp"
#include "combat/EnemyEncounterRecords.hpp"
#include "combat/LastEnemy.hpp"
#include "core/RandomInt.hpp"
#include "kit/SharedInstance.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"
#include "world/WorldPlayer.hpp"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace tarnix {
namespace {

using E = EnemyType;
using G = GatherHuntEnvironType;
using M = MapEnvironType;

// Indices from here up are enemies of body parts.
constexpr auto kindCount = static_cast<std::int64_t>(kit::EnumTraits<EnemyType>::table.size());

// Makes a new object on each call, so the health that resumeLastEnemy sets on it never reaches an
// enemy kept in a pool.
std::shared_ptr<Enemy> made(EnemyType type, MapType mapType)
{
    return std::make_shared<Enemy>(type, mapType, false);
}

// An even draw between two kinds.
EnemyType eitherOf(EnemyType first, EnemyType second)
{
    return randomInt(2) == 0 ? first : second;
}

PlayerLocation& playerLocation()
{
    return WorldPlayer::current().location();
}

// The purity beyond Mongrel that a hunting ground or square can show, if any.
std::optional<EnemyPurity> rarerPurityOn(GatherHuntEnvironType ground)
{
    switch (ground) {
    case G::rocks:
    case G::trees:
    case G::snowyTrees:
    case G::cacti:
    case G::burntTrees:
    case G::obsidianRocks:
    case G::glowingTrees:
    case G::upperRocks: return EnemyPurity::Purebred;
    case G::grass:
    case G::shrub:
    case G::snow:
    case G::snowyShrub:
    case G::sand:
    case G::desertShrub:
    case G::gravel:
    case G::burntShrub:
    case G::neverField:
    case G::neverShrub: return EnemyPurity::Crossbreed;
    // These grounds give no rarer purity, so both flags in proceduralHuntEnemy turn out false and
    // only Mongrels appear.
    case G::streams:
    case G::shallows:
    case G::bridges: break;
    }
    return std::nullopt;
}

std::optional<EnemyPurity> rarerPurityOn(MapEnvironType square)
{
    switch (square) {
    case M::desertForest:
    case M::desertMountain:
    case M::forest:
    case M::lavaForest:
    case M::mountain:
    case M::videvazuzForest:
    case M::videvazuzMountain:
    case M::snowForest:
    case M::snowMountain:
    case M::volcano: return EnemyPurity::Purebred;
    case M::desert:
    case M::desertShrubbery:
    case M::grassland:
    case M::lavaFlats:
    case M::lavaShrubbery:
    case M::neverdoraland:
    case M::videvazuzShrubbery:
    case M::shrubbery:
    case M::snowField:
    case M::snowShrubbery: return EnemyPurity::Crossbreed;
    // Squares not listed, such as lakes, villages and bridges, yield Mongrels only.
    default: return std::nullopt;
    }
}

// The odds of the two rarer purities in each biome, before mastery shortens them.
std::int64_t purebredOdds(BiomeType biome)
{
    // Each number is the size of the draw, of which a single value wins: 100 means one chance in
    // 100. The last biome leaves the switch and takes the value after it.
    switch (biome) {
    case BiomeType::grasslands: return 100;
    case BiomeType::snow: return 1000;
    case BiomeType::desert: return 10000;
    case BiomeType::lava: return 50000;
    case BiomeType::videvazuz: break;
    }
    return 100000;
}

std::int64_t crossbreedOdds(BiomeType biome)
{
    switch (biome) {
    case BiomeType::grasslands: return 5;
    case BiomeType::snow: return 25;
    case BiomeType::desert: return 100;
    case BiomeType::lava: return 500;
    case BiomeType::videvazuz: break;
    }
    return 1000;
}

// The table of rocks and of a generated realm's rocks, by the climate they stand in.
std::vector<EnemyFrequency> rocksOf(BiomeType biome)
{
    // The numbers are weights, not percentages: on grassland rocks a goblin comes up 20 times in
    // 23 and an imp 3 times in 23.
    switch (biome) {
    case BiomeType::grasslands: return {{E::goblin, 20}, {E::imp, 3}};
    case BiomeType::snow: return {{E::yeti, 20}, {E::creeper, 3}};
    case BiomeType::desert: return {{E::sandSnake, 20}, {E::scorpion, 3}};
    case BiomeType::lava: return {{E::lavaCritter, 20}, {E::lavaSlob, 3}};
    case BiomeType::videvazuz: break;
    }
    // With a single entry the pick is certain, whatever its weight.
    return {{E::imp, 1}};
}

}

EnemyGenerator& EnemyGenerator::shared()
{
    return kit::sharedInstance<EnemyGenerator>("tarnix.EnemyGenerator", [] { return std::make_unique<EnemyGenerator>(); });
}

EnemyGenerator::EnemyGenerator()
{
    fillPools();
}

std::shared_ptr<Enemy> EnemyGenerator::huntEnemy(GatherHuntEnvironType ground, MapType mapType)
{
    // Has to come before any choice of terrain, so that an unfinished fight is met again instead
    // of being replaced by a new enemy.
    if (auto resumed = resumeLastEnemy()) return resumed;
    if (mapType == MapType::mapInfinite) return proceduralHuntEnemy(ground);
    switch (ground) {
    case G::rocks: return made(pickByFrequency(kingdomRockPool()), mapType);
    case G::grass:
    case G::snow:
    case G::sand:
    case G::gravel:
    case G::neverField:
    case G::neverShrub:
    case G::glowingTrees:
    case G::upperRocks: return made(E::imp, mapType);
    case G::shrub:
        // At the start location the enemy is an imp made for map1, whichever map was passed in.
        if (playerLocation().isAtStartLocation()) return made(E::imp, MapType::map1);
        // Shrub and trees use the same three kinds with the outer weights swapped: here an imp has
        // 20 chances in 24 and a tree orc 1, among trees the reverse.
        return made(pickByFrequency(meadowPool(E::imp, E::treeOrc)), mapType);
    case G::trees: return made(pickByFrequency(meadowPool(E::treeOrc, E::imp)), mapType);
    case G::streams:
    case G::shallows: return made(pickByFrequency(waterPool()), mapType);
    case G::bridges: return made(E::troll, mapType);
    case G::snowyShrub: return made(eitherOf(E::creeper, E::yeti), mapType);
    case G::snowyTrees: return made(eitherOf(E::snowGhoul, E::iceDeath), mapType);
    case G::desertShrub: return made(eitherOf(E::sandSnake, E::scorpion), mapType);
    case G::cacti: return made(eitherOf(E::desertZombie, E::sandWarrior), mapType);
    case G::burntShrub: return made(eitherOf(E::lavaCritter, E::lavaSlob), mapType);
    case G::burntTrees: return made(eitherOf(E::lavaCritter, E::lavaSwarmer), mapType);
    case G::obsidianRocks: return made(eitherOf(E::lavaSlob, E::lavaCultist), mapType);
    }
    return made(E::imp, mapType);
}

// Follows the same order as huntEnemy: saved fight, then infinite realm, then terrain. The start
// location and the rock table are looked up from the player's position, not from the square passed
// in, so the two are expected to agree.
std::shared_ptr<Enemy> EnemyGenerator::mapEnemy(const MapEnviron& square, MapType mapType)
{
    if (auto resumed = resumeLastEnemy()) return resumed;
    if (mapType == MapType::mapInfinite) return proceduralMapEnemy(square.mapEnvironType);
    const auto weighted = [mapType](const std::vector<EnemyFrequency>& table) {
        return made(pickByFrequency(table), mapType);
    };
    switch (square.mapEnvironType) {
    case M::grassland:
    case M::shrubbery:
        if (playerLocation().isAtStartLocation()) return made(E::imp, MapType::map1);
        return weighted(meadowPool(E::imp, E::treeOrc));
    case M::forest: return weighted(meadowPool(E::treeOrc, E::imp));
    case M::lake: return weighted(waterPool());
    case M::mountain: return weighted(kingdomRockPool());
    case M::bridge: return made(E::troll, mapType);
    case M::castle: return made(E::soldier, mapType);
    case M::atlantis: return made(E::shark, mapType);
    case M::dragonHive: return made(E::dragon, mapType);
    case M::ocean:
    case M::videvazuzOcean: return weighted({{E::giantToad, 5}, {E::shark, 10}});
    case M::village: return weighted({{E::thug, 10}, {E::soldier, 1}});
    case M::snowField:
    // The weights add up to 29, so open snow gives a creeper 20 times in 29 and an ice death once.
    // Snowy forest and mountain below add up to 19 and favour the yeti, with ice death at 3 in 19.
    // The desert and lava tables repeat both patterns.
    case M::snowShrubbery: return weighted({{E::creeper, 20}, {E::yeti, 5}, {E::snowGhoul, 3}, {E::iceDeath, 1}});
    case M::snowForest:
    case M::snowMountain: return weighted({{E::creeper, 1}, {E::yeti, 10}, {E::snowGhoul, 5}, {E::iceDeath, 3}});
    case M::desert:
    case M::desertShrubbery:
        return weighted({{E::sandSnake, 20}, {E::scorpion, 5}, {E::sandWarrior, 3}, {E::desertZombie, 1}});
    case M::desertForest:
    case M::desertMountain:
        return weighted({{E::sandSnake, 1}, {E::scorpion, 10}, {E::sandWarrior, 5}, {E::desertZombie, 3}});
    case M::lavaFlats:
    case M::lavaShrubbery:
        return weighted({{E::lavaCritter, 20}, {E::lavaSlob, 5}, {E::lavaSwarmer, 3}, {E::lavaCultist, 1}});
    case M::lavaForest:
    case M::volcano:
        return weighted({{E::lavaCritter, 1}, {E::lavaSlob, 10}, {E::lavaSwarmer, 5}, {E::lavaCultist, 3}});
    // A square without a case of its own gives an imp, so a newly added square type works but
    // stays plain until it is listed.
    default: return made(E::imp, mapType);
    }
}

// True when each enemy of the purity in the biome's pool was killed at least minimumKills times;
// the first one below that ends the search.
bool EnemyGenerator::isPurityMastered(EnemyPurity purity, std::int64_t minimumKills, BiomeType biome) const
{
    const auto& pool = proceduralPool(biome);
    // Without this an empty pool would pass the loop untouched and count as mastered.
    if (pool.empty()) return false;
    for (const auto& enemy : pool) {
        if (!enemy->proceduralEnemy || enemy->proceduralEnemy->purity != purity) continue;
        // Runs before the look-up, so that the count compared below is read after the migration.
        enemy->migrateLegacyEncounterCounts();
        // The look-up creates a record with count 0 for an enemy never met, so this check can add
        // records although the method is const.
        if (EnemyEncounterRecords::current().fetchOrCreateEncounter(enemy->enemyId)->killedCount < minimumKills) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<Enemy> EnemyGenerator::proceduralHuntEnemy(GatherHuntEnvironType ground)
{
    const auto rarer = rarerPurityOn(ground);
    // An empty optional equals neither purity, so a ground without a rarer one passes false twice.
    // At most one of the two flags is true.
    return proceduralChoice(rarer == EnemyPurity::Purebred, rarer == EnemyPurity::Crossbreed);
}

std::shared_ptr<Enemy> EnemyGenerator::proceduralMapEnemy(MapEnvironType square)
{
    const auto rarer = rarerPurityOn(square);
    return proceduralChoice(rarer == EnemyPurity::Purebred, rarer == EnemyPurity::Crossbreed);
}

// In the desert a Purebred comes at 1 in 10000, or 1 in 100 once each Crossbreed there has been
// killed 50 times. A Crossbreed comes at 1 in 100, or 1 in 50 once each Mongrel has been killed
// 100 times.
std::shared_ptr<Enemy> EnemyGenerator::proceduralChoice(bool allowsPurebred, bool allowsCrossbreed)
{
    const auto biome = currentBiome();
    // Both rolls are always drawn, each after its mastery look-up, so that the number of
    // draws never depends on the place.
    auto purebred = purebredOdds(biome);
    // Grasslands are left out because their odds are 100 already; the last biome keeps its long
    // odds whatever the player has killed.
    const bool purebredShortens = biome == BiomeType::snow || biome == BiomeType::desert || biome == BiomeType::lava;
    if (purebredShortens && isPurityMastered(EnemyPurity::Crossbreed, 50, biome)) purebred = 100;
    const bool purebredRolled = randomInt(purebred) == 0;
    auto crossbreed = crossbreedOdds(biome);
    // Snow stays out here because its 25 is already shorter than the 50 that mastery would set.
    const bool crossbreedShortens = biome == BiomeType::desert || biome == BiomeType::lava;
    if (crossbreedShortens && isPurityMastered(EnemyPurity::Mongrel, 100, biome)) crossbreed = 50;
    const bool crossbreedRolled = randomInt(crossbreed) == 0;

    // A winning roll for a purity the ground does not allow is dropped. On snowy shrub a won
    // Purebred roll changes nothing, and the Crossbreed roll alone decides between Crossbreed and
    // Mongrel.
    if (purebredRolled && allowsPurebred) return proceduralEnemyOfBiome(biome, EnemyPurity::Purebred);
    if (crossbreedRolled && allowsCrossbreed) return proceduralEnemyOfBiome(biome, EnemyPurity::Crossbreed);
    return proceduralEnemyOfBiome(biome, EnemyPurity::Mongrel);
}

std::shared_ptr<Enemy> EnemyGenerator::proceduralEnemyOfBiome(BiomeType biome, EnemyPurity purity)
{
    EnemyPool candidates;
    for (const auto& enemy : proceduralPool(biome)) {
        if (enemy->proceduralEnemy && enemy->proceduralEnemy->purity == purity) candidates.push_back(enemy);
    }
    // Every pool holds all three purities.
    assert(!candidates.empty());
    // The assertion vanishes in builds with NDEBUG, and a draw from an empty list would then index
    // outside it. Callers get null instead.
    if (candidates.empty()) return nullptr;
    auto enemy = candidates[static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(candidates.size())))];
    // The object belongs to the pool and can be picked again, so its stats are made anew at each
    // pick. Whoever still holds it from an earlier encounter sees the change too.
    enemy->regenerateStats(false);
    return enemy;
}

// Clearing first keeps a repeated call from doubling the two map lists; the biome pools are
// assigned as a whole and need no clearing.
void EnemyGenerator::fillPools()
{
    allMap1Enemies.clear();
    allMap2Enemies.clear();
    for (const auto type : kit::allCases<EnemyType>()) {
        switch (type) {
        case E::none: break;
        // These kinds go into the second map's list only, while kinds that reach the default go
        // into both lists as separate objects.
        case E::lavaCritter:
        case E::lavaSlob:
        case E::lavaSwarmer:
        case E::lavaCultist:
        case E::argus:
        case E::demonShark:
        case E::dragonElite: allMap2Enemies.push_back(made(type, MapType::map2)); break;
        // This one entry of the enum stands for all enemies of body parts, so reaching it builds
        // the pool of each biome.
        case E::proceduralEnemy:
            for (const auto biome : kit::allCases<BiomeType>()) proceduralPoolOf(biome) = buildBiomePool(biome);
            break;
        default:
            allMap1Enemies.push_back(made(type, MapType::map1));
            allMap2Enemies.push_back(made(type, MapType::map2));
            break;
        }
    }
}

// Null means that no fight waits or that the saved index matches no enemy; callers then draw a new
// one. The enemy is built afresh from its index, and only its current health is taken from the
// save.
std::shared_ptr<Enemy> EnemyGenerator::resumeLastEnemy() const
{
    const auto& lastEnemy = CombatPlayer::current().lastEnemy();
    // A saved health below 0 comes only from a damaged save: no fight waits then either.
    if (lastEnemy.currentEnemyIndex == 0 || lastEnemy.currentEnemyHealth < 1) return nullptr;
    auto enemy = enemyForIndex(lastEnemy.currentEnemyIndex);
    if (enemy) enemy->health->setCurrentValue(lastEnemy.currentEnemyHealth);
    return enemy;
}

// Indices below kindCount are positions in the list of kinds; higher ones are the numbers that
// buildBiomePool gives out.
std::shared_ptr<Enemy> EnemyGenerator::enemyForIndex(std::int64_t index) const
{
    if (index >= kindCount) {
        // Searches a newly built pool, so the resumed enemy is not the object the stored pool
        // hands out. Only the current biome is searched: numbers can overlap between biomes, and
        // the same one could mean another enemy elsewhere.
        for (const auto& enemy : buildBiomePool(currentBiome())) {
            if (enemy->enemyIndex == index) return enemy;
        }
        return nullptr;
    }
    // Only a damaged save holds a negative index.
    if (index < 0) return nullptr;
    const auto type = kit::allCases<EnemyType>()[static_cast<std::size_t>(index)];
    // The map is the one the player stands on now, not one taken from the save.
    return made(type, playerLocation().mapType());
}

EnemyPool& EnemyGenerator::proceduralPoolOf(BiomeType biome)
{
    // Lets one switch serve both forms. Casting const away is allowed because this method is not
    // const, so the object behind the reference is not either.
    return const_cast<EnemyPool&>(std::as_const(*this).proceduralPool(biome));
}

const EnemyPool& EnemyGenerator::proceduralPool(BiomeType biome) const
{
    switch (biome) {
    case BiomeType::grasslands: return allProceduralGrasslandBiomeEnemies;
    case BiomeType::snow: return allProceduralSnowBiomeEnemies;
    case BiomeType::desert: return allProceduralDesertBiomeEnemies;
    case BiomeType::lava: return allProceduralLavaBiomeEnemies;
    case BiomeType::videvazuz: break;
    }
    return allProceduralVidevazuzBiomeEnemies;
}

// Builds an enemy for each fitting head, each body and each limb set. The saved index of an
// unfinished fight depends on the order and size of the part lists and on the biome's position, so
// changing any of these makes old indices point to other enemies or to none.
EnemyPool EnemyGenerator::buildBiomePool(BiomeType biome)
{
    const auto heads = ProceduralEnemyParts::heads();
    const auto bodies = ProceduralEnemyParts::bodies();
    const auto arms = ProceduralEnemyParts::arms();
    const auto legs = ProceduralEnemyParts::legs();
    assert(arms.size() == legs.size());
    const auto total = static_cast<std::int64_t>(heads.size() + bodies.size() + arms.size() + legs.size());
    const auto breed = biomeBreed(biome);
    // The numbering leaves gaps and lets neighbouring biomes overlap; it is kept as it is,
    // since unfinished fights are saved by it.
    auto index = kindCount + total * (static_cast<std::int64_t>(kit::casePosition(biome)) + 1);
    EnemyPool pool;
    for (const auto& head : heads) {
        ++index;
        // Only the head has to match the biome's breed; bodies and limbs are taken from the full
        // lists. A skipped head still uses up one number.
        if (head->anatomySource != breed) continue;
        for (const auto& body : bodies) {
            if (arms.empty()) {
                ++index;
                continue;
            }
            // Arms and legs share one position k, so limbs are combined as matching sets and not
            // crossed with each other. Checking both sizes keeps the loop inside the shorter list
            // when assertions are off.
            for (std::size_t k = 0; k < arms.size() && k < legs.size(); ++k) {
                EnemyAnatomyParts parts{head, body, legs[k][0], legs[k][1], arms[k][0], arms[k][1]};
                auto proceduralEnemy =
                    std::make_shared<const ProceduralEnemy>(std::move(parts), index + static_cast<std::int64_t>(k) + 2);
                pool.push_back(std::make_shared<Enemy>(std::move(proceduralEnemy), false));
            }
            // With three limb sets and a starting number S, the first fitting head moves to S+1
            // and its first body yields S+3 to S+5. This step then moves to S+5, so the next body
            // yields S+7 to S+9 and S+6 stays unused.
            index += static_cast<std::int64_t>(arms.size()) + 1;
        }
    }
    // Puts the highest commonPartsScore first; the stable sort keeps enemies with equal scores in
    // the order they were built, so the pool comes out the same each time.
    std::stable_sort(pool.begin(), pool.end(), [](const auto& left, const auto& right) {
        return left->proceduralEnemy->commonPartsScore > right->proceduralEnemy->commonPartsScore;
    });
    return pool;
}

// The first marker square met, row by row, decides the biome: a row with a forest and then a snow
// field gives snow, since forests say nothing here. Without a generated map, or without a marker
// on it, the answer is videvazuz.
BiomeType EnemyGenerator::currentBiome()
{
    const auto& infinite = playerLocation().infiniteLocation;
    if (!infinite || !infinite->mapLayout) return BiomeType::videvazuz;
    for (const auto& row : *infinite->mapLayout) {
        for (const auto& square : row) {
            // A layout can have empty places, which are passed over.
            if (!square) continue;
            switch (square->mapEnvironType) {
            case M::grassland: return BiomeType::grasslands;
            case M::snowField: return BiomeType::snow;
            case M::desert: return BiomeType::desert;
            case M::lavaFlats: return BiomeType::lava;
            case M::videvazuzOcean: return BiomeType::videvazuz;
            default: break;
            }
        }
    }
    return BiomeType::videvazuz;
}

// Walks the table and takes each weight off the drawn number until it fits. With goblin 20 and imp
// 3 the total is 23; a draw of 21 is past the goblin, leaves 1, and lands on the imp.
EnemyType EnemyGenerator::pickByFrequency(const std::vector<EnemyFrequency>& table)
{
    std::int64_t total = 0;
    // A negative weight counts as 0 here and in the loop below; both have to treat it alike, or
    // the total would not match the walk.
    for (const auto& entry : table) total += std::max<std::int64_t>(entry.frequency, 0);
    // The tables are the game's own and never empty.
    assert(total > 0);
    // Also covers an empty table when assertions are off, so the call to back() at the end has an
    // entry to return.
    if (total < 1) return E::imp;
    auto drawn = randomInt(total);
    for (const auto& entry : table) {
        const auto weight = std::max<std::int64_t>(entry.frequency, 0);
        if (drawn < weight) return entry.enemyType;
        drawn -= weight;
    }
    return table.back().enemyType;
}

// The throne type at the player's position picks the climate of the rocks. When it names none, the
// generated realm's biome decides, and without such a realm that leads to the table with imps
// alone.
std::vector<EnemyFrequency> EnemyGenerator::kingdomRockPool()
{
    const auto& location = playerLocation();
    switch (ThroneQueries::throneType(location.mapType(), location.columnIndex, location.rowIndex)) {
    case ThroneType::a:
    case ThroneType::b:
    case ThroneType::c:
    case ThroneType::f: return rocksOf(BiomeType::grasslands);
    case ThroneType::d:
    case ThroneType::g: return rocksOf(BiomeType::snow);
    case ThroneType::e:
    case ThroneType::h: return rocksOf(BiomeType::desert);
    case ThroneType::i: return rocksOf(BiomeType::lava);
    case ThroneType::z: break;
    }
    return rocksOf(currentBiome());
}

std::vector<EnemyFrequency> EnemyGenerator::waterPool()
{
    return {{E::giantToad, 20}, {E::imp, 3}};
}

// The weights add up to 24: the first kind gets 20, goblins 3 and the last kind 1, so the order of
// the arguments decides which is common and which rare.
std::vector<EnemyFrequency> EnemyGenerator::meadowPool(EnemyType first, EnemyType last)
{
    return {{first, 20}, {E::goblin, 3}, {last, 1}};
}

}
