/*
 * Checks which loot each realm, size and level can give, in two ways. Some tests draw thousands of
 * times and compare the ids and count ranges seen; others script the random numbers, which fixes
 * the result and also the order in which draws are consumed. In scripted tests, scriptedLeft()
 * must reach zero, so adding, dropping or moving a draw in the generator breaks them. Progress
 * comes from two places, the saved defaults and the owned inventory, and the tests change these
 * before building the generator that should see them.
 */
#include "items/LootGenerator.hpp"

#include "items/CommodityItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Random.hpp"
#include "kit/UserDefaults.hpp"
#include "state/StateFixture.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace tarnix {
namespace {

using IdSet = std::set<std::string>;
using Range = std::pair<std::int64_t, std::int64_t>;   // least and most count seen

struct Drawn {
    std::string itemId;
    std::int64_t count;
    bool operator==(const Drawn&) const = default;
};

// Reduces items to id and count, because comparing shared pointers would compare identity and not
// content.
std::vector<Drawn> drawn(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<Drawn> result;
    for (const auto& item : items) result.push_back({item->itemId, item->count()});
    return result;
}

class LootGeneratorTest : public StateFixture {
protected:
    static void reachMap2() { kit::UserDefaults::standard().setBool(false, "triBossKiller"); }   // present is enough
    void reachInfinite() { owned.items.push_back(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1)); }

    // Every itemId that many draws give, with the least and most count of each.
    static std::map<std::string, Range> outcomes(
        const std::function<std::shared_ptr<Item>()>& draw)
    {
        std::map<std::string, Range> seen;
        // The tests expect exact ranges, so both ends must turn up in the sample. With even draws,
        // stone is one of nine resources with 16 possible counts (15 to 30), so each count comes
        // up about 3000 / 144, or 21 times. Far fewer rounds would make the range checks fail now
        // and then.
        for (int i = 0; i < 3000; ++i) {
            const auto item = draw();
            // The first sighting of an id sets both ends to its count; later ones leave the entry
            // in place, and the next two lines widen it.
            auto [entry, isNew] = seen.try_emplace(item->itemId, item->count(), item->count());
            entry->second.first = std::min(entry->second.first, item->count());
            entry->second.second = std::max(entry->second.second, item->count());
        }
        return seen;
    }
    static IdSet idsOf(const std::map<std::string, Range>& outcomes)
    {
        IdSet ids;
        for (const auto& [id, range] : outcomes) ids.insert(id);
        return ids;
    }

    PlayerInventory owned;
};

}

TEST_F(LootGeneratorTest, theBestRealmComesFromThePortalOrTheBossFlag)
{
    EXPECT_EQ(LootGenerator(owned).bestMap, MapType::map1);
    // bestMap is a plain field, so a new generator is built after each change of progress.
    reachMap2();
    EXPECT_EQ(LootGenerator(owned).bestMap, MapType::map2);
    // The flag goes away first, so the portal alone has to be enough for the infinite realm.
    kit::UserDefaults::standard().removeObject("triBossKiller");
    reachInfinite();
    EXPECT_EQ(LootGenerator(owned).bestMap, MapType::mapInfinite);
}

TEST_F(LootGeneratorTest, eachRealmOffersItsOwnLootInTheSizesAmounts)
{
    const IdSet map1Food{"water", "berry", "meat"};
    const IdSet map2Food{"water", "berry", "meat", "sushi", "sashimi", "cactusFruit"};
    const IdSet map1Resources{"branch", "fang", "flint", "hide", "iceCrystal", "metal", "pearl", "stone", "wood"};
    // Each realm's set is built on the one before, since a later realm adds resources and keeps
    // the earlier ones.
    IdSet map2Resources = map1Resources;
    map2Resources.insert("obsidian");
    IdSet infiniteResources = map2Resources;
    infiniteResources.insert({"dragonRemains1", "dragonRemains3", "eye", "frozenAsh", "heart", "desertAsh"});

    // A new player, small loot.
    LootGenerator first(owned);
    auto food = outcomes([&] { return first.randomFoodLoot(LootSize::small); });
    EXPECT_EQ(idsOf(food), map1Food);
    // The ids are compared before this lookup because operator[] inserts a missing id. A missing
    // one would read as Range(0, 0) and fail here.
    EXPECT_EQ(food["water"], Range(20, 40));
    auto resources = outcomes([&] { return first.randomResourceLoot(LootSize::small); });
    EXPECT_EQ(idsOf(resources), map1Resources);
    EXPECT_EQ(resources["fang"], Range(1, 2));
    EXPECT_EQ(resources["stone"], Range(15, 30));
    EXPECT_EQ(idsOf(outcomes([&] { return first.randomCommodityLoot(LootSize::small); })),
              (IdSet{"commodity1", "commodity2", "commodity3"}));

    reachMap2();
    LootGenerator second(owned);
    food = outcomes([&] { return second.randomFoodLoot(LootSize::medium); });
    EXPECT_EQ(idsOf(food), map2Food);
    EXPECT_EQ(food["sushi"], Range(30, 60));
    EXPECT_EQ(idsOf(outcomes([&] { return second.randomResourceLoot(LootSize::medium); })), map2Resources);
    const auto commodities = outcomes([&] { return second.randomCommodityLoot(LootSize::medium); });
    EXPECT_EQ(commodities.size(), 6u);
    EXPECT_EQ(commodities.at("commodity6"), Range(30, 60));

    // The boss flag is still set from the step before, so this also shows that the portal outranks
    // it.
    reachInfinite();
    LootGenerator third(owned);
    food = outcomes([&] { return third.randomFoodLoot(LootSize::huge); });
    EXPECT_EQ(food.size(), 8u);                      // never a super food
    EXPECT_EQ(food["neverFruit"], Range(50, 100));
    resources = outcomes([&] { return third.randomResourceLoot(LootSize::huge); });
    EXPECT_EQ(idsOf(resources), infiniteResources);   // never dragonRemains2 or eliteBlood
    EXPECT_EQ(resources["heart"], Range(1, 1));
    const auto allCommodities = outcomes([&] { return third.randomCommodityLoot(LootSize::huge); });
    EXPECT_EQ(allCommodities.size(), 10u);
    EXPECT_EQ(allCommodities.at("commodity10"), Range(25, 50));
}

TEST_F(LootGeneratorTest, everyCountIsDrawnBeforeTheChoice)
{
    // A count draw is an offset from the least amount: small food starts at 20, so meat's 7 gives
    // 27. The last draw is a zero-based index, so 2 takes the third candidate. Water and berry use
    // up their draws though they are not chosen, which is why reordering the candidates would
    // shift the results.
    kit::Random::script({0, 20, 7, 2});        // water, berry, meat counts, then the third candidate
    const auto item = LootGenerator().randomFoodLoot(LootSize::small);
    EXPECT_EQ(item->itemId, "meat");
    EXPECT_EQ(item->count(), 27);
    EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
}

TEST_F(LootGeneratorTest, levelUpRewardsFollowTheLevel)
{
    struct Case {
        std::int64_t level;
        std::vector<std::int64_t> draws;
        std::vector<Drawn> reward;
    };
    // Up to level 10 there is one draw, and 0 adds gems while 1 does not. The amount is ten times
    // the level, with levels below 1 treated as 1: level 3 gives 30 meat, level -5 gives 10
    // berries and 1 gem. At level 11 food starts at 60, so berry's draw of 5 makes 65, and
    // resources start at 45. In the last row the 9 belongs to the ninth resource, while index 2
    // chooses flint, whose own draw was 0. Coins and gems then appear on a draw of 0, as 110 and
    // 11.
    const std::vector<Case> cases{
        {0, {1}, {{"berry", 10}}},
        {-5, {0}, {{"berry", 10}, {"gem", 1}}},
        {2, {1}, {{"berry", 20}}},
        {2, {0}, {{"berry", 20}, {"gem", 2}}},
        {3, {1}, {{"meat", 30}}},
        {4, {1}, {{"meat", 40}}},
        {5, {1}, {{"hide", 50}}},
        {10, {1}, {{"hide", 100}}},
        // Food: three counts and the choice; resources: nine counts and the choice; coins; gems.
        {11, {0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {{"berry", 65}, {"branch", 45}}},
        {11, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 9, 2, 0, 0}, {{"meat", 60}, {"flint", 45}, {"coin", 110}, {"gem", 11}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        kit::Random::script(c.draws);
        EXPECT_EQ(drawn(LootGenerator().levelUpReward(c.level)), c.reward);
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
    }
}

TEST_F(LootGeneratorTest, weaponLootIsOfAKindThePlayerOwnsOrOnceSwappedFor)
{
    // Nothing owned or swapped: a sword, and the first draw goes to its quality.
    kit::Random::script({0, 3});
    // One possible kind needs no draw to choose it. The 0 selects the lowest quality band and the
    // 3 is added to its start, 120, giving 123.
    auto weapon = LootGenerator(owned).randomWeaponLoot();
    EXPECT_EQ(weapon->itemId, "sword");
    EXPECT_EQ(weapon->count(), 1);
    EXPECT_EQ(weapon->quality, 123);

    owned.items.push_back(std::make_shared<WeaponItem>(WeaponItemType::staffB, 1));
    kit::UserDefaults::standard().setBool(true, "swappedbowCKey");     // swapped once, sold since
    const LootGenerator loot(owned);
    // Owned kinds come first and swapped ones after them; the comparison depends on that order.
    EXPECT_EQ(loot.weaponKinds, (std::vector{WeaponItemType::staffB, WeaponItemType::bowC}));
    std::map<std::string, int> kinds;
    for (int i = 0; i < 400; ++i) {
        weapon = loot.randomWeaponLoot();
        ++kinds[weapon->itemId];
        EXPECT_GE(weapon->quality, 120);
        EXPECT_LE(weapon->quality, 200);
    }
    EXPECT_EQ(kinds.size(), 2u);
    // With even odds each kind turns up about 200 times in 400, with a standard deviation of 10. A
    // floor of 150 is five deviations below that, so an even choice practically never fails here.
    EXPECT_GT(kinds["staffB"], 150);
    EXPECT_GT(kinds["bowC"], 150);
}

TEST_F(LootGeneratorTest, weaponQualityBandsMeetAtTheirEdges)
{
    // A scripted draw n stands for the fraction n / 2^53. A double holds each whole number up to
    // 2^53 exactly, and scaling by a power of two does not round, so ceil finds the very first
    // step at or above an edge and one less is the last step below it.
    constexpr std::int64_t steps = std::int64_t{1} << 53;
    const auto firstAtOrAbove = [](double edge) { return static_cast<std::int64_t>(std::ceil(edge * steps)); };
    // The first number picks the band and the second is the offset within it. The bands are 120 to
    // 149, 150 to 169, 170 to 189 and 190 to 199, so the largest offsets are 29, 19, 19 and 9. An
    // edge belongs to the band above it. The top band is the single value 200 and takes no second
    // draw, which is why the last two rows script one number. The full 2^53, a fraction of exactly
    // 1, still gives 200.
    const std::vector<std::pair<std::vector<std::int64_t>, std::int64_t>> cases{
        {{0, 0}, 120},
        {{firstAtOrAbove(0.85) - 1, 29}, 149},
        {{firstAtOrAbove(0.85), 0}, 150},
        {{firstAtOrAbove(0.95) - 1, 19}, 169},
        {{firstAtOrAbove(0.95), 0}, 170},
        {{firstAtOrAbove(0.99) - 1, 19}, 189},
        {{firstAtOrAbove(0.99), 0}, 190},
        {{firstAtOrAbove(0.9999) - 1, 9}, 199},
        {{firstAtOrAbove(0.9999)}, 200},
        {{steps}, 200},
    };
    for (const auto& [draws, quality] : cases) {
        SCOPED_TRACE(draws[0]);
        kit::Random::script(draws);
        EXPECT_EQ(LootGenerator::randomWeaponQuality(), quality);
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
    }
}

TEST_F(LootGeneratorTest, pickByRarityDrawsByWeight)
{
    const auto a = std::make_shared<FoodItem>(FoodItemType::berry, 1);
    const auto b = std::make_shared<FoodItem>(FoodItemType::meat, 1);
    EXPECT_EQ(LootGenerator::pickByRarity({{a, 1}}), a);
    // The weights sum to 3, so these are all the possible draws, and an entry of weight 0 wins
    // none of them.
    for (const std::int64_t draw : {0, 1, 2}) {
        kit::Random::script({draw});
        EXPECT_EQ(LootGenerator::pickByRarity({{a, 0}, {b, 3}}), b);
    }
    // Entries take consecutive stretches of the total of 5: a holds draws 0 and 1, b holds 2 to 4.
    // Draws 1 and 2 test the boundary from both sides.
    for (const auto& [draw, expected] : std::vector<std::pair<std::int64_t, std::shared_ptr<FoodItem>>>{
             {0, a}, {1, a}, {2, b}, {4, b}}) {
        kit::Random::script({draw});
        EXPECT_EQ(LootGenerator::pickByRarity({{a, 2}, {b, 3}}), expected);
    }
    // With no entries, or with weights that sum to 0, there is nothing to draw from, and the
    // answer is a fixed five stone and not null.
    for (const auto& entries : {std::vector<ItemWithRarity>{}, std::vector<ItemWithRarity>{{a, 0}, {b, 0}}}) {
        const auto stone = LootGenerator::pickByRarity(entries);
        EXPECT_EQ(drawn({stone}), (std::vector<Drawn>{{"stone", 5}}));
    }
}

TEST_F(LootGeneratorTest, aRewardItemIsPickedByWeightAfterAllItsCandidatesAreMade)
{
    // A new player: food (3 counts, choice), resources (9, choice), commodities (3, choice),
    // a sword (quality band and value), a potion, a ring (type and power); then the
    // weighted pick out of 129.
    const std::vector<std::int64_t> candidateDraws(3 + 1 + 9 + 1 + 3 + 1 + 2 + 1 + 2, 0);
    // The pick falls into consecutive stretches of the 129. Water ends at 49 and branch begins at
    // 50, and the last value, 128, is the mount. A changed weight moves the stretches after it, so
    // these numbers have to follow any change to the weights.
    for (const auto& [pick, itemId] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "water"}, {49, "water"}, {50, "branch"}, {100, "commodity1"}, {118, "sword"},
             {123, "potion1"}, {126, "enchant1"}, {127, "enchant1"}, {128, "dragonMount"}}) {
        SCOPED_TRACE(pick);
        // The shared list is copied so that each case appends only its own pick.
        auto draws = candidateDraws;
        draws.push_back(pick);
        kit::Random::script(draws);
        EXPECT_EQ(LootGenerator().randomRewardItem()->itemId, itemId);
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
    }
}

}
