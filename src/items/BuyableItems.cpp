/*
 * Builds the coin market's list in two steps: marketOf picks the kingdom's goods and stories as
 * plain enum values, then catalogueItems turns them into items with a count of 1. Goods come
 * first, then commodities, then stories, and only the stories depend on what the player owns. The
 * player's level plays no part. In kingdom d this gives 3 goods, 10 commodities and up to 2
 * stories, so 13 to 15 entries.
 */
#include "items/BuyableItems.hpp"

#include "items/CommodityItem.hpp"
#include "items/FoodItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/StoryItem.hpp"

#include <type_traits>
#include <variant>

namespace tarnix {
namespace {

using U = UtilityItemType;
using F = FoodItemType;
using R = ResourceItemType;
using S = StoryItemType;
using Good = std::variant<U, F, R>;

struct KingdomMarket {
    std::vector<Good> goods;
    std::vector<S> stories;
};

KingdomMarket marketOf(ThroneType kingdom)
{
    switch (kingdom) {
    case ThroneType::a: return {{U::mirror, F::berry}, {S::story3}};
    case ThroneType::b: return {{U::sleepingBag, R::hide}, {S::story7}};
    case ThroneType::c: return {{U::gatheringBag, R::pearl}, {S::story11}};
    case ThroneType::d: return {{U::gatheringCart, F::meat, R::metal}, {S::story16, S::story18}};
    case ThroneType::e: return {{F::sushi, R::iceCrystal}, {S::story24, S::story26}};
    case ThroneType::f: return {{F::meat, R::metal}, {}};
    case ThroneType::g: return {{F::cactusFruit, R::iceCrystal}, {}};
    case ThroneType::h: return {{F::sushi, R::obsidian}, {}};
    case ThroneType::i: return {{F::water, R::pearl}, {}};
    case ThroneType::z: return {{F::cactusFruit, F::aloeVeraJuice, F::sushi, F::meat, F::berry, F::water}, {}};
    }
    // A kingdom without a case gets two empty lists, which leaves just the commodities on sale.
    return {};
}

std::shared_ptr<Item> itemFor(const Good& good)
{
    // The lambda names its return type because std::visit needs the same one for each alternative,
    // while the branches make pointers to different classes. The last branch serves R alone as
    // long as Good has three alternatives; a fourth would land there too.
    return std::visit(
        [](auto type) -> std::shared_ptr<Item> {
            using Type = decltype(type);
            if constexpr (std::is_same_v<Type, U>) return std::make_shared<UtilityItem>(type, 1);
            else if constexpr (std::is_same_v<Type, F>) return std::make_shared<FoodItem>(type, 1);
            else return std::make_shared<ResourceItem>(type, 1);
        },
        good);
}

}

std::vector<std::shared_ptr<Item>> BuyableItems::catalogueItems(const CataloguePlayer& player)
{
    const auto market = marketOf(player.kingdom);
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& good : market.goods) items.push_back(itemFor(good));
    for (auto type : kit::allCases<CommodityItemType>()) items.push_back(std::make_shared<CommodityItem>(type, 1));
    for (auto story : market.stories) {
        // Ownership is looked up by the story's raw value, so that text must match the one the
        // player's holdings use.
        if (!player.owns(kit::rawValue(story))) items.push_back(std::make_shared<StoryItem>(story, 1));
    }
    return items;
}

}
