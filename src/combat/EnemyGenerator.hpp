#pragma once
// Which enemy the player meets: on a hunting ground, on a map square when an enemy attacks,
// or the enemy of an unfinished fight. The two hand-made realms choose by terrain from
// weighted tables; The Infinite gives an enemy of body parts of its biome, whose rarer
// purities come at long odds that shorten as the player masters the commoner ones.
// The one generator keeps, for the whole run, one enemy of every kind of each hand-made
// realm and 25 enemies of body parts for each biome: the bestiary lists them, and The
// Infinite's enemies are taken from them.
#include "combat/Enemy.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "world/BiomeType.hpp"
#include "world/GatherHuntEnvironType.hpp"
#include "world/MapEnvironType.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class MapEnviron;

// One entry of a choice table: the kind stands `frequency` times in the list one is drawn
// from, so the weights are exact odds.
struct EnemyFrequency {
    EnemyType enemyType = EnemyType::none;
    std::int64_t frequency = 0;
};

using EnemyPool = std::vector<std::shared_ptr<Enemy>>;

class EnemyGenerator {
public:
    // Made and filled on first use; the test reset drops it.
    static EnemyGenerator& shared();
    EnemyGenerator();   // fills the pools, drawing every pool enemy's words, level and stats

    // The enemy of a hunt on that ground in that realm: the unfinished fight's enemy when
    // there is one to resume.
    std::shared_ptr<Enemy> huntEnemy(GatherHuntEnvironType ground, MapType mapType);
    // The enemy that attacks on the square in that realm, or the unfinished fight's.
    std::shared_ptr<Enemy> mapEnemy(const MapEnviron& square, MapType mapType);
    // Whether the biome's pool holds enemies and every one of that purity was killed at
    // least that often. Creates the encounter records it looks at (unsaved).
    bool isPurityMastered(EnemyPurity purity, std::int64_t minimumKills, BiomeType biome) const;
    std::shared_ptr<Enemy> proceduralHuntEnemy(GatherHuntEnvironType ground);
    std::shared_ptr<Enemy> proceduralMapEnemy(MapEnvironType square);
    // A pool enemy of that purity, drawn evenly, with new stats and full health; its level,
    // name and words stay those drawn when the pool was filled.
    std::shared_ptr<Enemy> proceduralEnemyOfBiome(BiomeType biome, EnemyPurity purity);
    void fillPools();

    // The enemy of the unfinished fight with its saved health; null when none waits or when
    // its index names no enemy (an enemy of body parts of another biome).
    std::shared_ptr<Enemy> resumeLastEnemy() const;
    // A new enemy of the kind at that position, made for the player's realm; an index past
    // the kinds is looked up in a freshly built pool of the current biome. Null when the
    // index names no enemy.
    std::shared_ptr<Enemy> enemyForIndex(std::int64_t index) const;

    const EnemyPool& proceduralPool(BiomeType biome) const;

    // The 25 enemies of body parts of the biome, the highest common-parts score first.
    static EnemyPool buildBiomePool(BiomeType biome);
    // The biome of the player's map of The Infinite: that of its first square of a biome's
    // open land or water, read row by row; neverdora without one, or without a map.
    static BiomeType currentBiome();
    // One kind drawn from the table by weight.
    static EnemyType pickByFrequency(const std::vector<EnemyFrequency>& table);
    // The three shared tables: the rocks of the player's kingdom, water, and meadows.
    static std::vector<EnemyFrequency> kingdomRockPool();
    static std::vector<EnemyFrequency> waterPool();
    static std::vector<EnemyFrequency> meadowPool(EnemyType first, EnemyType last);

    EnemyPool allMap1Enemies;
    EnemyPool allMap2Enemies;
    EnemyPool allProceduralGrasslandBiomeEnemies;
    EnemyPool allProceduralSnowBiomeEnemies;
    EnemyPool allProceduralDesertBiomeEnemies;
    EnemyPool allProceduralLavaBiomeEnemies;
    EnemyPool allProceduralVidevazuzBiomeEnemies;

private:
    // The purity a place permits beyond Mongrel, rolled in the order the odds are written.
    std::shared_ptr<Enemy> proceduralChoice(bool allowsPurebred, bool allowsCrossbreed);
    EnemyPool& proceduralPoolOf(BiomeType biome);
};

}
