#pragma once
// The rare finds of gathering, and what each hands out at the end of its wave.
#include "items/FoodItem.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Item;

enum class GatheredRareItems { enchants, gems, superfood, tames };

// The super food that can be found in a month.
struct SuperFoodTiming {
    std::optional<FoodItemType> superFoodType;
    std::optional<int> month;   // 1 to 12
};

// One kind in each even month.
std::vector<SuperFoodTiming> gatheringSuperFoodTimings();
bool isSuperFoodMonth(const std::vector<SuperFoodTiming>& timings, int month);

// The items of a find: gems and super food come in larger numbers during the gathering and
// Valentine's events. A super food find in a month without one gives nothing.
std::vector<std::shared_ptr<Item>> gatheredRareItems(GatheredRareItems find, bool isGatherEventLive,
                                                     bool isValentinesEventLive,
                                                     const std::vector<SuperFoodTiming>& timings, int month);

}
