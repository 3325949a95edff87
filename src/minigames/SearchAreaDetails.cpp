/*
 * Works out a puzzle of paired cards from the square the player stands on: grid size, difficulty,
 * shuffled cards and what can be won. The square is read first, then the realm or the kingdom
 * picks the grid, and only then are the cards dealt, because buildPairs needs both the realm and
 * the grid size. The cards and winnableItems point at the same Item objects, so a count set by
 * rewardItems shows in both. The scroll lookup needs the square alone and works without a grid.
 */
#include "minigames/SearchAreaDetails.hpp"

#include "core/RandomInt.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/FoodItem.hpp"
#include "items/ItemFamily.hpp"
#include "items/MountItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "items/TransportItem.hpp"
#include "state/Player.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <algorithm>
#include <utility>

namespace tarnix {
namespace {

using S = StoryItemType;
using T = ThroneType;
using Items = std::vector<std::shared_ptr<Item>>;

// No two rows share the same environ and throne, so settlementStoryType can stop at its first
// match; a second row for the same pair would never be found.
struct StoryRow {
    MapEnvironType environ;
    ThroneType throne;
    StoryItemType story;
};

// The kingdoms a to e are all in the first realm: no settlement of the others has a scroll.
constexpr StoryRow settlementStories[] = {
    {MapEnvironType::farm, T::a, S::story2},     {MapEnvironType::farm, T::d, S::story17},
    {MapEnvironType::farm, T::e, S::story25},    {MapEnvironType::village, T::a, S::story4},
    {MapEnvironType::village, T::b, S::story6},  {MapEnvironType::village, T::c, S::story10},
    {MapEnvironType::village, T::d, S::story15}, {MapEnvironType::village, T::e, S::story23},
    {MapEnvironType::seaport, T::b, S::story9},  {MapEnvironType::shrine, T::a, S::story5},
    {MapEnvironType::shrine, T::b, S::story8},   {MapEnvironType::shrine, T::c, S::story12},
    {MapEnvironType::shrine, T::d, S::story19},  {MapEnvironType::shrine, T::e, S::story22},
    {MapEnvironType::castle, T::c, S::story13},  {MapEnvironType::castle, T::d, S::story20},
    {MapEnvironType::castle, T::e, S::story27},
};

template <class Kind, class Type>
void addAll(Items& pool, std::initializer_list<Type> types)
{
    // The order of the list becomes the order of the pool, and buildPairs takes from the front, so
    // moving a type changes which grids show it.
    for (auto type : types) pool.push_back(std::make_shared<Kind>(type, 1));
}

// Holds 19 items, enough for the 15 pairs of the largest grid. The smallest grid takes 6, the five
// mounts and the first raft, and the largest gets as far as the fourth clothing item.
Items firstRealmsPool()
{
    Items pool;
    using M = MountItemType;
    using Tr = TransportItemType;
    using C = ClothingItemType;
    addAll<MountItem>(pool, {M::landMount1, M::landMount2, M::landMount3, M::landMount4, M::dragonMount});
    addAll<TransportItem>(pool, {Tr::raft, Tr::raftB, Tr::raftC});
    addAll<TameItem>(pool, {TameItemType::tame1, TameItemType::tame2, TameItemType::tame3});
    addAll<ClothingItem>(pool, {C::boots, C::cloak, C::bootsB, C::cloakB, C::cloakC, C::cloakD, C::cloakE, C::cloakF});
    return pool;
}

// Holds 23 items before the gem's draw. Fifteen pairs use up the eight foods, the five
// commodities, branch and fang.
Items infiniteRealmPool()
{
    Items pool;
    using F = FoodItemType;
    using C = CommodityItemType;
    using R = ResourceItemType;
    addAll<FoodItem>(pool, {F::aloeVeraJuice, F::berry, F::cactusFruit, F::meat, F::neverFruit, F::sashimi, F::sushi,
                            F::water});
    addAll<CommodityItem>(pool, {C::commodity1, C::commodity2, C::commodity3, C::commodity4, C::commodity5});
    addAll<ResourceItem>(pool, {R::branch, R::fang, R::flint, R::stone, R::wood, R::hide, R::iceCrystal, R::metal,
                                R::obsidian, R::pearl});
    // No grid has more than 15 pairs, so the gem is never reached; the draw is kept all the same.
    if (randomInt(2) == 0) pool.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, 1));
    return pool;
}

}

SearchAreaDetails::SearchAreaDetails(SquareOnly)
{
    const auto& location = *Player::shared().location;
    currentMapType = location.mapType();
    // The two lookups take their indexes in opposite order: throneType wants the column first,
    // mapEnviron the row first.
    settlementLocation = SettlementLocation{
        ThroneQueries::throneType(currentMapType, location.columnIndex, location.rowIndex),
        MapQueries::shared().mapEnviron(currentMapType, location.rowIndex, location.columnIndex)};
}

SearchAreaDetails SearchAreaDetails::squareOnly()
{
    return SearchAreaDetails(SquareOnly{});
}

SearchAreaDetails::SearchAreaDetails() : SearchAreaDetails(SquareOnly{})
{
    if (currentMapType == MapType::mapInfinite) {
        // The draw is 0, 1 or 2 and gives a grid of 3 by 4, 4 by 5 or 5 by 6. The same number is
        // cast to the difficulty, so the enumerators must stay in the order easy, medium, hard.
        const auto size = randomInt(3);
        numberOfColumns = size + 3;
        numberOfRows = numberOfColumns + 1;
        difficulty = static_cast<MiniGameDifficulty>(size);
    } else {
        const auto throne = settlementLocation->throneType;
        if (throne == T::a || throne == T::b) {
            numberOfColumns = 3;
            numberOfRows = 4;
            difficulty = MiniGameDifficulty::easy;
        } else if (throne == T::c || throne == T::d) {
            numberOfColumns = 4;
            numberOfRows = 5;
            difficulty = MiniGameDifficulty::medium;
        } else {
            // Kingdom e lands here, and so does a square without a throne, since an empty optional
            // equals none of the values tested above.
            numberOfColumns = 5;
            numberOfRows = 6;
            difficulty = MiniGameDifficulty::hard;
        }
    }
    randomlyOrderedPairedItems = buildPairs();
}

std::int64_t SearchAreaDetails::winXp(MiniGameDifficulty difficulty)
{
    switch (difficulty) {
    case MiniGameDifficulty::easy: return 6;
    case MiniGameDifficulty::medium: return 7;
    case MiniGameDifficulty::hard: return 9;
    }
    return 6;
}

std::optional<StoryItemType> SearchAreaDetails::settlementStoryType() const
{
    // A missing square, throne or environment means no scroll; the test also guards the
    // dereferences in the loop.
    if (!settlementLocation || !settlementLocation->throneType || !settlementLocation->mapEnviron) return std::nullopt;
    for (const auto& row : settlementStories) {
        if (row.environ == settlementLocation->mapEnviron->mapEnvironType && row.throne == *settlementLocation->throneType) {
            return row.story;
        }
    }
    return std::nullopt;
}

std::shared_ptr<StoryItem> SearchAreaDetails::settlementStoryItem() const
{
    // story1 has no row in settlementStories, so the fallback cannot be confused with a
    // settlement's own scroll.
    return std::make_shared<StoryItem>(settlementStoryType().value_or(StoryItemType::story1), 1);
}

std::vector<std::shared_ptr<Item>> SearchAreaDetails::buildPairs()
{
    // The constructor's grids have one row more than columns, so the product is even and no cell
    // is left over: 4 x 5 / 2 = 10 pairs, 20 cards.
    const auto pairs = static_cast<std::size_t>(numberOfColumns * numberOfRows / 2);
    const auto pool = currentMapType == MapType::mapInfinite ? infiniteRealmPool() : firstRealmsPool();
    Items cards;
    // The method can be called again, and without this the prizes would pile up.
    winnableItems.clear();
    for (std::size_t i = 0; i < pairs && i < pool.size(); ++i) {
        cards.push_back(pool[i]);
        cards.push_back(pool[i]);
        winnableItems.push_back(pool[i]);
    }
    // Swaps each card with one drawn from its own position up to the end. Writing the bound as i +
    // 1 also covers an empty deck, where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
        const auto j = i + static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(cards.size() - i)));
        std::swap(cards[i], cards[j]);
    }
    return cards;
}

std::vector<std::shared_ptr<Item>> SearchAreaDetails::rewardItems(std::int64_t columns)
{
    for (const auto& item : winnableItems) {
        const auto family = item->family();
        // With 3 columns the draw is 0 to 29 and the count 1 to 30; max keeps the range at 1 or
        // more when columns is zero or negative. Another call draws new counts onto the same
        // objects.
        if (family == ItemFamily::stories || family == ItemFamily::special) item->setCount(1);
        else item->setCount(randomInt(std::max<std::int64_t>(1, 10 * columns)) + 1);
    }
    return winnableItems;
}

}
