/*
 * Checks what a gathered tile yields and which rare find may come with it. Each tile draws a main
 * count, which the critical flag, the player's enhancement, a weapon or test switch and the
 * running event then scale; the tile kind, the square and the tools owned decide which items carry
 * it. Rare finds are a separate chain of rolls that ends at the first hit. The rules read the
 * shared player's inventory, enhancement and location, so whatever one case sets there stays in
 * force for the next.
 */
#include "activities/GatherResourcesCalculator.hpp"

#include "activities/ActivitiesTest.hpp"
#include "core/AppTestSettings.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/TameItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/EnumTable.hpp"
#include "state/PlayerClass.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSkill.hpp"
#include "world/MapEnviron.hpp"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace tarnix {

using G = GatherHuntEnvironType;
using Gains = std::vector<std::pair<std::string, std::int64_t>>;

class GatherResourcesCalculatorTest : public ActivitiesTest {
protected:
    static void enhance(PlayerEnhancement enhancement)
    {
        Player::shared().customisation->enhancementIndex = static_cast<std::int64_t>(enhancement);
    }

    static void give(const std::shared_ptr<Item>& item) { Player::shared().inventory->addItem(item, 1); }

    // One tile's gains with the main count's draw scripted, then any draws after it.
    static Gains gather(G kind, std::int64_t countDraw, std::vector<std::int64_t> more = {},
                        MapEnvironType square = MapEnvironType::forest, bool critical = false,
                        EventType event = EventType::none)
    {
        // The main count is drawn before anything else for the tile, so its value has to lead the
        // script.
        more.insert(more.begin(), countDraw);
        script(more);
        Gains gains;
        for (const auto& item : GatherResourcesCalculator::resourcesForTile(kind, MapEnviron(square), critical, event))
            gains.emplace_back(item->itemId, item->count());
        // Checked on every call, so a rule that starts to draw more or less often fails here even
        // if the items still match.
        EXPECT_EQ(drawsTaken(more.size()), more.size());
        return gains;
    }

    static std::int64_t mainCount(std::int64_t countDraw, bool critical, EventType event)
    {
        const auto gains = gather(G::shrub, countDraw, {}, MapEnvironType::forest, critical, event);
        // Gives -1 when nothing was gathered, which cannot be mistaken for a real count.
        return gains.empty() ? -1 : gains.front().second;
    }
};

TEST_F(GatherResourcesCalculatorTest, theCountGrowsWithCriticalGathererAndEvents)
{
    // The count draw, critical, gatherer, event, the count.
    const std::vector<std::tuple<std::int64_t, bool, bool, EventType, std::int64_t>> cases{
        {0, false, false, EventType::none, 3},
        {4, false, false, EventType::none, 7},
        {0, true, false, EventType::none, 9},
        {4, true, false, EventType::none, 21},
        {1, false, true, EventType::none, 4},                         // 4 + 0
        {2, false, true, EventType::none, 6},                         // 5 + 1
        {2, false, false, EventType::doubleGatherResources, 10},
        {2, false, false, EventType::valentinesTripleGather, 15},
        {2, false, false, EventType::vandryBirthdayTripleGather, 15},
        {2, false, false, EventType::doubleXp, 5},
        {2, false, false, EventType::moreEnchantmentDrops, 5},
        {4, true, true, EventType::vandryBirthdayTripleGather, 75},   // 3 × (21 + 4)
        {0, true, true, EventType::valentinesTripleGather, 30},       // 3 × (9 + 1)
    };
    // The order of the steps matters. Draw 4 gives 3 + 4 = 7, a critical makes it 21, the gatherer
    // adds a fifth rounded down for 25, and the event triples that to 75. Experience and
    // enchantment events leave the count alone.
    for (const auto& [draw, critical, gatherer, event, count] : cases) {
        SCOPED_TRACE(std::to_string(draw) + (critical ? " critical" : "") + (gatherer ? " gatherer " : " ")
                     + std::to_string(static_cast<int>(event)));
        enhance(gatherer ? PlayerEnhancement::gatherer : PlayerEnhancement::undecided);
        EXPECT_EQ(mainCount(draw, critical, event), count);
    }
}

TEST_F(GatherResourcesCalculatorTest, theSecondCountIsTwoOrSixAndIgnoresTheWeapon)
{
    // Lake shallows: pearls of the main count, then water of the second half of the time.
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsStrongManOnKey), true);
    const std::vector<std::tuple<bool, bool, EventType, std::int64_t>> cases{
        {false, false, EventType::none, 2},
        {true, false, EventType::none, 6},
        {true, true, EventType::none, 7},
        {false, true, EventType::doubleGatherResources, 4},
        {true, true, EventType::valentinesTripleGather, 21},
    };
    // The water count starts at a fixed 2 instead of a draw. A critical makes it 6, the gatherer
    // adds a whole fifth, 1, and the triple event ends at 21. Without the critical a fifth of 2 is
    // 0, so the gatherer adds nothing and doubling gives 4. The switch turned on above multiplies
    // main counts by ten, yet none of these show it.
    for (const auto& [critical, gatherer, event, second] : cases) {
        SCOPED_TRACE(second);
        enhance(gatherer ? PlayerEnhancement::gatherer : PlayerEnhancement::undecided);
        const auto gains = gather(G::shallows, 0, {0}, MapEnvironType::lake, critical, event);
        ASSERT_EQ(gains.size(), 2u);
        EXPECT_EQ(gains[1], (std::pair<std::string, std::int64_t>{"water", second}));
    }
}

TEST_F(GatherResourcesCalculatorTest, aMeleeWeaponAndTheStrongManSwitchScaleTheMainCount)
{
    auto sword = std::make_shared<WeaponItem>(WeaponItemType::swordC, 1);
    sword->quality = 100;
    sword->isEquipped = true;
    give(sword);
    // The expected counts below rest on this bonus of 50 percent, so the test stops here if the
    // sword's quality no longer gives it.
    ASSERT_EQ(AttackMeleeSkill::meleeWeaponBonus(), 50);
    EXPECT_EQ(mainCount(2, false, EventType::none), 7);   // ⌊1.5 × 5⌋
    // The weapon scales the count after the critical has tripled it. Scaling the 3 first would
    // give 4, and 12 after tripling, not 13.
    EXPECT_EQ(mainCount(0, true, EventType::none), 13);   // ⌊1.5 × 9⌋

    // The sword has to go first, or its bonus would mix with the switch, which is a plain factor
    // of ten: 5 becomes 50 and 9 becomes 90.
    Player::shared().inventory->removeItem(sword, 1);
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsStrongManOnKey), true);
    EXPECT_EQ(mainCount(2, false, EventType::none), 50);
    EXPECT_EQ(mainCount(0, true, EventType::none), 90);
}

TEST_F(GatherResourcesCalculatorTest, eachKindGivesItsItemsInOrder)
{
    // Count draw 2: five of each.
    const std::vector<std::pair<G, Gains>> kinds{
        {G::rocks, {{"stone", 5}}},
        {G::shrub, {{"berry", 5}}},
        {G::snowyShrub, {{"berry", 5}}},
        {G::trees, {{"branch", 5}}},
        {G::burntTrees, {{"branch", 5}}},
        {G::glowingTrees, {{"branch", 5}}},
        {G::shallows, {{"water", 5}}},
        {G::snowyTrees, {{"wood", 5}, {"iceCrystal", 5}}},
        {G::desertShrub, {{"aloeVeraJuice", 5}}},
        {G::cacti, {{"cactusFruit", 5}}},
        {G::burntShrub, {{"cactusFruit", 5}, {"aloeVeraJuice", 5}}},
        {G::obsidianRocks, {{"obsidian", 5}}},
        {G::upperRocks, {{"obsidian", 5}}},
        {G::neverShrub, {{"neverFruit", 5}}},
        {G::grass, {}},
        {G::streams, {}},
        {G::bridges, {}},
        {G::snow, {}},
        {G::sand, {}},
        {G::gravel, {}},
        {G::neverField, {}},
    };
    // The helper expects exactly one draw here, so the count is drawn even for ground, streams and
    // bridges, which give nothing. A kind with two items gives the full main count of each.
    for (const auto& [kind, gains] : kinds) {
        SCOPED_TRACE(kit::rawValue(kind));
        EXPECT_EQ(gather(kind, 2), gains);
    }
}

TEST_F(GatherResourcesCalculatorTest, pickaxesOpenFlintMetalAndWood)
{
    EXPECT_EQ(gather(G::rocks, 1), (Gains{{"stone", 4}}));
    give(std::make_shared<UtilityItem>(UtilityItemType::pickaxe, 1));
    EXPECT_EQ(gather(G::rocks, 1), (Gains{{"stone", 4}, {"flint", 4}}));
    EXPECT_EQ(gather(G::trees, 1), (Gains{{"branch", 4}, {"wood", 4}}));

    // A new inventory removes the first pickaxe, which shows that the second one opens flint by
    // itself and adds metal to it.
    Player::shared().inventory = std::make_shared<PlayerInventory>();
    give(std::make_shared<UtilityItem>(UtilityItemType::pickaxeB, 1));
    EXPECT_EQ(gather(G::rocks, 1), (Gains{{"stone", 4}, {"flint", 4}, {"metal", 4}}));
}

TEST_F(GatherResourcesCalculatorTest, lakeShallowsGivePearlsAndWaterHalfTheTime)
{
    // Pearls take the main count, 3 for a draw of 0. A second draw of 0 adds water with the
    // smaller second count of 2; any other leaves it out.
    EXPECT_EQ(gather(G::shallows, 0, {0}, MapEnvironType::lake), (Gains{{"pearl", 3}, {"water", 2}}));
    EXPECT_EQ(gather(G::shallows, 0, {1}, MapEnvironType::lake), (Gains{{"pearl", 3}}));
    // Elsewhere only water, with no second draw.
    EXPECT_EQ(gather(G::shallows, 0, {}, MapEnvironType::bridge), (Gains{{"water", 3}}));
}

TEST_F(GatherResourcesCalculatorTest, rareRollsGoRingGemsTameSuperFoodAndStopAtTheFirstFind)
{
    using R = std::optional<GatheredRareItems>;
    standIn(MapType::map1, 10, 10);
    // The start square never gives a tame, so the rows that expect one need the player elsewhere.
    ASSERT_FALSE(location().isAtStartLocation());
    // Event, enchanter, kind, super-food month, draws, the find.
    const std::vector<std::tuple<EventType, bool, G, bool, std::vector<std::int64_t>, R>> cases{
        {EventType::none, false, G::trees, true, {0}, GatheredRareItems::enchants},
        {EventType::none, false, G::trees, true, {1, 0}, GatheredRareItems::gems},
        {EventType::none, false, G::trees, true, {1, 1, 0}, GatheredRareItems::tames},
        {EventType::none, false, G::trees, true, {1, 1, 1, 0}, GatheredRareItems::superfood},
        {EventType::none, false, G::trees, true, {1, 1, 1, 1}, std::nullopt},
        // A tame roll on any other kind goes on to the super food.
        {EventType::none, false, G::shrub, true, {1, 1, 0, 0}, GatheredRareItems::superfood},
        {EventType::none, false, G::streams, true, {1, 1, 0, 1}, std::nullopt},
        // No super-food roll in an odd month.
        {EventType::none, false, G::trees, false, {1, 1, 1}, std::nullopt},
        // The ring's odds: 1 in 1500, 150 or 75; an enchanter's 1200, 120, 60.
        {EventType::none, false, G::rocks, false, {1500}, GatheredRareItems::enchants},
        {EventType::none, false, G::rocks, false, {1499, 1, 1}, std::nullopt},
        {EventType::none, true, G::rocks, false, {1200}, GatheredRareItems::enchants},
        {EventType::moreEnchantmentDrops, false, G::rocks, false, {150}, GatheredRareItems::enchants},
        {EventType::moreEnchantmentDrops, true, G::rocks, false, {120}, GatheredRareItems::enchants},
        {EventType::halloweenMoreEnchants, false, G::rocks, false, {75}, GatheredRareItems::enchants},
        {EventType::environmentalDayMoreEnchants, true, G::rocks, false, {60}, GatheredRareItems::enchants},
        {EventType::environmentalDayMoreEnchants, true, G::rocks, false, {59, 1, 1}, std::nullopt},
        {EventType::doubleGatherResources, false, G::rocks, false, {150, 1, 1}, std::nullopt},
    };
    // A roll hits when the draw is 0 against its odds, so a draw equal to the odds hits too. The
    // ring draws are chosen to miss longer odds: 1200 is a hit for the enchanter but not against
    // 1500, and 60 is one against 60 but not against 75.
    for (const auto& [event, enchanter, kind, superFoodMonth, draws, find] : cases) {
        SCOPED_TRACE(::testing::PrintToString(draws) + " " + std::string(kit::rawValue(kind)));
        enhance(enchanter ? PlayerEnhancement::enchanter : PlayerEnhancement::undecided);
        script(draws);
        EXPECT_EQ(GatherResourcesCalculator::rollRareFind(event, kind, superFoodMonth), find);
        // An exact number of draws proves that the chain stops at its find, and that a month
        // without super food skips that roll instead of ignoring its result.
        EXPECT_EQ(drawsTaken(draws.size()), draws.size());
    }
}

TEST_F(GatherResourcesCalculatorTest, noTameWhileOwningOneOrOnTheStartSquare)
{
    give(std::make_shared<TameItem>(TameItemType::tame1, 1));
    standIn(MapType::map1, 10, 10);
    script({1, 1, 0, 1});
    // The tame roll is still drawn here and its hit is dropped. Were it skipped, the 0 would pass
    // to the super food and give a find; instead that roll gets the final 1 and misses. Fishing
    // differs, as it does not draw for a tame while one is owned.
    EXPECT_EQ(GatherResourcesCalculator::rollRareFind(EventType::none, G::trees, true), std::nullopt);

    // Clears the owned tame, so the start square is the one reason left for refusing it.
    Player::shared().inventory = std::make_shared<PlayerInventory>();
    // A freshly made location carries the start coordinates, so the test follows them if they
    // change.
    const PlayerLocation start;
    standIn(MapType::map1, start.rowIndex, start.columnIndex);
    ASSERT_TRUE(location().isAtStartLocation());
    script({1, 1, 0, 0});
    // The tame hit is refused on this square, but the chain does not end there: the super food is
    // still rolled and found.
    EXPECT_EQ(GatherResourcesCalculator::rollRareFind(EventType::none, G::trees, true), GatheredRareItems::superfood);
}

}
