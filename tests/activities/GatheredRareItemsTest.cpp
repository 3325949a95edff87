/*
 * Checks which items a rare gathering find turns into, given two event flags and the month. The
 * items are flattened to pairs of id and count, so that whole results compare by value, and the
 * month rule for superfood is also tested by itself.
 */
#include "activities/GatheredRareItems.hpp"

#include "activities/ActivitiesTest.hpp"
#include "items/Item.hpp"

#include <string>
#include <tuple>
#include <utility>

namespace tarnix {

using Gains = std::vector<std::pair<std::string, std::int64_t>>;

class GatheredRareItemsTest : public ActivitiesTest {
protected:
    // Keeps the order in which the items are handed out, so a comparison fails on a different
    // order too.
    static Gains itemsOf(GatheredRareItems find, bool gatherEvent, bool valentines, int month)
    {
        Gains gains;
        for (const auto& item : gatheredRareItems(find, gatherEvent, valentines, gatheringSuperFoodTimings(), month))
            gains.emplace_back(item->itemId, item->count());
        return gains;
    }
};

TEST_F(GatheredRareItemsTest, eachFindHandsOutItsItemsMoreDuringTheGatheringEvents)
{
    using F = GatheredRareItems;
    // Gems go from 1 to 2 in the gather event and to 3 at Valentine's, and with both flags set the
    // gather event wins with 2. Superfood scales 5, 10, 15 in the same way, with the month
    // choosing the kind; in month 7 the list is empty even during an event.
    const std::vector<std::tuple<F, bool, bool, int, Gains>> cases{
        {F::enchants, false, false, 3, {{"enchant3", 1}}},
        {F::enchants, true, true, 3, {{"enchant3", 1}}},
        {F::tames, true, false, 3, {{"tame1", 1}}},
        {F::gems, false, false, 3, {{"gem", 1}}},
        {F::gems, true, false, 3, {{"gem", 2}}},
        {F::gems, false, true, 3, {{"gem", 3}}},
        {F::gems, true, true, 3, {{"gem", 2}}},
        {F::superfood, false, false, 2, {{"superFood4", 5}}},
        {F::superfood, true, false, 4, {{"superFood5", 10}}},
        {F::superfood, false, true, 6, {{"superFood3", 15}}},
        {F::superfood, false, false, 8, {{"superFood6", 5}}},
        {F::superfood, false, false, 10, {{"superFood2", 5}}},
        {F::superfood, false, false, 12, {{"superFood1", 5}}},
        {F::superfood, true, false, 7, {}},
    };
    for (const auto& [find, gatherEvent, valentines, month, gains] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(find)) + " month " + std::to_string(month));
        EXPECT_EQ(itemsOf(find, gatherEvent, valentines, month), gains);
    }
}

TEST_F(GatheredRareItemsTest, onlyEvenMonthsHaveSuperFood)
{
    const auto timings = gatheringSuperFoodTimings();
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(isSuperFoodMonth(timings, month), month % 2 == 0);
    }
    // 0 and 14 are even but no months, so a bare parity test would wrongly accept them.
    EXPECT_FALSE(isSuperFoodMonth(timings, 0));
    EXPECT_FALSE(isSuperFoodMonth(timings, 14));
}

}
