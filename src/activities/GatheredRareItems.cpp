/*
 * Turns a rare find into the items handed out. The month table pairs a month with its super food;
 * isSuperFoodMonth only asks whether a month is in it, while gatheredRareItems looks up the food
 * itself, using the table and month its caller passes in.
 */
#include "activities/GatheredRareItems.hpp"

#include "items/EnchantmentItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"

namespace tarnix {

std::vector<SuperFoodTiming> gatheringSuperFoodTimings()
{
    using F = FoodItemType;
    return {{F::superFood4, 2}, {F::superFood5, 4}, {F::superFood3, 6},
            {F::superFood6, 8}, {F::superFood2, 10}, {F::superFood1, 12}};
}

bool isSuperFoodMonth(const std::vector<SuperFoodTiming>& timings, int month)
{
    for (const auto& timing : timings)
        if (timing.month == month) return true;
    return false;
}

std::vector<std::shared_ptr<Item>> gatheredRareItems(GatheredRareItems find, bool isGatherEventLive,
                                                     bool isValentinesEventLive,
                                                     const std::vector<SuperFoodTiming>& timings, int month)
{
    // The gathering event wins when both events are live: gems then come as 2, not 3, and super
    // food as 10, not 15.
    const auto bySeason = [&](std::int64_t gatherEvent, std::int64_t valentines, std::int64_t otherwise) {
        return isGatherEventLive ? gatherEvent : isValentinesEventLive ? valentines : otherwise;
    };
    switch (find) {
    case GatheredRareItems::enchants: return {std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant3, 1)};
    case GatheredRareItems::gems: return {std::make_shared<SpecialItem>(SpecialItemType::gem, bySeason(2, 3, 1))};
    case GatheredRareItems::superfood:
        for (const auto& timing : timings) {
            // The first entry for the month decides. With the table above, month 4 gives
            // superFood5, and month 5 matches nothing and falls through to the empty list.
            if (timing.month != month) continue;
            if (!timing.superFoodType) return {};
            return {std::make_shared<FoodItem>(*timing.superFoodType, bySeason(10, 15, 5))};
        }
        return {};
    case GatheredRareItems::tames: return {std::make_shared<TameItem>(TameItemType::tame1, 1)};
    }
    return {};
}

}
