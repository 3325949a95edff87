/*
 * Checks how an Enemy is built and what can be read from it afterwards, from words, level and
 * family to stats, rarity, weak point, picture and kill counts. The usual path is to queue random
 * draws with script(), set the cycle, the player's items or stored achievements, and only then
 * construct the enemy, because the constructor takes its draws in a fixed order. drawsLeft() at 0
 * shows that every queued draw was used. Items, defaults and records are shared state that the
 * enemy code reads, so setup has to come first. The last tests follow old counters from the
 * defaults into the encounter records.
 */
#include "combat/CombatTest.hpp"
#include "combat/Enemy.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Resources.hpp"
#include "kit/UserDefaults.hpp"
#include "support/ProceduralEnemies.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <tuple>

namespace tarnix {

using S = EnemyAnatomySource;
using testsupport::proceduralEnemyOf;

class EnemyTest : public CombatTest {
protected:
    // Pins the cycle through the defaults, so that attack values don't depend on the time of day.
    // The setting holds for later enemies in the same test until the other helper or a cleared
    // domain replaces it.
    static void alwaysNight() { UserDefaultsFacade::setInteger("dayNightCycleTypeKey", 2); }
    static void alwaysDay() { UserDefaultsFacade::setInteger("dayNightCycleTypeKey", 1); }

    // Lists attack, defence, health and stealth in the order in which the constructor draws their
    // spread, so scripted draws and expected values line up by position. allStats() has a
    // different order, with health first.
    static std::vector<std::int64_t> statValues(const Enemy& enemy)
    {
        return {enemy.attack->currentValue(), enemy.defence->currentValue(), enemy.health->currentValue(),
                enemy.stealth->currentValue()};
    }
};

// On map2 a kind takes seven draws: two for the words, one for the level, four for the spread. On
// map1 the level draw falls away and six are enough; a seventh would stay in the queue and fail
// the drawsLeft() check.
TEST_F(EnemyTest, anOrdinaryEnemyDrawsItsWordsLevelAndSpreadInOrder)
{
    alwaysNight();
    // This pair allows levels up to 15. Without it the cap is 5, and the draw of 9 could not give
    // level 10.
    player->itemIds = {"staffE", "shieldE"};
    // Adjective, phrase, level (1 to 15), then the spread of attack, defence, health, stealth.
    script({1, 2, 9, 2, 0, 4, 1});
    // The spread draws 2, 0, 4, 1 stand for 0, -2, +2, -1. Attack is 184 × 1.05 = 193.2, cut to
    // 193, and the other three become 182, 186 and 183.
    const Enemy goblin(EnemyType::goblin, MapType::map2, false);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(goblin.enemyDescriptor.adjective, "A greedy");
    EXPECT_EQ(goblin.enemyDescriptor.encounterPhrase, "plotting mischief");
    EXPECT_EQ(goblin.level, 10);
    EXPECT_EQ(goblin.family, EnemyFamily::flame);
    EXPECT_EQ(goblin.enemyId, "goblinFlame");
    EXPECT_EQ(goblin.displayName, "Flame Goblin");
    // The index goes by the kind's place in the EnemyType list, so being a flame enemy changes the
    // id but not the index.
    EXPECT_EQ(goblin.enemyIndex, 3);
    EXPECT_EQ(goblin.mapType, MapType::map2);
    // Flame base 95 / 10 + 170 = 179 grows to 184 at level 10; attack has 5 % more by night.
    EXPECT_THAT(statValues(goblin), testing::ElementsAre(193, 182, 186, 183));

    alwaysDay();
    // A spread draw of 2 is the middle and adds nothing, so the imp's own 75 shows. Growth at
    // level 1 is a third of a percent and is lost when the value is cut to a whole number.
    script({0, 0, 2, 2, 2, 2});
    const Enemy imp(EnemyType::imp, MapType::map1, false);
    EXPECT_EQ(drawsLeft(), 0u);   // no level draw in Zozarudad
    EXPECT_EQ(imp.level, 1);
    EXPECT_EQ(imp.enemyId, "imp");
    EXPECT_THAT(statValues(imp), testing::ElementsAre(75, 75, 75, 75));
}

// Growth is a third of a percent per level, cut to a whole number: 75 × 110 / 100 = 82.5 reads 82
// at level 30. A flame enemy starts from a tenth of its kind's base plus 170, so a troll goes from
// 100 to 180 and an imp from 75 to 177, which leaves the kinds much closer together.
TEST_F(EnemyTest, statValueGrowsWithLevelAndFlames)
{
    const std::vector<std::tuple<EnemyType, EnemyFamily, std::int64_t, std::int64_t>> cases{
        {EnemyType::imp, EnemyFamily::normal, 1, 75},
        {EnemyType::imp, EnemyFamily::normal, 30, 82},
        {EnemyType::imp, EnemyFamily::flame, 10, 182},
        {EnemyType::dragon, EnemyFamily::flame, 5, 248},
        {EnemyType::dragonElite, EnemyFamily::normal, 30, 286},
        {EnemyType::troll, EnemyFamily::flame, 1, 180},
        {EnemyType::demon, EnemyFamily::wraith, 1, 125},
        {EnemyType::none, EnemyFamily::normal, 3, 101},
    };
    for (const auto& [type, family, level, value] : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(type) << " " << level);
        EXPECT_EQ(enemyStatValue(type, family, level), value);
    }
}

// The fraction is dropped, not rounded: 75 × 1.05 = 78.75 gives 78, and 19 × 1.05 = 19.95 stays
// 19. A stat below 20 therefore gains nothing at night.
TEST_F(EnemyTest, nightAddsFivePercentTruncated)
{
    alwaysNight();
    EXPECT_EQ(withNightBonus(75), 78);
    EXPECT_EQ(withNightBonus(100), 105);
    EXPECT_EQ(withNightBonus(19), 19);
    alwaysDay();
    EXPECT_EQ(withNightBonus(75), 75);
}

TEST_F(EnemyTest, spreadIsTwoEitherSideUnlessTurnedOff)
{
    // With width 4, half the width is taken off the draw: 100 + 0 - 2 = 98 and 100 + 4 - 2 = 102.
    // Width 0 changes nothing but still uses up a draw, so a script has to hold a value for it.
    script({0, 4, 0});
    EXPECT_EQ(spread(100, 4), 98);
    EXPECT_EQ(spread(100, 4), 102);
    EXPECT_EQ(spread(100, 0), 100);
    EXPECT_EQ(drawsLeft(), 0u);

    // Two word draws, then one for each stat. With the spread on, these zeros would give 98 four
    // times; the constructor's last argument, true, keeps the troll at 100.
    script({0, 0, 0, 0, 0, 0});
    const Enemy exact(EnemyType::troll, MapType::map1, true);
    EXPECT_THAT(statValues(exact), testing::ElementsAre(100, 100, 100, 100));
}

TEST_F(EnemyTest, theBestWeaponAndShieldSetsRaiseTheLevelCap)
{
    // A weapon counts only together with the shield of the same letter. swordF with shieldE is no
    // set and stays at 5, while adding hammerE completes the E set and gives 15. When both sets
    // are there, the F set wins with 30.
    const std::vector<std::pair<std::vector<std::string>, std::int64_t>> cases{
        {{}, 5},
        {{"hammerF", "shieldF"}, 30},
        {{"staffE", "shieldE"}, 15},
        {{"swordF", "shieldE"}, 5},
        {{"swordF", "hammerE", "shieldE"}, 15},
        {{"staffF", "shieldF", "swordE", "shieldE"}, 30},
        {{"shieldF"}, 5},
    };
    for (const auto& [items, cap] : cases) {
        SCOPED_TRACE(testing::PrintToString(items));
        player->itemIds = items;
        // The two scripts fix the cap from both sides. With cap 5, a draw of 4 must give level 5,
        // and a draw of 5 must wrap round to level 1; if the cap were 15, that second draw would
        // give 6.
        script({cap - 1});
        EXPECT_EQ(enemyLevel(MapType::map2), cap);
        script({cap});
        EXPECT_EQ(enemyLevel(MapType::mapInfinite), 1);
        // map1 has no draw to make, so it must return 1 with the queue already empty.
        EXPECT_EQ(enemyLevel(MapType::map1), 1);
        EXPECT_EQ(drawsLeft(), 0u);
    }
}

// Three rules meet here: a boss turns wraith once its own achievement is stored, many kinds turn
// flame outside map1, and some, such as lavaCultist and dragonElite, stay normal there. A flame
// enemy gets a new id as well as a new name, but a wraith keeps the plain id and changes only its
// name.
TEST_F(EnemyTest, familiesByRealmAndWonAchievements)
{
    struct Case {
        EnemyType type;
        MapType mapType;
        const char* achievement;
        EnemyFamily family;
        std::string enemyId, displayName;
    };
    using E = EnemyType;
    using F = EnemyFamily;
    const std::vector<Case> cases{
        {E::demon, MapType::map1, nullptr, F::normal, "demon", "Demon"},
        {E::demon, MapType::map1, "bossKiller", F::wraith, "demon", "Demon Wraith"},
        {E::snowQueen, MapType::map1, "bossesKiller", F::wraith, "snowQueen", "Snow Queen Wraith"},
        {E::sandLord, MapType::map1, "triBossKiller", F::wraith, "sandLord", "Sand Lord Wraith"},
        {E::sandLord, MapType::map1, "bossKiller", F::normal, "sandLord", "Sand Lord"},
        {E::troll, MapType::map2, nullptr, F::flame, "trollFlame", "Flame Troll"},
        {E::dragon, MapType::map2, nullptr, F::flame, "dragonFlame", "Flame Dragon"},
        {E::lavaCultist, MapType::map2, nullptr, F::normal, "lavaCultist", "Lava Cultist"},
        {E::dragonElite, MapType::map2, nullptr, F::normal, "dragonElite", "Dragon Elite"},
        {E::argus, MapType::map2, nullptr, F::normal, "argus", "Argus"},
        {E::argus, MapType::map2, "quadBossKiller", F::wraith, "argus", "Argus Wraith"},
        {E::shark, MapType::map1, nullptr, F::normal, "shark", "Shark"},
        {E::imp, MapType::mapInfinite, nullptr, F::flame, "impFlame", "Flame Imp"},
        {E::lavaSlob, MapType::mapInfinite, nullptr, F::flame, "lavaSlobFlame", "Flame Lava Slob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName);
        // Clears the achievement of the case before. Otherwise triBossKiller would still be stored
        // when sandLord is tried with bossKiller alone, and it would come out as a wraith instead
        // of normal.
        kit::UserDefaults::standard().removePersistentDomain();
        if (c.achievement) UserDefaultsFacade::setBool(c.achievement, false);   // any stored value counts
        const Enemy enemy(c.type, c.mapType, false);
        EXPECT_EQ(enemy.family, c.family);
        EXPECT_EQ(enemy.enemyId, c.enemyId);
        EXPECT_EQ(enemy.displayName, c.displayName);
    }
}

// The length of the display name, spaces included, is divided by 3, and the remainder picks the
// weapon: 0 sword, 1 hammer, 2 staff. Special enemies add their level first, so a flame dragon's
// weak point moves from 13 (hammer) at level 1 to 14 (staff) at level 2. "Flame Shark" is not
// special and stays at 11, which is staff; with its level added it would be sword.
TEST_F(EnemyTest, weakPointFromTheNameAndForSpecialEnemiesTheLevel)
{
    // The F set lifts the cap to 30, which the draw of 29 for the dragonElite needs.
    player->itemIds = {"swordF", "shieldF"};
    struct Case {
        EnemyType type;
        MapType mapType;
        std::int64_t levelDraw;
        WeaponGroup weakPoint;
    };
    using E = EnemyType;
    const std::vector<Case> cases{
        {E::goblin, MapType::map1, 0, WeaponGroup::sword},    // "Goblin": 6
        {E::yeti, MapType::map1, 0, WeaponGroup::hammer},     // "Yeti": 4
        {E::shark, MapType::map1, 0, WeaponGroup::staff},     // "Shark": 5
        {E::shark, MapType::map2, 0, WeaponGroup::staff},     // "Flame Shark": 11
        {E::demon, MapType::map1, 0, WeaponGroup::sword},     // "Demon" 5 + level 1
        {E::dragon, MapType::map2, 0, WeaponGroup::hammer},   // "Flame Dragon" 12 + level 1
        {E::dragon, MapType::map2, 1, WeaponGroup::staff},    // 12 + level 2
        {E::dragonElite, MapType::map2, 29, WeaponGroup::sword},   // "Dragon Elite" 12 + level 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(c.type) << " " << c.levelDraw);
        // The first two values go to the words, so the third reaches the level on map2. On map1 it
        // is no level draw, and the level stays 1.
        script({0, 0, c.levelDraw});
        const Enemy enemy(c.type, c.mapType, true);
        EXPECT_EQ(enemy.weakPoint(), c.weakPoint);
    }

    UserDefaultsFacade::setBool("bossKiller", true);
    const Enemy wraith(E::demon, MapType::map1, false);   // "Demon Wraith": 12 + 1
    EXPECT_EQ(wraith.weakPoint(), WeaponGroup::hammer);

    const Enemy mongrel(proceduralEnemyOf(S::ghoul, S::barbarian, S::lich), false);   // 19, not special
    EXPECT_EQ(mongrel.displayName, "Ghoulbarian + Staff");
    EXPECT_EQ(mongrel.weakPoint(), WeaponGroup::hammer);
    // Made before the script is queued, because building the parts draws adjectives of its own and
    // would use up the 3 meant for the level.
    const auto werewolf = proceduralEnemyOf(S::werewolf, S::werewolf, S::werewolf);
    script({3});
    const Enemy purebred(werewolf, false);   // "Purebred Werewolf" 17 + level 4
    EXPECT_EQ(purebred.weakPoint(), WeaponGroup::sword);
}

// An enemy made from parts takes no word draws: its script starts with the level and goes on to
// the four spreads. The day is pinned so that attack shows the same 291 as the other stats.
TEST_F(EnemyTest, anEnemyOfBodyPartsTakesItsIdIndexNameAndStrengthFromThem)
{
    alwaysDay();
    player->itemIds = {"swordF", "shieldF"};
    const auto parts = proceduralEnemyOf(S::ghoul, S::ghoul, S::ghoul, 73);
    script({29, 2, 2, 2, 2});   // level 30, then the spread
    const Enemy enemy(parts, false);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(enemy.type, EnemyType::proceduralEnemy);
    EXPECT_EQ(enemy.family, EnemyFamily::procedural);
    EXPECT_EQ(enemy.mapType, MapType::mapInfinite);
    EXPECT_EQ(enemy.level, 30);
    EXPECT_EQ(enemy.enemyId, "ALLGhoul");
    EXPECT_EQ(enemy.enemyIndex, 73);
    EXPECT_EQ(enemy.displayName, "Purebred Ghoul");
    EXPECT_EQ(enemy.realmName(), "Ghoul");
    EXPECT_EQ(enemy.rarity(), EnemyRarity::extremelyRare);
    EXPECT_TRUE(enemy.isSpecial());
    EXPECT_FALSE(enemy.isBoss());
    // (220 + 45) / 100 × (30 / 3 + 100)
    EXPECT_EQ(enemy.baseStatValue(), 291);
    EXPECT_THAT(statValues(enemy), testing::ElementsAre(291, 291, 291, 291));

    // Level 1 leaves the barbarian purebred at its starting 245, against 265 for the ghoul, so the
    // breed of a purebred counts towards its strength.
    const auto barbarian = proceduralEnemyOf(S::barbarian, S::barbarian, S::barbarian);
    script({0, 2, 2, 2, 2});
    const Enemy weakest(barbarian, false);
    EXPECT_EQ(weakest.baseStatValue(), 245);
    // A mongrel gets no such addition: 220 at level 30 is 200 × 110 / 100, even with a ghoul's
    // head.
    const auto ghoulHeaded = proceduralEnemyOf(S::ghoul, S::lich, S::lich);
    script({29, 2, 2, 2, 2});
    Enemy mongrel(ghoulHeaded, false);
    EXPECT_EQ(mongrel.baseStatValue(), 220);

    // New stat objects each time, drawn afresh; the level and the words stay.
    const auto oldHealth = mongrel.health;
    // Four draws are enough, since neither level nor words are drawn again. Each 0 takes 2 off the
    // base of 220, which gives 218.
    script({0, 0, 0, 0});
    mongrel.regenerateStats(false);
    EXPECT_NE(mongrel.health, oldHealth);
    EXPECT_THAT(statValues(mongrel), testing::ElementsAre(218, 218, 218, 218));
    EXPECT_EQ(mongrel.level, 30);
}

TEST_F(EnemyTest, rarityByKindOrByBreedAndPurity)
{
    // Purity decides first: a mongrel is veryCommon whatever its head. Among the others the breed
    // sets the step, and a ghoul goes from veryRare as a crossbreed to extremelyRare as a
    // purebred. Ghoul, lich, ghoul has only two breeds but is still a mongrel, because head and
    // body differ.
    const std::vector<std::tuple<S, S, S, EnemyRarity>> cases{
        {S::barbarian, S::barbarian, S::barbarian, EnemyRarity::rare},
        {S::diabolos, S::diabolos, S::lich, EnemyRarity::rare},
        {S::lich, S::lich, S::lich, EnemyRarity::veryRare},
        {S::werewolf, S::werewolf, S::ghoul, EnemyRarity::rare},
        {S::ghoul, S::ghoul, S::ghoul, EnemyRarity::extremelyRare},
        {S::ghoul, S::ghoul, S::werewolf, EnemyRarity::veryRare},
        {S::ghoul, S::lich, S::ghoul, EnemyRarity::veryCommon},
        {S::barbarian, S::lich, S::lich, EnemyRarity::veryCommon},
    };
    for (const auto& [head, body, limbs, rarity] : cases) {
        const Enemy enemy(proceduralEnemyOf(head, body, limbs), false);
        EXPECT_EQ(enemy.rarity(), rarity) << enemy.displayName;
    }
    EXPECT_EQ(Enemy(EnemyType::imp, MapType::map1, false).rarity(), EnemyRarity::veryCommon);
    EXPECT_EQ(Enemy(EnemyType::thug, MapType::map1, false).rarity(), EnemyRarity::rare);
    EXPECT_EQ(Enemy(EnemyType::giantToad, MapType::map2, false).rarity(), EnemyRarity::common);
    EXPECT_EQ(Enemy(EnemyType::dragonElite, MapType::map2, false).rarity(), EnemyRarity::rare);
}

TEST_F(EnemyTest, aBodyPartKindWithoutItsPartsStillCountsAsSpecial)
{
    // Null parts must give an enemy that can still be asked for everything: a general name, an
    // empty id and realm, no picture, and the lowest rarity.
    const Enemy bare(nullptr, false);
    EXPECT_EQ(bare.displayName, "Enemy");
    EXPECT_EQ(bare.enemyId, "");
    EXPECT_TRUE(bare.isSpecial());
    EXPECT_EQ(bare.rarity(), EnemyRarity::veryCommon);
    EXPECT_EQ(bare.realmName(), "");
    EXPECT_FALSE(bare.image());

    // This one has no parts either, but it was made as a kind on map2, so it takes its realm name
    // from the map.
    const Enemy asKind(EnemyType::proceduralEnemy, MapType::map2, false);
    EXPECT_TRUE(asKind.isSpecial());
    EXPECT_EQ(asKind.realmName(), "The Beyond");
    EXPECT_TRUE(Enemy(EnemyType::dragonElite, MapType::map1, false).isSpecial());
    EXPECT_TRUE(Enemy(EnemyType::dragon, MapType::map1, false).isSpecial());
    EXPECT_FALSE(Enemy(EnemyType::dragon, MapType::map1, false).isBoss());
    EXPECT_FALSE(Enemy(EnemyType::shark, MapType::map1, false).isSpecial());
    EXPECT_FALSE(Enemy(proceduralEnemyOf(S::lich, S::ghoul, S::ghoul), false).isSpecial());
    EXPECT_EQ(Enemy(EnemyType::imp, MapType::map1, false).realmName(), "Zozarudad");
}

TEST_F(EnemyTest, impactsChangeOnlyTheEnemysFourStatsAndNeverBelowZero)
{
    script({0, 0, 2, 2, 2, 2});
    alwaysDay();
    // The troll starts at 100 in each stat. Health 20 - 50 stops at 0, and stealth 100 plus the
    // largest integer stays at that integer instead of overflowing. Food is none of the four stats
    // and is passed over, as is an impact that lacks its type or its amount.
    Enemy troll(EnemyType::troll, MapType::map1, false);
    troll.health->setCurrentValue(20);
    troll.applyImpacts({{StatType::health, -50},
                        {StatType::food, 30},
                        {StatType::attackMelee, 5},
                        {StatType::stealth, std::numeric_limits<std::int64_t>::max()},
                        {std::nullopt, 9},
                        {StatType::defence, std::nullopt}});
    EXPECT_THAT(statValues(troll),
                testing::ElementsAre(105, 100, 0, std::numeric_limits<std::int64_t>::max()));

    std::vector<std::tuple<std::string, std::string, StatType>> seen;
    for (const auto& stat : troll.allStats()) seen.emplace_back(stat->label(), stat->key(), stat->statType());
    EXPECT_THAT(seen, testing::ElementsAre(std::tuple{"Health", "health", StatType::health},
                                           std::tuple{"Melee", "attackMelee", StatType::attackMelee},
                                           std::tuple{"Defence", "defence", StatType::defence},
                                           std::tuple{"Stealth", "stealth", StatType::stealth}));
    // Given only a value, a stat counts as attackMelee but has no label or key, so its type alone
    // does not tell it from an enemy's real melee stat.
    const EnemyStat plain(3);
    EXPECT_EQ(plain.statType(), StatType::attackMelee);
    EXPECT_EQ(plain.label(), "");
    EXPECT_EQ(plain.key(), "");
}

TEST_F(EnemyTest, picturesByKindAndFamily)
{
    // This check has to come before the picture is added below, as image() is empty when the
    // resource is not there.
    EXPECT_FALSE(Enemy(EnemyType::troll, MapType::map1, false).image());   // the picture doesn't ship
    kit::Resources::shared().add("troll");
    kit::Resources::shared().add("demon");
    const kit::Image troll{"troll", {}};
    EXPECT_EQ(Enemy(EnemyType::troll, MapType::map1, false).image(), troll);
    // Flame and wraith enemies have no pictures of their own. The kind's picture gets effects on
    // top, and their order is part of the comparison: for the wraith first mono, then opacity.
    EXPECT_EQ(Enemy(EnemyType::troll, MapType::map2, false).image(),
              troll.with({kit::ImageEffectKind::multiply, kit::Color::red(), 0}));
    UserDefaultsFacade::setBool("bossKiller", true);
    const kit::Image demon{"demon", {}};
    EXPECT_EQ(Enemy(EnemyType::demon, MapType::map1, false).image(),
              demon.with({kit::ImageEffectKind::mono, {}, 0}).with({kit::ImageEffectKind::opacity, {}, 0.3}));

    const Enemy parts(proceduralEnemyOf(S::lich, S::lich, S::lich), false);
    EXPECT_EQ(parts.image(), ProceduralEnemy::compositeImage(parts.proceduralEnemy->anatomyParts));
    EXPECT_EQ(parts.image()->canvasSize, (kit::Size{900, 1100}));
}

// Seen and killed counts come from number keys and older yes/no keys, each ending in the enemy's
// id. A kill implies a sighting, so seen is never reported below killed: stored counts of 3 and 5
// read as 5 and 5.
TEST_F(EnemyTest, oldCountersReadAsSeenAndKilled)
{
    auto& defaults = kit::UserDefaults::standard();
    const Enemy shark(EnemyType::shark, MapType::map1, false);
    EXPECT_EQ(shark.legacyEncounterCounts(), (EncounterCounts{0, 0}));
    EXPECT_TRUE(defaults.hasValue("EnemySeenCountKeyshark"));   // read with its default written

    defaults.setBool(true, "EnemyKilledKeyshark");
    EXPECT_EQ(shark.legacyEncounterCounts(), (EncounterCounts{1, 1}));
    // Once the flag is gone the kill is gone too, which shows that reading a flag does not store
    // it as a count.
    defaults.removeObject("EnemyKilledKeyshark");
    defaults.setBool(true, "EnemySeenKeyshark");
    EXPECT_EQ(shark.legacyEncounterCounts(), (EncounterCounts{1, 0}));
    defaults.setInteger(3, "EnemySeenCountKeyshark");
    defaults.setInteger(5, "EnemyKilledCountKeyshark");
    EXPECT_EQ(shark.legacyEncounterCounts(), (EncounterCounts{5, 5}));

    // Flames are counted apart.
    const Enemy flame(EnemyType::shark, MapType::map2, false);
    EXPECT_EQ(flame.legacyEncounterCounts(), (EncounterCounts{0, 0}));
}

TEST_F(EnemyTest, oldCountersFillOnlyAnEmptyRecordWithin32Bits)
{
    auto& defaults = kit::UserDefaults::standard();
    const Enemy goblin(EnemyType::goblin, MapType::map1, false);
    // at() throws when there is no record, so even a migration with nothing to bring in has to
    // leave one behind.
    const auto record = [this] { return records->encounters.at("goblin"); };

    goblin.migrateLegacyEncounterCounts();   // nothing to bring in
    EXPECT_EQ(record(), (EnemyEncounter{"goblin", 0, 0}));

    // Negative counters come in as 0, and a record of two zeros still counts as empty, so the next
    // migration may fill it.
    defaults.setInteger(-4, "EnemySeenCountKeygoblin");
    defaults.setInteger(-2, "EnemyKilledCountKeygoblin");
    goblin.migrateLegacyEncounterCounts();
    EXPECT_EQ(record(), (EnemyEncounter{"goblin", 0, 0}));

    // Five billion kills are held at 2147483647. Seen gets the same value, although its own
    // counter is -4, because it is raised to the number of kills.
    defaults.setInteger(std::int64_t{5'000'000'000}, "EnemyKilledCountKeygoblin");
    goblin.migrateLegacyEncounterCounts();
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(record(), (EnemyEncounter{"goblin", largest, largest}));

    defaults.setInteger(7, "EnemyKilledCountKeygoblin");
    // The last two numbers are killed and seen. One of them above zero is enough to keep the old
    // counter's 7 out.
    records->encounters["goblin"] = {"goblin", 0, 2};
    goblin.migrateLegacyEncounterCounts();   // already counting: left alone
    EXPECT_EQ(record(), (EnemyEncounter{"goblin", 0, 2}));
}

// The kind's name is turned into the id used in that realm before the lookup, so 1000 flame
// dragons add nothing to the plain dragon on map1. An id with neither a record nor an old counter
// gives 0.
TEST_F(EnemyTest, killsOfAKindAreCountedByTheIdOfItsRealm)
{
    records->encounters["shark"] = {"shark", 12, 20};
    records->encounters["dragonFlame"] = {"dragonFlame", 1000, 1000};
    kit::UserDefaults::standard().setInteger(40, "EnemyKilledCountKeysharkFlame");
    EXPECT_EQ(killedCountOfKind("shark", MapType::map1), 12);
    EXPECT_EQ(killedCountOfKind("shark", MapType::map2), 40);   // brought in from the old counter
    EXPECT_EQ(killedCountOfKind("dragon", MapType::map2), 1000);
    EXPECT_EQ(killedCountOfKind("dragon", MapType::map1), 0);
    EXPECT_EQ(killedCountOfKind("kraken", MapType::map1), 0);
}

}
