/*
 * Checks what a beaten enemy leaves, from the base counts through the items of each kind to gems,
 * rings and tames. The draws are taken in a fixed order: four for the bases, then those of the
 * kind's own items, then gems, then the ring. A test scripts that list and checks that no draw is
 * left over. Realm, level, time of day, inventory, kill count and event change the result, so they
 * are set before the call.
 */
#include "combat/CombatTest.hpp"
#include "combat/EnemyResources.hpp"
#include "core/AppTestSettings.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/TameItem.hpp"
#include "items/UtilityItem.hpp"
#include "support/ProceduralEnemies.hpp"
#include "world/PlayerLocation.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarnix {

using E = EnemyType;
using S = EnemyAnatomySource;
using Loot = std::vector<std::pair<std::string, std::int64_t>>;

class EnemyResourcesTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // Night raises the bases, so the clock is fixed to day before loot is asked for.
        alwaysDay();
    }

    // An enemy of the kind made for the realm, brought to the level given.
    static std::shared_ptr<Enemy> enemyAt(E type, MapType realm, std::int64_t level = 1)
    {
        auto enemy = std::make_shared<Enemy>(type, realm, true);
        // Replaces the constructor's level, because level raises the counts: a base of 4 becomes 6
        // at level 30.
        enemy->level = level;
        return enemy;
    }

    // The parts decide the purity: three alike make a purebred and a shared head and body a
    // crossbreed, while a lich head on a ghoul's body and limbs is still a mongrel.
    static std::shared_ptr<Enemy> proceduralAt(S head, S body, S limbs)
    {
        auto enemy = std::make_shared<Enemy>(testsupport::proceduralEnemyOf(head, body, limbs), true);
        enemy->level = 1;
        return enemy;
    }

    // Keeps the order and does not merge equal ids, so two dragonRemains3 show up as two pairs of
    // 1.
    static Loot summary(const std::vector<std::shared_ptr<Item>>& items)
    {
        Loot loot;
        for (const auto& item : items) loot.emplace_back(item->itemId, item->count());
        return loot;
    }

    static void alwaysNight() { UserDefaultsFacade::setInteger("dayNightCycleTypeKey", 2); }
    static void alwaysDay() { UserDefaultsFacade::setInteger("dayNightCycleTypeKey", 1); }

    void own(std::shared_ptr<Item> item) { fighter->inventory().addItem(item, 1); }

    void standIn(MapType realm) { player->playerLocation->mapIndex = mapIndex(realm); }
};

TEST_F(EnemyResourcesTest, theBasesGrowByFamilyNightEnhancementToolFightLevelAndEvent)
{
    struct BaseCase {
        std::string name;
        std::function<void()> setUp;
        E type;
        MapType realm;   // the Beyond's imps are flames
        std::int64_t level;
        bool startedAsFight;
        EventType lootEvent;
        std::vector<std::int64_t> draws;   // x, y, then the spread of each
        LootBaseCounts expected;
    };
    const auto nothing = [] {};
    // The tool is made when the case runs, not when the table is built, so it lands in the fresh
    // inventory that the loop has just given the fighter.
    const auto tool = [this] { own(std::make_shared<UtilityItem>(UtilityItemType::skinningTool, 1)); };
    // The last two draws add to half of the grown base, so 4 with a draw of 2 gives 2 + 2 = 4.
    // Family, night, tool, head-on fight and level act before that, so 8 needs a draw of 4. Events
    // multiply afterwards: double drops make (2 + 2) x 2 = 8. A fifth is rounded down, giving 0
    // for 4 and 1 for 8. The third count grows here only with the gather switch and the events.
    const std::vector<BaseCase> cases{
        {"least of everything", nothing, E::imp, MapType::map1, 1, false, EventType::none, {0, 0, 0, 0}, {1, 1, 1}},
        {"most of everything", nothing, E::imp, MapType::map1, 1, false, EventType::none, {2, 1, 2, 2}, {4, 4, 1}},
        {"a fifth more adds nothing to 4", [] { alwaysNight(); }, E::imp, MapType::map1, 1,
         false, EventType::none, {2, 1, 2, 2}, {4, 4, 1}},
        {"flames double, and the night adds 1 to 8", [] { alwaysNight(); }, E::imp,
         MapType::map2, 1, false, EventType::none, {2, 1, 5, 5}, {9, 9, 1}},
        {"the fighter adds a fifth as the night does", [this] { fighter->fighter = true; },
         E::imp, MapType::map2, 1, false, EventType::none, {2, 1, 5, 5}, {9, 9, 1}},
        {"night and fighter both", [this] {
             alwaysNight();
             fighter->fighter = true;
         }, E::imp, MapType::map2, 1, false, EventType::none, {2, 1, 5, 5}, {10, 10, 1}},
        {"a skinning tool doubles the hides", tool, E::imp, MapType::map1, 1, false, EventType::none, {2, 1, 4, 2},
         {8, 4, 1}},
        {"but not a thug's coins", tool, E::thug, MapType::map1, 1, false, EventType::none, {2, 1, 2, 2}, {4, 4, 1}},
        {"a fight begun head on doubles both", nothing, E::imp, MapType::map1, 1, true, EventType::none,
         {2, 1, 4, 4}, {8, 8, 1}},
        {"the developer's gather switch", [] {
             UserDefaultsFacade::setBool(std::string(AppTestSettings::isPlayerGatherRatesX10Key), true);
         }, E::imp, MapType::map1, 1, false, EventType::none, {2, 1, 20, 20}, {40, 40, 10}},
        {"level 30: 4 grows to 6", nothing, E::imp, MapType::map1, 30, false, EventType::none, {2, 1, 3, 3},
         {6, 6, 1}},
        {"double drops", nothing, E::imp, MapType::map1, 1, false, EventType::doubleEnemyDrops, {2, 1, 2, 2},
         {8, 8, 2}},
        {"triple loot", nothing, E::imp, MapType::map1, 1, false, EventType::burnsNightTripleLoot, {2, 1, 2, 2},
         {12, 12, 3}},
        {"an event of another kind", nothing, E::imp, MapType::map1, 1, false, EventType::doubleXp, {2, 1, 2, 2},
         {4, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These resets must come before setUp, which adds the case's own changes; otherwise an
        // earlier case's tool, fighter bonus or night would swell the counts.
        fighter->playerInventory = std::make_shared<PlayerInventory>();
        fighter->fighter = false;
        alwaysDay();
        c.setUp();
        const auto enemy = enemyAt(c.type, c.realm, c.level);
        // Scripted only once the enemy exists, so that draws taken while making it cannot use up
        // those meant for the loot.
        script(c.draws);
        EXPECT_EQ(EnemyResources().lootBaseCounts(*enemy, 2, 3, 1, c.startedAsFight, c.lootEvent), c.expected);
        EXPECT_EQ(drawsLeft(), 0u);
        // The switch is a stored setting; left on, it would multiply the cases after it by ten.
        UserDefaultsFacade::remove(std::string(AppTestSettings::isPlayerGatherRatesX10Key));
    }
}

TEST_F(EnemyResourcesTest, eachKindLeavesItsItemsInOrder)
{
    standIn(MapType::map1);
    struct LootCase {
        std::string name;
        std::function<std::shared_ptr<Enemy>()> enemy;
        std::vector<std::int64_t> draws;   // bases (Q 4, R 4 with 2, 1, 2, 2), then the rest
        Loot expected;
        bool gems;
    };
    // After the bases an imp takes a bonus gem draw, where 0 wins, and a ring draw, where 1
    // misses. The cultist's spreads of 2 and 1 give bases of 4 and 3, and its obsidian is 5 x 3 =
    // 15. The dragon's fruit draws of 5 and 3 give (15 + 5) x 4 = 80 cactus fruit, then 80 + 3
    // juice and 80 - 3 sushi.
    const std::vector<LootCase> cases{
        {"an imp, no bonus gem", [] { return enemyAt(E::imp, MapType::map1); }, {2, 1, 2, 2, 1, 1},
         {{"meat", 4}, {"hide", 4}}, false},
        {"an imp with the 1-in-65 gem", [] { return enemyAt(E::imp, MapType::map1); }, {2, 1, 2, 2, 0, 1},
         {{"meat", 4}, {"hide", 4}, {"gem", 1}}, true},
        {"a tree orc's fang", [] { return enemyAt(E::treeOrc, MapType::map1); }, {2, 1, 2, 2, 1, 1},
         {{"meat", 20}, {"hide", 16}, {"fang", 1}}, false},
        {"a lava cultist's obsidian follows the food base", [] { return enemyAt(E::lavaCultist, MapType::map2); },
         {2, 1, 2, 1, 1, 1}, {{"obsidian", 15}, {"coin", 100}}, false},
        {"a sand lord", [] { return enemyAt(E::sandLord, MapType::map1); }, {2, 1, 2, 2, 1, 1},
         {{"berry", 60}, {"desertAsh", 1}, {"gem", 3}}, true},
        // Size 15, k from 15 to 30 drawn at 30, a Rod Enchant (power drawn), an Invisibility
        // Potion, and 15 gems with no bonus draw.
        {"a purebred werewolf", [] { return proceduralAt(S::werewolf, S::werewolf, S::werewolf); },
         {0, 0, 0, 0, 0, 15, 1, 49, 2, 1},
         {{"hide", 30}, {"water", 30}, {"enchant2", 1}, {"potion3", 1}, {"gem", 15}}, true},
        {"a crossbreed ghoul", [] { return proceduralAt(S::ghoul, S::ghoul, S::barbarian); },
         {0, 0, 0, 0, 0, 0, 1}, {{"iceCrystal", 10}, {"sushi", 10}, {"gem", 1}}, true},
        {"a mongrel's gem comes only 1 in 65", [] { return proceduralAt(S::lich, S::ghoul, S::ghoul); },
         {0, 0, 0, 0, 5, 10, 0, 1}, {{"obsidian", 20}, {"cactusFruit", 20}, {"gem", 1}}, true},
        {"a dragon in Zozarudad", [] { return enemyAt(E::dragon, MapType::map1); },
         {2, 1, 2, 2, 3000, 5, 3, 0, 1, 1},
         {{"coin", 6000}, {"cactusFruit", 80}, {"aloeVeraJuice", 83}, {"sushi", 77}, {"landMount1", 1}}, false},
        {"a demon shark's second kill", [] { return enemyAt(E::demonShark, MapType::map2); },
         {0, 0, 0, 0, 9, 0, 0, 0, 959, 1, 1},
         {{"bed", 1}, {"cactusFruit", 15}, {"aloeVeraJuice", 15}, {"sushi", 15}, {"coin", 5000}, {"gem", 2}}, true},
    };
    // The kill is counted before the loot is made, so 2 means the second kill. It takes the
    // three-way draw, where 959 gives 2 gems, in place of the first kill's fixed reward.
    records->fetchOrCreateEncounter("demonShark")->killedCount = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto enemy = c.enemy();
        script(c.draws);
        // The looted flags belong to this object, so a new one for each case keeps an earlier gem
        // from showing in a later case.
        EnemyResources resources;
        EXPECT_EQ(summary(resources.lootItems(*enemy, false, EventType::none)), c.expected);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(resources.isGemItemLooted, c.gems);
        EXPECT_FALSE(resources.isEnchantmentLooted);   // a purebred's own ring doesn't count
        EXPECT_FALSE(resources.isTameLooted);
    }
}

TEST_F(EnemyResourcesTest, theDragonsMountAndRemainsFollowTheRealm)
{
    standIn(MapType::map2);
    const auto dragon = enemyAt(E::dragon, MapType::map2);   // a flame: Q is 2 at the least
    // Bases; coins, fruit, three remains (drawn one by one), three-way 0, bonus, ring.
    script({0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 1, 1});
    EnemyResources resources;
    // A remains draw of 2 gives dragonRemains3 and 0 gives dragonRemains1. The mount takes no
    // draw: this realm's dragon leaves dragonMount, while the one of map1 leaves landMount1 and no
    // remains.
    EXPECT_EQ(summary(resources.lootItems(*dragon, false, EventType::none)),
              (Loot{{"coin", 3000}, {"cactusFruit", 30}, {"aloeVeraJuice", 30}, {"sushi", 30}, {"dragonMount", 1},
                    {"dragonRemains3", 1}, {"dragonRemains1", 1}, {"dragonRemains3", 1}}));
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_FALSE(resources.isGemItemLooted);
}

TEST_F(EnemyResourcesTest, theFirstEliteDragonPaysAHundredGems)
{
    standIn(MapType::map2);
    const auto elite = enemyAt(E::dragonElite, MapType::map2);
    records->fetchOrCreateEncounter("dragonElite")->killedCount = 1;   // counted before the loot
    // Bases, the potion, fruit (two draws), coins, then only the bonus draw and the ring.
    script({0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EnemyResources resources;
    const auto loot = summary(resources.lootItems(*elite, false, EventType::doubleEnemyDrops));
    EXPECT_EQ(drawsLeft(), 0u);
    // The gems are 2 x (100 + 1) = 202: the event doubles the special base of 1, the first kill
    // pays 100, and the bonus draw of 0 adds 1.
    EXPECT_EQ(loot, (Loot{{"potion2", 1}, {"eliteBlood", 2}, {"cactusFruit", 30}, {"aloeVeraJuice", 30},
                          {"sushi", 30}, {"coin", 10000}, {"gem", 202}}));
}

TEST_F(EnemyResourcesTest, gemFactorsByKindFamilyAndDraw)
{
    UserDefaultsFacade::setBool("bossKiller", true);
    struct GemCase {
        std::string name;
        std::function<std::shared_ptr<Enemy>()> enemy;
        std::vector<std::int64_t> draws;
        std::int64_t gems;   // for a special base of 2
    };
    // Gems are the special base times a factor, so 6 means a factor of 3. The three-way draw
    // counts from 0: 719 is the 720th number and the first to give one, 959 the first to give two.
    // A bonus draw of 0 adds one, so 999 and 0 make 2 x (2 + 1) = 6. A purebred takes no draw at
    // all.
    const std::vector<GemCase> cases{
        {"three-way: 719 gives none", [] { return enemyAt(E::dragon, MapType::map1); }, {718, 1}, 0},
        {"three-way: 720 gives one", [] { return enemyAt(E::dragon, MapType::map1); }, {719, 1}, 2},
        {"three-way: 959 gives one", [] { return enemyAt(E::dragon, MapType::map1); }, {958, 1}, 2},
        {"three-way: 960 gives two", [] { return enemyAt(E::dragon, MapType::map1); }, {959, 1}, 4},
        {"three-way and bonus", [] { return enemyAt(E::dragon, MapType::map1); }, {999, 0}, 6},
        {"a wraith demon gives none", [] { return enemyAt(E::demon, MapType::map1); }, {1}, 0},
        {"a flame snow queen gives none", [] { return enemyAt(E::snowQueen, MapType::map2); }, {1}, 0},
        {"an argus of the Beyond gives three", [] { return enemyAt(E::argus, MapType::map2); }, {1}, 6},
        {"the first demon shark", [] { return enemyAt(E::demonShark, MapType::map2); }, {1}, 100},
        {"an ordinary kind only by the bonus", [] { return enemyAt(E::soldier, MapType::map1); }, {0}, 2},
        {"a lich purebred", [] { return proceduralAt(S::lich, S::lich, S::lich); }, {}, 24},
        {"a mongrel without luck", [] { return proceduralAt(S::lich, S::ghoul, S::ghoul); }, {1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto enemy = c.enemy();
        script(c.draws);
        EnemyResources resources;
        EXPECT_EQ(resources.gemCount(2, *enemy), c.gems);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(resources.isGemItemLooted, c.gems > 0);
    }
}

TEST_F(EnemyResourcesTest, ringOddsFollowTheEventAndTheEnchanter)
{
    struct RingCase {
        EventType lootEvent;
        bool enchanter;
        std::int64_t odds;
    };
    // The enchanter's fifth comes off before the event divides, rounding down: 325 becomes 260,
    // then 260 / 20 = 13 or 260 / 10 = 26. The other way round, 16 and 32 would end at 12 and 25.
    const std::vector<RingCase> cases{
        {EventType::none, false, 325},
        {EventType::doubleEnemyDrops, false, 325},
        {EventType::none, true, 260},
        {EventType::halloweenMoreEnchants, false, 16},
        {EventType::environmentalDayMoreEnchants, true, 13},
        {EventType::moreEnchantmentDrops, false, 32},
        {EventType::moreEnchantmentDrops, true, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.odds);
        fighter->enchanter = c.enchanter;
        // A draw of exactly the odds is 0 in range: the ring drops, and its power is drawn.
        script({c.odds, 49});
        EnemyResources dropping;
        const auto ring = dropping.enchantmentDrop(c.lootEvent);
        // ASSERT keeps a missing ring from being read below. Power counts from 1, so the drawn 49
        // becomes 50.
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->itemId, "enchant1");
        EXPECT_EQ(ring->power, 50);
        EXPECT_TRUE(dropping.isEnchantmentLooted);
        // One less than the odds is not 0 in range. A ring that misses draws no power, so a single
        // number is enough.
        script({c.odds - 1});
        EnemyResources missing;
        EXPECT_FALSE(missing.enchantmentDrop(c.lootEvent));
        EXPECT_FALSE(missing.isEnchantmentLooted);
        EXPECT_EQ(drawsLeft(), 0u);
    }
}

TEST_F(EnemyResourcesTest, aDemonLeavesAFireReptileOnlyToAPlayerWithoutOne)
{
    const auto demon = enemyAt(E::demon, MapType::map1);
    script({0, 0, 0, 0, 4, 9, 1, 1});   // bases, the tame's strength and health, bonus, ring
    EnemyResources first;
    EXPECT_EQ(summary(first.lootItems(*demon, false, EventType::none)),
              (Loot{{"meat", 13}, {"hide", 7}, {"heart", 1}, {"tame3", 1}, {"gem", 3}}));
    EXPECT_TRUE(first.isTameLooted);

    own(std::make_shared<TameItem>(TameItemType::tame3, 1));
    // Owning tame3 removes the tame and also its two draws for strength and health, so the script
    // is shorter by 4 and 9 while the other loot stays the same.
    script({0, 0, 0, 0, 1, 1});
    EnemyResources second;
    EXPECT_EQ(summary(second.lootItems(*demon, false, EventType::none)),
              (Loot{{"meat", 13}, {"hide", 7}, {"heart", 1}, {"gem", 3}}));
    EXPECT_FALSE(second.isTameLooted);
    EXPECT_EQ(drawsLeft(), 0u);
}

}
