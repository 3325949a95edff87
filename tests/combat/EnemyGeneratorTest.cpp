/*
 * Checks which enemy a hunt or a map square yields, what stands in the pools, how the purity of an
 * enemy of body parts is rolled, and when a saved fight is taken up again. Random numbers come
 * from a script laid down just before the call, so a listed draw stands for one known outcome. The
 * generator is shared and reads the player's place, the kill records and the last fight, so a test
 * must set those before it asks for an enemy.
 */
#include "combat/CombatTest.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/LastEnemy.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarnix {

using E = EnemyType;
using Env = GatherHuntEnvironType;
using M = MapEnvironType;
using P = EnemyPurity;

class EnemyGeneratorTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        EnemyGenerator::shared();   // the pools draw their enemies before any script
    }

    static EnemyGenerator& generator() { return EnemyGenerator::shared(); }

    // Only moves the player; the map of The Infinite is given apart. The realm set here is
    // independent of the one passed to huntEnemy or mapEnemy, and several tests let the two
    // differ.
    void standAt(MapType mapType, std::int64_t row, std::int64_t column)
    {
        auto& location = *player->playerLocation;
        location.mapIndex = mapIndex(mapType);
        location.rowIndex = row;
        location.columnIndex = column;
    }

    // A map of The Infinite whose first square of open land or water sets the biome.
    void giveGeneratedMap(std::vector<std::vector<MapEnvironType>> rows)
    {
        player->playerLocation->infiniteLocation->mapLayout = makeLayout(rows);
    }

    // Both numbers go in unchecked, so zero and negative values reach the generator just as a
    // damaged save would bring them.
    void resumable(std::int64_t index, std::int64_t health)
    {
        fighter->lastEnemy().currentEnemyIndex = index;
        fighter->lastEnemy().currentEnemyHealth = health;
    }

    static std::vector<EnemyType> typesOf(const EnemyPool& pool)
    {
        std::vector<EnemyType> types;
        for (const auto& enemy : pool) types.push_back(enemy->type);
        return types;
    }

    // Every pool enemy of the purity killed that often.
    void killAll(BiomeType biome, EnemyPurity purity, std::int64_t kills)
    {
        for (const auto& enemy : generator().proceduralPool(biome)) {
            // The count is set, not added to: 99 followed by 100 leaves 100 kills, not 199. A
            // missing record is created first, so enemies that were never fought can be given
            // kills.
            if (enemy->proceduralEnemy->purity == purity) records->fetchOrCreateEncounter(enemy->enemyId)->killedCount = kills;
        }
    }
};

TEST_F(EnemyGeneratorTest, poolsHoldEveryKindOfEachRealmAndTwentyFiveOfEachBiome)
{
    EXPECT_THAT(typesOf(generator().allMap1Enemies),
                testing::ElementsAre(E::imp, E::giantToad, E::goblin, E::troll, E::thug, E::treeOrc, E::soldier,
                                     E::shark, E::creeper, E::yeti, E::snowGhoul, E::iceDeath, E::sandSnake,
                                     E::scorpion, E::sandWarrior, E::desertZombie, E::demon, E::snowQueen,
                                     E::sandLord, E::dragon));
    // The twenty kinds of the first realm keep their order here, with seven more placed among and
    // after them. ElementsAre compares positions too, so moving a kind within a pool fails the
    // test.
    EXPECT_THAT(typesOf(generator().allMap2Enemies),
                testing::ElementsAre(E::imp, E::giantToad, E::goblin, E::troll, E::thug, E::treeOrc, E::soldier,
                                     E::shark, E::creeper, E::yeti, E::snowGhoul, E::iceDeath, E::sandSnake,
                                     E::scorpion, E::sandWarrior, E::desertZombie, E::lavaCritter, E::lavaSlob,
                                     E::lavaSwarmer, E::lavaCultist, E::demon, E::snowQueen, E::sandLord, E::argus,
                                     E::dragon, E::demonShark, E::dragonElite));
    for (const auto& enemy : generator().allMap1Enemies) EXPECT_EQ(enemy->mapType, MapType::map1);
    for (const auto& enemy : generator().allMap2Enemies) EXPECT_EQ(enemy->mapType, MapType::map2);

    for (const auto biome : kit::allCases<BiomeType>()) {
        SCOPED_TRACE(kit::rawValue(biome));
        const auto& pool = generator().proceduralPool(biome);
        // ASSERT stops the test on a wrong size, because front() and begin() + 5 below would reach
        // outside a pool that is too short.
        ASSERT_EQ(pool.size(), 25u);
        const auto b = static_cast<std::int64_t>(kit::casePosition(biome));
        std::set<std::int64_t> expectedIndices;
        for (std::int64_t body = 0; body < 5; ++body) {
            // In the first biome, body 2 with limbs 3 is 52 + 12 + 3 = 67. Limbs stay below 5 and
            // a body step is 6, so the 25 pairs of a biome get 25 different numbers. Neighbouring
            // biomes share some: 73 is body 3 with limbs 3 in the first and body 0 with limbs 0 in
            // the second, so an index names an enemy only together with its biome.
            for (std::int64_t limbs = 0; limbs < 5; ++limbs) expectedIndices.insert(52 + 21 * b + 6 * body + limbs);
        }
        std::set<std::int64_t> indices;
        std::vector<EnemyPurity> purities;
        for (const auto& enemy : pool) {
            indices.insert(enemy->enemyIndex);
            purities.push_back(enemy->proceduralEnemy->purity);
            EXPECT_EQ(enemy->proceduralEnemy->breed, biomeBreed(biome));
        }
        // Equal sets also rule out duplicates, since one repeated index among the 25 enemies would
        // leave at most 24 numbers.
        EXPECT_EQ(indices, expectedIndices);
        // Highest score first: the purebred, the four crossbreeds, then the mongrels.
        EXPECT_EQ(purities.front(), P::Purebred);
        EXPECT_TRUE(std::all_of(purities.begin() + 1, purities.begin() + 5, [](P p) { return p == P::Crossbreed; }));
        EXPECT_TRUE(std::all_of(purities.begin() + 5, purities.end(), [](P p) { return p == P::Mongrel; }));
        // Equal scores may stand in any order; is_sorted objects only when an enemy scores
        // strictly higher than the one before it.
        EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end(), [](const auto& left, const auto& right) {
            return left->proceduralEnemy->commonPartsScore > right->proceduralEnemy->commonPartsScore;
        }));
    }
    // The purebred of the grasslands is the first body with the first limbs.
    EXPECT_EQ(generator().allProceduralGrasslandBiomeEnemies.front()->enemyIndex, 52);
    EXPECT_EQ(generator().allProceduralGrasslandBiomeEnemies.front()->enemyId, "ALLBarbarian");
}

TEST_F(EnemyGeneratorTest, huntsInTheHandMadeRealmsFollowTheirGround)
{
    struct HuntCase {
        std::string name;
        Env ground;
        MapType realm;
        std::vector<std::int64_t> draws;   // the choice's own draws
        E expected;
        MapType builtFor;
    };
    // Draws of 19 and 20 sit on a border of the meadow weights: in the shrub 19 still gives the
    // imp and 20 the goblin. The snowy shrub changes already between 0 and 1. An empty list marks
    // ground whose kind needs no scripted draw.
    const std::vector<HuntCase> cases{
        {"grass", Env::grass, MapType::map2, {}, E::imp, MapType::map2},
        {"upper rocks", Env::upperRocks, MapType::map1, {}, E::imp, MapType::map1},
        {"meadow shrub, first", Env::shrub, MapType::map2, {19}, E::imp, MapType::map2},
        {"meadow shrub, goblin", Env::shrub, MapType::map2, {20}, E::goblin, MapType::map2},
        {"meadow shrub, last", Env::shrub, MapType::map2, {23}, E::treeOrc, MapType::map2},
        {"trees", Env::trees, MapType::map1, {19}, E::treeOrc, MapType::map1},
        {"trees, last", Env::trees, MapType::map1, {23}, E::imp, MapType::map1},
        {"streams", Env::streams, MapType::map1, {19}, E::giantToad, MapType::map1},
        {"shallows", Env::shallows, MapType::map1, {20}, E::imp, MapType::map1},
        {"bridges", Env::bridges, MapType::map2, {}, E::troll, MapType::map2},
        {"snowy shrub", Env::snowyShrub, MapType::map1, {0}, E::creeper, MapType::map1},
        {"snowy shrub, second", Env::snowyShrub, MapType::map1, {1}, E::yeti, MapType::map1},
        {"snowy trees", Env::snowyTrees, MapType::map1, {1}, E::iceDeath, MapType::map1},
        {"desert shrub", Env::desertShrub, MapType::map1, {0}, E::sandSnake, MapType::map1},
        {"cacti", Env::cacti, MapType::map1, {0}, E::desertZombie, MapType::map1},
        {"cacti, second", Env::cacti, MapType::map1, {1}, E::sandWarrior, MapType::map1},
        {"burnt shrub", Env::burntShrub, MapType::map2, {1}, E::lavaSlob, MapType::map2},
        {"burnt trees", Env::burntTrees, MapType::map2, {1}, E::lavaSwarmer, MapType::map2},
        {"obsidian rocks", Env::obsidianRocks, MapType::map2, {1}, E::lavaCultist, MapType::map2},
        {"rocks in the lava kingdom", Env::rocks, MapType::map2, {20}, E::lavaSlob, MapType::map2},
    };
    // The realm handed to huntEnemy decides what the enemy is built for, as the map1 cases show
    // while the player stands in map2. The case of the plain rocks does depend on this position,
    // because rocks take their kinds from the player's kingdom.
    standAt(MapType::map2, 40, 5);   // kingdom i
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(c.draws);
        const auto enemy = generator().huntEnemy(c.ground, c.realm);
        EXPECT_EQ(enemy->type, c.expected);
        EXPECT_EQ(enemy->mapType, c.builtFor);
    }

    // On the start square the shrub gives a level-1 imp of Zozarudad, whatever the realm.
    standAt(MapType::map1, 6, 6);
    // The player has items here, so level 1 is shown to come from the start square and not from
    // empty itemIds.
    player->itemIds = {"swordF", "shieldF"};
    const auto imp = generator().huntEnemy(Env::shrub, MapType::map2);
    EXPECT_EQ(imp->type, E::imp);
    EXPECT_EQ(imp->mapType, MapType::map1);
    EXPECT_EQ(imp->level, 1);
}

TEST_F(EnemyGeneratorTest, squaresInTheHandMadeRealmsDrawByWeight)
{
    struct SquareCase {
        M square;
        std::int64_t draw;
        E expected;
    };
    // Neighbouring draws pin the borders: in a village 9 gives a thug and 10 a soldier. Ground of
    // one climate can have different weights, so 18 is already the ice death in a snow forest
    // while 19 is still the creeper on a snow field.
    const std::vector<SquareCase> cases{
        {M::ocean, 4, E::giantToad},        {M::videvazuzOcean, 5, E::shark},   {M::ocean, 14, E::shark},
        {M::village, 9, E::thug},           {M::village, 10, E::soldier},       {M::snowField, 19, E::creeper},
        {M::snowShrubbery, 20, E::yeti},    {M::snowField, 25, E::snowGhoul},   {M::snowField, 28, E::iceDeath},
        {M::snowForest, 0, E::creeper},     {M::snowMountain, 1, E::yeti},      {M::snowForest, 15, E::snowGhoul},
        {M::snowForest, 18, E::iceDeath},   {M::desert, 24, E::scorpion},       {M::desertShrubbery, 28, E::desertZombie},
        {M::desertForest, 0, E::sandSnake}, {M::desertMountain, 11, E::sandWarrior}, {M::lavaFlats, 25, E::lavaSwarmer},
        {M::lavaShrubbery, 28, E::lavaCultist}, {M::lavaForest, 11, E::lavaSwarmer}, {M::volcano, 18, E::lavaCultist},
        {M::forest, 20, E::goblin},         {M::lake, 20, E::imp},              {M::grassland, 23, E::treeOrc},
        {M::shrubbery, 0, E::imp},          {M::mountain, 0, E::goblin},        {M::bridge, 0, E::troll},
        {M::castle, 0, E::soldier},         {M::atlantis, 0, E::shark},         {M::dragonHive, 0, E::dragon},
        {M::farm, 0, E::imp},               {M::neverdoraland, 0, E::imp},      {M::none, 0, E::imp},
    };
    // On the start square at 6, 6 grassland and shrubbery would give the level-1 imp, so the
    // weights are tested beside it.
    standAt(MapType::map1, 5, 5);   // kingdom a, off the start square
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(c.square) << " with " << c.draw);
        script({c.draw});
        const auto enemy = generator().mapEnemy(MapEnviron(c.square), MapType::map1);
        EXPECT_EQ(enemy->type, c.expected);
    }

    standAt(MapType::map1, 6, 6);
    player->itemIds = {"swordF", "shieldF"};
    for (const auto square : {M::grassland, M::shrubbery}) {
        const auto imp = generator().mapEnemy(MapEnviron(square), MapType::map2);
        EXPECT_EQ(imp->type, E::imp);
        EXPECT_EQ(imp->level, 1);
        EXPECT_EQ(imp->mapType, MapType::map1);
    }
}

TEST_F(EnemyGeneratorTest, rocksFollowTheKingdomOfThePlayersSquare)
{
    struct RockCase {
        std::string name;
        MapType realm;
        std::int64_t row;
        std::int64_t column;
        std::vector<std::vector<M>> generatedMap;
        E common;
        E rare;
    };
    // The hand-made realms find the kingdom by row and column, so their layout stays empty. For
    // The Infinite the layout is read row by row and plain ocean is passed over: ocean, desert,
    // then grassland gives the desert's kinds. Where only ocean is found, common and rare are both
    // the imp.
    const std::vector<RockCase> cases{
        {"a", MapType::map1, 5, 5, {}, E::goblin, E::imp},
        {"d", MapType::map1, 5, 40, {}, E::yeti, E::creeper},
        {"e", MapType::map1, 40, 5, {}, E::sandSnake, E::scorpion},
        {"f", MapType::map2, 25, 25, {}, E::goblin, E::imp},
        {"g", MapType::map2, 10, 10, {}, E::yeti, E::creeper},
        {"h", MapType::map2, 40, 30, {}, E::sandSnake, E::scorpion},
        {"i", MapType::map2, 40, 5, {}, E::lavaCritter, E::lavaSlob},
        {"z, desert first", MapType::mapInfinite, 1, 1, {{M::ocean, M::desert}, {M::grassland}}, E::sandSnake, E::scorpion},
        {"z, snow", MapType::mapInfinite, 1, 1, {{M::snowForest, M::snowField}}, E::yeti, E::creeper},
        {"z, lava", MapType::mapInfinite, 1, 1, {{M::lavaFlats}}, E::lavaCritter, E::lavaSlob},
        {"z, neverdora", MapType::mapInfinite, 1, 1, {{M::videvazuzOcean}}, E::imp, E::imp},
        {"z, nothing known", MapType::mapInfinite, 1, 1, {{M::ocean}}, E::imp, E::imp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(c.realm, c.row, c.column);
        giveGeneratedMap(c.generatedMap);
        script({19});
        EXPECT_EQ(EnemyGenerator::pickByFrequency(EnemyGenerator::kingdomRockPool()), c.common);
        // A pick uses up its draw, so a new one is scripted for the second pick. 19 still falls in
        // the common kind's share and 20 is just past it.
        script({20});
        EXPECT_EQ(EnemyGenerator::pickByFrequency(EnemyGenerator::kingdomRockPool()), c.rare);
    }
}

TEST_F(EnemyGeneratorTest, theInfiniteRollsBothPuritiesThenChoosesByThePlace)
{
    giveGeneratedMap({{M::ocean, M::grassland}});
    standAt(MapType::mapInfinite, 0, 0);
    struct ChoiceCase {
        std::string name;
        bool hunt;
        Env ground;
        M square;
        std::int64_t purebredRoll;
        std::int64_t crossbreedRoll;
        P expected;
    };
    // A roll of 0 wins and 1 loses, and the place decides which win counts: rocks and forest take
    // the purebred, grass and grassland the crossbreed, streams and lakes neither. With 0 and 0 on
    // grass the purebred win is dropped and the crossbreed's used, so a first win must not end the
    // choice early.
    const std::vector<ChoiceCase> cases{
        {"rocks allow a purebred", true, Env::rocks, M::none, 0, 0, P::Purebred},
        {"but never a crossbreed", true, Env::rocks, M::none, 1, 0, P::Mongrel},
        {"grass allows a crossbreed", true, Env::grass, M::none, 1, 0, P::Crossbreed},
        {"but never a purebred", true, Env::grass, M::none, 0, 1, P::Mongrel},
        {"a purebred won on grass still lets the crossbreed roll count", true, Env::grass, M::none, 0, 0, P::Crossbreed},
        {"streams allow neither", true, Env::streams, M::none, 0, 0, P::Mongrel},
        {"a forest square allows a purebred", false, Env::rocks, M::forest, 0, 0, P::Purebred},
        {"a grassland square allows a crossbreed", false, Env::rocks, M::grassland, 1, 0, P::Crossbreed},
        {"a lake allows neither", false, Env::rocks, M::lake, 0, 0, P::Mongrel},
        {"lost rolls", false, Env::rocks, M::forest, 1, 1, P::Mongrel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rolls, the pick among the purity's pool enemies, and four stats.
        script({c.purebredRoll, c.crossbreedRoll, 0, 2, 2, 2, 2});
        const auto enemy = c.hunt ? generator().huntEnemy(c.ground, MapType::mapInfinite)
                                  : generator().mapEnemy(MapEnviron(c.square), MapType::mapInfinite);
        // Holds also where the place allows neither purity, so both rolls must be taken whatever
        // the place is. Skipping one would shift the later draws and leave one over.
        EXPECT_EQ(drawsLeft(), 0u);
        ASSERT_TRUE(enemy->proceduralEnemy);
        EXPECT_EQ(enemy->proceduralEnemy->purity, c.expected);
        EXPECT_EQ(enemy->proceduralEnemy->breed, EnemyAnatomySource::barbarian);
    }
}

TEST_F(EnemyGeneratorTest, aPoolEnemyIsMetAgainWithNewStatsAndItsOldWords)
{
    giveGeneratedMap({{M::snowField}});
    const auto& pool = generator().allProceduralSnowBiomeEnemies;
    // Places 0 to 4 hold the purebred and the four crossbreeds, so 5 is the first mongrel, the one
    // that a pick of 0 must find.
    const auto firstMongrel = pool[5];
    // Level and name are copied now because the generator hands back this same object; reading
    // them later would compare it with itself.
    const auto level = firstMongrel->level;
    const auto name = firstMongrel->displayName;
    // Zero health stands for an enemy beaten earlier. Meeting it again must refill the health to
    // its new base value.
    firstMongrel->health->setCurrentValue(0);
    script({0, 2, 2, 2, 2});
    const auto enemy = generator().proceduralEnemyOfBiome(BiomeType::snow, P::Mongrel);
    EXPECT_EQ(enemy, firstMongrel);
    EXPECT_EQ(enemy->level, level);
    EXPECT_EQ(enemy->displayName, name);
    EXPECT_EQ(enemy->health->currentValue(), enemy->baseStatValue());
}

TEST_F(EnemyGeneratorTest, masteringTheCommonerPuritiesShortensTheOdds)
{
    standAt(MapType::mapInfinite, 0, 0);
    // A draw of 50 misses 1 in 100 but wins 1 in 50; 100 misses 1 in 1000 but wins 1 in 100.
    giveGeneratedMap({{M::desert}});
    script({1, 50, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::sand, MapType::mapInfinite)->proceduralEnemy->purity, P::Mongrel);
    // 99 is one short of mastery, so 50 is still measured against 1 in 100 and misses. With 100
    // kills the same draw is 0 in a range of 50 and wins.
    killAll(BiomeType::desert, P::Mongrel, 99);
    script({1, 50, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::sand, MapType::mapInfinite)->proceduralEnemy->purity, P::Mongrel);
    killAll(BiomeType::desert, P::Mongrel, 100);
    EXPECT_TRUE(generator().isPurityMastered(P::Mongrel, 100, BiomeType::desert));
    script({1, 50, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::sand, MapType::mapInfinite)->proceduralEnemy->purity, P::Crossbreed);

    giveGeneratedMap({{M::snowField}});
    script({100, 1, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::rocks, MapType::mapInfinite)->proceduralEnemy->purity, P::Mongrel);
    // For the crossbreeds 50 kills are enough, against 100 for the mongrels. Rocks let the
    // purebred roll count, so its draw of 100 now decides the purity.
    killAll(BiomeType::snow, P::Crossbreed, 50);
    script({100, 1, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::rocks, MapType::mapInfinite)->proceduralEnemy->purity, P::Purebred);

    // The grasslands keep their 1 in 5 however many are killed: 10 wins 1 in 5, not 1 in 50.
    giveGeneratedMap({{M::grassland}});
    killAll(BiomeType::grasslands, P::Mongrel, 100);
    script({1, 10, 0, 2, 2, 2, 2});
    EXPECT_EQ(generator().huntEnemy(Env::sand, MapType::mapInfinite)->proceduralEnemy->purity, P::Crossbreed);

    // An empty pool must not count as mastered even when 0 kills are asked for, though a plain
    // check of every enemy would be true for none. This comes last because it empties the shared
    // generator's own pool.
    generator().allProceduralLavaBiomeEnemies.clear();
    EXPECT_FALSE(generator().isPurityMastered(P::Mongrel, 0, BiomeType::lava));
}

TEST_F(EnemyGeneratorTest, anUnfinishedFightIsResumedWithItsSavedHealth)
{
    standAt(MapType::map2, 40, 5);
    struct ResumeCase {
        std::string name;
        std::int64_t index;
        std::int64_t health;
        bool resumed;
        E expected;   // what the bridge gives otherwise: a troll
    };
    // Index and health must both be above zero, and the index must fit the place. 52 belongs to
    // the grasslands' purebred, but this player stands in a hand-made realm, so it is refused.
    const std::vector<ResumeCase> cases{
        {"an elite dragon", 28, 77, true, E::dragonElite},
        {"an imp", 1, 5, true, E::imp},
        {"no health left", 5, 0, false, E::troll},
        {"no enemy", 0, 50, false, E::troll},
        {"a damaged save's negative health", 5, -4, false, E::troll},
        {"a damaged save's negative index", -3, 50, false, E::troll},
        {"an index beyond every biome", 999, 50, false, E::troll},
        {"an enemy of body parts of another biome", 52, 50, false, E::troll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resumable(c.index, c.health);
        // Bridges give a troll and no case saves one, so a troll here means that the saved fight
        // was turned down.
        const auto enemy = generator().huntEnemy(Env::bridges, MapType::map2);
        EXPECT_EQ(enemy->type, c.expected);
        EXPECT_EQ(enemy->mapType, MapType::map2);
        if (c.resumed) {
            EXPECT_EQ(enemy->health->currentValue(), c.health);
        }
        // Asked after huntEnemy has answered, which shows that resuming leaves the saved fight in
        // place to be taken up again.
        EXPECT_EQ(generator().resumeLastEnemy() != nullptr, c.resumed);
    }

    // An enemy of body parts comes from a pool of the present biome built afresh.
    giveGeneratedMap({{M::grassland}});
    standAt(MapType::mapInfinite, 0, 0);
    resumable(52, 33);
    // A lake allows neither purebred nor crossbreed, so a purebred can come only from the saved
    // index 52.
    const auto purebred = generator().mapEnemy(MapEnviron(M::lake), MapType::mapInfinite);
    EXPECT_EQ(purebred->enemyId, "ALLBarbarian");
    EXPECT_EQ(purebred->health->currentValue(), 33);
    // It must be another object than the pool's own purebred, or the saved health of 33 would be
    // written onto the shared pool's enemy.
    EXPECT_NE(purebred, generator().allProceduralGrasslandBiomeEnemies.front());
}

}
